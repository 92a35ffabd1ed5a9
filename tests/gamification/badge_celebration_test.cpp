// The badge celebration: the step schedule on a hand-moved timer, the
// confetti's determinism and geometry, the dialog's button and keys, and the
// short message's text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "services/gamification/badge_celebration.h"
#include "widgets/badge_celebration_dialog.h"
#include "widgets/snack_bar.h"

namespace {

// A timer moved by hand: advance(ms) fires it when its time has come.
class ManualTimer : public StepTimer {
 public:
  // Kept outside the timer because the controller takes ownership of the timer, while the test
  // still has to move the time. The timer holds only a reference, so a clock must be declared
  // before its controller and outlive it. A due of -1 means nothing is waiting.
  struct Clock {
    qint64 now = 0;
    qint64 due = -1;
    std::function<void()> fire;
  };
  explicit ManualTimer(Clock& c) : c_(c) {}
  // Starting again overwrites the pending time, so at most one step is waiting and a restart
  // delays it.
  void start(int ms, std::function<void()> fire) override {
    c_.due = c_.now + ms;
    c_.fire = std::move(fire);
  }
  void stop() override { c_.due = -1; }
  bool isActive() const override { return c_.due >= 0; }

 private:
  Clock& c_;
};

// Time stops at each due moment, so a step restarted by the callback counts from there and one
// large advance can fire several steps. due is cleared before the call; clearing it afterwards
// would wipe out that restart.
void advance(ManualTimer::Clock& c, qint64 ms) {
  const qint64 end = c.now + ms;
  while (c.due >= 0 && c.due <= end) {
    c.now = c.due;
    c.due = -1;
    c.fire();
  }
  c.now = end;
}

QList<GamificationBadge> badges(int n) { return allBadges().mid(0, n); }

// Three badges step at 2400 and 4800, and the end comes at 7200. start() itself sends no
// badgeChanged, which is why shownAt holds two times and not three. The last badge changes the
// button to "Selesai".
TEST(BadgeCelebration, ThreeBadgesStepEvery2400AndTheButtonResetsTheWait) {
  ManualTimer::Clock clock;
  BadgeCelebrationController c(badges(3), std::make_unique<ManualTimer>(clock));
  QList<qint64> shownAt;
  bool done = false;
  QObject::connect(&c, &BadgeCelebrationController::badgeChanged, [&](int) { shownAt << clock.now; });
  QObject::connect(&c, &BadgeCelebrationController::finished, [&] { done = true; });
  c.start();
  QStringList buttons{c.buttonText()};
  advance(clock, 2399);
  EXPECT_EQ(c.index(), 0);
  advance(clock, 1);
  buttons << c.buttonText();
  advance(clock, 2400);
  buttons << c.buttonText();
  EXPECT_EQ(shownAt, (QList<qint64>{2400, 4800}));
  EXPECT_EQ(buttons, (QStringList{"Lanjut", "Lanjut", "Selesai"}));
  advance(clock, 2399);
  EXPECT_FALSE(done);
  advance(clock, 1);
  EXPECT_TRUE(done);  // at 7200
  c.next();           // nothing after the end
  EXPECT_EQ(c.index(), 2);

  // Pressed 1 s after a badge: the next at once, the automatic step 2400 ms after the press.
  ManualTimer::Clock clock2;
  BadgeCelebrationController d(badges(3), std::make_unique<ManualTimer>(clock2));
  d.start();
  advance(clock2, 1000);
  // The press at 1000 moves the automatic step from 2400 to 3400, and the checks at 3399 and 3400
  // catch a wait that was not restarted.
  d.next();
  EXPECT_EQ(d.index(), 1);
  advance(clock2, 2399);
  EXPECT_EQ(d.index(), 1);
  advance(clock2, 1);
  EXPECT_EQ(d.index(), 2);
}

// A single badge does not close by itself, even after a minute; only next() finishes it.
TEST(BadgeCelebration, OneBadgeWaitsForTheButton) {
  ManualTimer::Clock clock;
  BadgeCelebrationController c(badges(1), std::make_unique<ManualTimer>(clock));
  c.start();
  EXPECT_EQ(c.buttonText(), "Selesai");
  advance(clock, 60'000);
  EXPECT_FALSE(c.isFinished());
  c.next();
  EXPECT_TRUE(c.isFinished());  // No badge: nothing to show and nothing to step through.
  // An empty list finishes inside start() and must leave no step waiting. badge() still has to
  // answer, with an empty id, and next() must keep the index at 0.
  BadgeCelebrationController empty({}, std::make_unique<ManualTimer>(clock));
  empty.start();
  EXPECT_TRUE(empty.isFinished());
  EXPECT_TRUE(empty.badge().id.isEmpty());
  EXPECT_LT(clock.due, 0);
  empty.next();
  EXPECT_EQ(empty.index(), 0);
}

// The same seed must give equal centres, while another seed must move at least one piece. Sizes
// lie in [4, 11) and every third piece is a circle. Only the height is held to the box, as the
// sideways swing may carry a piece past the edge.
TEST(BadgeCelebration, ConfettiIsTheSameForASeedAndStaysInTheBox) {
  const QSizeF box(340, 430);
  const auto a = confetti::layout(13, 0.4, box), b = confetti::layout(13, 0.4, box), other = confetti::layout(110, 0.4, box);
  ASSERT_EQ(a.size(), 46);
  bool differs = false;
  for (int i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].centre, b[i].centre);
    EXPECT_EQ(a[i].circle, i % 3 == 0);
    EXPECT_GE(a[i].centre.y(), 0);
    EXPECT_LT(a[i].centre.y(), box.height());
    EXPECT_GE(a[i].size, 4);
    EXPECT_LT(a[i].size, 11);
    differs = differs || a[i].centre != other[i].centre;
  }
  EXPECT_TRUE(differs);
  // At the start nothing has turned; the start points are x0·w + sin(3i)·12 and y0·h.
  confetti::SplitMix64 r(13);
  const auto start = confetti::layout(13, 0, box);
  for (int i = 0; i < 3; ++i) {
    const double x0 = r.fraction(), y0 = r.fraction();
    // Each piece draws five numbers, and only the first two set its start. The other three must be
    // drawn too, or the next piece would be compared with the wrong numbers. For i = 1 the swing
    // is sin(3) * 12, about 1.69.
    r.fraction(), r.fraction(), r.fraction();
    EXPECT_NEAR(start[i].centre.x(), x0 * 340 + std::sin(i * 3.0) * 12, 1e-9);
    EXPECT_NEAR(start[i].centre.y(), y0 * 430, 1e-9);
    EXPECT_EQ(start[i].angle, 0);
  }
}

