// The class and server profile: what the preferences hold, the four exam
// calls against the loopback server, and the rules of the offline bank.
#include <QTest>

#include "classroom_fixture.h"
#include "services/platform/sealed_text.h"

namespace {

using Token = std::optional<QuizTokenState>;
using Bank = std::optional<ServerQuestionBank>;

// The reply most tests serve: one choice question and one essay question. The number in "a" counts
// the options from 0, so 1 points at "4". Several tests depend on the two questions and on the
// text "wadah nilai", so a change here has to be carried into their checks.
const Json kBankReply = {
    {"ok", true},
    {"active", true},
    {"phase", 2},
    {"questions", Json::array({{{"q", "2 + 2 = ?"}, {"o", {"3", "4"}}, {"a", 1}},
                               {{"type", "essay"}, {"q", "Apa itu variabel?"}, {"answer", "wadah nilai"}}})}};

}  // namespace

// The calls of the client deliver their result through a done callback, and awaitResult turns that
// into an optional. The helpers strip this outer layer, so a nullopt in a test is the client's own
// answer. The defaults of the helpers belong together: class X1, phase 2 and python lead to the
// stored entry quiz_bank_v1_X1_python_2.
class QuizProfile : public ClassroomTest {
 protected:
  Token token(const QString& code = "X1", int phase = 2) {
    return *qvtest::awaitResult<Token>([&](auto done) { QuizServerClient::fetchToken(code, phase, &context, done); });
  }
  Bank questions(const QString& code = "X1", int phase = 2, const QString& lang = "python") {
    return *qvtest::awaitResult<Bank>(
        [&](auto done) { QuizServerClient::fetchQuestions(code, phase, lang, &context, done); });
  }
  // Confirms a phase the way a running client does, by fetching an active token, since the offline
  // copy depends on that confirmation. The scripted token reply stays in place afterwards. A
  // failing ASSERT here only leaves this helper; the calling test carries on.
  void activateToken(const QString& code = "X1", int phase = 2) {
    server.replyJson("/api/quiz_token.php", {{"ok", true}, {"token", "T0K3N"}, {"active", true}});
    ASSERT_TRUE(token(code, phase));
    ASSERT_TRUE(QuizServerClient::phaseVerified(code, phase));
  }
};

TEST_F(QuizProfile, StoredValuesAreTrimmedAndBlankOnesRemoved) {
  // Outer spaces and all trailing slashes go before the value is stored, so that paths can be
  // appended without doubling a slash.
  QuizServerClient::setEndpoint("  https://kelas.example.sch.id///  ");
  EXPECT_EQ(prefs->getString("quiz_endpoint_v1"), "https://kelas.example.sch.id");
  EXPECT_EQ(QuizServerClient::endpoint(), "https://kelas.example.sch.id");
  // Trimmed, this is "//", and without its trailing slashes nothing is left. An empty address
  // removes the entry, which brings the default endpoint back.
  QuizServerClient::setEndpoint(" // ");
  EXPECT_FALSE(prefs->containsKey("quiz_endpoint_v1"));
  EXPECT_EQ(QuizServerClient::endpoint(), QuizServerClient::defaultEndpoint());
  // Written past the setter, so the getter has to do the same trimming by itself.
  prefs->setString("quiz_endpoint_v1", " http://10.0.0.2:81//");  // written by an older screen
  EXPECT_EQ(QuizServerClient::endpoint(), "http://10.0.0.2:81");

  // The setter trims and converts to upper case but keeps the space inside the code.
  QuizServerClient::setClassCode(QString("  xi-ipa 2 "));
  EXPECT_EQ(prefs->getString("quiz_class_code_v1"), "XI-IPA 2");
  prefs->setString("quiz_class_code_v1", " abc ");
  EXPECT_EQ(QuizServerClient::classCode(), QString("abc"));  // read back without changing case
  QuizServerClient::setClassCode(std::nullopt);
  EXPECT_EQ(QuizServerClient::classCode(), std::nullopt);

  QuizServerClient::setStudentName("   ");
  // A tab counts as blank just as spaces do.
  QuizServerClient::setStudentNis("\t");
  EXPECT_FALSE(prefs->containsKey("quiz_student_name_v1"));
  EXPECT_EQ(QuizServerClient::studentName(), std::nullopt);
  EXPECT_EQ(QuizServerClient::studentNis(), std::nullopt);

  // Stored first so that the empty class code below has something to remove; leaving the entry
  // untouched would fail the check.
  QuizServerClient::setClassCode(QString("OLD"));
  QuizServerClient::applySettings({"", " http://guru.local/ ", " Siti Aminah ", " 0042 "});
  EXPECT_FALSE(prefs->containsKey("quiz_class_code_v1"));
  EXPECT_EQ(prefs->getString("quiz_endpoint_v1"), "http://guru.local");
  EXPECT_EQ(QuizServerClient::studentName(), QString("Siti Aminah"));
  // The number stays text, otherwise the leading zeros of "0042" would be lost.
  EXPECT_EQ(QuizServerClient::studentNis(), QString("0042"));
}

