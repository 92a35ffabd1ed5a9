// Diagnostics scheduling with a manual clock and a fake analyser.

#include <QSignalSpy>
#include <gtest/gtest.h>

#include "services/editing/diagnostics_scheduler.h"
#include "support/fake_code_intel.h"

namespace {

// Each diagnostic is one character long, so offset 0 gives the range 0 to 1.
DartDiagnostic diag(DiagSeverity s, int offset, const char* message = "m") {
  return DartDiagnostic{s, QString::fromUtf8(message), offset, 1, std::nullopt, std::nullopt};
}

// scheduler must stay the last member: it takes its timer from clock, and its callbacks use the
// other members through this. For the same reason a Fixture must not be copied or moved. answer is
// read at each call, so a test can set it after construction.
struct Fixture {
  qvtest::ManualClock clock;
  QList<DartDiagnostic> answer;
  QStringList analysed;
  int indexed = 0;
  DiagnosticsScheduler scheduler{
      DiagnosticsSource{[this](const QString&, const QString& text, const QSet<QString>&,
                               const QSet<QString>&) {
                          // Keeps every analysed text, which lets the tests check both how often
                          // and on what the analyser ran.
                          analysed << text;
                          return answer;
                        },
                        [this](const QString&, const QString&) -> std::shared_ptr<const CodeSymbolIndex> {
                          ++indexed;
                          return nullptr;
                        }},
      clock.makeTimer()};
};

// Five edits 100 ms apart: one analysis, 350 ms after the last one.
TEST(DiagnosticsScheduler, OneRunAfterABurst) {
  Fixture f;
  f.scheduler.setLanguage(QStringLiteral("c"));
  QString text;
  for (int i = 0; i < 5; ++i) {
    text += u'x';
    // Each edit restarts the wait. The last one comes at 400 ms and the loop ends at 500.
    f.scheduler.schedule(text);
    f.clock.advance(100);
  }
  EXPECT_TRUE(f.analysed.isEmpty());
  // This reaches 349 ms after the last edit, one short of the delay.
  f.clock.advance(249);
  EXPECT_TRUE(f.analysed.isEmpty());
  f.clock.advance(1);
  EXPECT_EQ(f.analysed, QStringList{QStringLiteral("xxxxx")});
  // The symbol index is built once along with the analysis.
  EXPECT_EQ(f.indexed, 1);
  // The analysed text again schedules nothing.
  f.scheduler.schedule(text);
  f.clock.advance(1000);
  EXPECT_EQ(f.analysed.size(), 1);
}

TEST(DiagnosticsScheduler, MarkersPerLine) {
  const QString text = QStringLiteral("a\nb\nc");
  const QList<DartDiagnostic> list = {
      diag(DiagSeverity::warning, 0, "w1"), diag(DiagSeverity::warning, 0, "w2"),  // line 1: first warning
      diag(DiagSeverity::warning, 2, "w"),  diag(DiagSeverity::error, 2, "e"),     // line 2: the error
      diag(DiagSeverity::info, 4, "i"),                                             // line 3: none
      diag(DiagSeverity::error, 99, "far"),                                        // past the end: last line
  };
  const QMap<int, DartDiagnostic> m = lineMarkers(list, text);
  EXPECT_EQ(m.keys(), (QList<int>{1, 2, 3}));
  EXPECT_EQ(m[1].message, "w1");
  EXPECT_EQ(m[2].message, "e");
  EXPECT_EQ(m[3].message, "far");
}

TEST(DiagnosticsScheduler, RebuildsOnlyOnChangeAndClearsForOtherLanguages) {
  Fixture f;
  f.scheduler.setLanguage(QStringLiteral("python"));
  // The spies start after setLanguage, so they count only what follows.
  QSignalSpy rebuilt(&f.scheduler, &DiagnosticsScheduler::rebuildNeeded);
  QSignalSpy ranges(&f.scheduler, &DiagnosticsScheduler::rangesChanged);
  f.answer = {diag(DiagSeverity::error, 0), diag(DiagSeverity::info, 1)};
  // Runs at once, without the clock being advanced.
  f.scheduler.analyzeNow(QStringLiteral("ab"));
  EXPECT_EQ(rebuilt.count(), 1);
  EXPECT_EQ(ranges.count(), 1);
  EXPECT_EQ(f.scheduler.ranges().errors, (QList<TextRange>{{0, 1}}));
  EXPECT_EQ(f.scheduler.ranges().infos, (QList<TextRange>{{1, 2}}));
  // Same text, same diagnostics: nothing to redraw.
  f.scheduler.analyzeNow(QStringLiteral("ab"));
  EXPECT_EQ(rebuilt.count(), 1);
  EXPECT_EQ(ranges.count(), 1);
  // A file of a language without analysis drops the underlines.
  f.scheduler.setLanguage(QStringLiteral("java"));
  f.scheduler.schedule(QStringLiteral("ab"));
  // The ranges are gone before the clock moves, so clearing does not wait for the delay.
  EXPECT_TRUE(f.scheduler.ranges().isEmpty());
  EXPECT_TRUE(f.scheduler.diagnostics().isEmpty());
  EXPECT_EQ(ranges.count(), 2);
  f.clock.advance(1000);
  // The two runs are the analyzeNow calls; the java text never reached the analyser.
  EXPECT_EQ(f.analysed.size(), 2);
}

}  // namespace
