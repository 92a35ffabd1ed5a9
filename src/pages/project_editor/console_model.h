#pragma once
// The console's lines: one model feeds the output sheet's list (uniform rows)
// and the docked panel. Whole-run replacements reset it; appends insert rows.

#include <QAbstractListModel>
#include <QStringList>

class ConsoleModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(lines_.size()); }
  QVariant data(const QModelIndex& index, int role) const override;

  const QStringList& lines() const { return lines_; }
  bool isEmpty() const { return lines_.isEmpty(); }
  // Replaces every line: the text split at "\n" ("" gives no line).
  void setText(const QString& text);
  void append(const QStringList& lines);
  void clear();
  QString joined() const { return lines_.join(u'\n'); }

 Q_SIGNALS:
  // Any change of the lines (panel and sheet redraw from it).
  void linesChanged();

 private:
  QStringList lines_;
};
