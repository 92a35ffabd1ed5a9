#pragma once
// The output sheet: a panel that rises from the bottom of the page over a
// veil. It shows the run's lines coloured by kind (debug lines hidden unless
// asked), a busy ring while a run has printed nothing, and, while the program
// waits for input, the prompt label, the input field and "Stop". Enter
// submits; Stop, Escape, a click on the veil or dragging the sheet down by its
// handle ends the wait.

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <optional>

class ProjectEditorState;
class QLineEdit;
class QAbstractScrollArea;
class QPushButton;
class QToolButton;
class ConsoleLineFilter;
class ConsoleLineDelegate;
class ConsoleLinesView;

// A 26-pixel ring whose amber-to-blue arc turns once a second, and a text.
class ThinkingIndicator : public QWidget {
  Q_OBJECT
 public:
  ThinkingIndicator(QString text, bool dark, QWidget* parent = nullptr);
  void setDark(bool dark);
  void setText(const QString& text) { label_->setText(text); }

 private:
  QWidget* ring_;
  QLabel* label_;
  bool dark_;
};

class OutputSheet : public QWidget {
  Q_OBJECT
 public:
  OutputSheet(ProjectEditorState& state, QWidget* host, QString languageCode, bool dark);

  // Opens over the host (or only redraws when open).
  void open();
  // Closes; a pending input request is cancelled.
  void close();
  bool isOpen() const { return isVisible(); }
  void refresh();
  void setLanguage(const QString& code, bool dark);

  QAbstractScrollArea* list() const;
  QLineEdit* inputField() const { return input_; }
  QPushButton* stopButton() const { return stop_; }
  QLabel* promptLabel() const { return prompt_; }
  ThinkingIndicator* busyIndicator() const { return busy_; }
  QPushButton* debugToggle() const { return debug_; }
  QWidget* panel() const { return panel_; }
  // The top of the panel (handle and title row) that drags it.
  static constexpr int kDragZone = 60;
  // The texts of the visible rows, as shown.
  QStringList visibleTexts() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void place();
  void scrollToEnd();

  ProjectEditorState& state_;
  QWidget* host_;
  QPointer<QWidget> returnFocus_;  // had the keys before the sheet opened
  QString lang_;
  bool dark_;
  QWidget* panel_;
  std::optional<double> dragFrom_;
  QLabel* fontSize_;
  QPushButton* clear_;
  QPushButton* debug_;
  QToolButton* down_;
  QToolButton* up_;
  ConsoleLineFilter* filter_;
  ConsoleLineDelegate* delegate_;
  ConsoleLinesView* list_;
  ThinkingIndicator* busy_;
  QWidget* inputRow_;
  QLabel* prompt_;
  QLineEdit* input_;
  QPushButton* stop_;
};
