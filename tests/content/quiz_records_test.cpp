// The readers of exam questions sent by the classroom server: what they
// convert, and what makes a whole bank unreadable (a failure, never an empty
// bank).
#include <gtest/gtest.h>

#include "models/phase_quiz.h"

namespace {

// For JSON that must convert. A failure is reported with its text and reason, and an empty
// question is returned so that the caller's other checks still run.
PhaseQuizQuestion read(const char* json) {
  const qv::Expected<PhaseQuizQuestion> q = PhaseQuizQuestion::fromJson(Json::parse(json));
  EXPECT_TRUE(q.hasValue()) << json << ": " << q.error().toStdString();
  return q ? *q : PhaseQuizQuestion();
}

}  // namespace

// Missing fields are no error: they take the defaults of a newly made question, with type "pg" and
// answer index 0.
TEST(QuizRecords, AnEmptyObjectIsAnEmptyMultipleChoiceQuestion) {
  const PhaseQuizQuestion q = read("{}");
  EXPECT_EQ(q, PhaseQuizQuestion());
  EXPECT_EQ(q.type(), "pg");
  EXPECT_TRUE(q.isPg());
  EXPECT_EQ(q.question(), "");
  EXPECT_TRUE(q.options().isEmpty());
  EXPECT_EQ(q.answerIndex(), 0);
  EXPECT_TRUE(q.left().isEmpty() && q.right().isEmpty() && q.pairs().isEmpty() && q.items().isEmpty() &&
              q.order().isEmpty() && q.keywords().isEmpty());
  EXPECT_EQ(q.modelAnswer(), "");
  EXPECT_EQ(q.difficulty(), "");
}

TEST(QuizRecords, ShortAndLongKeysAndConversions) {
  EXPECT_EQ(read(R"({"q":"pendek","question":"panjang"})").question(), "pendek");
  // A null short key counts as absent and the long key is used, while a short key with a value
  // wins over the long one.
  EXPECT_EQ(read(R"({"q":null,"question":"panjang"})").question(), "panjang");
  // Integers and reals keep apart: 3 is "3", 3.0 is "3.0".
  EXPECT_EQ(read(R"({"o":["teks",2,2.5,true,null,3,3.0,-0.5]})").options(),
            (QStringList{"teks", "2", "2.5", "true", "null", "3", "3.0", "-0.5"}));
  EXPECT_EQ(read(R"({"o":null,"options":["a"]})").options(), QStringList{"a"});
  EXPECT_EQ(read(R"({"difficulty":"sulit"})").difficulty(), "sulit");

  struct Case {
    const char* json;
    qint64 index;
  };
  // Text is trimmed and may carry a sign. Reals are not taken as an index, not even 1.0, and give
  // 0 like other unusable values. Only null passes the choice on to "answerIndex": a 0 in "a" is a
  // value and wins over the 3. Text beyond 64 bits gives 0 instead of wrapping round.
  for (const Case& c : {Case{R"({"a":"1"})", 1}, Case{R"({"a":" -2 "})", -2}, Case{R"({"a":"+4"})", 4},
                        Case{R"({"a":1.0})", 0}, Case{R"({"a":3})", 3}, Case{R"({"a":2.5})", 0}, Case{R"({"a":true})", 0},
                        Case{R"({"a":null,"answerIndex":3})", 3}, Case{R"({"answerIndex":"tiga"})", 0},
                        Case{R"({"a":0,"answerIndex":3})", 0}, Case{R"({"a":"9223372036854775807"})", INT64_MAX},
                        Case{R"({"a":"99999999999999999999"})", 0}})
    EXPECT_EQ(read(c.json).answerIndex(), c.index) << c.json;
}

