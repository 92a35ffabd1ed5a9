#pragma once
// The console's lines: one model feeds the output sheet's list (uniform rows)
// and the docked panel. Whole-run replacements reset it; appends insert rows.
//
// A run can print hundreds of thousands of lines and every re-run pass
// replaces them all, so the lines are kept as one text with the offset where
// each starts: a replacement is one copy and one scan for line breaks, not a
// string per line, and the panel takes whole ranges of lines in one piece.

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

class ConsoleModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : lineCount(); }
  QVariant data(const QModelIndex& index, int role) const override;

  int lineCount() const { return int(starts_.size()); }
  QString line(int index) const { return lineView(index).toString(); }
  QStringView lineView(int index) const;
  // Lines [from, from + count) joined by "\n", taken from the text in one piece.
  QString range(int from, int count) const;
  // Every line, as a list (for callers that walk them; the panel uses range()).
  QStringList lines() const;
  bool isEmpty() const { return starts_.isEmpty(); }
  // Replaces every line: the text split at "\n" ("" gives no line).
  void setText(const QString& text);
  void append(const QStringList& lines);
  void clear();
  QString joined() const { return text_; }

 Q_SIGNALS:
  // Any change of the lines (panel and sheet redraw from it).
  void linesChanged();

 private:
  qsizetype endOf(int index) const { return index + 1 < starts_.size() ? starts_[index + 1] - 1 : text_.size(); }

  QString text_;
  QList<qsizetype> starts_;
};
