// The practice requests, their records and cache, the local grading, and the
// practice page's controller against the class simulator.
#include "classroom_fixture.h"
#include "practice_fixture.h"
#include "services/classroom/practice_page_controller.h"
#include "services/classroom/practice_server_client.h"
#include "services/classroom/practice_template.h"
#include "services/gamification/gamification_state.h"

namespace {

using Fetch = std::optional<PracticeFetchResult>;
using View = PracticePageController::View;

const QString kGet = QStringLiteral("/api/practice_get.php");
const QString kSubmit = QStringLiteral("/api/practice_submit.php");

// Turns a JSON value into a scripted reply, so the cases below can state replies as data.
qvtest::ScriptedReply json(const Json& body, int status = 200) {
  return qvtest::ScriptedReply(status, qv::dumpJson(body));
}

// Builds a reply by hand for tests that read one without a server. A default HttpResponse, with
// neither status nor body set, plays the case of no reply.
HttpResponse response(int status, const QByteArray& body) {
  HttpResponse r;
  r.status = status;
  r.body = body;
  return r;
}

// The arguments follow the order input, expected output, weight, sample; a test that is not a
// sample is a hidden one.
PracticeTestCase test(const char* in, const char* expected, qint64 weight, bool sample) {
  PracticeTestCase t;
  t.stdinText = in;
  t.expected = expected;
  t.weight = weight;
  t.sample = sample;
  return t;
}

}  // namespace

// ---- records ------------------------------------------------------------------------------------

TEST(PracticeRecords, RepliesAreReadWithTheServersTypes) {
  // Absent fields are no error: a bare "ok" reads as the default record, inactive and without
  // tasks.
  const PracticeFetchResult bare = PracticeFetchResult::fromJson(Json::parse(R"({"ok": true})"));
  EXPECT_EQ(bare, PracticeFetchResult());

  // Mixes odd values that are still accepted. Entries that are no objects (7 and "skip") are left
  // out, fractions are cut (3.7 to 3, 2.9 to 2), a missing weight becomes 1, and "true" as text
  // does not count as true, which makes the second test a hidden one.
  const PracticeFetchResult r = PracticeFetchResult::fromJson(Json::parse(R"({
    "ok": true, "active": true, "class": "X RPL A", "school": null,
    "assignments": [7, {"id": 3.7, "phase": 1, "title": "T", "weight": 1,
      "tests": [{"stdin": "1", "expected": "2", "weight": 2.9, "sample": true},
                {"stdin": "x", "expected": "secret", "sample": "true"}, "skip"]}]})"));
  EXPECT_TRUE(r.active);
  EXPECT_EQ(r.className, QString("X RPL A"));
  // A null reads like an absent value, not as an empty name.
  EXPECT_FALSE(r.schoolName);
  ASSERT_EQ(r.assignments.size(), 1);
  const PracticeAssignment& a = r.assignments[0];
  EXPECT_EQ(a.id, 3);
  EXPECT_EQ(a.lang, "dart");
  EXPECT_EQ(a.version, 1);
  // The second test lost its expected output "secret" while being read, because it is not a
  // sample. Hidden answers are dropped at this point, before anything can show or store them.
  EXPECT_EQ(a.tests, (QList<PracticeTestCase>{test("1", "2", 2, true), test("x", "", 1, false)}));

  // A value of the wrong kind spoils the whole reply.
  for (const char* bad : {R"({"active": 1, "assignments": {}})", R"({"assignments": [{"title": 5}]})",
                          R"({"assignments": [{"tests": [{"weight": "2"}]}]})", R"({"class": 7})"})
    EXPECT_THROW(PracticeFetchResult::fromJson(Json::parse(bad)), qv::JsonError) << bad;

  const PracticeSummary s = PracticeSummary::fromJson(Json::parse(
      R"({"ok": true, "class": "X", "phases": [{"phase": 1, "assignments": 2, "active": true,
          "langs": {"python": 2, "c": null}}, "skip"]})"));
  ASSERT_EQ(s.phases.size(), 1);
  // A language with a null count is kept with 0, and the languages stay in the order of the reply.
  EXPECT_EQ(s.phases[0].langs, (QList<std::pair<QString, qint64>>{{"python", 2}, {"c", 0}}));
  EXPECT_TRUE(s.phases[0].active);
}