TEST_F(QuizProfile, RequestAddressesJoinTheBaseAndThePath) {
  QuizServerClient::setEndpoint("https://kelas.example.sch.id/sekolah/");
  // The folder /sekolah has to survive. Ordinary URL resolution would replace the whole path of
  // the base with a path that begins with a slash.
  EXPECT_EQ(QuizServerClient::endpointUrl("/api/quiz_token.php").toString(),
            "https://kelas.example.sch.id/sekolah/api/quiz_token.php");
  // A path without its leading slash still gets exactly one separator.
  EXPECT_EQ(QuizServerClient::endpointUrl("api/team_get.php").toString(),
            "https://kelas.example.sch.id/sekolah/api/team_get.php");
}

TEST_F(QuizProfile, AnAddressThatIsNotHttpFailsEveryCallQuietly) {
  // Two addresses have a foreign scheme; the third has the right scheme but no host.
  for (const char* address : {"file:///etc", "ftp://x.y", "http://"}) {
    prefs->setString("quiz_endpoint_v1", address);
    EXPECT_TRUE(QuizServerClient::endpointUrl("/api/quiz_token.php").isEmpty()) << address;
    EXPECT_EQ(token(), std::nullopt);
  }
  // The outer optional shows that the callback came at all, its content what it said. A call that
  // cannot be sent must still report false, or its caller would wait forever.
  auto sent = qvtest::awaitResult<bool>([&](auto done) {
    QuizServerClient::submitResult("X1", 1, Json::array(), "dart", "Ana", std::nullopt, 0, &context, done);
  });
  ASSERT_TRUE(sent);
  EXPECT_FALSE(*sent);
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(QuizProfile, TokenRepliesAndTheirTypes) {
  // The null school must read as absent, not as a wrong type. Numbers and lists in its place are
  // treated differently, as the table below shows.
  server.replyJson("/api/quiz_token.php", {{"ok", true},
                                           {"token", "ABC123"},
                                           {"active", true},
                                           {"until", "2025-01-01 10:00:00"},
                                           {"class", "XI IPA 2"},
                                           {"school", nullptr}});
  Token t = token("X1", 3);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->token, QString("ABC123"));
  EXPECT_TRUE(t->active);
  EXPECT_EQ(t->className, QString("XI IPA 2"));
  EXPECT_EQ(t->school, std::nullopt);
  const auto request = server.requests("/api/quiz_token.php").last();
  EXPECT_EQ(request.query, (qvtest::Fields{{"class", "X1"}, {"phase", "3"}}));

  // One reply and its expected outcome: gives tells whether a state is delivered at all, and
  // active is compared only when one is.
  struct Case {
    const char* what;
    Json reply;
    int status;
    bool gives;
    bool active;
  };
  // A missing field is accepted, but a field of the wrong type makes the whole reply unusable. The
  // "active" flag is the exception: anything but a real true reads as false, so 1 still gives a
  // state, only a closed one. "ok" must be a real true, and a status of 500 spoils even a perfect
  // body.
  const Case cases[] = {
      {"active 1 is not active", {{"ok", true}, {"token", "A"}, {"active", 1}}, 200, true, false},
      {"no token at all", {{"ok", true}, {"active", false}}, 200, true, false},
      {"a number for the token", {{"ok", true}, {"token", 5}, {"active", true}}, 200, false, false},
      {"a number for until", {{"ok", true}, {"token", "A"}, {"until", 5}}, 200, false, false},
      {"a list for the school", {{"ok", true}, {"school", Json::array()}}, 200, false, false},
      {"ok 1", {{"ok", 1}, {"token", "A"}, {"active", true}}, 200, false, false},
      {"status 500", {{"ok", true}, {"token", "A"}, {"active", true}}, 500, false, false},
  };
  for (const Case& c : cases) {
    server.replyJson("/api/quiz_token.php", c.reply, c.status);
    Token got = token();
    EXPECT_EQ(got.has_value(), c.gives) << c.what;
    if (got) {
      EXPECT_EQ(got->active, c.active) << c.what;
    }
  }
}

