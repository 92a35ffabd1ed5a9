#pragma once
// The bottom panel's Console and Output views. The console is a list view
// over ConsoleLineModel (each line's shown text and colour worked out once),
// with a hint while empty and the colour legend under the lines; the output
// view paints one card per text an output node printed.

#include <QScrollArea>
#include <QWidget>

#include "services/runners/console_style.h"

class ConsoleColorLegend;
class ConsoleLineModel;
class QLabel;
class QListView;
class WorkbenchConsole;

class WorkbenchConsoleView : public QWidget {
  Q_OBJECT
 public:
  WorkbenchConsoleView(WorkbenchConsole& console, QWidget* parent = nullptr);

  void setDark(bool dark);
  // "id" or "en": the hint and the lines' localisation.
  void setLanguage(const QString& code);
  void setFontSize(double size);
  // After the next frame: to the last line (animated 80 ms when `animate`).
  void scrollToEnd(bool animate = true);

  ConsoleLineModel* model() const { return model_; }
  QListView* list() const { return list_; }
  QLabel* hint() const { return hint_; }
  ConsoleColorLegend* legend() const { return legend_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  void refresh();
  void noteLines(int first, int count);

  WorkbenchConsole& console_;
  ConsoleLineModel* model_;
  QListView* list_;
  QLabel* hint_;
  ConsoleColorLegend* legend_;
  bool dark_ = true;
  QString language_ = QStringLiteral("id");
  bool seen_[4] = {false, false, false, false};  // legend kinds among the raw lines
  bool scrollQueued_ = false;
};

// The output cards: one per text, in order.
class OutputCardsView : public QScrollArea {
  Q_OBJECT
 public:
  explicit OutputCardsView(QWidget* parent = nullptr);

  void setOutputs(const QStringList& outputs);
  const QStringList& outputs() const { return outputs_; }
  void setDark(bool dark);
  void setFontSize(double size);
  // "Jalankan flowchart untuk melihat output" (both languages).
  static QString emptyText() { return QStringLiteral("Jalankan flowchart untuk melihat output"); }

 private:
  class Cards;
  Cards* cards_;
  QStringList outputs_;
  bool dark_ = true;
};