TEST(PracticeRecords, SubmitRepliesMapToResults) {
  // The expected results list ok, error, locked, score and total in that order. Locked turns false
  // only when the server sends a plain false; a missing or mistyped value and every failure leave
  // it true, so no student is blamed for a changed locked part by accident.
  const struct {
    const char* what;
    HttpResponse reply;
    PracticeSubmitResult expected;
  } cases[] = {
      {"ok alone", response(200, R"({"ok": true})"), {true, std::nullopt, true, std::nullopt, std::nullopt}},
      {"ok, locked false, scores", response(200, R"({"ok": true, "locked": false, "score": 0, "total": 4.5})"),
       {true, std::nullopt, false, 0, 4}},
      {"locked not a boolean", response(200, R"({"ok": true, "locked": 0})"), {true, std::nullopt, true, {}, {}}},
      {"refusal without error", response(200, R"({"ok": false})"), {false, QString("unknown"), true, {}, {}}},
      {"refusal", response(200, R"({"ok": false, "error": "window_closed"})"),
       {false, QString("window_closed"), true, {}, {}}},
      {"status 500", response(500, R"({"ok": true})"), {false, QString("http_error"), true, {}, {}}},
      {"an array", response(200, "[1]"), {false, QString("bad_response"), true, {}, {}}},
      {"not JSON", response(200, "<html>"), {false, QString("network"), true, {}, {}}},
      {"score of the wrong kind", response(200, R"({"ok": true, "score": "3"})"),
       {false, QString("network"), true, {}, {}}},
      {"no reply", HttpResponse(), {false, QString("network"), true, {}, {}}},
  };
  // The status is judged before the body, so a 500 that says ok is still http_error. A body that
  // is JSON but no object gives bad_response, while text that does not parse, a field of the wrong
  // kind and no reply at all give network. A total of 4.5 is cut to 4.
  for (const auto& c : cases) EXPECT_EQ(PracticeServerClient::readSubmitReply(c.reply), c.expected) << c.what;
}

TEST(PracticeRecords, OnlyTheFiveLanguageKeysPickACacheKeyRunnerOrFile) {
  // The key joins class code, language and phase, so each combination has its own stored reply.
  EXPECT_EQ(PracticeServerClient::cacheKey("7A", "python", 2), QString("practice_v2_7A_python_2"));
  // The match is exact: other capitals, an empty key or a path-like one gives no cache key, so
  // such text never becomes part of a preference name.
  for (const char* bad : {"Python", "test:crash", "", "../dart", "java"})
    EXPECT_FALSE(PracticeServerClient::cacheKey("7A", bad, 1)) << bad;
  // The last two rows are unknown keys. For the editor and the runner they fall back to Dart,
  // unlike the cache key, which is refused.
  const struct {
    const char* key;
    const char* file;
    const char* runnerLanguage;
  } cases[] = {{"python", "main.py", "python"}, {"c", "main.c", "c"},         {"cpp", "main.cpp", "cpp"},
               {"pascal", "main.pas", "pascal"}, {"dart", "main.dart", "dart"}, {"test:crash", "main.dart", "dart"},
               {"ruby", "main.dart", "dart"}};
  for (const auto& c : cases) {
    const practice::Language lang = practice::languageOrDart(c.key);
    EXPECT_EQ(practice::editorFileName(lang), c.file) << c.key;
    const RunnerRequest request = PracticeRunner::requestFor(lang, "code", "in");
    EXPECT_EQ(request.language, c.runnerLanguage) << c.key;
    // The runner gets the same file name that the editor shows, so the two must change together.
    EXPECT_EQ(request.entry, c.file) << c.key;
  }
}

// ---- requests and cache -----------------------------------------------------------------------------

class PracticeRequests : public ClassroomFixture {
 protected:
  // Returns none when neither the server nor the cache gave tasks. A time-out also ends as none,
  // but await() has then recorded a failure, so the two can be told apart.
  Fetch fetch(const QString& code, int phase, const QString& lang) {
    return await<Fetch>([&](auto done) { PracticeServerClient::fetchAssignments(code, phase, lang, &context, done); });
  }
};

