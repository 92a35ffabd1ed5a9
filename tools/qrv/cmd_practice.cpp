// qrv practice: the practice tasks from a shell.
//
//   qrv practice fetch CLASS PHASE LANG   the task reply (or the stored copy) as JSON
//   qrv practice ranges FILE --lang L     the locked ranges and the skeleton of a template
//   qrv practice grade TASK.json CODE     the local test run of CODE on the task, in the runner worker
//
// fetch reads the profile's server address from --prefs FILE (or --endpoint
// URL for this run only); the stored copy lives in the same store.
#include "points_env.h"
#include "qrv_command.h"
#include "services/classroom/practice_grader.h"
#include "services/classroom/practice_page_controller.h"
#include "services/classroom/practice_server_client.h"
#include "services/classroom/practice_template.h"
#include "services/core/preferences.h"
#include "services/platform/quiz_server_client.h"

namespace {

// Gives each of three subcommands its own function, to which runPractice passes the arguments left
// after the verb. fetch writes tasks in a JSON form that grade can read back, so the output of one
// can serve the other. The fetching and grading services answer through callbacks, so both
// functions store the answer in an optional and wait until it is filled or a time limit passes.
// Exit code 2 stands for wrong arguments, 1 for work that failed or, in grade, for code that
// missed some of the weight.
const char* kUsage =
    "usage: qrv practice (fetch CLASS PHASE LANG [--endpoint URL] [--prefs FILE] | ranges FILE --lang L | "
    "grade TASK.json CODE [--lang L])";

Json text(const QString& s) { return qv::toJson(s); }

// Builds the reply as one object with the tasks in an array. Each task carries its tests in the
// form their own toJson() gives.
Json fetchJson(const PracticeFetchResult& r) {
  Json tasks = Json::array();
  for (const PracticeAssignment& a : r.assignments) {
    Json tests = Json::array();
    for (const PracticeTestCase& t : a.tests) tests.push_back(t.toJson());
    // With the instructions and the template, so `practice grade` reads a
    // fetched task whole (its locked part included).
    tasks.push_back({{"id", a.id}, {"lang", text(a.lang)}, {"title", text(a.title)}, {"version", a.version},
                     {"line", text(PracticePageController::taskLine(a))}, {"instructions", text(a.instructions)},
                     {"template", text(a.templateText)}, {"tests", tests}});
  }
  // A class or school that is not known becomes a JSON null, so the keys are present in each
  // reply.
  return {{"active", r.active},
          {"class", r.className ? text(*r.className) : Json(nullptr)},
          {"school", r.schoolName ? text(*r.schoolName) : Json(nullptr)},
          {"assignments", tasks}};
}

int fetch(QStringList args) {
  const std::unique_ptr<qrv::PointsEnv> env = qrv::PointsEnv::fromArgs(args, QStringLiteral("practice"));
  if (!env) return 2;
  if (const auto endpoint = qrv::takeOption(args, QStringLiteral("--endpoint"))) QuizServerClient::setEndpoint(*endpoint);
  bool ok = false;
  // value(1) gives an empty string when the argument is absent, so the conversion fails quietly
  // and the check below can deal with both cases.
  const int phase = args.value(1).toInt(&ok);
  if (args.size() != 3 || !ok) {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  // The outer optional tells whether the callback has come, the inner one whether it brought a
  // result. emplace() is used so that an empty inner value still fills the outer one and ends the
  // wait.
  std::optional<std::optional<PracticeFetchResult>> result;
  PracticeServerClient::fetchAssignments(args[0], phase, args[2], nullptr,
                                         [&](std::optional<PracticeFetchResult> r) { result.emplace(std::move(r)); });
  qrv::waitUntil([&] { return result.has_value(); }, 30000);
  // No answer within 30 seconds and an answer without a result are treated alike: "none" and exit
  // code 1.
  if (!result || !*result) {
    qrv::out() << "none\n";
    return 1;
  }
  qrv::out() << qv::dumpJsonString(fetchJson(**result), 2) << "\n";
  return 0;
}

int ranges(QStringList args) {
  const QString lang = qrv::takeOption(args, QStringLiteral("--lang")).value_or(QStringLiteral("dart"));
  if (args.size() != 1) {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  const std::optional<QString> source = qrv::readFileOrComplain(args[0]);
  if (!source) return 1;
  // The ranges count characters in the text with normalized line ends, so the pieces are cut from
  // that text. Cut from the source, a range would be shifted by one for each "\r\n" before it.
  const QString normal = PracticeTemplate::normalizeLineEndings(*source);
  for (const TextRange& r : PracticeTemplate::lockedRanges(*source, lang)) {
    // The end is exclusive: a range from 10 to 25 shows 15 characters.
    QString shown = normal.mid(r.start, r.end - r.start);
    shown.replace(QLatin1Char('\n'), QStringLiteral("⏎"));
    // A long piece keeps its two ends: 28 characters, a three-character mark and 28 more, so 59 in
    // all.
    if (shown.size() > 60) shown = shown.left(28) + QStringLiteral(" … ") + shown.right(28);
    qrv::out() << "locked " << r.start << " " << r.end << "  " << shown << "\n";
  }
  qrv::out() << "skeleton:\n" << PracticeTemplate::skeleton(*source, lang) << "\n";
  return 0;
}

int grade(QStringList args) {
  const std::optional<QString> langOption = qrv::takeOption(args, QStringLiteral("--lang"));
  if (args.size() != 2) {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  const std::optional<QString> taskText = qrv::readFileOrComplain(args[0]);
  const std::optional<QString> code = qrv::readFileOrComplain(args[1]);
  if (!taskText || !code) return 1;
  PracticeAssignment task;
  // Both the parsing and the reading of the task's fields may throw, so they share one try block,
  // and the message names the task file.
  try {
    task = PracticeAssignment::fromJson(qv::parseJson(*taskText));
  } catch (const std::exception& e) {
    qrv::err() << args[0] << ": " << e.what() << Qt::endl;
    return 1;
  }
  // A language given on the command line wins over the one stored in the task.
  const QString lang = langOption.value_or(task.lang);
  std::optional<PracticeGrade> result;
  PracticeGrader::grade(PracticeRunner::real(), task, *code, practice::languageOrDart(lang), nullptr,
                        [&](const PracticeGrade& g) { result = g; });
  // The grade comes from a runner worker, so the wait is up to 120 seconds. If result is still
  // empty after it, there is nothing to print.
  qrv::waitUntil([&] { return result.has_value(); }, 120000);
  if (!result) {
    qrv::err() << "no answer from the runner" << Qt::endl;
    return 1;
  }
  auto& o = qrv::out();
  // The locked part is only reported; a changed one does not alter the exit code.
  o << "locked part " << (PracticeTemplate::lockedIntact(*code, task.templateText, lang) ? "intact" : "changed") << "\n";
  o << PracticePageController::gradeHeading(*result) << "\n";
  if (result->hiddenWeight > 0) o << PracticePageController::hiddenLine(result->hiddenWeight) << "\n";
  // Tests and outcomes are paired by index, and the loop stops at the shorter list, so a test
  // without an outcome is left out.
  for (qsizetype i = 0; i < task.tests.size() && i < result->outcomes.size(); ++i) {
    const auto row = PracticePageController::caseRow(int(i), task.tests[i], result->outcomes[i]);
    o << row.first << "\n";
    if (!row.second.isEmpty()) o << "    " << row.second << "\n";
  }
  // Only the full weight gives 0: with 7 of 10 passed the command returns 1.
  return result->passedWeight == result->totalWeight ? 0 : 1;
}

int runPractice(const QStringList& argsIn) {
  QStringList args = argsIn;
  if (args.isEmpty()) {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  const QString what = args.takeFirst();
  if (what == u"fetch") return fetch(args);
  if (what == u"ranges") return ranges(args);
  if (what == u"grade") return grade(args);
  qrv::err() << kUsage << Qt::endl;
  return 2;
}

}  // namespace

QRV_SERVICE_COMMAND("practice", "practice fetch CLASS PHASE LANG | ranges FILE --lang L | grade TASK.json CODE",
                 "practice tasks: fetch them, show a template's locked ranges, run a code's local tests",
                 runPractice);
