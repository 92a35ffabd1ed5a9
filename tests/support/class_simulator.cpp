/*
 * Answers the classroom app's web requests from memory, so that tests can run against a scripted
 * school. install() binds each path to a member function on the fake server, and load() replaces
 * the whole state from a JSON script. The handlers then read and change the same lists of classes,
 * questions, results and notifications, so a submitted quiz shows up later in the teacher's
 * results and the student's notifications. Ids of all kinds come from one counter, and teacher
 * requests need the token that a login handed out. Refusals are ordinary replies whose body says
 * "ok": false.
 */
#include "support/class_simulator.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrlQuery>
#include <algorithm>

namespace qvtest {

namespace {

// A missing key and an explicit null both give the default, while a value of the wrong type
// throws, so a slip in a script is reported with its key instead of passing as the default.
QString str(const Json& o, const char* key, const QString& def = {}) {
  const auto it = o.find(key);
  if (it == o.end() || it->is_null()) return def;
  if (!it->is_string()) throw qv::JsonError(std::string("script: ") + key + " must be a text");
  return QString::fromStdString(it->get<std::string>());
}

// Keeps "not given" apart from "given as empty": a missing key yields no value, while "" yields a
// value that holds an empty text.
std::optional<QString> optStr(const Json& o, const char* key) {
  const auto it = o.find(key);
  if (it == o.end() || it->is_null()) return std::nullopt;
  return str(o, key);
}

// Fractions are cut toward zero, so 2.9 is read as 2. A number written as text throws.
qint64 num(const Json& o, const char* key, qint64 def = 0) {
  const auto it = o.find(key);
  if (it == o.end() || it->is_null()) return def;
  if (!it->is_number()) throw qv::JsonError(std::string("script: ") + key + " must be a number");
  return it->is_number_integer() ? it->get<qint64>() : qint64(it->get<double>());
}

// Strict about the type: 0 and 1 do not pass for false and true.
bool flag(const Json& o, const char* key, bool def = false) {
  const auto it = o.find(key);
  if (it == o.end() || it->is_null()) return def;
  if (!it->is_boolean()) throw qv::JsonError(std::string("script: ") + key + " must be true or false");
  return it->get<bool>();
}

// Returns a reference into the given object, so that object must outlive the use of the list. The
// static empty array gives the missing case something lasting to refer to.
const Json& list(const Json& o, const char* key) {
  static const Json empty = Json::array();
  const auto it = o.find(key);
  if (it == o.end() || it->is_null()) return empty;
  if (!it->is_array()) throw qv::JsonError(std::string("script: ") + key + " must be a list");
  return *it;
}

Json text(const QString& s) { return qv::toJson(s); }
// An absent value is sent as JSON null, not as an empty text, so a client can tell the two apart.
Json textOrNull(const std::optional<QString>& s) { return s ? text(*s) : Json(nullptr); }

// Converted to UTC first, since the written form carries no time zone.
QString stamp(const QDateTime& t) { return t.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

QString randomText(int length, const char* alphabet) {
  // bounded(n) stays below n, so the index reaches the last letter of the alphabet but not the
  // terminating zero.
  const int n = int(qstrlen(alphabet));
  QString out;
  for (int i = 0; i < length; ++i) out += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(n)]);
  return out;
}

// Every path a simulator answers; routes added at run time join them.
std::map<QString, ClassSimulator::Route>& extraRoutes() {
  // Created on the first call. A route registered while another source file's globals are being
  // set up therefore finds the map ready, whatever the order of initialisation.
  static std::map<QString, ClassSimulator::Route> routes;
  return routes;
}

}  // namespace

ClassSimulator::ClassSimulator(FakeClassroomServer& server, QObject* parent)
    : QObject(parent), server_(server), now_([] { return QDateTime::currentDateTimeUtc(); }) {
  install();
}