TEST_F(PracticeRequests, TasksAreFetchedCachedWithoutHiddenAnswersAndUsedWhenOffline) {
  const Fetch fresh = fetch("RPL-XA", 2, "python");
  ASSERT_TRUE(fresh);
  // Compares the whole query, so an extra field or another order fails as well.
  EXPECT_EQ(server.requests(kGet)[0].query, (qvtest::Fields{{"class", "RPL-XA"}, {"phase", "2"}, {"lang", "python"}}));
  EXPECT_TRUE(fresh->active);
  ASSERT_EQ(fresh->assignments.size(), 1);
  // The server sends the hidden test's expected output; it is never kept.
  EXPECT_EQ(fresh->assignments[0].tests[1].expected, "");
  // Reads the preference directly, past the client, to see what is really kept on the device.
  const QString stored = prefs->getString("practice_v2_RPL-XA_python_2");
  ASSERT_FALSE(stored.isEmpty());
  // Searches the raw text for the hidden test's answer. A check on the parsed record would not do,
  // since reading drops that answer anyway.
  EXPECT_FALSE(stored.contains("\"expected\":\"1\"")) << stored.toStdString();
  EXPECT_TRUE(stored.contains("\"ok\":true"));

  // Every failure falls back to the stored reply.
  for (const qvtest::ScriptedReply& failure :
       {qvtest::ScriptedReply(500, "{}"), qvtest::ScriptedReply(200, "nope"), json({{"ok", false}}),
        json({{"ok", true}, {"assignments", "x"}}), qvtest::ScriptedReply::dropped()}) {
    server.reply(kGet, failure);  // standing: a dropped request is retried once
    // The whole reply is compared with the first one. As the failures run one after another, this
    // also shows that none of them overwrote the stored copy.
    EXPECT_EQ(fetch("RPL-XA", 2, "python"), fresh);
  }
  // Takes away the standing failure, so that the next requests get the simulator's own answers.
  server.clearScripts();
  // A stored reply that does not read is removed at its first read.
  prefs->setString("practice_v2_RPL-XA_python_2", "[1,2]");
  // The request has to fail, since the stored copy is only read when the server gives nothing
  // usable.
  server.replyOnce(kGet, qvtest::ScriptedReply(500));
  EXPECT_EQ(fetch("RPL-XA", 2, "python"), std::nullopt);
  // With the unreadable text gone, later failures cannot stumble over it again.
  EXPECT_FALSE(prefs->containsKey("practice_v2_RPL-XA_python_2"));

  // An inactive reply is a result, and is cached like any other.
  const Fetch closed = fetch("RPL-XA", 1, "python");
  ASSERT_TRUE(closed);
  EXPECT_FALSE(closed->active);
  EXPECT_TRUE(prefs->containsKey("practice_v2_RPL-XA_python_1"));

  // A language outside the five keys asks nothing and reads no cache.
  server.clearRequests();
  // The language is refused before any request, and the caller still gets its answer, so nobody is
  // left waiting.
  EXPECT_EQ(fetch("RPL-XA", 2, "test:crash"), std::nullopt);
  EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(PracticeRequests, SummaryAndUploadSendTheirFields) {
  const auto summary = await<std::optional<PracticeSummary>>(
      [&](auto done) { PracticeServerClient::fetchPracticeSummary("RPL-XA", &context, done); });
  ASSERT_TRUE(summary);
  ASSERT_EQ(summary->phases.size(), 2);
  EXPECT_EQ(summary->phases[0].assignments, 6);
  EXPECT_EQ(summary->phases[0].langs.size(), 5);
  // A summary was fetched a moment ago, yet a failure gives none: unlike the tasks, the summary
  // has no stored copy to fall back on.
  server.replyOnce("/api/practice_summary.php", qvtest::ScriptedReply(500));
  EXPECT_FALSE(await<std::optional<PracticeSummary>>(
      [&](auto done) { PracticeServerClient::fetchPracticeSummary("RPL-XA", &context, done); }));

  PracticeServerClient::Submission s;
  s.assignmentId = 907;
  s.classCode = "RPL-XA";
  // The solution stands between the two marker lines, and the text around them is the template's
  // own, so the locked part counts as unchanged.
  s.code = "n = int(input())\n# ====== KERJAKAN DI SINI ======\nfor i in range(n, 0, -1): print(i)\n# ====== SELESAI ======\n";
  // Pairs of a test's input and what the program printed for it, sent in this order.
  s.detail = {{"3", "3\n2\n1\n"}, {"1", "1\n"}};
  s.lang = "python";
  s.studentName = "Wulan Nugroho";
  s.phase = 2;
  s.version = 1;
  const PracticeSubmitResult r =
      await<PracticeSubmitResult>([&](auto done) { PracticeServerClient::submitAssignment(s, &context, done); });
  // Accepted without an error, locked part intact, 2 of 2 points.
  EXPECT_EQ(r, (PracticeSubmitResult{true, std::nullopt, true, 2, 2}));
  // Numbers travel as text, the outputs as one compact JSON field, and an unset student number as
  // an empty field instead of being left out.
  EXPECT_EQ(server.requests(kSubmit)[0].form,
            (qvtest::Fields{{"class", "RPL-XA"},
                            {"phase", "2"},
                            {"lang", "python"},
                            {"assignment_id", "907"},
                            {"name", "Wulan Nugroho"},
                            {"nis", ""},
                            {"code", s.code},
                            {"version", "1"},
                            {"detail", R"([{"stdin":"3","got":"3\n2\n1\n"},{"stdin":"1","got":"1\n"}])"}}));
}

// ---- grading --------------------------------------------------------------------------------------------

TEST(PracticeGrading, SamplesAreJudgedHiddenTestsOnlyRun) {
  // Stands in for the language engines: it records each run and answers through the function
  // below, so grading is tested without running code.
  FakePracticeRunner runner;
  // Prints what the test's input names: "ok" passes test 2 only.
  runner.answer = [](const FakeRun& r) {
    if (r.stdinText == "a") return FakePracticeRunner::printed("salah\n");
    // Blanks around the text and empty lines after it must not cost the point, so this still
    // equals "benar".
    if (r.stdinText == "b") return FakePracticeRunner::printed("  benar  \n\n\n");
    return FakePracticeRunner::printed("rahasia\n");
  };
  PracticeAssignment task;
  // Samples weigh 1 and 3, the hidden test 2. The hidden one has an empty expected output, as it
  // does after a reply is read.
  task.tests = {test("a", "benar", 1, true), test("b", "benar", 3, true), test("c", "", 2, false)};
  QObject context;
  const auto grade = qvtest::awaitResult<PracticeGrade>(
      [&](auto done) { PracticeGrader::grade(runner, task, "code", practice::Language::pascal, &context, done); });
  ASSERT_TRUE(grade);
  // Only the second sample passes, so 3 of 1 + 3 = 4 points, or 75 percent. The hidden weight of 2
  // is kept apart: counting it in the total would show 3 of 6 for work that nobody has judged yet.
  EXPECT_EQ(grade->passedWeight, 3);
  EXPECT_EQ(grade->totalWeight, 4);
  EXPECT_EQ(grade->hiddenWeight, 2);
  EXPECT_EQ(PracticePageController::gradeHeading(*grade), "Hasil Uji: 3/4 (75%)");
  EXPECT_EQ(PracticePageController::hiddenLine(grade->hiddenWeight),
            "2 bobot test tersembunyi — dinilai server saat jawaban dikirim.");
  // One after the other, in order, on the task's language.
  ASSERT_EQ(runner.runs.size(), 3);
  // The hidden test is run too, because its output is needed for the upload, where the server
  // judges it.
  EXPECT_EQ(runner.runs[2].stdinText, "c");
  EXPECT_EQ(runner.runs[0].lang, practice::Language::pascal);

  using Kind = PracticePageController::CaseRow::Kind;
  // A failed row names both the wanted and the printed text, a passed row needs no second line,
  // and a hidden row shows the output without a verdict.
  const struct {
    int index;
    Kind kind;
    const char* first;
    const char* second;
  } rows[] = {
      {0, Kind::failed, "Test #1 (bobot 1) — input: a", "harap: benar  ·  dapat: salah⏎"},
      {1, Kind::passed, "Test #2 (bobot 3) — input: b", ""},
      {2, Kind::hidden, "Test #3 (bobot 2) — tersembunyi, dinilai server", "dapat: rahasia⏎"},
  };
  for (const auto& r : rows) {
    // The index counts from zero while the row's title counts from one, so index 0 is shown as
    // Test #1.
    const auto row = PracticePageController::caseRow(r.index, task.tests[r.index], grade->outcomes[r.index]);
    EXPECT_EQ(row.kind, r.kind) << r.index;
    EXPECT_EQ(row.first, r.first) << r.index;
    EXPECT_EQ(row.second, r.second) << r.index;
  }
}

// The verdict reads the run's status, not its text (a program may print a
// line that looks like an engine error and still be right).
TEST(PracticeGrading, ASampleFailsOnTheRunsStatusNotOnItsText) {
  // Used both as the printed text and as the expected one, so only a check that looks for
  // error-like words would fail the first case.
  const QString errorLike = QStringLiteral("[Python] Error: contoh");
  const struct {
    const char* what;
    RunnerResult run;
    QString expected;
    bool passes;
  } cases[] = {
      {"printed text that looks like an error", FakePracticeRunner::printed(errorLike + "\n"), errorLike, true},
      {"a failed run whose output matches", FakePracticeRunner::printed("5\n", RunStatus::error), "5", false},
      {"a time-out", FakePracticeRunner::printed("5\n", RunStatus::timedOut), "5", false},
      {"input ran out: the marker line takes part", FakePracticeRunner::printed("5\n[input habis]\n", RunStatus::needsInput), "5", false},
      {"trailing blanks and empty lines", FakePracticeRunner::printed("5   \n\n\n"), "5", true},
      {"last line differs", FakePracticeRunner::printed("1\n2\n"), "1\n3", false},
  };
  // Two conditions have to hold: the run ended normally and the trimmed output equals the expected
  // text. The second and third cases print the right 5 and still fail on the status.
  for (const auto& c : cases) EXPECT_EQ(PracticeGrader::samplePasses(c.run, c.expected), c.passes) << c.what;
}

TEST(PracticeTexts, ShortFormsPercentagesAndMessages) {
  EXPECT_EQ(PracticePageController::shortForm("a\nb"), "a⏎b");
  // Forty characters is the limit: a text of exactly 40 stays whole, and one of 41 keeps its first
  // 40 and gets the ellipsis.
  EXPECT_EQ(PracticePageController::shortForm(QString(40, 'x')), QString(40, 'x'));
  EXPECT_EQ(PracticePageController::shortForm(QString(41, 'x')), QString(40, 'x') + "…");
  // The same rounding as for the teacher's results: 1/8 is 12.5 and gives 13, and a total of zero
  // or less gives 0.
  const struct {
    qint64 score, total, percent;
  } percents[] = {{3, 4, 75}, {1, 8, 13}, {1, 3, 33}, {5, 0, 0}, {0, -1, 0}, {2, 2, 100}};
  for (const auto& p : percents) EXPECT_EQ(PracticePageController::percent(p.score, p.total), p.percent);
  // An empty input is named in words, since a bare arrow would look like a missing value.
  EXPECT_EQ(PracticePageController::sampleLine(test("", "5", 1, true)), "tanpa input → 5");
  EXPECT_EQ(PracticePageController::sampleLine(test("2\n3", "5", 1, true)), "2⏎3 → 5");
  // Codes without a text of their own end in the general message with the code in brackets, so a
  // new server code is still visible to the student.
  const struct {
    const char* code;
    const char* message;
  } messages[] = {
      {"window_closed", "Sesi praktik sudah ditutup guru (token fase tidak aktif)."},
      {"template_changed", "Template tugas telah diperbarui guru. Muat ulang tugas lalu kerjakan dari versi terbaru."},
      {"network", "Tidak bisa terhubung ke server. Periksa internet lalu kirim lagi."},
      {"http_error", "Pengiriman gagal (http_error). Coba lagi."},
      {"unknown", "Pengiriman gagal (unknown). Coba lagi."},
  };
  for (const auto& m : messages) {
    PracticeSubmitResult r;
    r.error = QString(m.code);
    EXPECT_EQ(PracticePageController::submitMessage(r), m.message);
  }
}

// ---- the page's controller ---------------------------------------------------------------------------

class PracticeFlow : public ClassroomFixture {
 protected:
  // Class code, name and student number are set after the base part, which resets the client. A
  // test that needs one of them missing takes it away again itself.
  void SetUp() override {
    ClassroomFixture::SetUp();
    QuizServerClient::setClassCode(QString("RPL-XA"));
    QuizServerClient::setStudentName("Wulan Nugroho");
    QuizServerClient::setStudentNis("24A001");
  }

  // Opens a page for a zero-based phase index (1 is "Fase 2") and returns once the server state is
  // known. The hooks write into this fixture, so a page must not outlive the test.
  std::unique_ptr<PracticePageController> open(int phaseIndex, const QString& lang = "python") {
    PracticePageController::Hooks hooks;
    // Text and duration are joined into one string, so a test can check both with a single
    // comparison.
    hooks.toast = [this](const QString& m, int ms) { toasts << m + " " + QString::number(ms); };
    hooks.recordEvent = [this](const QString& type) {
      events << type;
      return QList<GamificationBadge>();
    };
    // Answers at once with the prepared settings. They are empty by default, which means that the
    // user cancelled.
    hooks.askSettings = [this](const ClassSettings& shown, auto done) {
      askedSettings << shown;
      done(settingsAnswer);
    };
    auto c = std::make_unique<PracticePageController>(PracticePageArgs{lang, "Python", phaseIndex, "Fase"},
                                                      hooks, runner);
    c->refreshServerState();
    waitFor([&] { return !c->checking(); });
    return c;
  }
  void waitFor(const std::function<bool()>& done) { EXPECT_TRUE(QTest::qWaitFor(done, 10000)); }
  // A right token leads straight on to loading the tasks, so both flags have to clear; the quiet
  // wait then covers requests that neither flag reports.
  void unlock(PracticePageController& c, const QString& token) {
    c.unlock(token);
    waitFor([&] { return !c.unlocking() && !c.loading(); });
    waitQuiet();
  }
  // Puts the solution right behind the start marker. The template text itself is not altered, so
  // the locked part stays intact.
  static QString solved(const QString& tmpl, const QString& body) {
    QString code = tmpl;
    const QString start = "# ====== KERJAKAN DI SINI ======\n";
    return code.replace(start, start + body);
  }

  FakePracticeRunner runner;
  QStringList toasts, events;
  QList<ClassSettings> askedSettings;
  std::optional<ClassSettings> settingsAnswer;
};

TEST_F(PracticeFlow, GateMessagesAndStatusRows) {
  // Phase 2 (index 1) is active with LOOP77; phase 1 is not released.
  const struct {
    const char* what;
    int phaseIndex;
    const char* token;
    const char* message;
  } cases[] = {
      {"wrong token, active", 1, "LOOP78", "Token salah. Minta token Fase 2 ke guru."},
      {"right token, not released", 0, "ALGO24",
       "Token Fase 1 belum dirilis oleh guru. Tunggu guru membagikannya saat sesi praktik dimulai."},
      {"empty field", 1, "  ", "Token salah. Minta token Fase 2 ke guru."},
  };
  // Each case opens its own page, so a message left by the case before cannot pass for this one's.
  for (const auto& c : cases) {
    auto page = open(c.phaseIndex);
    unlock(*page, c.token);
    EXPECT_EQ(page->lockMessage(), QString(c.message)) << c.what;
    EXPECT_EQ(page->view(), View::gate) << c.what;
  }

  auto page = open(1);
  using Tone = PracticePageController::Tone;
  auto rows = page->statusRows();
  // Four rows for a known class: connection, class, school and token. Fatal, because they are
  // indexed below.
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[0].value, "Server terhubung");
  EXPECT_EQ(rows[0].tone, Tone::green);
  EXPECT_EQ(rows[1].value, "X RPL A");
  EXPECT_EQ(rows[2].label, "Sekolah");
  EXPECT_EQ(rows[3].label, "Token Fase 2");
  EXPECT_EQ(rows[3].value, "Sudah dirilis");

  // The page reads the class code when its state is refreshed, so a new page is opened after each
  // change of the settings.
  QuizServerClient::setClassCode(std::nullopt);
  page = open(1);
  rows = page->statusRows();
  // Without a class there is no school to name; that row is left out and the token row moves up to
  // index 2.
  ASSERT_EQ(rows.size(), 3);
  EXPECT_EQ(rows[0].value, "Kode Kelas belum dipasang");
  EXPECT_EQ(rows[1].value, "Belum dipasang");
  EXPECT_EQ(rows[2].value, "Belum dirilis");
  // LOOP77 is the right token for this phase, yet the missing class code is reported first, since
  // without it no server could confirm the release.
  unlock(*page, "LOOP77");
  EXPECT_EQ(page->lockMessage(),
            QString("Pasang Kode Kelas dulu — minta kode ke guru, lalu ketuk \"Kelas & Server\"."));

  QuizServerClient::setClassCode(QString("RPL-XA"));
  // A standing reply, not a single one: a dropped request is retried, and the unlock below has to
  // fail in the same way as the first check.
  server.reply("/api/quiz_token.php", qvtest::ScriptedReply::dropped());
  page = open(1);
  EXPECT_EQ(page->statusRows()[0].value, "Server tidak terjangkau");
  EXPECT_EQ(page->statusRows()[0].tone, Tone::red);
  unlock(*page, "LOOP77");
  EXPECT_EQ(page->lockMessage(),
            QString("Tidak bisa terhubung ke server. Periksa internet atau alamat server (Kelas & Server)."));
}

