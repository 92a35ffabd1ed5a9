#pragma once
// The dark look of the classroom practice and phase exam screens: a
// near-black ground with amber accents, and the labels, cards and buttons
// those screens are built of. Texts from servers and programs are always
// plain text.

#include <QColor>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <functional>

#include "painters/icons.h"

class AppBar;
class QFrame;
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
QString appBarSheet();
QString scrollSheet(const QString& objectName);
QString fieldSheet();

QLabel* label(const QString& text, QWidget* parent, const QString& style, const QString& name = {});
QLabel* icon(Icon i, const QColor& c, int size, QWidget* parent);
QLabel* badge(const QString& text, const QColor& c, QWidget* parent);
QFrame* card(QWidget* parent, int maxWidth);
// `box` centred in the width, at the top.
QWidget* centred(QWidget* box, int top = 0);

// How a filled button shows the keyboard focus: a ring in the text colour,
// or only the hover colour.
enum class FocusLook { ring, hover };
QPushButton* filled(const QString& name, Icon i, const QString& text, QWidget* parent, const QColor& bg = kAmber,
                    FocusLook focus = FocusLook::ring);
QPushButton* outlined(const QString& name, Icon i, const QString& text, QWidget* parent);
QPushButton* linkButton(const QString& name, Icon i, const QString& text, QWidget* parent, std::function<void()> onClick);
// A tinted box with an icon and a text (the text label is "messageText").
QFrame* messageBox(const QString& name, Icon i, const QString& text, const QColor& c, QWidget* parent);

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

}  // namespace dark_look