TEST(QuizRecords, AnswersOfEachType) {
  // Elements that are not lists are dropped, but a list that is too short stays as it is, so code
  // using the pairs must check their length.
  const PhaseQuizQuestion matching = read(R"({"type":"matching","answer":[[0,2],[1,"0"],"teks",[2]]})");
  EXPECT_TRUE(matching.isMatching());
  EXPECT_EQ(matching.pairs(), (QList<QList<qint64>>{{0, 2}, {1, 0}, {2}}));
  EXPECT_TRUE(matching.order().isEmpty());

  // Unlike pairs, unusable elements keep their place and become -1, so the order stays as long as
  // the sent list. Reals lose their fraction here: 1.7 becomes 1 and -1.5 becomes -1, which looks
  // the same as an unusable element.
  const PhaseQuizQuestion sorting = read(R"({"type":"sorting","answer":[2,"0",1.7,"x",[1],-1.5]})");
  EXPECT_TRUE(sorting.isSorting());
  EXPECT_EQ(sorting.order(), (QList<qint64>{2, 0, 1, -1, -1, -1}));
  EXPECT_TRUE(sorting.pairs().isEmpty());

  EXPECT_EQ(read(R"({"type":"essay","answer":"wadah nilai","keywords":["wadah",1]})").modelAnswer(), "wadah nilai");
  EXPECT_EQ(read(R"({"type":"essay","keywords":["wadah",1]})").keywords(), (QStringList{"wadah", "1"}));
  // An essay answer of another kind reads as empty, whereas sorting and matching answers that are
  // not lists make the question fail.
  EXPECT_EQ(read(R"({"type":"essay","answer":[1]})").modelAnswer(), "");
  EXPECT_EQ(read(R"({"type":"pg","answer":"x"})").modelAnswer(), "");  // "answer" is not looked at
  // The type is compared with its case. An unknown one is kept as sent, and its answer is not
  // read.
  const PhaseQuizQuestion capital = read(R"({"type":"Matching","answer":[[0,1]]})");
  EXPECT_EQ(capital.type(), "Matching");
  EXPECT_FALSE(capital.isMatching());
  EXPECT_TRUE(capital.pairs().isEmpty());
}

TEST(QuizRecords, AWrongKindMakesTheWholeBankUnreadable) {
  // A short key of the wrong kind fails even when the long key beside it is fine; only null falls
  // back.
  for (const char* bad : {R"({"q":3,"question":"ok"})", R"({"type":1})", R"({"o":"a"})", R"({"o":"a","options":[]})",
                          R"({"left":{}})", R"({"right":1})", R"({"items":"x"})", R"({"keywords":"x"})",
                          R"({"difficulty":2})", R"({"type":"sorting","answer":"x"})", R"({"type":"matching","answer":1})"}) {
    const qv::Expected<PhaseQuizQuestion> q = PhaseQuizQuestion::fromJson(Json::parse(bad));
    EXPECT_FALSE(q) << bad;
    EXPECT_FALSE(q.error().isEmpty()) << bad;
    // The bad question comes second, after one that reads well, so the error must give its
    // position, counted from zero, and one bad question must fail the bank.
    const Json bank = {{"questions", Json::array({Json::object(), Json::parse(bad)})}};
    const qv::Expected<ServerQuestionBank> read = ServerQuestionBank::fromJson(bank);
    EXPECT_FALSE(read) << bad;
    EXPECT_TRUE(read.error().startsWith("questions[1]: ")) << read.error().toStdString();
  }
  // The phase has to be a JSON integer: the text "2" and the real 2.0 are both refused. So is a
  // reply that is not an object.
  for (const char* bad : {R"({"questions":"t"})", R"({"questions":{}})", R"({"questions":[],"phase":"2"})",
                          R"({"questions":[],"phase":2.0})", R"([])"})
    EXPECT_FALSE(ServerQuestionBank::fromJson(Json::parse(bad))) << bad;
}

TEST(QuizRecords, ABankKeepsItsReadableQuestionsInOrder) {
  // An element that is no object is passed over, in contrast to an object with a field of the
  // wrong kind, which fails the bank. Six elements leave two questions.
  const qv::Expected<ServerQuestionBank> bank =
      ServerQuestionBank::fromJson(Json::parse(R"({"phase":2,"questions":[{"q":"a"},"b",3,null,[],{"q":"c"}]})"));
  ASSERT_TRUE(bank);
  ASSERT_EQ(bank->questions().size(), 2);  // elements that are not objects are skipped
  EXPECT_EQ(bank->questions()[0].question(), "a");
  EXPECT_EQ(bank->questions()[1].question(), "c");

  // A reply without questions is a bank, an empty one, and not a failure.
  for (const char* empty : {"{}", R"({"phase":2})", R"({"questions":null})", R"({"questions":[]})"}) {
    const qv::Expected<ServerQuestionBank> none = ServerQuestionBank::fromJson(Json::parse(empty));
    ASSERT_TRUE(none) << empty;
    EXPECT_TRUE(none->questions().isEmpty()) << empty;
  }
}
