/*
 * Drives the snack bar through real host widgets: a bar is created with showOn, looked up again
 * with current, and followed through replacement, host resizing, timeout, button clicks and
 * deletion of the host. Removal may go through the event loop, so the tests call settle() before
 * they look up or count what is left.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "widgets/snack_bar.h"

namespace {

// The DeferredDelete events are sent explicitly because processEvents alone does not carry out a
// deleteLater posted outside a running event loop.
void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

TEST(SnackBar, SitsAtTheBottomAndReplacesTheOneBefore) {
  QWidget host;
  host.resize(800, 600);
  host.show();
  SnackBar* first = SnackBar::showOn(&host, QStringLiteral("Satu"));
  ASSERT_NE(first, nullptr);
  SnackBar* second = SnackBar::showOn(&host, QStringLiteral("Dua"), {.bottomMargin = 60});
  settle();
  ASSERT_EQ(SnackBar::current(&host), second);
  EXPECT_EQ(second->text(), QStringLiteral("Dua"));
  EXPECT_EQ(host.findChildren<SnackBar*>().size(), 1);
  // QRect::bottom() is top + height - 1, so the added 1 gives the real lower edge: 600 - 60 = 540.
  EXPECT_EQ(second->geometry().bottom() + 1, 600 - 60);
  EXPECT_NEAR(second->x() + second->width() / 2, 400, 1);
  host.resize(400, 300);  // follows the host
  EXPECT_EQ(second->geometry().bottom() + 1, 300 - 60);
  EXPECT_LE(second->width(), 400 - 32);
}

TEST(SnackBar, OneMessagePerWindowWhicheverPartShowsIt) {
  // The home screen and the workbench inside it both show messages at the window's bottom.
  QWidget window;
  window.resize(800, 600);
  auto* inner = new QWidget(&window);
  inner->setGeometry(0, 0, 800, 600);
  window.show();
  SnackBar::showOn(&window, QStringLiteral("Lencana"));
  SnackBar* later = SnackBar::showOn(inner, QStringLiteral("Tersimpan"));
  settle();
  // current() answers for the exact widget it is given, while replacement works per window, so the
  // bar on inner has removed the one on window.
  EXPECT_EQ(SnackBar::current(&window), nullptr);
  EXPECT_EQ(SnackBar::current(inner), later);
  // Another window keeps its own.
  QWidget other;
  other.show();
  SnackBar* elsewhere = SnackBar::showOn(&other, QStringLiteral("Lain"));
  SnackBar::showOn(inner, QStringLiteral("Lagi"));
  settle();
  EXPECT_EQ(SnackBar::current(&other), elsewhere);
}

TEST(SnackBar, NothingWithoutAHost) { EXPECT_EQ(SnackBar::showOn(nullptr, QStringLiteral("x")), nullptr); }

TEST(SnackBar, GoesAwayAfterItsDuration) {
  QWidget host;
  host.resize(300, 200);
  host.show();
  SnackBar::showOn(&host, QStringLiteral("Sebentar"), {.durationMs = 30});
  ASSERT_NE(SnackBar::current(&host), nullptr);
  // Polling for up to 2000 ms tolerates a slow machine, and a bar that never leaves fails the test
  // instead of hanging it.
  QElapsedTimer clock;
  clock.start();
  while (SnackBar::current(&host) != nullptr && clock.elapsed() < 2000) QTest::qWait(10);
  settle();
  EXPECT_EQ(SnackBar::current(&host), nullptr);
  EXPECT_TRUE(host.findChildren<SnackBar*>().isEmpty());
}

TEST(SnackBar, PersistentStaysUntilActionOrClose) {
  QWidget host;
  host.resize(600, 400);
  host.show();
  int taken = 0;
  SnackBar* bar = SnackBar::showOn(
      &host, QStringLiteral("🔔 2 notifikasi baru"),
      {.durationMs = 10, .actionText = QStringLiteral("Lihat"), .action = [&] { ++taken; }, .persistent = true});
  QTest::qWait(60);
  ASSERT_EQ(SnackBar::current(&host), bar);  // the nominal duration does not end it
  EXPECT_EQ(bar->actionText(), QStringLiteral("Lihat"));
  bar->actionButton()->click();
  settle();
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(SnackBar::current(&host), nullptr);

  // This bar has no action, so taken must still be 1 after the close button.
  SnackBar* again = SnackBar::showOn(&host, QStringLiteral("x"), {.persistent = true});
  ASSERT_NE(again->closeButton(), nullptr);
  again->closeButton()->click();
  settle();
  EXPECT_EQ(SnackBar::current(&host), nullptr);
  EXPECT_EQ(taken, 1);
}

TEST(SnackBar, HostClosingTakesTheBarWithIt) {
  auto* host = new QWidget;
  host->resize(300, 200);
  SnackBar::showOn(host, QStringLiteral("x"), {.durationMs = 20});
  delete host;  // the timer must not fire on a deleted bar
  // 50 ms outlasts the 20 ms duration, so a surviving timer would fire here.
  QTest::qWait(50);
  SUCCEED();
}

}  // namespace
