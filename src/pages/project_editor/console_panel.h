#pragma once
// The console docked below or beside the editor: a 32-pixel header with the
// font, dock, copy and clear chips, and the run's lines as one selectable
// monospace text. Lines reach the text in slices of a few milliseconds, so a
// run that printed 100,000 lines never blocks the interface.

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

class ProjectEditorState;
class QLabel;
class QPlainTextEdit;
class QStackedLayout;
class QToolButton;
struct EditorPalette;

class ConsolePanel : public QWidget {
  Q_OBJECT
 public:
  explicit ConsolePanel(ProjectEditorState& state, QWidget* parent = nullptr);

  void refresh();
  QPlainTextEdit* textView() const { return text_; }
  QLabel* emptyLabel() const { return empty_; }
  // True while lines still wait for their slice.
  bool feeding() const { return fed_ < linesFed(); }
  QToolButton* button(int index) const { return buttons_.value(index); }

 Q_SIGNALS:
  void copied();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int linesFed() const;
  void restartFeed();
  void feedSlice();

  ProjectEditorState& state_;
  QWidget* header_;
  QLabel* icon_;
  QLabel* title_;
  QLabel* fontLabel_;
  QList<QToolButton*> buttons_;
  QStackedLayout* stack_;
  QLabel* empty_;
  QPlainTextEdit* text_;
  QTimer feedTimer_;
  int fed_ = 0;
};