TEST_F(QuizProfile, ClassInformationNeedsANonEmptyClassName) {
  auto info = [&] {
    return *qvtest::awaitResult<std::optional<ClassInfo>>(
        [&](auto done) { QuizServerClient::fetchClassInfo("x1", &context, done); });
  };
  // The class code goes out as given: "x1" arrives in lower case, because the upper-casing belongs
  // to setClassCode and not to this call.
  server.replyJson("/api/quiz_class_info.php", {{"ok", true}, {"class", "X-1"}, {"school", "SMAN 3"}});
  auto got = info();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->className, "X-1");
  EXPECT_EQ(got->schoolName, QString("SMAN 3"));
  EXPECT_EQ(server.requests("/api/quiz_class_info.php")[0].query, (qvtest::Fields{{"class", "x1"}}));

  server.replyJson("/api/quiz_class_info.php", {{"ok", true}, {"class", ""}, {"school", "SMAN 3"}});
  EXPECT_EQ(info(), std::nullopt);
  // The school may be null when absent, yet a number in its place rejects the whole reply instead
  // of just dropping the school.
  server.replyJson("/api/quiz_class_info.php", {{"ok", true}, {"class", "X-1"}, {"school", 7}});
  EXPECT_EQ(info(), std::nullopt);
  // A refusal arrives with status 200, so the "ok" field has to decide, not the status.
  server.replyJson("/api/quiz_class_info.php", {{"ok", false}, {"error", "unknown_class"}});
  EXPECT_EQ(info(), std::nullopt);
}

TEST_F(QuizProfile, EachCallHasItsOwnTimeOut) {
  // Wide enough margins (0.6 s either side) that a loaded machine does not move a reply across a limit.
  shortenTimeOuts(0.4);
  // 2.6 s here stands for 6.5 s: past the 5-second calls, within the 8-second ones.
  server.reply("/api/quiz_token.php", qvtest::ScriptedReply(200, R"({"ok":true,"token":"A","active":true})").after(2600));
  server.reply("/api/quiz_questions.php", qvtest::ScriptedReply(200, QByteArray::fromStdString(kBankReply.dump())).after(2600));
  server.reply("/api/quiz_result.php", qvtest::ScriptedReply(200, R"({"ok":true})").after(2600));
  // With the factor 0.4 the 5-second limit becomes 2.0 s and the 8-second limit 3.2 s. The reply
  // after 2.6 s is therefore 0.6 s too late for the token and 0.6 s early enough for the questions
  // and the upload.
  EXPECT_EQ(token(), std::nullopt);
  EXPECT_TRUE(questions());
  auto sent = qvtest::awaitResult<bool>([&](auto done) {
    QuizServerClient::submitResult("X1", 2, Json::array(), "python", "Ana", QString("7"), 2, &context, done);
  });
  EXPECT_EQ(sent, true);

  server.reply("/api/quiz_questions.php", qvtest::ScriptedReply(200, QByteArray::fromStdString(kBankReply.dump())).after(5000));
  // X9 has no stored bank, whereas the download above left one for X1. The nullopt can thus come
  // only from the time-out.
  EXPECT_EQ(questions("X9"), std::nullopt);  // 12.5 s: even the 8-second call gives up
}

TEST_F(QuizProfile, QuestionDownloadIsStoredSealed) {
  server.replyJson("/api/quiz_questions.php", kBankReply);
  Bank bank = questions("X1", 2, "python");
  ASSERT_TRUE(bank);
  // An ASSERT, because the next lines index into the list.
  ASSERT_EQ(bank->questions().size(), 2);
  EXPECT_EQ(bank->questions()[0].options(), (QStringList{"3", "4"}));
  EXPECT_EQ(bank->questions()[1].modelAnswer(), "wadah nilai");
  EXPECT_EQ(server.requests("/api/quiz_questions.php")[0].query,
            (qvtest::Fields{{"class", "X1"}, {"phase", "2"}, {"lang", "python"}}));

  // The entry name is built from class, language and phase, in that order, while the request names
  // the phase before the language.
  const QString key = "quiz_bank_v1_X1_python_2";
  const QString stored = prefs->getString(key);
  ASSERT_FALSE(stored.isEmpty());
  // Neither the answers nor the questions are readable in the preferences.
  EXPECT_FALSE(stored.contains("wadah")) << stored.toStdString();
  EXPECT_FALSE(stored.contains("answer"));
  // The seal key lives in the credential store, apart from the preferences that hold the sealed
  // text. Whoever has only the preferences cannot open the copy.
  const QByteArray sealKey = keys.secrets.value(QuizServerClient::kBankSealKeyName);
  ASSERT_EQ(sealKey.size(), 32);
  // The entry name goes into the seal as its second input, so opening needs the same name as well
  // as the same key.
  auto opened = openSealedText(sealKey, key, stored);
  ASSERT_TRUE(opened);
  // The whole reply is sealed, including "ok", "active" and "phase", not just the questions.
  // Comparing parsed JSON keeps the check independent of spacing.
  EXPECT_EQ(qv::parseJson(*opened), kBankReply);
  // Bound to its key: the same text under another class does not open.
  EXPECT_EQ(openSealedText(sealKey, "quiz_bank_v1_X2_python_2", stored), std::nullopt);
}

