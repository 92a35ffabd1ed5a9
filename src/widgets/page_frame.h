#pragma once
// What the full pages of the learner's records share (the challenge list, the
// points page, the progress page): the bar on top, the keys that leave and
// scroll, and the switch between the narrow and the wide layout.

#include <QString>

class AppBar;
class QKeyEvent;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace page_frame {

struct Top {
  QVBoxLayout* column = nullptr;
  AppBar* bar = nullptr;
};
// Names `page`, gives it the keyboard focus and a filled ground, and lays it
// out as a column (no margins) headed by a bar titled `title` with its back
// button shown. The caller connects the bar's backRequested().
Top barOnTop(QWidget* page, const QString& name, const QString& title);

// Escape, or Alt+Left: the keys that leave a page.
bool isBackKey(const QKeyEvent* event);
// Scrolls `area` for the arrows (40 px), Page Up and Page Down and, with
// `ends`, Home and End; false for any other key (or no area).
bool scrollByKey(QScrollArea* area, const QKeyEvent* event, bool ends);

// Whether `width` falls on the other side of `wideFrom` than `wide` says;
// updates `wide` when it does.
bool crossedWidth(bool& wide, int width, int wideFrom);

}  // namespace page_frame
