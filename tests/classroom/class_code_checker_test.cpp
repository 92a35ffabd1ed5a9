// The class-code check on a manual clock with a lookup the test answers:
// the pause after typing, the immediate check of a stored code, and which
// reply may show.
#include <gtest/gtest.h>

#include "services/classroom/class_code_checker.h"

namespace {

// Exercises ClassCodeChecker without real time or a real lookup. Timers move only through
// advance(), and each request is kept in asked until the test calls its done callback, so replies
// can come late or out of order.
struct Lookups {
  struct Pending {
    QString code;
    std::function<void(std::optional<ClassInfo>)> done;
  };
  QList<Pending> asked;
  ClassCodeChecker::Lookup fn() {
    return [this](const QString& code, QObject*, std::function<void(std::optional<ClassInfo>)> done) {
      asked.append({code, std::move(done)});
    };
  }
};

class CodeCheck : public ::testing::Test {
 protected:
  // The checker uses the timers and a callback that points into lookups, so both are declared
  // before it and outlive it.
  ManualClassroomTimers timers;
  Lookups lookups;
  ClassCodeChecker checker{timers, lookups.fn()};

  // The text is the field's whole content after the key, not the key alone.
  void type(const QString& text, int thenWaitMs) {
    checker.textChanged(text);
    timers.advance(thenWaitMs);
  }
};

const ClassInfo kFound{QStringLiteral("X RPL A"), QStringLiteral("SMK Nusantara 1")};

}  // namespace

TEST_F(CodeCheck, TypingChecksTheUpperCasedCodeOnce450msAfterTheLastKey) {
  type("a", 200);
  type("ab", 200);
  // Each key restarts the pause. 849 ms have passed since the first key but only 449 since the
  // last, so nothing is asked until one more millisecond passes.
  type("abc", 449);
  EXPECT_TRUE(lookups.asked.isEmpty());
  EXPECT_TRUE(checker.checking());
  EXPECT_EQ(checker.statusMessage(), QString());
  timers.advance(1);
  ASSERT_EQ(lookups.asked.size(), 1);
  EXPECT_EQ(lookups.asked[0].code, "ABC");
  lookups.asked[0].done(kFound);
  EXPECT_FALSE(checker.checking());
  EXPECT_TRUE(checker.valid());
  EXPECT_EQ(checker.statusMessage(), "✓ Kelas X RPL A — SMK Nusantara 1");
}

TEST_F(CodeCheck, OnlyTheLatestReplyShows) {
  // Both pauses run out, which leaves two requests open at the same time.
  type("AB", 450);
  type("ABC", 450);
  ASSERT_EQ(lookups.asked.size(), 2);
  // The second reply first, then the first one late: the first changes nothing.
  lookups.asked[1].done(std::nullopt);
  EXPECT_EQ(checker.statusMessage(), ClassCodeChecker::kNotFoundText);
  lookups.asked[0].done(kFound);
  EXPECT_EQ(checker.statusMessage(), ClassCodeChecker::kNotFoundText);
  EXPECT_FALSE(checker.valid());
}

TEST_F(CodeCheck, EmptyingTheFieldDropsAReplyStillOnItsWay) {
  type("ABC", 450);
  ASSERT_EQ(lookups.asked.size(), 1);
  type("   ", 450);  // blank: no request, back to idle
  EXPECT_EQ(lookups.asked.size(), 1);
  EXPECT_FALSE(checker.checking());
  lookups.asked[0].done(kFound);
  EXPECT_EQ(checker.statusMessage(), QString());
  EXPECT_FALSE(checker.valid());
}

TEST_F(CodeCheck, AStoredCodeIsCheckedAtOnceAndOnlyOnce) {
  checker.start(" rpl-xa ");
  ASSERT_EQ(lookups.asked.size(), 1);
  EXPECT_EQ(lookups.asked[0].code, "RPL-XA");
  EXPECT_TRUE(checker.checking());
  // Without a school name the message ends after the class, with no dash.
  lookups.asked[0].done(ClassInfo{QStringLiteral("X RPL A"), std::nullopt});
  EXPECT_EQ(checker.statusMessage(), "✓ Kelas X RPL A");
  // The same code, once trimmed and upper-cased, is already confirmed, so no second request goes
  // out.
  checker.start("RPL-XA");
  EXPECT_EQ(lookups.asked.size(), 1);

  // This checker shares the same lookups, so a count still at 1 shows that a blank code asks
  // nothing.
  ClassCodeChecker blank(timers, lookups.fn());
  blank.start("  ");
  EXPECT_EQ(lookups.asked.size(), 1);
  EXPECT_FALSE(blank.checking());
}

TEST_F(CodeCheck, StoppingCancelsThePause) {
  type("ABC", 100);
  checker.stop();
  // Well past the 350 ms that were left of the pause.
  timers.advance(1000);
  EXPECT_TRUE(lookups.asked.isEmpty());
  EXPECT_FALSE(checker.checkScheduled());
}