TEST_F(PracticeFlow, ViewsFollowTheState) {
  auto page = open(1);
  EXPECT_EQ(page->view(), View::gate);
  // The blanks around the token are ignored, so a token pasted with them still works.
  unlock(*page, "  LOOP77 ");
  EXPECT_FALSE(page->lockMessage());
  EXPECT_EQ(page->view(), View::list);
  EXPECT_EQ(page->listHeader(), "X RPL A · SMK Nusantara 1 — Fase 2 · 1 tugas");
  EXPECT_EQ(PracticePageController::taskLine(page->tasks()->assignments[0]), "2 test case · 1 contoh · v1");

  // The header is null where the view shows no list. In the last case a task with just an id is
  // enough for one entry, and "Kelas Anda" replaces the missing class name.
  const struct {
    const char* what;
    qvtest::ScriptedReply reply;
    View view;
    const char* header;
  } cases[] = {
      {"not released", json({{"ok", true}, {"active", false}}), View::notReleased, nullptr},
      {"no task", json({{"ok", true}, {"active", true}}), View::empty, nullptr},
      {"no class name", json({{"ok", true}, {"active", true}, {"assignments", Json::array({{{"id", 1}}})}}),
       View::list, "Kelas Anda — Fase 2 · 1 tugas"},
  };
  for (const auto& c : cases) {
    // Queued for one request only, so each case gets its own reply and nothing carries over to the
    // next.
    server.replyOnce(kGet, c.reply);
    page->loadAssignments();
    waitFor([&] { return !page->loading(); });
    EXPECT_EQ(page->view(), c.view) << c.what;
    if (c.header) {
      EXPECT_EQ(page->listHeader(), c.header) << c.what;
    }
  }

  // No reply and nothing stored: the load-failed view; "Coba Lagi" loads again.
  prefs->remove("practice_v2_RPL-XA_python_2");
  // The stored copy was removed first, otherwise the failed load would quietly show the old list.
  // The reply is standing because of the retry after a dropped connection.
  server.reply(kGet, qvtest::ScriptedReply::dropped());
  page->loadAssignments();
  // Checked before the event loop turns: the view must change as soon as the load is asked for,
  // with no old list in between.
  EXPECT_EQ(page->view(), View::loading);
  waitFor([&] { return !page->loading(); });
  EXPECT_EQ(page->view(), View::loadFailed);
  server.clearScripts();
  page->loadAssignments();
  waitFor([&] { return !page->loading(); });
  EXPECT_EQ(page->view(), View::list);

  page->startAssignment(page->tasks()->assignments[0]);
  EXPECT_EQ(page->view(), View::work);
  // The work starts from the template unchanged, which is also the text that the locked part is
  // compared with.
  EXPECT_EQ(page->code(), page->tasks()->assignments[0].templateText);
  EXPECT_TRUE(page->codeIntact());
}

