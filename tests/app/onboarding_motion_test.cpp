// The introduction's idle motion: each step repaints only the part of the
// page that moved, and that part, painted over the previous picture, gives
// exactly the picture a whole repaint gives. The motion steps slowly, only
// while the page is shown, and not at all when motion is reduced.
#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <memory>

#include "controllers/onboarding_controller.h"
#include "pages/onboarding_page.h"
#include "services/core/preferences.h"
#include "shell/app_scope.h"

namespace {

struct Page {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  AppScope scope{*prefs};
  std::unique_ptr<OnboardingPage> page;

  explicit Page(bool dark = false, QSize size = {1280, 800}, bool reduceMotion = false) {
    scope.setReduceMotion(reduceMotion);
    scope.setSystemDark(dark);
    scope.themeController().setTheme(dark ? ThemeMode::dark : ThemeMode::light);
    page = std::make_unique<OnboardingPage>(scope);
    page->resize(size);
  }

  QImage render(const QRegion& region = {}, QImage onto = {}) const {
    if (onto.isNull()) {
      onto = QImage(page->size(), QImage::Format_ARGB32_Premultiplied);
      onto.fill(Qt::magenta);
    }
    // The region's top left lands at the offset given.
    const QRegion part = region.isEmpty() ? QRegion(page->rect()) : region;
    page->render(&onto, part.boundingRect().topLeft(), part);
    return onto;
  }
};

// The smallest rectangle holding every pixel that differs.
QRect differing(const QImage& a, const QImage& b) {
  QRect box;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

struct PaintCounter : QObject {
  int paints = 0;
  qint64 largestArea = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      qint64 area = 0;
      for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) area += qint64(r.width()) * r.height();
      largestArea = std::max(largestArea, area);
    }
    return false;
  }
};

TEST(OnboardingMotion, RepaintingTheMovedPartGivesTheWholePicture) {
  struct Case {
    bool dark;
    QSize size;
    int slide;
    double from, to;
  };
  // Small steps as the timer makes them, a large jump, the wrap from the end
  // of the cycle to its start, a narrow window where the shapes crowd the
  // slide, and another slide.
  const Case cases[] = {
      {false, {1280, 800}, 0, 0.10, 0.108},     {true, {1280, 800}, 0, 0.37, 0.378},
      {false, {1280, 800}, 0, 0.20, 0.45},      {false, {1280, 800}, 0, 0.996, 0.004},
      {true, {420, 760}, 0, 0.62, 0.628},       {false, {900, 600}, 2, 0.81, 0.818},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "dark " << c.dark << " size " << c.size.width() << "x" << c.size.height()
                                    << " slide " << c.slide << " from " << c.from << " to " << c.to);
    Page p(c.dark, c.size, /*reduceMotion=*/true);
    p.page->show();
    p.page->controller().syncPage(c.slide);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.page.get()));
    p.page->setAmbient(c.from);
    const QImage before = p.render();
    const QRegion moved = p.page->movedRegion(c.from, c.to);
    p.page->setAmbient(c.to);
    const QImage whole = p.render();
    ASSERT_NE(before, whole) << "the motion moved nothing";
    const QImage patched = p.render(moved, before);
    const QRect off = differing(patched, whole);
    EXPECT_TRUE(off.isNull()) << "pixels differ in " << off.x() << "," << off.y() << " " << off.width() << "x" << off.height()
                              << (moved.intersects(off) ? " (inside the repainted part)" : " (outside it)");
    // A step is a small part of the page, not the page.
    if (c.to - c.from > 0 && c.to - c.from < 0.01) {
      qint64 area = 0;
      for (const QRect& r : moved) area += qint64(r.width()) * r.height();
      EXPECT_LT(area, qint64(c.size.width()) * c.size.height() / 3);
    }
  }
}

// The page paints on a thread of Qt's pool, where Qt does not split its
// fills into bands across the pool. The picture at rest (what the screenshots
// show) is the GUI thread's to the byte, whole or a step's part of it. While
// the logo floats, a band's edge on the GUI thread can fall inside a row of
// the smoothly scaled logo, whose samples Qt then rounds from two starts: a
// pixel or two may differ by one level there, never more.
TEST(OnboardingMotion, PaintingOnThePoolGivesTheSamePicture) {
  for (const bool dark : {false, true}) {
    for (const double position : {0.0, 1.0, 2.0, 0.4}) {
      Page p(dark, {1280, 800}, /*reduceMotion=*/true);
      p.page->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(p.page.get()));
      p.page->controller().syncPage(position);
      for (const double ambient : {0.0, 0.12, 0.36, 0.62, 0.92}) {
        SCOPED_TRACE(testing::Message() << "dark " << dark << " position " << position << " ambient " << ambient);
        p.page->setAmbient(ambient);
        const QRegion step = p.page->movedRegion(ambient, ambient + 0.008);
        QImage pooled[2], direct[2];
        for (const bool onPool : {true, false}) {
          p.page->setPaintsOnPoolThread(onPool);
          (onPool ? pooled : direct)[0] = p.render();
          (onPool ? pooled : direct)[1] = p.render(step);
        }
        for (int i = 0; i < 2; ++i) {
          int differing = 0, worst = 0;
          for (int y = 0; y < pooled[i].height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(pooled[i].constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(direct[i].constScanLine(y));
            for (int x = 0; x < pooled[i].width(); ++x) {
              if (a[x] == b[x]) continue;
              ++differing;
              worst = std::max({worst, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
            }
          }
          if (ambient == 0.0 && position == std::round(position)) {
            EXPECT_EQ(differing, 0) << (i ? "a step" : "the whole page");
          } else {
            EXPECT_LE(differing, 2) << (i ? "a step" : "the whole page");
            EXPECT_LE(worst, 1) << (i ? "a step" : "the whole page");
          }
        }
      }
    }
  }
}

TEST(OnboardingMotion, StepsSlowlyOnlyWhileShownAndNotWhenMotionIsReduced) {
  Page p;
  EXPECT_FALSE(p.page->motionRunning());
  p.page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(p.page.get()));
  EXPECT_TRUE(p.page->motionRunning());
  PaintCounter counter;
  p.page->installEventFilter(&counter);
  const double start = p.page->ambient();
  QTest::qWait(1000);
  // A step moves nothing by more than half a pixel: about ten a second (at a
  // device pixel ratio of one) where the old animation painted sixty.
  EXPECT_LE(counter.paints, 15);
  EXPECT_NE(p.page->ambient(), start);
  EXPECT_LT(counter.largestArea, qint64(p.page->width()) * p.page->height() / 2);

  p.page->hide();
  EXPECT_FALSE(p.page->motionRunning());

  Page still(false, {1280, 800}, /*reduceMotion=*/true);
  still.page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(still.page.get()));
  EXPECT_FALSE(still.page->motionRunning());
  QTest::qWait(200);
  EXPECT_EQ(still.page->ambient(), 0.0);
}

}  // namespace
