// The readers of exam questions sent by the classroom server: what they
// convert, and what makes a whole bank unreadable.
#include <gtest/gtest.h>

#include "models/phase_quiz.h"

namespace {
PhaseQuizQuestion read(const char* json) { return PhaseQuizQuestion::fromJson(Json::parse(json)); }
}  // namespace

TEST(PhaseQuizRecords, AnEmptyObjectIsAnEmptyMultipleChoiceQuestion) {
  const PhaseQuizQuestion q = read("{}");
  EXPECT_EQ(q.type, "pg");
  EXPECT_EQ(q.question, "");
  EXPECT_TRUE(q.options.isEmpty());
  EXPECT_EQ(q.answerIndex, 0);
  EXPECT_TRUE(q.left.isEmpty() && q.right.isEmpty() && q.pairs.isEmpty() && q.items.isEmpty() && q.order.isEmpty() &&
              q.keywords.isEmpty());
  EXPECT_EQ(q.modelAnswer, "");
  EXPECT_EQ(q.difficulty, "");
}

TEST(PhaseQuizRecords, ShortAndLongKeysAndConversions) {
  EXPECT_EQ(read(R"({"q":"pendek","question":"panjang"})").question, "pendek");
  EXPECT_EQ(read(R"({"q":null,"question":"panjang"})").question, "panjang");
  EXPECT_EQ(read(R"({"o":["teks",2,2.5,true,null]})").options, (QStringList{"teks", "2", "2.5", "true", "null"}));
  EXPECT_EQ(read(R"({"o":null,"options":["a"]})").options, QStringList{"a"});

  struct Case {
    const char* json;
    qint64 index;
  };
  for (const Case& c : {Case{R"({"a":"1"})", 1}, Case{R"({"a":" -2 "})", -2}, Case{R"({"a":1.0})", 0},
                        Case{R"({"a":true})", 0}, Case{R"({"a":null,"answerIndex":3})", 3},
                        Case{R"({"answerIndex":"tiga"})", 0}, Case{R"({"a":0,"answerIndex":3})", 0},
                        Case{R"({"a":"99999999999999999999"})", 0}})
    EXPECT_EQ(read(c.json).answerIndex, c.index) << c.json;
}

TEST(PhaseQuizRecords, AnswersOfEachType) {
  const PhaseQuizQuestion matching = read(R"({"type":"matching","answer":[[0,2],[1,"0"],"teks",[2]]})");
  EXPECT_EQ(matching.pairs, (QList<QList<qint64>>{{0, 2}, {1, 0}, {2}}));
  EXPECT_TRUE(matching.order.isEmpty());

  const PhaseQuizQuestion sorting = read(R"({"type":"sorting","answer":[2,"0",1.7,"x",[1]]})");
  EXPECT_EQ(sorting.order, (QList<qint64>{2, 0, 1, -1, -1}));
  EXPECT_TRUE(sorting.pairs.isEmpty());

  EXPECT_EQ(read(R"({"type":"essay","answer":"wadah nilai","keywords":["wadah",1]})").modelAnswer, "wadah nilai");
  EXPECT_EQ(read(R"({"type":"essay","keywords":["wadah",1]})").keywords, (QStringList{"wadah", "1"}));
  EXPECT_EQ(read(R"({"type":"essay","answer":3})").modelAnswer, "");
  EXPECT_EQ(read(R"({"type":"pg","answer":"x"})").modelAnswer, "");  // "answer" is not looked at
  EXPECT_EQ(read(R"({"type":"Matching","answer":"x"})").type, "Matching");
}

TEST(PhaseQuizRecords, AWrongKindMakesTheWholeBankUnreadable) {
  for (const char* bad : {R"({"q":3,"question":"ok"})", R"({"type":1})", R"({"o":"a"})", R"({"o":"a","options":[]})",
                          R"({"left":{}})", R"({"keywords":"x"})", R"({"difficulty":2})",
                          R"({"type":"sorting","answer":"x"})", R"({"type":"matching","answer":1})"}) {
    EXPECT_THROW(read(bad), qv::JsonError) << bad;
    const Json bank = {{"questions", Json::array({Json::object(), Json::parse(bad)})}};
    EXPECT_THROW(ServerQuestionBank::fromJson(bank), qv::JsonError) << bad;
  }
  EXPECT_THROW(ServerQuestionBank::fromJson(Json::parse(R"({"questions":{}})")), qv::JsonError);
  EXPECT_THROW(ServerQuestionBank::fromJson(Json::parse(R"({"questions":[],"phase":"2"})")), qv::JsonError);
  EXPECT_THROW(ServerQuestionBank::fromJson(Json::parse(R"({"questions":[],"phase":2.0})")), qv::JsonError);

  const ServerQuestionBank bank =
      ServerQuestionBank::fromJson(Json::parse(R"({"phase":2,"questions":[{"q":"a"},"b",3,null,[],{"q":"c"}]})"));
  ASSERT_EQ(bank.questions.size(), 2);  // elements that are not objects are skipped
  EXPECT_EQ(bank.questions[1].question, "c");
  EXPECT_TRUE(ServerQuestionBank::fromJson(Json::object()).questions.isEmpty());
}
