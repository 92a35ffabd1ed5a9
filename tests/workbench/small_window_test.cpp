// The workbench in small windows: the minimap never lies over the chart's
// Start node, and the ribbon's last groups are brought in by its arrows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "home_fixture.h"
#include "pages/desktop/ribbon_bar.h"
#include "pages/desktop/workbench_widgets.h"
#include "widgets/node_widget.h"

namespace {

// Puts a widget's own area into screen coordinates, so that rectangles of widgets with different
// parents can be compared.
QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

TEST(SmallWindow, MinimapLeavesTheStartNodeVisible) {
  for (const QSize size : {QSize(1024, 700), QSize(1280, 800), QSize(1440, 900)}) {
    SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
    HomePage h;
    h.home.window.resize(size);
    h.fibonacci();
    QApplication::processEvents();
    h.page->controller().centerView();
    QApplication::processEvents();
    FlowchartCanvas* canvas = h.page->canvas();
    const QRectF start = canvas->nodeView(1)->sceneBoundingRect();
    // mapFromScene answers in viewport pixels, so only the corner has to be moved to the screen;
    // the size carries over as it is.
    const QRect onScreen(canvas->viewport()->mapToGlobal(canvas->mapFromScene(start).boundingRect().topLeft()),
                         canvas->mapFromScene(start).boundingRect().size());
    // Without this check a Start node scrolled out of the view would miss the minimap too, and the
    // test would pass for the wrong reason.
    ASSERT_TRUE(globalRect(canvas->viewport()).contains(onScreen)) << "the fit shows Start whole";
    const QWidget* minimap = h.page->minimap();
    if (minimap->isVisible()) {
      EXPECT_FALSE(globalRect(minimap).intersects(onScreen));
    }
  }
}

TEST(SmallWindow, RibbonArrowsBringInTheLastGroups) {
  HomePage h;
  h.home.window.resize(1024, 700);
  QApplication::processEvents();
  QScrollArea* scroll = h.page->ribbonScroll();
  QAbstractButton* back = h.page->ribbonScrollButton(false);
  QAbstractButton* forward = h.page->ribbonScrollButton(true);
  ASSERT_GT(scroll->horizontalScrollBar()->maximum(), 0) << "the groups overflow at this width";
  ASSERT_TRUE(forward->isVisible() && back->isVisible());
  EXPECT_TRUE(forward->isEnabled());
  EXPECT_FALSE(back->isEnabled());
  // The ribbon's last button: hidden at first, in view after the clicks.
  QWidget* last = nullptr;
  // The rightmost button is found by its x in the ribbon's own coordinates, which scrolling does
  // not change. Buttons hidden within the ribbon are skipped, as they could never come into view.
  for (QWidget* w : h.page->ribbonBar()->findChildren<QAbstractButton*>())
    if (w->isVisibleTo(h.page->ribbonBar()) && (!last || w->mapTo(h.page->ribbonBar(), QPoint(0, 0)).x() >
                                                              last->mapTo(h.page->ribbonBar(), QPoint(0, 0)).x()))
      last = w;
  ASSERT_TRUE(last);
  EXPECT_FALSE(globalRect(scroll->viewport()).contains(globalRect(last)));
  // Each click scrolls a step, and the arrow goes dark at the end. The limit of ten makes an arrow
  // that stays enabled fail the next line instead of looping forever.
  for (int i = 0; i < 10 && forward->isEnabled(); ++i) QTest::mouseClick(forward, Qt::LeftButton);
  EXPECT_FALSE(forward->isEnabled());
  EXPECT_TRUE(back->isEnabled());
  EXPECT_TRUE(globalRect(scroll->viewport()).contains(globalRect(last)));
  // A wide window needs no arrows.
  h.home.window.resize(1920, 1080);
  QApplication::processEvents();
  EXPECT_FALSE(forward->isVisible());
}

}  // namespace