// ---- the path table ------------------------------------------------------------------
// A feature that needs the simulator to answer more requests adds its paths
// here (its handler may live in a file of its own) or with registerRoute().
void ClassSimulator::install() {
  using Member = ScriptedReply (ClassSimulator::*)(const RecordedRequest&);
  // Each entry pairs a path with a pointer to a member function; all handlers share one signature,
  // so a new request needs only its handler and a row here.
  const std::pair<const char*, Member> table[] = {
      {"/api/quiz_class_info.php", &ClassSimulator::quizClassInfo},
      {"/api/quiz_token.php", &ClassSimulator::quizToken},
      {"/api/quiz_questions.php", &ClassSimulator::quizQuestions},
      {"/api/quiz_result.php", &ClassSimulator::quizResult},
      {"/api/notifications.php", &ClassSimulator::studentNotifications},
      {"/api/teacher_login.php", &ClassSimulator::teacherLogin},
      {"/api/teacher_notifications.php", &ClassSimulator::teacherAlerts},
      {"/api/teacher_manage.php", &ClassSimulator::teacherManage},
      {"/admin/results.php", &ClassSimulator::adminResults},
      {"/api/challenges_get.php", &ClassSimulator::challengesGet},
      {"/api/gamification_sync.php", &ClassSimulator::gamificationSync},
      {"/api/gamification_leaderboard.php", &ClassSimulator::gamificationLeaderboard},
      {"/api/practice_get.php", &ClassSimulator::practiceGet},
      {"/api/practice_summary.php", &ClassSimulator::practiceSummary},
      {"/api/practice_submit.php", &ClassSimulator::practiceSubmit},
      {"/api/team_create.php", &ClassSimulator::teamCreate},
      {"/api/team_join.php", &ClassSimulator::teamJoin},
      {"/api/team_get.php", &ClassSimulator::teamGet},
      {"/api/team_challenge_state.php", &ClassSimulator::teamChallengeState},
      {"/api/help_request.php", &ClassSimulator::helpRequest},
      {"/api/team_submit.php", &ClassSimulator::teamSubmit},
  };
  // The handlers hold a bare pointer to this simulator, so it must still exist whenever the server
  // calls one of them.
  for (const auto& [path, member] : table)
    server_.handle(QString::fromLatin1(path), [this, member](const RecordedRequest& r) { return (this->*member)(r); });
  // Each handler keeps its own copy of the route. Registering the same path again later changes
  // the map, but not a simulator that is already installed.
  for (const auto& [path, route] : extraRoutes())
    server_.handle(path, [this, route](const RecordedRequest& r) { return route(*this, r); });
}

bool ClassSimulator::registerRoute(const QString& path, Route route) {
  // A second registration for a path replaces the first. The map is shared by all simulators, and
  // one reads it when install() runs, so routes have to be registered before it is constructed.
  extraRoutes()[path] = std::move(route);
  // The constant result lets the call initialise a global variable, which runs the registration
  // before main().
  return true;
}

// ---- script -------------------------------------------------------------------------------

void ClassSimulator::load(const Json& script) {
  // The entries are collected in local lists first. A bad teacher, class or question throws before
  // any member has changed, and the state loaded earlier is still there.
  if (!script.is_object()) throw qv::JsonError("script: expected an object");
  QList<Teacher> teachers;
  QList<Class> classes;
  QList<Question> questions;
  QList<Result> results;
  QList<Notification> notifications;
  // The greatest id seen in any list of the script, so that ids handed out later cannot repeat one
  // of them.
  qint64 highest = 0;
  // One starting time for the whole script, so that all "minutes ago" values are measured from the
  // same moment.
  const QDateTime start = now();

  const Json options = script.contains("options") ? script["options"] : Json::object();
  const Json challenges = list(script, "challenges");
  for (const Json& t : list(script, "teachers"))
    teachers.append({str(t, "username"), str(t, "password"), str(t, "name"), optStr(t, "school"),
                     flag(t, "allowed", true)});
  for (const Json& c : list(script, "classes")) {
    Class k;
    k.id = num(c, "id");
    // Codes are stored in capitals; classByCode() ignores case, so a request may spell them either
    // way.
    k.code = str(c, "code").toUpper();
    k.name = str(c, "name");
    k.school = optStr(c, "school");
    k.owner = str(c, "owner");
    // Ids must be positive because the handlers use 0 for a missing or unreadable class id, and
    // that 0 must match no class.
    if (k.id <= 0 || k.code.isEmpty()) throw qv::JsonError("script: a class needs an id and a code");
    highest = std::max(highest, k.id);
    for (const Json& s : list(c, "students")) k.students.append({str(s, "nis"), str(s, "name")});
    for (const Json& t : list(c, "practice")) {
      // Practice tasks are kept as raw JSON and not turned into a struct, so their shape is
      // checked here.
      if (!t.is_object()) throw qv::JsonError("script: a practice task must be an object");
      highest = std::max(highest, num(t, "id"));
      k.practice.push_back(t);
    }
    for (const Json& p : list(c, "phases")) {
      Phase phase;
      phase.phase = num(p, "phase", 1);
      phase.token = optStr(p, "token");
      phase.active = flag(p, "active");
      // Minutes become negative seconds: 15 minutes ago is start minus 900 seconds.
      phase.openedAt = start.addSecs(-60 * num(p, "opened_minutes_ago"));
      phase.until = optStr(p, "until");
      // Keyed by the phase number, so a second entry with the same number replaces the first.
      k.phases[phase.phase] = phase;
    }
    // Banks stay as JSON, nested by language and then by phase number; examBank() walks those two
    // levels.
    if (c.contains("exam_banks")) {
      if (!c["exam_banks"].is_object()) throw qv::JsonError("script: exam_banks must be an object");
      k.examBanks = c["exam_banks"];
    }
    for (const Json& q : list(c, "questions")) {
      Question question;
      question.id = num(q, "id");
      question.classId = k.id;
      question.phase = num(q, "phase", 1);
      question.lang = str(q, "lang", QStringLiteral("dart"));
      question.q = str(q, "q");
      question.type = str(q, "type", QStringLiteral("pg"));
      for (const Json& o : list(q, "options")) question.options << qv::expectString(o, QStringLiteral("option"));
      // Answers in a script count from 1; examBank() turns them into the zero-based index that the
      // exam uses.
      question.answer = num(q, "answer", 1);
      question.owner = str(q, "owner", k.owner);
      question.blocked = flag(q, "blocked");
      question.feedback = optStr(q, "feedback");
      question.takenBy = optStr(q, "taken_by");
      // Naming a taker without a count means that it was taken once; without a taker the default
      // is 0.
      question.takenCount = num(q, "taken_count", question.takenBy ? 1 : 0);
      highest = std::max(highest, question.id);
      questions.append(question);
    }
    for (const Json& r : list(c, "results")) {
      Result result{num(r, "id"), k.id, num(r, "phase", 1), str(r, "nis"), str(r, "name"),
                    str(r, "lang", QStringLiteral("dart")), num(r, "score"), num(r, "total")};
      highest = std::max(highest, result.id);
      results.append(result);
    }
    for (const Json& n : list(c, "notifications")) {
      // An entry without a "nis" is meant for the whole class, see studentNotifications().
      Notification note{num(n, "id"), k.id, optStr(n, "nis"), str(n, "type", QStringLiteral("info")),
                        str(n, "title"), optStr(n, "body"), start.addSecs(-60 * num(n, "minutes_ago"))};
      highest = std::max(highest, note.id);
      notifications.append(note);
    }
    classes.append(k);
  }

  script_ = script;
  rateLimitAfter_ = int(num(options, "rate_limit_after"));
  tokenTtlSeconds_ = num(options, "token_ttl_seconds");
  teachers_ = teachers;
  classes_ = classes;
  questions_ = questions;
  results_ = results;
  notifications_ = notifications;
  // Runtime state goes too: teachers have to log in again after a load, and earlier failed
  // attempts no longer count.
  tokens_.clear();
  failedLogins_.clear();
  // One past the greatest script id: if that was 41, the next object gets 42. An empty script
  // starts at 1.
  nextId_ = highest + 1;
  points_.clear();
  challenges_ = challenges;
  strictHelp_ = flag(options, "strict_help");
  withholdHiddenExpected_ = flag(options, "withhold_hidden_expected");
  checkNis_ = flag(options, "check_nis");
  practiceSubmissions_.clear();
  teams_.clear();
  help_.clear();
  reports_.clear();
}

