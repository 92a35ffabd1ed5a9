/*
 * Builds the common column and top bar of a page and answers its key and width questions. The
 * helpers keep no state of their own: the caller holds the returned pointers and the wide flag.
 */
#include "widgets/page_frame.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "widgets/app_bar.h"

namespace page_frame {

Top barOnTop(QWidget* page, const QString& name, const QString& title) {
  page->setObjectName(name);
  page->setFocusPolicy(Qt::StrongFocus);
  page->setAutoFillBackground(true);
  Top top;
  // The layout and the bar are given the page as parent, so the page owns them and the returned
  // pointers last no longer than it does.
  top.column = new QVBoxLayout(page);
  top.column->setContentsMargins(0, 0, 0, 0);
  top.column->setSpacing(0);
  top.bar = new AppBar(page);
  top.bar->setTitle(title);
  top.bar->setBackVisible(true);
  top.column->addWidget(top.bar);
  return top;
}

bool isBackKey(const QKeyEvent* event) {
  return event->key() == Qt::Key_Escape || (event->key() == Qt::Key_Left && event->modifiers() & Qt::AltModifier);
}

bool scrollByKey(QScrollArea* area, const QKeyEvent* event, bool ends) {
  if (!area) return false;
  // The scroll bar clamps values to its range, so no step needs a bounds check. A key counts as
  // handled even when the area is already at its end.
  QScrollBar* bar = area->verticalScrollBar();
  switch (event->key()) {
    case Qt::Key_Down: bar->setValue(bar->value() + 40); return true;
    case Qt::Key_Up: bar->setValue(bar->value() - 40); return true;
    case Qt::Key_PageDown: bar->setValue(bar->value() + bar->pageStep()); return true;
    case Qt::Key_PageUp: bar->setValue(bar->value() - bar->pageStep()); return true;
    case Qt::Key_Home:
      if (!ends) return false;
      bar->setValue(0);
      return true;
    case Qt::Key_End:
      if (!ends) return false;
      bar->setValue(bar->maximum());
      return true;
    default: return false;
  }
}

bool crossedWidth(bool& wide, int width, int wideFrom) {
  // A width equal to the limit is wide: with a limit of 800, going from 799 to 800 reports a
  // change once, and 801 after that reports none.
  if ((width >= wideFrom) == wide) return false;
  wide = width >= wideFrom;
  return true;
}

}  // namespace page_frame
