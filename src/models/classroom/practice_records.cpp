/*
 * Turns parsed JSON about practice tasks into plain value records, and maps the five language keys
 * to labels and editor file names. Each record reader first insists on an object, then reads its
 * fields through small helpers; outer readers pass list elements to inner ones, from reply to
 * assignment to test and from summary to phase. An exception from an inner reader passes through
 * the outer ones, so a caller gets a complete record or none. The language functions fall back to
 * Dart, except languageFromKey, which reports an unknown key as nullopt.
 */
#include "models/classroom/practice_records.h"

#include "models/classroom/classroom_records.h"

using classroom::textOr;
using classroom::wholeOr;

namespace {

// A flag of a practice reply: true only for the JSON true.
bool flag(const Json& o, const char* key) {
  const auto it = o.find(key);
  return it != o.end() && it->is_boolean() && it->get<bool>();
}

// The pointer leads into `o`, so it may be used only while `o` lives unchanged. For an absent or
// null key it is nullptr, and the callers then leave their own list empty.
const Json* list(const Json& o, const char* key) {
  const auto it = o.find(key);
  if (it == o.end() || it->is_null()) return nullptr;
  if (!it->is_array()) throw qv::JsonError(std::string(key) + ": expected a list");
  return &*it;
}

void requireObject(const Json& o, const char* what) {
  if (!o.is_object()) throw qv::JsonError(std::string(what) + ": expected an object");
}

}  // namespace

PracticeTestCase PracticeTestCase::fromJson(const Json& o) {
  requireObject(o, "test");
  PracticeTestCase t;
  t.stdinText = textOr(o, "stdin");
  t.expected = textOr(o, "expected");
  t.weight = wholeOr(o, "weight", 1);
  t.sample = flag(o, "sample");
  // Must come after `sample` is read: a test with "expected": "5" and no "sample" has the flag
  // false, so the 5 is discarded here.
  if (!t.sample) t.expected.clear();
  return t;
}

Json PracticeTestCase::toJson() const {
  Json o = {{"stdin", stdinText.toStdString()}, {"expected", expected.toStdString()}, {"weight", weight},
            {"sample", sample}};
  return o;
}

int PracticeAssignment::sampleCount() const {
  int n = 0;
  for (const PracticeTestCase& t : tests) n += t.sample ? 1 : 0;
  return n;
}

PracticeAssignment PracticeAssignment::fromJson(const Json& o) {
  requireObject(o, "assignment");
  PracticeAssignment a;
  a.id = wholeOr(o, "id");
  // The key is stored as sent, without a check against the known ones; languageOrDart does that
  // mapping.
  a.lang = qv::optionalString(o, "lang").value_or(QStringLiteral("dart"));
  a.title = textOr(o, "title");
  a.instructions = textOr(o, "instructions");
  a.templateText = textOr(o, "template");
  // The "phase" read after the version is there for its type check; the record does not keep the
  // number.
  a.version = wholeOr(o, "version", 1);
  (void)classroom::wholeNumber(o, "phase");
  // In a list such as [7, {...}] the 7 is skipped, but an object with a mistyped field still fails
  // the whole assignment.
  if (const Json* tests = list(o, "tests"))
    for (const Json& t : *tests)
      if (t.is_object()) a.tests.append(PracticeTestCase::fromJson(t));
  return a;
}

PracticeFetchResult PracticeFetchResult::fromJson(const Json& o) {
  requireObject(o, "reply");
  PracticeFetchResult r;
  r.active = flag(o, "active");
  r.className = qv::optionalString(o, "class");
  r.schoolName = qv::optionalString(o, "school");
  if (const Json* tasks = list(o, "assignments"))
    for (const Json& t : *tasks)
      if (t.is_object()) r.assignments.append(PracticeAssignment::fromJson(t));
  return r;
}

PracticePhaseSummary PracticePhaseSummary::fromJson(const Json& o) {
  requireObject(o, "phase");
  PracticePhaseSummary p;
  p.phase = wholeOr(o, "phase");
  p.assignments = wholeOr(o, "assignments");
  p.tests = wholeOr(o, "tests");
  p.samples = wholeOr(o, "samples");
  p.active = flag(o, "active");
  const auto langs = o.find("langs");
  if (langs != o.end() && !langs->is_null()) {
    if (!langs->is_object()) throw qv::JsonError("langs: expected an object");
    // Each value is looked up again by key so that wholeNumber checks and truncates it: {"c": 2.9,
    // "dart": null} gives the pairs (c, 2) and (dart, 0).
    for (const auto& [key, value] : langs->items())
      p.langs.append({qv::toQString(key), classroom::wholeNumber(*langs, key.c_str()).value_or(0)});
  }
  return p;
}

PracticeSummary PracticeSummary::fromJson(const Json& o) {
  requireObject(o, "summary");
  PracticeSummary s;
  (void)qv::optionalString(o, "class");
  (void)qv::optionalString(o, "school");
  if (const Json* phases = list(o, "phases"))
    for (const Json& p : *phases)
      if (p.is_object()) s.phases.append(PracticePhaseSummary::fromJson(p));
  return s;
}

namespace practice {

// The comparison is case-sensitive, so "Python" and an empty key both give nullopt.
std::optional<Language> languageFromKey(const QString& key) {
  if (key == u"dart") return Language::dart;
  if (key == u"python") return Language::python;
  if (key == u"c") return Language::c;
  if (key == u"cpp") return Language::cpp;
  if (key == u"pascal") return Language::pascal;
  return std::nullopt;
}

// Without a default label a compiler can warn when a new language has no case here.
// languageFromKey gets no such warning and must be extended by hand, or the new key would not read
// back.
QString languageKey(Language lang) {
  switch (lang) {
    case Language::python: return QStringLiteral("python");
    case Language::c: return QStringLiteral("c");
    case Language::cpp: return QStringLiteral("cpp");
    case Language::pascal: return QStringLiteral("pascal");
    case Language::dart: break;
  }
  return QStringLiteral("dart");
}

QString languageLabel(Language lang) {
  switch (lang) {
    case Language::python: return QStringLiteral("Python");
    case Language::c: return QStringLiteral("C");
    case Language::cpp: return QStringLiteral("C++");
    case Language::pascal: return QStringLiteral("Pascal");
    case Language::dart: break;
  }
  return QStringLiteral("Dart");
}

Language languageOrDart(const QString& key) { return languageFromKey(key).value_or(Language::dart); }

QString editorFileName(Language lang) {
  switch (lang) {
    case Language::python: return QStringLiteral("main.py");
    case Language::c: return QStringLiteral("main.c");
    case Language::cpp: return QStringLiteral("main.cpp");
    case Language::pascal: return QStringLiteral("main.pas");
    case Language::dart: break;
  }
  return QStringLiteral("main.dart");
}

}  // namespace practice