TEST_F(QuizProfile, OfflineCopyOnlyAfterTheTokenWasConfirmedInThisRun) {
  server.replyJson("/api/quiz_questions.php", kBankReply);
  // No token has been confirmed yet and the copy is stored all the same: the confirmation guards
  // the reading of the copy, not the writing.
  ASSERT_TRUE(questions());
  ASSERT_TRUE(prefs->containsKey("quiz_bank_v1_X1_python_2"));

  // The 8-second limit of the question call shrinks to 0.8 s, so the reply after 2000 ms below
  // counts as a time-out.
  shortenTimeOuts(0.1);
  // The server goes away. Without a confirmed token nothing is handed out.
  server.reply("/api/quiz_questions.php", qvtest::ScriptedReply(503));
  EXPECT_EQ(questions(), std::nullopt);
  server.reply("/api/quiz_questions.php", qvtest::ScriptedReply(200, "{}").after(2000));
  EXPECT_EQ(questions(), std::nullopt);

  // The token address still answers at once. This confirms X1 with phase 2 and nothing else.
  activateToken();
  Bank offline = questions();  // still timing out
  ASSERT_TRUE(offline);
  EXPECT_EQ(offline->questions().size(), 2);
  // A status of 200 does not rule out the fallback; what counts is whether the body can be read as
  // a reply.
  server.reply("/api/quiz_questions.php", qvtest::ScriptedReply(200, "not json"));
  EXPECT_TRUE(questions());
  server.replyJson("/api/quiz_questions.php", {{"ok", true}, {"active", true}, {"questions", "many"}});
  EXPECT_TRUE(questions());  // an unreadable reply falls back to the copy too
  // The phase is confirmed here, so it is the missing entry quiz_bank_v1_X1_dart_2 that gives
  // nullopt.
  EXPECT_EQ(questions("X1", 2, "dart"), std::nullopt);  // no copy for that language
  EXPECT_EQ(questions("X1", 3), std::nullopt);          // another phase was never confirmed

  // A token the server now reports closed withdraws the copy again.
  server.replyJson("/api/quiz_token.php", {{"ok", true}, {"token", "T0K3N"}, {"active", false}});
  // The call succeeds and delivers a state; it is the false "active" inside that state which takes
  // the confirmation back.
  ASSERT_TRUE(token());
  server.reply("/api/quiz_questions.php", qvtest::ScriptedReply(503));
  EXPECT_EQ(questions(), std::nullopt);
  // The copy is withheld, not deleted, so a later confirmation can use it again.
  EXPECT_TRUE(prefs->containsKey("quiz_bank_v1_X1_python_2"));
}

TEST_F(QuizProfile, ClosedPhasesAndEmptyBanksLeaveTheCopyAlone) {
  server.replyJson("/api/quiz_questions.php", kBankReply);
  ASSERT_TRUE(questions());
  const QString before = prefs->getString("quiz_bank_v1_X1_python_2");
  // With the phase confirmed the copy could be handed out. Each nullopt below therefore shows that
  // the client chose not to fall back.
  activateToken();

  // A readable reply that says closed is an answer, not a failure, and must not be overruled by
  // the stored copy. The questions in it are valid, so only the flag decides.
  server.replyJson("/api/quiz_questions.php", {{"ok", true}, {"active", false}, {"questions", kBankReply["questions"]}});
  EXPECT_EQ(questions(), std::nullopt);
  server.replyJson("/api/quiz_questions.php", {{"ok", true}, {"active", 1}, {"questions", kBankReply["questions"]}});
  EXPECT_EQ(questions(), std::nullopt);
  // Neither element is an object, so no usable question remains. An empty bank is likewise taken
  // as the server's answer.
  server.replyJson("/api/quiz_questions.php", {{"ok", true}, {"active", true}, {"questions", Json::array({1, "x"})}});
  EXPECT_EQ(questions(), std::nullopt);
  EXPECT_EQ(prefs->getString("quiz_bank_v1_X1_python_2"), before);
}

