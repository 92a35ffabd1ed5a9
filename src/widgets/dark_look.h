#pragma once
// The dark look of the classroom practice and phase exam screens: a
// near-black ground with amber accents, and the labels, cards and buttons
// those screens are built of. Texts from servers and programs are always
// plain text.

#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "painters/icons.h"

class AppBar;
class QFrame;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QWidget;

namespace dark_look {

inline const QColor kGround(0x12, 0x12, 0x14);
inline const QColor kCard(0x1E, 0x1E, 0x22);
inline const QColor kLine(0x2E, 0x2E, 0x34);
inline const QColor kAmber(0xFF, 0xB3, 0x00);
inline const QColor kText(0xEE, 0xEE, 0xEE);
inline const QColor kMuted(0x9A, 0x9A, 0xA2);
inline const QColor kGreen(0x66, 0xBB, 0x6A);
inline const QColor kRed(0xEF, 0x53, 0x50);
inline const QColor kOrange(0xFF, 0x98, 0x00);
inline const QColor kBlue(0x64, 0xB5, 0xF6);

QString rgba(const QColor& c, int alpha);
// Names `screen` and lays the near-black ground under it; the screen takes
// the keyboard focus.
void darkScreen(QWidget* screen, const QString& name);
QString appBarSheet();
QString scrollSheet(const QString& objectName);
QString fieldSheet();
// The hidden token field "tokenField" of a screen's gate, in fieldSheet().
QLineEdit* tokenField(const QString& placeholder, QWidget* parent);

QLabel* label(const QString& text, QWidget* parent, const QString& style, const QString& name = {});
QLabel* icon(Icon i, const QColor& c, int size, QWidget* parent);
QLabel* badge(const QString& text, const QColor& c, QWidget* parent);
QFrame* card(QWidget* parent, int maxWidth);
// `box` centred in the width, at the top.
QWidget* centred(QWidget* box, int top = 0);
// A view's content for the screen's scroll area: `inner` centred in the
// width with the screen's margins, on a clear ground, named `name`.
QWidget* contentPage(QWidget* inner, const QString& name);
// A spinner over `text` (the label "loadingText"), a little above the middle.
QWidget* loadingView(const QString& text);

// How a filled button shows the keyboard focus: a ring in the text colour,
// or only the hover colour.
enum class FocusLook { ring, hover };
QPushButton* filled(const QString& name, Icon i, const QString& text, QWidget* parent, const QColor& bg = kAmber,
                    FocusLook focus = FocusLook::ring);
QPushButton* outlined(const QString& name, Icon i, const QString& text, QWidget* parent);
QPushButton* linkButton(const QString& name, Icon i, const QString& text, QWidget* parent, std::function<void()> onClick);
// A tinted box with an icon and a text (the text label is "messageText").
QFrame* messageBox(const QString& name, Icon i, const QString& text, const QColor& c, QWidget* parent);

struct StatusLine {
  Icon icon;
  QString label, value;
  QColor color;
};
// How a status value too wide for its row shows: whole (the row grows), or
// cut with an ellipsis at the end.
enum class ValueFit { whole, elide };
// The card "statusCard": rows of an icon, a label and a value at the right
// end (named "status:" + label), ruled apart.
QFrame* statusCard(const QList<StatusLine>& rows, QWidget* parent, ValueFit fit);

// One line of plain text cut with an ellipsis at the end when too narrow.
class OneLineLabel : public QLabel {
 public:
  OneLineLabel(const QString& text, QWidget* parent);
  QString fullText() const { return full_; }
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString full_;
};

// The frame of a dark screen, in the screen's new layout: an app bar (back
// button, icon, title, the language badge "langBadge" at the right) named
// `name` + "Bar" over a scroll area named `name` + "Scroll" that takes the
// rest. The caller connects the bar's backRequested().
struct ScreenFrame {
  AppBar* bar = nullptr;
  QScrollArea* scroll = nullptr;
};
ScreenFrame screenFrame(QWidget* screen, const QString& name, Icon i, const QString& title, const QString& langLabel);

// The texts of the shown labels named `name` below `root` (what the screens'
// tests read).
QStringList shownTexts(const QWidget* root, const QString& name);

// What the dark screens are built on: the ground, the frame, the view shown
// in the scroll area (rebuilt as the screen's state changes) and the gate's
// token field, whose text and focus outlive a rebuild.
class DarkScreen : public QWidget {
 public:
  QLineEdit* tokenField() const { return tokenField_; }
  // A button of the current view by object name.
  QPushButton* button(const QString& name) const;
  // The shown label texts of the current view by object name.
  QStringList texts(const QString& name) const;
  QScrollArea* scrollArea() const { return scroll_; }

 protected:
  // The screen named `name` on the dark ground.
  DarkScreen(const QString& name, QWidget* parent);
  // The frame (see screenFrame); the bar's back button calls leave().
  void setFrame(const QString& name, Icon i, const QString& title, const QString& langLabel);
  virtual void leave() = 0;
  void showEvent(QShowEvent* event) override;
  // Before a rebuild: keeps the token field's text and focus, and lets go of it.
  void releaseTokenField();
  // Shows `page` in the scroll area (at the same scroll position when
  // `sameScreen`), gives a new token field the kept text and, when it had it
  // or the screen is new, the focus. The view shown before is deleted, or,
  // when it is `keep`, only taken out.
  void showPage(QWidget* page, bool sameScreen, QWidget* keep = nullptr);

  QScrollArea* scroll_ = nullptr;
  QWidget* content_ = nullptr;
  QLineEdit* tokenField_ = nullptr;
  int lastView_ = -1;

 private:
  QString tokenText_;
  bool tokenFocus_ = false;
};

}  // namespace dark_look
