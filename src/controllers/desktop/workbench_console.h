#pragma once
// The workbench's one console: the raw lines written by a flowchart run
// (appended one by one) and by a run of the edited code (the whole text at
// once), and the list model that shows them. The lines stay raw; the model
// works out each line's shown text (tabs expanded, localised) and colour once
// and keeps them until the language or the theme changes.

#include <QAbstractListModel>
#include <QColor>
#include <QObject>
#include <QStringList>
#include <vector>

#include "services/runners/console_style.h"

class WorkbenchConsole : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  const QStringList& lines() const { return lines_; }
  int size() const { return int(lines_.size()); }
  bool isEmpty() const { return lines_.isEmpty(); }
  QString joined() const { return lines_.join(u'\n'); }

  void clear();
  void append(const QString& line);
  // Replaces every line (a program's output split at "\n").
  void replace(const QStringList& lines);
  // Between these, changes are kept quiet; the end tells one reset (a step
  // back rebuilds the console in one go).
  void beginBatch() { batch_ = true; }
  void endBatch();

 Q_SIGNALS:
  // Every line changed (cleared or replaced).
  void reset();
  // `count` lines were added at the end, from row `first`.
  void appended(int first, int count);

 private:
  QStringList lines_;
  bool batch_ = false;
};

class ConsoleLineModel : public QAbstractListModel {
  Q_OBJECT
 public:
  // Roles beside DisplayRole (the shown text) and ForegroundRole (its colour).
  enum Role { RawRole = Qt::UserRole + 1, KindRole };

  explicit ConsoleLineModel(WorkbenchConsole& console, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // "id" or "en" (old codes such as "in" count as their current ones).
  void setLanguage(const QString& code);
  void setDark(bool dark);
  QString language() const { return language_; }

  // The shown text and the colour of a row (worked out on first use).
  QString shownText(int row) const;
  QColor color(int row) const;
  ConsoleKind kind(int row) const;

  // The colour of a kind's lines in the console.
  static QColor kindColor(ConsoleKind kind, bool dark);

 private:
  struct Shown {
    bool ready = false;
    ConsoleKind kind = ConsoleKind::normal;
    QString text;
  };
  const Shown& shown(int row) const;
  void invalidate();

  WorkbenchConsole& console_;
  QString language_ = QStringLiteral("id");
  bool dark_ = true;
  mutable std::vector<Shown> cache_;
};