TEST(BadgeCelebrationDialog, EnterStepsEscapeCloses) {
  QWidget window;
  window.resize(800, 600);
  window.show();
  ManualTimer::Clock clock;
  auto* dialog = new BadgeCelebrationDialog(badges(2), &window, std::make_unique<ManualTimer>(clock), true);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The dialog deletes itself on closing, so this pointer turns null and shows that it is gone.
  // The deletion comes later through the event loop, hence the waiting check below.
  QPointer<BadgeCelebrationDialog> alive(dialog);
  dialog->open();
  QApplication::processEvents();
  EXPECT_EQ(dialog->button()->text(), "Lanjut");
  QTest::keyClick(dialog, Qt::Key_Return);
  EXPECT_EQ(dialog->controller().index(), 1);
  EXPECT_EQ(dialog->button()->text(), "Selesai");
  QTest::keyClick(dialog, Qt::Key_Escape);
  QTRY_VERIFY(!alive);
  EXPECT_FALSE(clock.due >= 0);  // the step timer stopped with it
}

// Nothing appears on a hidden widget or for an empty list. A second message takes the place of the
// first, so the current bar must then name one badge only.
TEST(BadgeRewards, MessageNamesTheBadgesOnOneLine) {
  QWidget screen;
  screen.resize(600, 400);
  showBadgeRewards(&screen, badges(2));
  EXPECT_FALSE(SnackBar::current(&screen));  // not shown: nothing to show on
  screen.show();
  showBadgeRewards(&screen, {});
  EXPECT_FALSE(SnackBar::current(&screen));
  const QList<GamificationBadge> two = badges(2);
  showBadgeRewards(&screen, two);
  SnackBar* bar = SnackBar::current(&screen);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->text(), two[0].emoji + ' ' + two[0].title + " · " + two[1].emoji + ' ' + two[1].title);
  showBadgeRewards(&screen, badges(1));
  QApplication::processEvents();
  EXPECT_EQ(SnackBar::current(&screen)->text(), badgeRewardsText(badges(1)));
}

}  // namespace
