#pragma once
// The phone screen's sheets and dialogs: the read-only code body with line
// numbers and the screen's own colouring, the code sheet, the source tab of
// the result sheet, the result sheet (console, trace, source), the delay
// dialog and the question before opening the code editor. Sheets are
// bottom-anchored dialogs over the screen's window that cover the screen: a
// press on the window above one closes it, and nothing else reaches the
// window while it is open. All open without a nested event loop and take
// Escape (close) and Enter (their main button).

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "services/execution/mobile_run_trace.h"
#include "services/translation/target_lang.h"

class MobileCodeController;
class MobileEditorState;
class MobileIconButton;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QVBoxLayout;

// Line numbers, a thin rule and the code, highlighted, selectable, not
// editable; one line pitch for both columns. An empty text shows
// "Buat flowchart untuk generate kode".
class MobileCodeBody : public QWidget {
  Q_OBJECT
 public:
  explicit MobileCodeBody(QWidget* parent = nullptr);
  void setCode(const QString& code, TargetLang lang);
  QString code() const { return code_; }
  QTextEdit* textView() const { return text_; }

 private:
  QString code_;
  QTextEdit* numbers_;
  QTextEdit* text_;
  QLabel* empty_;
};

// The five language chips of the code views.
class MobileLanguageChips : public QWidget {
  Q_OBJECT
 public:
  MobileLanguageChips(bool small, QWidget* parent = nullptr);
  void setSelected(TargetLang lang);
 Q_SIGNALS:
  void chosen(TargetLang lang);

 private:
  QList<QPushButton*> chips_;
};

// The source tab of the result sheet ("sim-source-preview" is its body).
class MobileSourceTab : public QWidget {
  Q_OBJECT
 public:
  MobileSourceTab(MobileEditorState& state, MobileCodeController& code, QWidget* parent = nullptr);
  void refresh();
  MobileIconButton* reloadButton() const { return reload_; }
  MobileCodeBody* body() const { return body_; }
  // Closes the sheet that holds the tab before the code editor opens.
  std::function<void()> closeHolder;

 private:
  MobileEditorState& state_;
  MobileCodeController& code_;
  MobileLanguageChips* chips_;
  MobileIconButton* reload_;
  MobileCodeBody* body_;
};

// Opens a sheet over `page`'s window: full width, bottom-anchored, at most
// `maxHeightShare` of the window's height (or exactly that with `fixed`).
// A press on the window above the sheet closes it.
QDialog* openMobileSheet(QWidget* page, const QString& objectName, double maxHeightShare, bool fixed);
// A light sheet or dialog in the dark theme: the theme's palette reaches its
// labels and scrolled bodies past the dialog's own (the application's style
// sheet keeps a parent's palette from passing down), which left light text
// on a light ground. Labels without a colour of their own get dark ink,
// scrolled bodies a light ground.
void keepMobileSheetLight(QWidget* root);
// Places an open sheet again (after a resize of the window or its content).
void placeMobileSheet(QDialog* sheet, double heightShare, bool fixed);

// The code sheet: the document's code in the chosen language, over the page.
QDialog* showMobileCodeSheet(QWidget* page, MobileEditorState& state, MobileCodeController& code);

// Closes `sheet` on a press or touch on `window` (the window the sheet
// covers) and drops the keys and wheels meant for that window while the
// sheet is shown.
void closeSheetOnPressAbove(QDialog* sheet, QWidget* window);

// The result sheet: tabs "Run" (Console / Trace) and "Source Code", collapse
// to its 72-high header (a tap on the header), close (its button, Escape, a
// downward swipe on the header or a tap above the sheet).
class MobileResultSheet : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kHeaderHeight = 72;
  // A drag down the header by this much closes the sheet.
  static constexpr int kSwipeCloseDistance = 60;
  MobileResultSheet(QWidget* page, MobileEditorState& state, MobileCodeController& code,
                    const QList<MobileRunLine>& lines, const QString& outputText, bool dark = false);

  void setCollapsed(bool collapsed);
  bool collapsed() const { return collapsed_; }
  // 0 Run, 1 Source Code.
  void selectTab(int tab);
  int tab() const { return tab_; }
  // 0 Console, 1 Trace.
  void selectView(int view);
  int runView() const { return view_; }
  QString consoleText() const;
  QWidget* traceList() const { return trace_; }
  MobileSourceTab* sourceTab() const { return source_; }
  void copyConsole();
  std::function<void(const QString&, int)> showMessage;
  std::function<void(const QString&)> copyToClipboard;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void applyHeight(bool animate);
  void refreshChoices();

  QPointer<QWidget> page_;
  // A press on the header: where it began (global), and whether it moved.
  std::optional<QPointF> headerPress_;
  bool headerMoved_ = false;
  QString output_;
  bool collapsed_ = false;
  int tab_ = 0;
  int view_ = 0;
  QWidget* header_;
  QPushButton* tabButtons_[2];
  MobileIconButton* collapse_;
  QStackedWidget* body_;
  QStackedWidget* runStack_;
  QPushButton* viewButtons_[2];
  QPushButton* copy_;
  QTextEdit* console_;
  QWidget* trace_;
  MobileSourceTab* source_;
};

// The step delay dialog: the slider, the "Delay (ms)" field; `onValue` gets
// the chosen delay on OK.
QDialog* showMobileDelayDialog(QWidget* page, int current, bool english, std::function<void(int)> onValue);
// The value the delay field gives for a typed text, none when it is not a
// whole number (the field keeps what was typed).
std::optional<int> delayFromField(const QString& typed);

// "Buka Code Editor": `answer` gets true for "Ya", false for "Tidak" or a close.
QDialog* askOpenCodeEditor(QWidget* page, std::function<void(bool)> answer);
