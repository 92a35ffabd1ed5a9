// The course reader and the rules of a position in a tutorial, on the test
// course (phases of 5 and 26 lessons).
#include <QFile>
#include <gtest/gtest.h>

#include "services/tutorial/tutorial_catalog.h"

using namespace tutorial;

namespace {

// The check on `open` is EXPECT because ASSERT returns without a value, which a function returning
// a list cannot do.
QList<DartPhase> testCourse() {
  QFile f(QStringLiteral(QV_TEST_DATA_DIR "/tutorial/course.json"));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return readTutorialCourse(Json::parse(f.readAll().toStdString()));
}

}  // namespace

TEST(TutorialCourse, ReadsTheTestCourse) {
  const QList<DartPhase> course = testCourse();
  ASSERT_EQ(course.size(), 2);
  EXPECT_EQ(course[0].lessons().size(), 5);
  EXPECT_EQ(course[1].lessons().size(), 26);
  EXPECT_EQ(course[0].quiz().questions().size(), 5);
  EXPECT_EQ(course[0].icon(), "\U0001F680");
  EXPECT_EQ(course[0].challenges().size(), 2);
  // A title that is a number throws, whereas a course with no `phases` at all reads as an empty
  // list.
  EXPECT_THROW(readTutorialCourse(Json::parse(R"({"phases":[{"title":3}]})")), qv::JsonError);
  EXPECT_TRUE(readTutorialCourse(Json::object()).isEmpty());
}

TEST(TutorialPosition, CountsAcrossTheLanguage) {
  const QList<DartPhase> course = testCourse();
  EXPECT_EQ(totalLessons(course), 31);
  // Positions count from 0: the 5 lessons of the first phase come before {1, 0}, giving index 5,
  // which the position line shows as 6 of 5 + 26 = 31.
  EXPECT_EQ(cumulativeIndex(course, {1, 0}), 5);
  EXPECT_EQ(positionLine(course, {1, 0}), "Fase 2 \u00B7 6/31");
  EXPECT_EQ(positionLine(course, {0, 0}), "Fase 1 \u00B7 1/31");
  EXPECT_EQ(lockedExamMessage(1), "Selesaikan semua pelajaran Fase 2 untuk membuka Ulangan Harian.");
}

TEST(TutorialPosition, MovesAcrossPhaseBordersAndStopsAtTheEnds) {
  const QList<DartPhase> course = testCourse();
  using P = Position;
  // Lesson 4 is the last of 5 and lesson 25 the last of 26, so these rows cover both ends and both
  // sides of the border.
  const std::tuple<P, std::optional<P>, std::optional<P>> cases[] = {
      // at, next, previous
      {{0, 0}, P{0, 1}, std::nullopt},
      {{0, 4}, P{1, 0}, P{0, 3}},
      {{1, 0}, P{1, 1}, P{0, 4}},
      {{1, 25}, std::nullopt, P{1, 24}},
  };
  for (const auto& [at, next, prev] : cases) {
    EXPECT_EQ(nextPosition(course, at), next) << at.phase << "," << at.lesson;
    EXPECT_EQ(previousPosition(course, at), prev) << at.phase << "," << at.lesson;
  }
}

TEST(TutorialPosition, OutOfRangeAndEmptyListsAreSafe) {
  const QList<DartPhase> course = testCourse();
  // A phase out of range resets the whole position, dropping lesson 3. In a valid phase only the
  // lesson is pulled back, here from 9 to 4.
  EXPECT_EQ(clampPosition(course, {6, 3}), (Position{0, 0}));
  EXPECT_EQ(clampPosition(course, {0, 9}), (Position{0, 4}));
  EXPECT_EQ(clampPosition(course, {-1, 0}), (Position{0, 0}));
  const QList<DartPhase> none;
  // An empty course also gives {0, 0}, so a clamped position does not prove that a lesson exists
  // there.
  EXPECT_EQ(clampPosition(none, {2, 2}), (Position{0, 0}));
  EXPECT_EQ(totalLessons(none), 0);
  EXPECT_FALSE(nextPosition(none, {}));
  EXPECT_FALSE(previousPosition(none, {}));
  // A phase without lessons is stepped over.
  QList<DartPhase> gap{course[0], DartPhase{}, course[1]};
  // The empty phase is a valid index and is kept; only its lesson falls to 0.
  EXPECT_EQ(clampPosition(gap, {1, 3}), (Position{1, 0}));
  EXPECT_EQ(nextPosition(gap, {0, 4}), (Position{2, 0}));
  EXPECT_EQ(previousPosition(gap, {2, 0}), (Position{0, 4}));
  EXPECT_EQ(tutorialLabel("cpp"), "C++");
  // An unknown key falls back to Dart.
  EXPECT_EQ(tutorialLabel("ruby"), "Dart");
}
