// The quiz records: a database row read as a question, the attempts' JSON
// forms, the whole-percent rounding.
#include <gtest/gtest.h>

#include "models/quiz/quiz_records.h"

namespace {

// Pins down how loosely or strictly quiz records are read from rows and JSON, and how percentages
// are rounded. This helper builds a row as a column-to-value map, so a test can give just the
// columns it cares about and let the others take their defaults. Questions and module attempts
// fill gaps and cut fractions but refuse wrong kinds, while the summative attempt refuses all of
// these.
QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> values) {
  QVariantMap m;
  for (const auto& [k, v] : values) m.insert(QString::fromLatin1(k), v);
  return m;
}

TEST(QuizQuestionFromMap, ColumnsAndTheirKinds) {
  // The options arrive as JSON text and become a list; the index 1.9 is cut to 1, not rounded to
  // 2.
  const auto q = QuizQuestion::fromMap(row({{"id", 7LL}, {"module_id", 2LL}, {"level", 3LL}, {"question", "Q?"},
                                            {"options", "[\"a\",\"b\"]"}, {"correct_index", 1.9}, {"explanation", "E."}}));
  ASSERT_TRUE(q) << q.error().toStdString();
  EXPECT_EQ(*q, (QuizQuestion{7, 2, 3, QStringLiteral("Q?"), {QStringLiteral("a"), QStringLiteral("b")}, 1, QStringLiteral("E.")}));

  const auto defaults = QuizQuestion::fromMap({});
  ASSERT_TRUE(defaults);
  EXPECT_EQ(*defaults, (QuizQuestion{0, 0, 1, {}, {}, 0, {}}));
  const auto list = QuizQuestion::fromMap(row({{"options", QStringList{"x", "y"}}}));
  EXPECT_EQ(list->options, (QStringList{"x", "y"}));
  // A number in this column gives an empty list, whereas text that is not a JSON list of strings
  // is an error, as the cases below show.
  EXPECT_TRUE(QuizQuestion::fromMap(row({{"options", 5}}))->options.isEmpty());

  struct Bad {
    const char* column;
    QVariant value;
  };
  const Bad bad[] = {{"id", "7"}, {"level", "x"}, {"question", 5}, {"options", "{\"a\":1}"}, {"options", "[1]"}, {"options", "not json"}};
  for (const Bad& b : bad) {
    // Each bad value stands alone in its row, so the error can come from that column only and has
    // to name it.
    const auto r = QuizQuestion::fromMap(row({{b.column, b.value}}));
    EXPECT_FALSE(r) << b.column;
    EXPECT_TRUE(r.error().contains(QLatin1String(b.column))) << r.error().toStdString();
  }
}

TEST(QuizAttemptJson, RoundTripDefaultsAndKinds) {
  const QDateTime when(QDate(2026, 3, 5), QTime(10, 11, 12, 345));
  const QuizAttempt a{2, 1, 19, 20, when};
  EXPECT_EQ(qv::dumpJsonString(a.toJson()),
            QStringLiteral("{\"moduleId\":2,\"level\":1,\"score\":19,\"total\":20,\"timestamp\":\"2026-03-05T10:11:12.345\"}"));
  // Differs from the attempt's own time, so a timestamp that fell back to "now" can be told from
  // one that was read.
  const QDateTime now(QDate(2027, 1, 1), QTime(0, 0));
  EXPECT_EQ(*QuizAttempt::fromJson(a.toJson(), now), a);
  const auto defaults = QuizAttempt::fromJson(Json::object(), now);
  EXPECT_EQ(*defaults, (QuizAttempt{0, 1, 0, 0, now}));
  // 5.9 is cut to 5, and a date that cannot be read is replaced by "now" instead of failing the
  // record.
  const auto truncated = QuizAttempt::fromJson(qv::parseJson(QByteArray("{\"score\":5.9,\"timestamp\":\"kemarin\"}")), now);
  EXPECT_EQ(truncated->score, 5);
  EXPECT_EQ(truncated->timestamp, now);
  EXPECT_EQ(QuizAttempt::fromJson(qv::parseJson(QByteArray("{\"timestamp\":\"2026-03-05T10:11:12.345678\"}")), now)->timestamp, when);
  EXPECT_FALSE(QuizAttempt::fromJson(qv::parseJson(QByteArray("{\"score\":\"5\"}")), now));
  EXPECT_FALSE(QuizAttempt::fromJson(Json::array(), now));
}

TEST(SumatifAttemptJson, StrictKinds) {
  const SumatifAttempt a{27, 30, QDateTime(QDate(2026, 3, 5), QTime(8, 0))};
  EXPECT_EQ(qv::dumpJsonString(a.toJson()), QStringLiteral("{\"score\":27,\"total\":30,\"timestamp\":\"2026-03-05T08:00:00.000\"}"));
  EXPECT_EQ(*SumatifAttempt::fromJson(a.toJson()), a);
  // In turn: a fractional kind of number, an unreadable date, a missing total, and a list in place
  // of an object.
  for (const char* text : {"{\"score\":5.0,\"total\":30,\"timestamp\":\"2026-03-05T08:00:00.000\"}",
                           "{\"score\":5,\"total\":30,\"timestamp\":\"bukan tanggal\"}",
                           "{\"score\":5,\"timestamp\":\"2026-03-05T08:00:00.000\"}", "[]"})
    EXPECT_FALSE(SumatifAttempt::fromJson(qv::parseJson(QByteArray(text)))) << text;
  // A total of 0 must give 0 and not a division by zero.
  EXPECT_EQ(SumatifAttempt({3, 0, {}}).percentage(), 0.0);
}

TEST(RoundedPercent, HalvesAwayFromZeroInIntegers) {
  struct Case {
    qint64 score, total;
    int percent;
  };
  // 1 of 8 is 12.5 and gives 13, and 199 of 200 is 99.5 and gives 100, so 100 does not prove a
  // perfect score. A total of zero or less gives 0.
  const Case cases[] = {{1, 3, 33}, {2, 3, 67}, {1, 8, 13}, {7, 8, 88}, {23, 30, 77}, {22, 30, 73},
                        {17, 30, 57}, {27, 30, 90}, {199, 200, 100}, {0, 0, 0}, {5, -1, 0}, {20, 20, 100}};
  for (const Case& c : cases) EXPECT_EQ(roundedPercent(c.score, c.total), c.percent) << c.score << "/" << c.total;
}

}  // namespace
