// Start-up arguments, the opened-file hand-over and push-tap data.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "services/platform/open_file_service.h"
#include "services/platform/push_context.h"
#include "services/platform/start_args.h"

namespace {

// Arguments are tried in order and trimmed, and the first with an accepted extension is emitted.
// "notes.doc" is passed over, so "a.txt" wins before "b.pdf" is looked at. Extensions match in any
// case, but the path keeps its spelling.
TEST(StartArgs, FirstOpenableArgumentWins) {
  struct Case {
    QStringList args;
    std::optional<QString> emitted;
  } cases[] = {
      {{"", "  /tmp/Lesson.QUORVANE  "}, "/tmp/Lesson.QUORVANE"},
      {{"notes.doc", "a.txt", "b.pdf"}, "a.txt"},
      {{"page.HTM"}, "page.HTM"},
      {{"index.html"}, "index.html"},
      {{"archive.zip"}, std::nullopt},
      {{}, std::nullopt},
      {{"   ", "--verbose"}, std::nullopt},
      {{"my file.quorvane"}, "my file.quorvane"},
  };
  for (const auto& c : cases) {
    // A new service for each row keeps a pending path from one row out of the next.
    OpenFileService service;
    QSignalSpy spy(&service, &OpenFileService::openedPaths);
    handleInitialArgs(c.args, service);
    EXPECT_EQ(service.pendingPath(), c.emitted) << c.args.join('|').toStdString();
    // With nothing to open, the signal must stay silent as well as the pending path empty.
    EXPECT_EQ(spy.count(), c.emitted ? 1 : 0);
  }
}

TEST(OpenFileService, PendingPathIsTakenOnceAndTheLastWins) {
  OpenFileService service;
  service.emitPath("/a.quorvane");
  service.emitPath("/b.quorvane");
  // The second path has replaced the first, and taking it empties the slot.
  EXPECT_EQ(service.takePending(), QString("/b.quorvane"));
  EXPECT_EQ(service.takePending(), std::nullopt);

  // A listener connected later is not told of earlier paths, only of new ones.
  QStringList heard;
  QObject::connect(&service, &OpenFileService::openedPaths, [&](const QString& p) { heard << p; });
  service.emitPath("/c.pdf");
  EXPECT_EQ(heard, QStringList{"/c.pdf"});
}

TEST(PushTapContext, FieldsFollowTheTable) {
  // Numbers may arrive as text. "x" is no number, a name of blanks counts as absent, and the code
  // loses its outer blanks.
  QVariantMap data{{"class_id", "12"}, {"phase", "x"}, {"class_name", "  "}, {"class_code", " ab1 "}};
  PushTapContext c = pushTapContextFrom(data);
  EXPECT_EQ(c.classId, 12);
  EXPECT_EQ(c.phase, std::nullopt);
  EXPECT_EQ(c.className, std::nullopt);
  EXPECT_EQ(c.classCode, QString("ab1"));

  // A real integer and a padded text such as " 3 " are both accepted.
  c = pushTapContextFrom({{"class_id", 7}, {"phase", " 3 "}, {"class_name", "X IPA 1"}});
  EXPECT_EQ(c.classId, 7);
  EXPECT_EQ(c.phase, 3);
  EXPECT_EQ(c.className, QString("X IPA 1"));
  EXPECT_EQ(c.classCode, std::nullopt);

  // Absent, real, boolean and out-of-range values are no whole number.
  c = pushTapContextFrom({{"class_id", 12.0}, {"phase", true}});
  EXPECT_EQ(c.classId, std::nullopt);
  EXPECT_EQ(c.phase, std::nullopt);
  // Twenty digits are more than a 64-bit integer holds, so the value is dropped instead of being
  // cut down.
  EXPECT_EQ(pushTapContextFrom({{"class_id", "99999999999999999999"}}).classId, std::nullopt);
  EXPECT_EQ(pushTapContextFrom({}).classId, std::nullopt);
}

}  // namespace
