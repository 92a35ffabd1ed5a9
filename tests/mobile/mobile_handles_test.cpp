// The selected arrow's handles as the phone draws them: the end, start and
// bend handles 18 across in sky blue, the add-bend handle 14 across, white
// inside a sky-blue ring, all growing with the zoom; and the 28 x 28 square
// in which each takes a press.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controllers/mobile/mobile_edge_controller.h"
#include "models/flowchart_model.h"
#include "pages/mobile/mobile_edge_handles.h"
#include "widgets/flowchart_canvas.h"

namespace {

const QColor kGround(0xFF303030);
const QColor kSky = QColor::fromRgba(mobilehandles::kSkyBlue);

bool near(const QColor& a, const QColor& b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

struct HandleCanvas {
  FlowchartModel model;
  FlowchartCanvas canvas;
  HandleCanvas() {
    canvas.resize(400, 240);
    CanvasTheme theme = CanvasTheme::light();
    theme.background = kGround;
    theme.grid = Qt::transparent;
    canvas.setTheme(theme);
    canvas.setModel(&model);
    MobileEdgeHandles h;
    h.bends = {QPointF(150, 60)};
    h.start = QPointF(150, 100);
    h.addBend = QPointF(100, 60);
    h.end = QPointF(50, 60);
    canvas.setHandles(mobilehandles::canvasHandles(h));
  }
};

TEST(MobileHandles, TheirCirclesAsDrawnAtTwoZooms) {
  HandleCanvas c;
  const QList<FlowchartCanvas::Handle>& handles = c.canvas.handles();
  QStringList ids;
  for (const FlowchartCanvas::Handle& h : handles) ids << h.id;
  EXPECT_EQ(ids, QStringList({"bend:0", "start", "addBend", "end"}));

  // Centre, a point just inside the ring's outer edge and one just outside,
  // along the x axis, in canvas units.
  struct Row {
    QPointF at;
    double radius;  // outer edge
    bool whiteInside;
  } rows[] = {{{50, 60}, 9, false}, {{150, 60}, 9, false}, {{150, 100}, 9, false}, {{100, 60}, 7, true}};
  for (double zoom : {1.0, 2.0}) {
    c.canvas.setViewTransform(QTransform::fromScale(zoom, zoom));
    const QImage img = c.canvas.renderImage(1.0);
    for (const Row& r : rows) {
      const QPointF centre = r.at * zoom;
      auto px = [&](double dx) { return img.pixelColor((centre + QPointF(dx * zoom, 0)).toPoint()); };
      const QString where = QStringLiteral("zoom %1 at %2,%3").arg(zoom).arg(r.at.x()).arg(r.at.y());
      if (r.whiteInside) {
        // White at 85 % over the ground, the ring 2 wide in sky blue.
        EXPECT_TRUE(near(px(0), QColor(225, 225, 225), 12)) << where.toStdString() << " " << px(0).name().toStdString();
        EXPECT_TRUE(near(px(r.radius - 1), kSky, 40)) << where.toStdString() << " " << px(r.radius - 1).name().toStdString();
      } else {
        EXPECT_TRUE(near(px(0), kSky, 4)) << where.toStdString() << " " << px(0).name().toStdString();
        EXPECT_TRUE(near(px(r.radius - 1.5), kSky, 24)) << where.toStdString();
      }
      EXPECT_TRUE(near(px(r.radius + 1.5), kGround, 8)) << where.toStdString() << " " << px(r.radius + 1.5).name().toStdString();
    }
  }
}

TEST(MobileHandles, EachTakesThePressesInItsSquare) {
  HandleCanvas c;
  c.canvas.setViewTransform(QTransform());
  c.canvas.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&c.canvas));
  QSignalSpy started(&c.canvas, &FlowchartCanvas::handleDragStarted);
  struct Press {
    QPoint at;
    QString handle;  // empty: none
  } presses[] = {{{50 + 14, 60 - 14}, "end"}, {{100 - 13, 60 + 13}, "addBend"}, {{50 + 15, 60}, ""},
                 {{150, 100 + 15}, ""}};
  for (const Press& p : presses) {
    started.clear();
    QTest::mousePress(c.canvas.viewport(), Qt::LeftButton, {}, p.at);
    QTest::mouseRelease(c.canvas.viewport(), Qt::LeftButton, {}, p.at);
    if (p.handle.isEmpty()) EXPECT_EQ(started.count(), 0) << p.at.x() << "," << p.at.y();
    else {
      ASSERT_EQ(started.count(), 1) << p.at.x() << "," << p.at.y();
      EXPECT_EQ(started[0][0].toString(), p.handle);
    }
  }
}

}  // namespace