TEST_F(PracticeFlow, AFailedUploadKeepsTheWorkAndASecondPressSends) {
  // Plays the solved program: it reads a number and counts down to 1, so an input of 3 prints 3, 2
  // and 1 on separate lines.
  runner.answer = [](const FakeRun& r) {
    QString out;
    for (int i = r.stdinText.toInt(); i > 0; --i) out += QString::number(i) + "\n";
    return FakePracticeRunner::printed(out);
  };
  auto page = open(1);
  unlock(*page, "LOOP77");
  page->startAssignment(page->tasks()->assignments[0]);
  // The code counts as a real solution for the simulator too, which grades it when the upload
  // arrives.
  const QString code = solved(page->code(), "for i in range(n, 0, -1):\n    print(i)\n");
  page->setCode(code);

  // Two ways to fail: a server error, and a good answer that comes after 400 ms, twice the
  // shortened limit, so the client has already given up on it.
  for (const qvtest::ScriptedReply& failure :
       {qvtest::ScriptedReply(500, "{}"), json({{"ok", true}}).after(400)}) {
    HttpClient::setTimeoutScaleForTesting(0.02);  // the 10 s limit becomes 200 ms
    server.replyOnce(kSubmit, failure);
    page->submit();
    // The button is blocked from the press onwards, so an impatient second press cannot send the
    // same work twice.
    EXPECT_FALSE(page->canSubmit());
    waitFor([&] { return page->canSubmit(); });
    ASSERT_TRUE(page->submitResult());
    EXPECT_EQ(page->view(), View::work);
    EXPECT_FALSE(page->submitResult()->ok);
    // After a failure the page stays on the work view with the typed code, which is what makes a
    // second press possible.
    EXPECT_EQ(page->code(), code);
    EXPECT_TRUE(page->canSubmit());
  }
  // The last failure was the late answer, so a time-out is reported like a lost connection.
  EXPECT_EQ(PracticePageController::submitMessage(*page->submitResult()),
            "Tidak bisa terhubung ke server. Periksa internet lalu kirim lagi.");
  // Back to the full limit before the real upload, which could otherwise time out on a slow
  // machine.
  HttpClient::setTimeoutScaleForTesting(1.0);
  waitQuiet(3000);

  // Forgets the failed attempts, so the count below covers the second press alone.
  server.clearRequests();
  page->submit();
  waitFor([&] { return page->view() == View::result; });
  ASSERT_EQ(server.count(kSubmit), 1);
  EXPECT_EQ(server.requests(kSubmit)[0].formValue("code"), code);
  EXPECT_EQ(server.requests(kSubmit)[0].formValue("nis"), "24A001");
  EXPECT_EQ(page->resultScore(), 2);
  EXPECT_EQ(page->resultTotal(), 2);
  // Three presses, one event: points are recorded only for the upload that the server accepted.
  EXPECT_EQ(events, QStringList{"practice_done"});
  // The simulator graded the code itself and stored the same score that the page shows.
  EXPECT_EQ(sim.results().last().score, 2);
  EXPECT_EQ(sim.notifications().last().type, "grade_recorded");
}