TEST_F(QuizProfile, BrokenCopiesAreRemovedOnFirstReading) {
  activateToken();
  // The failing server together with the confirmed phase forces every questions() call below to go
  // to the stored entry.
  server.reply("/api/quiz_questions.php", qvtest::ScriptedReply(500));
  const QString key = "quiz_bank_v1_X1_python_2";
  // An entry in clear (never written by this client), a damaged seal, and a
  // sealed reply the reader refuses.
  prefs->setString(key, kBankReply.dump().c_str());
  EXPECT_EQ(questions(), std::nullopt);
  EXPECT_FALSE(prefs->containsKey(key));

  // The broken entry is gone by now, so a good download has to provide a sealed copy that can be
  // damaged.
  server.replyJson("/api/quiz_questions.php", kBankReply);
  ASSERT_TRUE(questions());
  QString sealed = prefs->getString(key);
  // The replacement always differs from what was there: 'A' becomes 'B' and any other character
  // becomes 'A'.
  sealed[sealed.size() - 3] = sealed[sealed.size() - 3] == 'A' ? 'B' : 'A';
  prefs->setString(key, sealed);
  server.reply("/api/quiz_questions.php", qvtest::ScriptedReply(500));
  EXPECT_EQ(questions(), std::nullopt);
  EXPECT_FALSE(prefs->containsKey(key));

  const QByteArray sealKey = keys.secrets.value(QuizServerClient::kBankSealKeyName);
  // Sealed with the right key and the right name, so it opens. The refusal comes from the question
  // reader, which does not accept a number as the question text.
  prefs->setString(key, sealText(sealKey, key, R"({"questions":[{"q":3}]})"));
  EXPECT_EQ(questions(), std::nullopt);
  EXPECT_FALSE(prefs->containsKey(key));
}

TEST_F(QuizProfile, WithoutACredentialStoreNothingIsCached) {
  // Without the store there is no place for the seal key, and the client then skips the copy
  // rather than writing it in clear.
  keys.available = false;
  server.replyJson("/api/quiz_questions.php", kBankReply);
  EXPECT_TRUE(questions());  // the download itself still works
  EXPECT_FALSE(prefs->containsKey("quiz_bank_v1_X1_python_2"));
}

TEST_F(QuizProfile, ResultUploadSendsTheFormInOrder) {
  server.replyJson("/api/quiz_result.php", {{"ok", true}});
  // An answer is either the index of an option or the text of an essay, and both kinds travel in
  // the same list.
  const Json answers = Json::parse(R"([{"i":0,"a":1},{"i":1,"a":"wadah nilai"}])");
  auto sent = qvtest::awaitResult<bool>([&](auto done) {
    QuizServerClient::submitResult("X1", 2, answers, "python", "Siti Aminah", std::nullopt, 2, &context, done);
  });
  EXPECT_EQ(sent, true);
  const auto form = server.requests("/api/quiz_result.php")[0].form;
  // A missing NIS is sent as an empty field, not left out. The answers travel as one compact JSON
  // text with "i" before "a", as parsed, so the Json type has to keep the insertion order; one
  // that sorts its keys would fail here.
  EXPECT_EQ(form, (qvtest::Fields{{"class", "X1"},
                                  {"phase", "2"},
                                  {"name", "Siti Aminah"},
                                  {"nis", ""},
                                  {"lang", "python"},
                                  {"answers", R"([{"i":0,"a":1},{"i":1,"a":"wadah nilai"}])"},
                                  {"total", "2"}}));

  // An open refusal, a text in place of true, and a reply that is not an object. Comparing the
  // optional with false also requires that the callback came, because an empty optional is not
  // equal to false.
  for (const char* refusal : {R"({"ok":false,"error":"closed"})", R"({"ok":"true"})", "[]"}) {
    server.reply("/api/quiz_result.php", qvtest::ScriptedReply(200, refusal));
    sent = qvtest::awaitResult<bool>([&](auto done) {
      QuizServerClient::submitResult("X1", 2, answers, "python", "Ana", QString("9"), 2, &context, done);
    });
    EXPECT_EQ(sent, false) << refusal;
  }
}
