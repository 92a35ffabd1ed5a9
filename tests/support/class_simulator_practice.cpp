// The simulator's practice requests: the tasks of a class, phase and
// language (released while the phase's token is active), the summary per
// phase, and uploads graded from their "detail" the way the classroom server
// does: an answer whose locked part changed is kept with 0 points; otherwise
// every test whose "got" matches its expected output counts its weight. An
// accepted upload adds a result row (so the phase alert goes) and a
// "grade_recorded" notification.
#include <algorithm>

#include "services/classroom/practice_template.h"
#include "support/class_simulator.h"

namespace qvtest {

namespace {

Json text(const QString& s) { return qv::toJson(s); }

// A key that is missing or holds another type, null included, gives the default instead of
// throwing.
QString jstr(const Json& o, const char* key, const QString& def = {}) {
  const auto it = o.find(key);
  return it != o.end() && it->is_string() ? qv::toQString(it->get<std::string>()) : def;
}

// A fraction is cut toward zero (2.9 reads as 2), and a number written as a string gives the
// default.
qint64 jnum(const Json& o, const char* key, qint64 def = 0) {
  const auto it = o.find(key);
  if (it == o.end() || !it->is_number()) return def;
  return it->is_number_integer() ? it->get<qint64>() : qint64(it->get<double>());
}

bool jflag(const Json& o, const char* key) {
  const auto it = o.find(key);
  return it != o.end() && it->is_boolean() && it->get<bool>();
}

// The static empty array lets a task without tests be returned by reference too. Otherwise the
// reference points into the task and is valid only as long as the task is.
const Json& tests(const Json& task) {
  static const Json empty = Json::array();
  const auto it = task.find("tests");
  return it != task.end() && it->is_array() ? *it : empty;
}

}  // namespace

// Compares the number exactly, which is why practiceSubmit() trims it first.
bool ClassSimulator::knownStudent(const Class& c, const QString& nis) const {
  return std::any_of(c.students.begin(), c.students.end(), [&](const Student& s) { return s.nis == nis; });
}

// Builds the task without an id, which addPracticeTask() then gives it. A language not named here
// gets the Dart program, though "lang" keeps the value passed in. The markers come from
// PracticeTemplate, as does the later check of the locked part, so they should not be typed out by
// hand here.
Json ClassSimulator::sampleTask(qint64 phase, const QString& lang) {
  const QString start = PracticeTemplate::startMarkerFor(lang), end = PracticeTemplate::endMarkerFor(lang);
  QString tmpl;
  if (lang == u"python") {
    tmpl = "a = int(input())\nb = int(input())\nhasil = 0\n" + start + "\n\n" + end + "\nprint(hasil)\n";
  } else if (lang == u"c") {
    tmpl = "#include <stdio.h>\n\nint main() {\n    int a, b, hasil = 0;\n    scanf(\"%d %d\", &a, &b);\n    " + start +
           "\n\n    " + end + "\n    printf(\"%d\\n\", hasil);\n    return 0;\n}\n";
  } else if (lang == u"cpp") {
    tmpl = "#include <iostream>\nusing namespace std;\n\nint main() {\n    int a, b, hasil = 0;\n    cin >> a >> b;\n    " +
           start + "\n\n    " + end + "\n    cout << hasil << endl;\n    return 0;\n}\n";
  } else if (lang == u"pascal") {
    tmpl = "program Jumlah;\nvar\n  a, b, hasil: integer;\nbegin\n  readln(a);\n  readln(b);\n  hasil := 0;\n  " + start +
           "\n\n  " + end + "\n  writeln(hasil);\nend.\n";
  } else {
    tmpl = "import 'dart:io';\n\nvoid main() {\n  int a = int.parse(stdin.readLineSync()!);\n"
           "  int b = int.parse(stdin.readLineSync()!);\n  int hasil = 0;\n  " +
           start + "\n\n  " + end + "\n  print(hasil);\n}\n";
  }
  // One visible test of weight 1 and one hidden test of weight 2: an answer that passes only the
  // sample scores 1 of 3, so weighting and hiding can both be seen in a test.
  return {{"phase", phase},
          {"lang", text(lang)},
          {"title", "Jumlah Dua Bilangan"},
          {"instructions", "Baca dua bilangan bulat (satu per baris), lalu simpan jumlahnya di variabel hasil."},
          {"template", text(tmpl)},
          {"version", 1},
          {"tests", Json::array({{{"stdin", "2\n3"}, {"expected", "5"}, {"weight", 1}, {"sample", true}},
                                 {{"stdin", "10\n-4"}, {"expected", "6"}, {"weight", 2}, {"sample", false}}})}};
}

// A missing, zero or negative id is replaced from the counter that uploads, results and
// notifications also use. A positive id is kept without looking for duplicates, and
// practiceSubmit() takes the first task that matches. Adding a task does not open its phase, so
// practiceGet() lists it only once that phase is active.
std::optional<Json> ClassSimulator::addPracticeTask(const QString& code, Json task) {
  Class* c = classByCode(code);
  if (!c) return std::nullopt;
  if (jnum(task, "id") <= 0) task["id"] = nextId_++;
  c->practice.push_back(task);
  return task;
}

// A closed or unknown phase is no refusal: the reply is ok with "active" false and an empty list.
ScriptedReply ClassSimulator::practiceGet(const RecordedRequest& r) {
  const Class* c = classByCode(field(r, QStringLiteral("class")));
  if (!c) return refuse(QStringLiteral("class_not_found"));
  const qint64 phaseNumber = wholeField(r, QStringLiteral("phase")).value_or(0);
  const QString lang = field(r, QStringLiteral("lang"));
  const auto phase = c->phases.find(phaseNumber);
  const bool active = phase != c->phases.end() && phase->second.active;
  Json list = Json::array();
  if (active) {
    for (const Json& t : c->practice) {
      // A task without a phase or language counts as phase 1 and Dart. The request gets no such
      // defaults and has to name both.
      if (jnum(t, "phase", 1) != phaseNumber || jstr(t, "lang", QStringLiteral("dart")) != lang) continue;
      // Works on a copy, because the class's own task must keep "expected" for practiceSubmit() to
      // grade hidden tests.
      Json out = t;
      if (withholdHiddenExpected_ && out.contains("tests") && out["tests"].is_array())
        for (Json& test : out["tests"])
          if (test.is_object() && !jflag(test, "sample")) test.erase("expected");
      list.push_back(out);
    }
  }
  return ok({{"active", active},
             {"class", text(c->name)},
             {"school", c->school ? text(*c->school) : Json(nullptr)},
             {"assignments", list}});
}

// Groups the tasks by phase, in ascending order. Closed phases are listed with "active" false,
// while a phase without tasks does not appear even when it is open. A single sampleTask() gives 1
// assignment, 2 tests and 1 sample.
ScriptedReply ClassSimulator::practiceSummary(const RecordedRequest& r) {
  const Class* c = classByCode(field(r, QStringLiteral("class")));
  if (!c) return refuse(QStringLiteral("class_not_found"));
  std::map<qint64, Json> phases;
  for (const Json& t : c->practice) {
    const qint64 n = jnum(t, "phase", 1);
    Json& p = phases[n];
    // operator[] has just inserted a null value if this is the phase's first task, so null means
    // the counters still have to be set up.
    if (p.is_null()) {
      const auto phase = c->phases.find(n);
      p = {{"phase", n}, {"assignments", 0}, {"tests", 0}, {"samples", 0},
           {"active", phase != c->phases.end() && phase->second.active}, {"langs", Json::object()}};
    }
    p["assignments"] = p["assignments"].get<qint64>() + 1;
    for (const Json& test : tests(t)) {
      p["tests"] = p["tests"].get<qint64>() + 1;
      if (jflag(test, "sample")) p["samples"] = p["samples"].get<qint64>() + 1;
    }
    const std::string lang = jstr(t, "lang", QStringLiteral("dart")).toStdString();
    // Counts tasks per language, starting from 0: two Dart tasks and one C task give {"c": 1,
    // "dart": 2}.
    p["langs"][lang] = p["langs"].value(lang, qint64(0)) + 1;
  }
  Json list = Json::array();
  for (const auto& [n, p] : phases) list.push_back(p);
  return ok({{"class", text(c->name)}, {"school", c->school ? text(*c->school) : Json(nullptr)}, {"phases", list}});
}

// The order of the checks decides which error a request with several faults gets. Nothing is
// stored until all of them have passed, so a refused upload leaves no submission, result or
// notification.
ScriptedReply ClassSimulator::practiceSubmit(const RecordedRequest& r) {
  Class* c = classByCode(field(r, QStringLiteral("class")));
  if (!c) return refuse(QStringLiteral("class_not_found"));
  const QString name = field(r, QStringLiteral("name")).trimmed();
  const QString nis = field(r, QStringLiteral("nis")).trimmed();
  if (name.isEmpty()) return refuse(QStringLiteral("missing_fields"));
  if (checkNis_ && !knownStudent(*c, nis)) return refuse(QStringLiteral("unknown_student"));
  const std::optional<qint64> id = wholeField(r, QStringLiteral("assignment_id"));
  // Without a whole-number id the predicate matches nothing, so the request ends in
  // "assignment_not_found".
  const auto task = std::find_if(c->practice.begin(), c->practice.end(),
                                 [&](const Json& t) { return id && jnum(t, "id") == *id; });
  if (task == c->practice.end()) return refuse(QStringLiteral("assignment_not_found"));
  const qint64 phaseNumber = jnum(*task, "phase", 1);
  const auto phase = c->phases.find(phaseNumber);
  if (phase == c->phases.end() || !phase->second.active) return refuse(QStringLiteral("window_closed"));
  // Only an older version is refused. A missing one reads as 0 and so fails against any task of
  // version 1 or higher.
  if (wholeField(r, QStringLiteral("version")).value_or(0) < jnum(*task, "version", 1))
    return refuse(QStringLiteral("template_changed"));
  const std::optional<Json> detail = qv::tryParseJson(field(r, QStringLiteral("detail")).toUtf8());
  if (!detail || !detail->is_array()) return refuse(QStringLiteral("bad_detail"));

  const QString lang = jstr(*task, "lang", QStringLiteral("dart"));
  const QString code = field(r, QStringLiteral("code"));
  // A changed locked part does not refuse the upload: the score stays 0 while the total still adds
  // up.
  const bool locked = PracticeTemplate::lockedIntact(code, jstr(*task, "template"), lang);
  qint64 score = 0, total = 0;
  const Json& list = tests(*task);
  // Pairs tests and sent entries by position; entries beyond the last test are ignored, and a test
  // without an entry earns nothing. For sampleTask(), outputs "5" and "7" score 1 of 3, since the
  // second test expects 6.
  for (size_t i = 0; i < list.size(); ++i) {
    const qint64 weight = jnum(list[i], "weight", 1);
    total += weight;
    const Json* sent = i < detail->size() && (*detail)[i].is_object() ? &(*detail)[i] : nullptr;
    const QString got = sent ? jstr(*sent, "got") : QString();
    // Testing `sent` matters: a missing entry leaves `got` empty, which would otherwise match a
    // test that expects no output.
    if (locked && sent &&
        PracticeTemplate::normalizeOutput(got) == PracticeTemplate::normalizeOutput(jstr(list[i], "expected")))
      score += weight;
  }
  // The values follow the field order of the struct. Language, name, number and code are all
  // strings, so swapping two would still compile. The version stored is the task's, not the one
  // sent.
  practiceSubmissions_.append({nextId_++, c->id, jnum(*task, "id"), phaseNumber, jnum(*task, "version", 1), lang, name,
                               nis, code, locked, score, total});
  // Each upload appends a new row; an earlier result of the same student is not replaced.
  results_.append({nextId_++, c->id, phaseNumber, nis, name, lang, score, total});
  // Without a student number the notification has none either, which addresses it to the whole
  // class.
  notifications_.append({nextId_++, c->id, nis.isEmpty() ? std::nullopt : std::optional<QString>(nis),
                         QStringLiteral("grade_recorded"),
                         QStringLiteral("Nilai Praktik Fase %1 tersimpan").arg(phaseNumber),
                         name + QStringLiteral(": ") + QString::number(score) + QLatin1Char('/') + QString::number(total),
                         now()});
  return ok({{"locked", locked}, {"score", score}, {"total", total}});
}

// Handles "add-task" and treats every other command as "submissions", so the caller must pass on
// only these two.
QString ClassSimulator::practiceAdminLine(const QString& command, const QString& rest) {
  const QStringList parts = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (command == QLatin1String("add-task")) {
    bool ok = false;
    // value() gives an empty string for a missing word, so a short line fails the checks below and
    // gets the usage text instead of reading past the list.
    const qint64 phase = parts.value(1).toLongLong(&ok);
    const QString lang = parts.value(2);
    static const QStringList langs{"dart", "python", "c", "cpp", "pascal"};
    if (parts.size() < 3 || !ok || phase < 1 || !langs.contains(lang))
      return QStringLiteral("usage: add-task CLASS PHASE dart|python|c|cpp|pascal [TITLE]");
    Json task = sampleTask(phase, lang);
    // The line was split at spaces, so the title is joined again with single ones, whatever
    // spacing was typed.
    if (parts.size() > 3) task["title"] = text(parts.mid(3).join(QLatin1Char(' ')));
    const std::optional<Json> added = addPracticeTask(parts[0], task);
    if (!added) return QStringLiteral("no class ") + parts[0];
    return QStringLiteral("task %1 added to %2, phase %3, %4").arg(jnum(*added, "id")).arg(parts[0].toUpper()).arg(phase).arg(lang);
  }
  const Class* c = classByCode(parts.value(0));
  // An empty line finds no class either, so it is told apart here to print the usage.
  if (!c) return parts.isEmpty() ? QStringLiteral("usage: submissions CLASS") : QStringLiteral("no class ") + parts[0];
  QStringList lines;
  for (const PracticeSubmission& s : practiceSubmissions_) {
    if (s.classId != c->id) continue;
    // Prints a line such as "NAME (-) task 1000 v1 dart: 0/3 (locked part changed)", with "-"
    // standing for no student number.
    lines << QStringLiteral("%1 (%2) task %3 v%4 %5: %6/%7%8")
                 .arg(s.name, s.nis.isEmpty() ? QStringLiteral("-") : s.nis)
                 .arg(s.assignmentId)
                 .arg(s.version)
                 .arg(s.lang)
                 .arg(s.score)
                 .arg(s.total)
                 .arg(s.locked ? QString() : QStringLiteral(" (locked part changed)"));
  }
  return lines.isEmpty() ? QStringLiteral("no uploads yet") : lines.join(QLatin1Char('\n'));
}

}  // namespace qvtest