// Turns both an unreadable file and a script that throws into false, with the path put before the
// message. The error pointer may be null when the caller needs only the result.
bool ClassSimulator::loadFile(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = path + QStringLiteral(": ") + f.errorString();
    return false;
  }
  try {
    // load() reports its problems by throwing, so reaching the next line means that the script was
    // accepted.
    load(qv::parseJson(f.readAll()));
    return true;
  } catch (const std::exception& e) {
    if (error) *error = path + QStringLiteral(": ") + QString::fromUtf8(e.what());
    return false;
  }
}

ClassSimulator::Class* ClassSimulator::classByCode(const QString& code) {
  // The pointer returned leads into the list itself. Adding or removing classes can make it
  // invalid, so it must not be kept across such a change.
  for (Class& c : classes_)
    if (c.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

ClassSimulator::Class* ClassSimulator::classById(qint64 id) {
  for (Class& c : classes_)
    if (c.id == id) return &c;
  return nullptr;
}

// Returns the username behind a token, or nothing when it is unknown or too old. A lifetime of 0
// switches expiry off. The limit itself still counts as valid: with 60 seconds, a token passes at
// 60 and fails at 61.
std::optional<QString> ClassSimulator::teacherOfToken(const QString& token) const {
  const auto it = tokens_.find(token);
  if (it == tokens_.end()) return std::nullopt;
  if (tokenTtlSeconds_ > 0 && it->issuedAt.secsTo(now()) > tokenTtlSeconds_) return std::nullopt;
  return it->username;
}

// ---- admin ----------------------------------------------------------------------------------

std::optional<QString> ClassSimulator::openPhase(const QString& code, qint64 phaseNumber) {
  Class* c = classByCode(code);
  // Tested before the map is touched, because the lookup below creates a phase that does not exist
  // yet.
  if (!c || phaseNumber < 1) return std::nullopt;
  Phase& phase = c->phases[phaseNumber];
  phase.phase = phaseNumber;
  // A token that is already set is kept, so opening a phase again does not change what the
  // students were told. The alphabet leaves out I, O, 0 and 1, which are easily confused when read
  // aloud or copied.
  if (!phase.token || phase.token->isEmpty()) phase.token = randomText(6, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
  phase.active = true;
  // Restarts the clock from which teacherAlerts() counts the minutes a phase has been open.
  phase.openedAt = now();
  notify(c->code, QStringLiteral("Token Fase %1 dibuka").arg(phaseNumber), QStringLiteral("token_extended"),
         QStringLiteral("Token ujian fase %1 sudah aktif. Minta tokennya ke guru.").arg(phaseNumber));
  return phase.token;
}

bool ClassSimulator::notify(const QString& code, const QString& title, const QString& type,
                            const std::optional<QString>& body) {
  Class* c = classByCode(code);
  if (!c) return false;
  // Without a "nis" the entry reaches every student of the class. The id comes from the common
  // counter, so it is higher than that of any earlier entry, which the after_id filter relies on.
  notifications_.append({nextId_++, c->id, std::nullopt, type, title, body, now()});
  return true;
}

// Runs one typed command and returns the text to show; mistakes come back as a usage line or a
// message, not as an exception.
QString ClassSimulator::adminLine(const QString& lineIn) {
  const QString line = lineIn.trimmed();
  if (line.isEmpty()) return {};
  // Empty sections are skipped, so extra blanks between words do no harm: "notify  ABC  Ujian
  // besok" still gives the command, the class ABC and the title "Ujian besok".
  const QString command = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
  const QString rest = line.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty);
  if (command == QLatin1String("open-phase")) {
    const QStringList parts = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool ok = false;
    // value(1) gives an empty text when the phase is missing. The conversion then fails and leads
    // to the usage line, with no index past the list.
    const qint64 phase = parts.value(1).toLongLong(&ok);
    if (parts.size() != 2 || !ok || phase < 1) return QStringLiteral("usage: open-phase CLASS PHASE");
    const std::optional<QString> token = openPhase(parts[0], phase);
    if (!token) return QStringLiteral("no class ") + parts[0];
    // Class and token are filled in by one call, so a percent mark inside the class text is not
    // taken for the token's place.
    return QStringLiteral("phase %1 of %2 open, token %3").arg(phase).arg(parts[0].toUpper(), *token);
  }
  if (command == QLatin1String("notify")) {
    const QString code = rest.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
    // Everything after the class code belongs to the title, so it may contain blanks and needs no
    // quotes.
    const QString title = rest.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty);
    if (code.isEmpty() || title.isEmpty()) return QStringLiteral("usage: notify CLASS TITLE");
    if (!notify(code, title)) return QStringLiteral("no class ") + code;
    return QStringLiteral("notified ") + code.toUpper();
  }
  if (command == QLatin1String("add-task") || command == QLatin1String("submissions"))
    return practiceAdminLine(command, rest);
  if (command == QLatin1String("help"))
    return QStringLiteral("open-phase CLASS PHASE          opens a phase and prints its token\n"
                          "notify CLASS TITLE              posts a notification to the class\n"
                          "add-task CLASS PHASE LANG [TITLE]  adds a practice task (read two numbers, print the sum)\n"
                          "submissions CLASS               lists the practice uploads of the class");
  return QStringLiteral("unknown command \"") + command + QStringLiteral("\" (help lists them)");
}

// ---- replies --------------------------------------------------------------------------------

ScriptedReply ClassSimulator::ok(Json body) {
  Json out = Json::object();
  out["ok"] = true;
  // The body's fields join the "ok" flag at the top level instead of being nested below it. An
  // empty body leaves just {"ok":true}.
  for (auto it = body.begin(); it != body.end(); ++it) out[it.key()] = it.value();
  return ScriptedReply(200, qv::dumpJson(out));
}

ScriptedReply ClassSimulator::refuse(const QString& error) {
  // A refusal still has status 200, so a client has to read "ok" and "error" from the body to
  // notice it.
  return ScriptedReply(200, qv::dumpJson(Json{{"ok", false}, {"error", error.toStdString()}}));
}

ScriptedReply ClassSimulator::html(const QString& page) {
  return ScriptedReply(200, page.toUtf8()).withType("text/html; charset=utf-8");
}

// Form fields are searched before the query, and the first match wins. A missing field gives an
// empty text, which looks the same as a field sent empty; hasField() tells them apart.
QString ClassSimulator::field(const RecordedRequest& r, const QString& key) {
  for (const Fields* fields : {&r.form, &r.query})
    for (const auto& [k, v] : *fields)
      if (k == key) return v;
  return QString();
}

// Needed where an empty value still counts as sent, as with the numbered options of save_question.
bool ClassSimulator::hasField(const RecordedRequest& r, const QString& key) {
  for (const Fields* fields : {&r.form, &r.query})
    for (const auto& [k, v] : *fields)
      if (k == key) return true;
  return false;
}

// Blanks around the number are allowed, but all of the rest must be digits with an optional sign:
// " 12 " gives 12, while "12.5" and an empty field give nothing.
std::optional<qint64> ClassSimulator::wholeField(const RecordedRequest& r, const QString& key) {
  bool ok = false;
  const qint64 n = field(r, key).trimmed().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// ---- the student's and the exam's requests -------------------------------------------------------

ScriptedReply ClassSimulator::quizClassInfo(const RecordedRequest& r) {
  const Class* c = classByCode(field(r, "class"));
  if (!c) return refuse("class_not_found");
  return ok({{"class", text(c->name)}, {"school", textOrNull(c->school)}});
}

ScriptedReply ClassSimulator::quizToken(const RecordedRequest& r) {
  const Class* c = classByCode(field(r, "class"));
  if (!c) return refuse("class_not_found");
  const std::optional<qint64> phaseNumber = wholeField(r, "phase");
  // An unreadable phase is refused, but an unknown phase number is not: it gets a normal reply
  // with a null token and "active" false.
  if (!phaseNumber) return refuse("missing_fields");
  const auto phase = c->phases.find(*phaseNumber);
  const bool open = phase != c->phases.end();
  return ok({{"token", open ? textOrNull(phase->second.token) : Json(nullptr)},
             {"active", open && phase->second.active},
             {"until", open ? textOrNull(phase->second.until) : Json(nullptr)},
             {"class", text(c->name)},
             {"school", textOrNull(c->school)}});
}

// Builds the question list for one class, language and phase. The order must be the same on each
// call, because quizResult() matches answers to questions by position. Scripted bank entries come
// first, then the stored questions in their list order.
Json ClassSimulator::examBank(const Class& c, const QString& lang, qint64 phase) const {
  Json out = Json::array();
  const auto byLang = c.examBanks.find(lang.toStdString());
  if (byLang != c.examBanks.end() && byLang->is_object()) {
    // JSON object keys are texts, so phase 2 is looked up as "2".
    const auto byPhase = byLang->find(std::to_string(phase));
    if (byPhase != byLang->end() && byPhase->is_array())
      for (const Json& q : *byPhase) out.push_back(q);
  }
  // The teacher's own questions join the bank; blocked ones stay out.
  for (const Question& q : questions_) {
    if (q.classId != c.id || q.phase != phase || q.lang != lang || q.blocked) continue;
    Json options = Json::array();
    for (const QString& o : q.options) options.push_back(text(o));
    // Stored answers count from 1 and the exam counts from 0: answer 3 is sent as index 2.
    out.push_back({{"type", text(q.type)}, {"q", text(q.q)}, {"o", options}, {"a", q.answer - 1}});
  }
  return out;
}

ScriptedReply ClassSimulator::quizQuestions(const RecordedRequest& r) {
  const Class* c = classByCode(field(r, "class"));
  if (!c) return refuse("class_not_found");
  const qint64 phaseNumber = wholeField(r, "phase").value_or(0);
  const auto phase = c->phases.find(phaseNumber);
  const bool active = phase != c->phases.end() && phase->second.active;
  const QString lang = field(r, "lang").isEmpty() ? QStringLiteral("dart") : field(r, "lang");
  // A closed or unknown phase is not an error: the reply is accepted, with "active" false and no
  // questions.
  return ok({{"active", active},
             {"phase", phaseNumber},
             {"questions", active ? examBank(*c, lang, phaseNumber) : Json::array()}});
}

ScriptedReply ClassSimulator::quizResult(const RecordedRequest& r) {
  Class* c = classByCode(field(r, "class"));
  if (!c) return refuse("class_not_found");
  const std::optional<qint64> phaseNumber = wholeField(r, "phase");
  const QString name = field(r, "name").trimmed();
  if (!phaseNumber || name.isEmpty()) return refuse("missing_fields");
  const QString lang = field(r, "lang").isEmpty() ? QStringLiteral("dart") : field(r, "lang");
  // The answers arrive as JSON text inside a form field, so they are parsed separately. Anything
  // but a list is refused before a result is recorded.
  const std::optional<Json> answers = qv::tryParseJson(field(r, "answers").toUtf8());
  if (!answers || !answers->is_array()) return refuse("bad_answers");
  // Judged against the bank in the server's order: a "pg" answer is the
  // option's index, the list types compare whole lists.
  const Json bank = examBank(*c, lang, *phaseNumber);
  qint64 score = 0;
  // Stops at the shorter of the two lists: missing answers score nothing and surplus ones are
  // ignored.
  for (size_t i = 0; i < answers->size() && i < bank.size(); ++i) {
    const Json& q = bank[i];
    const Json& a = (*answers)[i];
    const std::string type = q.value("type", std::string("pg"));
    if (type == "pg") {
      // Bank entries may name the right option "a" or "answerIndex"; with neither, index 0 is
      // taken. Both sides must be JSON integers, so the text "2" does not match the number 2.
      const Json key = q.contains("a") ? q["a"] : q.value("answerIndex", Json(0));
      if (a.is_number_integer() && key.is_number_integer() && a.get<qint64>() == key.get<qint64>()) ++score;
    } else if ((type == "sorting" || type == "matching") && q.contains("answer") && a == q["answer"]) {
      // The whole list has to agree, order included: [0,2,1] against [0,1,2] earns no point, and
      // there is no partial credit.
      ++score;
    }
  }
  // The total sent by the client comes first; the size of the bank is used only when that field is
  // missing or unreadable.
  const qint64 total = wholeField(r, "total").value_or(qint64(bank.size()));
  const QString nis = field(r, "nis").trimmed();
  // Each submission is added as a new result; an earlier one by the same student stays in the
  // list.
  results_.append({nextId_++, c->id, *phaseNumber, nis, name, lang, score, total});
  notifications_.append({nextId_++, c->id, nis.isEmpty() ? std::nullopt : std::optional<QString>(nis),
                         QStringLiteral("grade_recorded"), QStringLiteral("Nilai Fase %1 tersimpan").arg(*phaseNumber),
                         name + QStringLiteral(": ") + QString::number(score) + QLatin1Char('/') +
                             QString::number(total),
                         now()});
  return ok({{"score", score}, {"total", total}});
}

ScriptedReply ClassSimulator::studentNotifications(const RecordedRequest& r) {
  const Class* c = classByCode(field(r, "class"));
  if (!c) return refuse("class_not_found");
  const QString nis = field(r, "nis").trimmed();
  // Lets a client ask for what is new: with after_id 40 it gets 41 and above. Without the field
  // the start is 0.
  const qint64 after = wholeField(r, "after_id").value_or(0);
  // Holds pointers to the stored entries, which stay valid because nothing is added or removed
  // before the reply has been built.
  QList<const Notification*> mine;
  for (const Notification& n : notifications_)
    if (n.classId == c->id && n.id > after && (!n.nis || *n.nis == nis)) mine.append(&n);
  // Newest first.
  std::sort(mine.begin(), mine.end(), [](const Notification* a, const Notification* b) { return a->id > b->id; });
  Json list = Json::array();
  for (const Notification* n : mine)
    list.push_back({{"id", n->id},
                    {"type", text(n->type)},
                    {"title", text(n->title)},
                    {"body", textOrNull(n->body)},
                    {"data", {{"class", text(c->code)}}},
                    {"created_at", text(stamp(n->createdAt))}});
  return ok({{"notifications", list}});
}

// ---- the teacher's requests ------------------------------------------------------------------------

ScriptedReply ClassSimulator::teacherLogin(const RecordedRequest& r) {
  const QString username = field(r, "username").trimmed();
  const QString password = field(r, "password");
  if (username.isEmpty() || password.isEmpty()) return refuse("missing_fields");
  // Checked before the password, so even the right one is refused once the limit is reached. With
  // a limit of 3, three wrong attempts get "invalid_credentials" and the fourth request gets
  // "rate_limited". A limit of 0 turns this off.
  if (rateLimitAfter_ > 0 && failedLogins_.value(username) >= rateLimitAfter_) return refuse("rate_limited");
  const auto teacher = std::find_if(teachers_.begin(), teachers_.end(), [&](const Teacher& t) {
    return t.username == username && t.password == password;
  });
  if (teacher == teachers_.end()) {
    // Counted by the username as typed, so attempts under one name do not block another.
    failedLogins_[username] += 1;
    return refuse("invalid_credentials");
  }
  // The right password clears the count even when the account is then refused as not allowed.
  failedLogins_.remove(username);
  if (!teacher->allowed) return refuse("not_allowed");
  QString token;
  // Draws again if the token is already in use, since inserting it twice would hand an earlier
  // session to another teacher.
  do token = randomText(40, "abcdef0123456789");
  while (tokens_.contains(token));
  tokens_.insert(token, {teacher->username, now()});
  return ok({{"token", text(token)}, {"name", text(teacher->name)}, {"school", textOrNull(teacher->school)}});
}

ScriptedReply ClassSimulator::teacherAlerts(const RecordedRequest& r) {
  const std::optional<QString> teacher = teacherOfToken(field(r, "token"));
  if (!teacher) return refuse("invalid_token");
  Json alerts = Json::array();
  for (const Question& q : questions_) {
    const Class* c = classById(q.classId);
    // Only classes of the teacher who asks are covered; a question whose class is gone is skipped
    // as well.
    if (!c || c->owner != *teacher) continue;
    // A question marked as taken by the owner is no news to that owner, and an empty name counts
    // as not taken.
    const bool takenByOther = q.takenBy && !q.takenBy->isEmpty() && *q.takenBy != *teacher;
    const bool hasFeedback = q.feedback && !q.feedback->isEmpty();
    // One reason is enough: blocked, taken by someone else, or commented on.
    if (!q.blocked && !takenByOther && !hasFeedback) continue;
    alerts.push_back({{"id", q.id},
                      {"class_name", text(c->name)},
                      {"class_code", text(c->code)},
                      {"phase", q.phase},
                      {"lang", text(q.lang)},
                      {"question", text(q.q)},
                      {"is_blocked", q.blocked ? 1 : 0},
                      {"feedback", textOrNull(q.feedback)},
                      {"taken_by", takenByOther ? text(*q.takenBy) : Json(nullptr)},
                      {"taken_count", q.takenCount}});
  }
  Json phaseAlerts = Json::array();
  for (const Class& c : classes_) {
    if (c.owner != *teacher) continue;
    for (const auto& [number, phase] : c.phases) {
      if (!phase.active) continue;
      // A single result for this class and phase shows that the phase is in use; the alert is for
      // open phases that nobody has handed in yet.
      const bool worked = std::any_of(results_.begin(), results_.end(), [&, n = number](const Result& res) {
        return res.classId == c.id && res.phase == n;
      });
      if (worked) continue;
      // Whole minutes, rounded down, so 59 seconds count as 0. The lower bound covers an opening
      // time that lies after the current one.
      phaseAlerts.push_back({{"class_id", c.id},
                             {"class_name", text(c.name)},
                             {"class_code", text(c.code)},
                             {"phase", number},
                             {"minutes_open", std::max<qint64>(0, phase.openedAt.secsTo(now()) / 60)}});
    }
  }
  return ok({{"alerts", alerts}, {"phase_alerts", phaseAlerts}});
}

QString ClassSimulator::newClassCode(const QString& name) const {
  static const QRegularExpression notAlnum(QStringLiteral("[^A-Z0-9]"));
  // Keeps at most six plain letters and digits of the name: "X IPA 1" becomes "XIPA1". A name
  // without any of them uses a fixed stem.
  QString stem = name.toUpper().remove(notAlnum).left(6);
  if (stem.isEmpty()) stem = QStringLiteral("KLS");
  QString code;
  // Starts between 100 and 999, depending on the next id, and counts up until the code is unused.
  // With nextId_ at 43 the first try for "XIPA1" is "XIPA1-143", then "XIPA1-144".
  int n = int(nextId_ % 900) + 100;
  do code = stem + QLatin1Char('-') + QString::number(n++);
  while (std::any_of(classes_.begin(), classes_.end(), [&](const Class& c) { return c.code == code; }));
  return code;
}

// One path serves all management actions. The token is checked once, before the action is looked
// at, and each branch then decides what this teacher may touch.
ScriptedReply ClassSimulator::teacherManage(const RecordedRequest& r) {
  const std::optional<QString> teacher = teacherOfToken(field(r, "token"));
  if (!teacher) return refuse("invalid_token");
  const QString action = field(r, "action");
  // Another teacher's class gives the same null as a missing one, so both end in "not_found". The
  // result points into classes_ and is valid only until that list changes.
  auto ownClass = [&]() -> Class* {
    Class* c = classById(wholeField(r, "class_id").value_or(0));
    return c && c->owner == *teacher ? c : nullptr;
  };

  if (action == QLatin1String("classes")) {
    Json list = Json::array();
    for (const Class& c : classes_)
      if (c.owner == *teacher)
        list.push_back({{"id", c.id},
                        {"name", text(c.name)},
                        {"code", text(c.code)},
                        {"school", text(c.school.value_or(QString()))},
                        {"students", qint64(c.students.size())}});
    return ok({{"classes", list}});
  }
  if (action == QLatin1String("questions")) {
    const Class* c = ownClass();
    if (!c) return refuse("not_found");
    const qint64 phase = wholeField(r, "phase").value_or(1);
    const QString lang = field(r, "lang").isEmpty() ? QStringLiteral("dart") : field(r, "lang");
    Json list = Json::array();
    for (const Question& q : questions_)
      if (q.classId == c->id && q.phase == phase && q.lang == lang)
        list.push_back({{"id", q.id}, {"q", text(q.q)}, {"type", text(q.type)}, {"blocked", q.blocked},
                        {"mine", q.owner == *teacher}});
    return ok({{"questions", list}});
  }
  if (action == QLatin1String("results")) {
    const Class* c = ownClass();
    if (!c) return refuse("not_found");
    Json list = Json::array();
    for (const Result& res : results_)
      if (res.classId == c->id)
        list.push_back({{"id", res.id}, {"name", text(res.name)}, {"score", res.score}, {"total", res.total},
                        {"phase", res.phase}});
    return ok({{"results", list}});
  }
  if (action == QLatin1String("create_class")) {
    const QString name = field(r, "class_name").trimmed();
    if (name.isEmpty()) return refuse("missing_fields");
    Class c;
    // Takes the id first, so the code made on the next line starts from the counter already moved
    // on.
    c.id = nextId_++;
    c.code = newClassCode(name);
    c.name = name;
    // The class takes over the school of its teacher; if the account is not in the list, the
    // school stays unset.
    const auto t = std::find_if(teachers_.begin(), teachers_.end(), [&](const Teacher& x) { return x.username == *teacher; });
    if (t != teachers_.end()) c.school = t->school;
    c.owner = *teacher;
    classes_.append(c);
    return ok({{"class_code", text(c.code)}, {"class_id", c.id}});
  }
  if (action == QLatin1String("delete_class")) {
    const Class* c = ownClass();
    if (!c) return refuse("not_found");
    // The id is copied because c points into the list that shrinks below. What belongs to the
    // class goes with it, so no question, result or notification is left with an id that has no
    // class.
    const qint64 id = c->id;
    questions_.removeIf([id](const Question& q) { return q.classId == id; });
    results_.removeIf([id](const Result& res) { return res.classId == id; });
    notifications_.removeIf([id](const Notification& n) { return n.classId == id; });
    classes_.removeIf([id](const Class& k) { return k.id == id; });
    return ok();
  }
  if (action == QLatin1String("save_question")) {
    const Class* c = ownClass();
    if (!c) return refuse("not_found");
    Question q;
    // Taken before the checks, so a refused question leaves a gap in the ids. They need only be
    // unique and rising, not consecutive.
    q.id = nextId_++;
    q.classId = c->id;
    // A missing phase becomes 0, as a missing answer does further down, and the range checks below
    // then refuse it.
    q.phase = wholeField(r, "phase").value_or(0);
    q.lang = field(r, "lang");
    q.type = field(r, "type");
    q.q = field(r, "question").trimmed();
    q.answer = wholeField(r, "answer").value_or(0);
    q.owner = *teacher;
    // Options are numbered from 0 and read until the first number that is missing. With option[0]
    // and option[2] only the first is found, and the question is refused for having fewer than
    // two.
    for (int i = 0; hasField(r, QStringLiteral("option[%1]").arg(i)); ++i)
      q.options << field(r, QStringLiteral("option[%1]").arg(i));
    if (q.phase < 1 || q.q.isEmpty() || q.lang.isEmpty() || q.options.size() < 2) return refuse("missing_fields");
    // The answer counts from 1, so with four options 1 to 4 are valid.
    if (q.answer < 1 || q.answer > q.options.size()) return refuse("bad_answer");
    questions_.append(q);
    return ok({{"id", q.id}});
  }
  if (action == QLatin1String("delete_question")) {
    const qint64 id = wholeField(r, "question_id").value_or(0);
    const auto q = std::find_if(questions_.begin(), questions_.end(), [id](const Question& x) { return x.id == id; });
    if (q == questions_.end()) return refuse("not_found");
    // Here the question's own owner decides, not the owner of its class, and the reply tells an
    // unknown question from one that belongs to someone else.
    if (q->owner != *teacher) return refuse("not_owner");
    questions_.erase(q);
    return ok();
  }
  if (action == QLatin1String("delete_result")) {
    const qint64 id = wholeField(r, "result_id").value_or(0);
    const auto res = std::find_if(results_.begin(), results_.end(), [&](const Result& x) {
      // A result has no owner of its own, so the right to delete it comes through its class.
      // Someone else's result is reported as not found.
      const Class* c = classById(x.classId);
      return x.id == id && c && c->owner == *teacher;
    });
    if (res == results_.end()) return refuse("not_found");
    results_.erase(res);
    return ok();
  }
  return refuse("unknown_action");
}

ScriptedReply ClassSimulator::adminResults(const RecordedRequest& r) {
  // In this request "class" carries the numeric id, not the code that the student requests send
  // under the same name.
  const Class* c = classById(wholeField(r, "class").value_or(0));
  const qint64 phase = wholeField(r, "phase").value_or(0);
  if (!c) return ScriptedReply(404, "<!doctype html><title>Tidak ditemukan</title><p>Kelas tidak ditemukan.</p>")
                      .withType("text/html; charset=utf-8");
  // Names and numbers come from submissions and are escaped, since a "<" in one of them would
  // otherwise break the table.
  QString rows;
  for (const Result& res : results_)
    if (res.classId == c->id && res.phase == phase)
      rows += QStringLiteral("<tr><td>") + res.nis.toHtmlEscaped() + QStringLiteral("</td><td>") +
              res.name.toHtmlEscaped() + QStringLiteral("</td><td>") + QString::number(res.score) + QLatin1Char('/') +
              QString::number(res.total) + QStringLiteral("</td></tr>");
  // The placeholder row spans the three columns of the header, so a phase without results still
  // gives a complete page.
  if (rows.isEmpty()) rows = QStringLiteral("<tr><td colspan=3>Belum ada nilai.</td></tr>");
  return html(QStringLiteral("<!doctype html><meta charset=utf-8><title>Rekap Nilai</title><h1>Rekap Nilai — ") +
              c->name.toHtmlEscaped() + QStringLiteral(" (") + c->code.toHtmlEscaped() + QStringLiteral("), Fase ") +
              QString::number(phase) +
              QStringLiteral("</h1><table><tr><th>NIS</th><th>Nama</th><th>Nilai</th></tr>") + rows +
              QStringLiteral("</table>"));
}

}  // namespace qvtest