TEST_F(PracticeFlow, UploadRulesLockedPartTestRunsAndMissingName) {
  auto page = open(1);
  unlock(*page, "LOOP77");
  page->startAssignment(page->tasks()->assignments[0]);

  // A changed locked part sends nothing.
  page->setCode("print(1)\n" + page->code());
  // The new line stands before the start marker and so outside the part a student may edit.
  EXPECT_FALSE(page->codeIntact());
  page->submit();
  // The upload ends in a message shown for 4000 ms; the request count further down confirms that
  // nothing was sent.
  EXPECT_EQ(toasts, QStringList{PracticePageController::kLockedUploadMessage + " 4000"});
  page->setCode(page->tasks()->assignments[0].templateText);

  // No upload while a test run is going.
  runner.delayMs = 200;
  // The runner now takes 200 ms per run, which keeps the test going long enough to press the
  // upload button meanwhile.
  page->grade();
  EXPECT_TRUE(page->testing());
  EXPECT_FALSE(page->canSubmit());
  // A press during the test run is dropped and not kept for later: the count is still zero after
  // the run has ended.
  page->submit();
  waitFor([&] { return !page->testing(); });
  waitQuiet();
  EXPECT_EQ(server.count(kSubmit), 0);
  runner.delayMs = 0;

  // Without a name the settings open; cancelled, nothing is sent.
  QuizServerClient::setStudentName("");
  // The prepared settings answer is empty, so the dialog counts as cancelled and the upload stops
  // there.
  page->submit();
  waitQuiet();
  EXPECT_EQ(askedSettings.size(), 1);
  EXPECT_EQ(server.count(kSubmit), 0);
  // Cancelling must not leave the page in its sending state, or the student could never try again.
  EXPECT_TRUE(page->canSubmit());

  // A server that finds the locked part changed records 0 and no points.
  QuizServerClient::setStudentName("Wulan Nugroho");
  // The code is intact on the page's side here, so this is the server's own verdict. The reply is
  // ok, and the page therefore goes on to the result view.
  server.replyOnce(kSubmit, json({{"ok", true}, {"locked", false}, {"score", 0}, {"total", 2}}));
  page->submit();
  waitFor([&] { return page->view() == View::result; });
  EXPECT_FALSE(page->submitResult()->locked);
  EXPECT_TRUE(page->resultNote().startsWith("Perhatian: area terkunci ikut berubah"));
  // An accepted upload is not enough for the event: the server must also have found the locked
  // part unchanged.
  EXPECT_TRUE(events.isEmpty());
}

TEST_F(PracticeFlow, AnUnknownLanguageRunsNothingButDartAndAsksNothing) {
  // The unknown key is passed through as the page's language, to see where it falls back to Dart
  // and where it is refused.
  auto page = open(1, "test:crash");
  EXPECT_EQ(page->language(), practice::Language::dart);
  EXPECT_EQ(page->editorFileName(), "main.dart");
  // The token is right and released, so the gate opens and the refusal below comes from the
  // language alone.
  unlock(*page, "LOOP77");
  // The task request uses the key as given and not the Dart fallback. Asking for Dart tasks
  // instead would show the student another language's work.
  EXPECT_EQ(server.count(kGet), 0);
  // With no request and no stored copy there is nothing to show, so the page ends in the
  // load-failed view instead of loading forever.
  EXPECT_EQ(page->view(), View::loadFailed);
}
