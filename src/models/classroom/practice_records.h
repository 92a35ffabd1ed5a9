#pragma once
// The records of practice coding tasks: a task with its template and test
// cases, the task reply of a class, phase and language, the outcome of an
// upload and the class summary per phase. Plain values.
//
// Each reader takes one JSON object and applies the server's types: a
// number in integer or fractional form is cut toward zero; a flag is true
// only for the JSON literal true (the text "true" reads as false); a missing
// key or null takes the default; list elements that are not objects are
// skipped; a value of another kind throws qv::JsonError, which makes the
// whole reply unusable.

#include <QList>
#include <QString>
#include <optional>
#include <utility>

#include "services/core/json.h"

struct PracticeTestCase {
  QString stdinText;  // "stdin"
  // The expected output. Only sample tests carry it on this machine: the
  // server grades hidden tests itself, so their expected output is dropped
  // as soon as a reply is read and never cached or shown.
  QString expected;
  qint64 weight = 1;
  bool sample = false;

  static PracticeTestCase fromJson(const Json& object);
  Json toJson() const;
  bool operator==(const PracticeTestCase&) const = default;
};

struct PracticeAssignment {
  qint64 id = 0;
  QString lang = QStringLiteral("dart");
  QString title;
  QString instructions;
  QString templateText;  // "template"
  qint64 version = 1;
  QList<PracticeTestCase> tests;

  int sampleCount() const;
  static PracticeAssignment fromJson(const Json& object);
  bool operator==(const PracticeAssignment&) const = default;
};

struct PracticeFetchResult {
  bool active = false;
  std::optional<QString> className;   // "class"
  std::optional<QString> schoolName;  // "school"
  QList<PracticeAssignment> assignments;

  static PracticeFetchResult fromJson(const Json& object);
  bool operator==(const PracticeFetchResult&) const = default;
};

struct PracticeSubmitResult {
  bool ok = false;
  std::optional<QString> error;
  bool locked = true;  // false: code outside the editable regions changed, scored 0
  std::optional<qint64> score;
  std::optional<qint64> total;

  bool operator==(const PracticeSubmitResult&) const = default;
};

struct PracticePhaseSummary {
  qint64 phase = 0;
  qint64 assignments = 0;
  qint64 tests = 0;
  qint64 samples = 0;
  bool active = false;
  QList<std::pair<QString, qint64>> langs;  // in the server's order

  static PracticePhaseSummary fromJson(const Json& object);
  bool operator==(const PracticePhaseSummary&) const = default;
};

struct PracticeSummary {
  QList<PracticePhaseSummary> phases;

  static PracticeSummary fromJson(const Json& object);
  bool operator==(const PracticeSummary&) const = default;
};

namespace practice {

// The five language keys of practice tasks.
enum class Language { dart, python, c, cpp, pascal };
// Exactly one of the five keys; nullopt for anything else.
std::optional<Language> languageFromKey(const QString& key);
QString languageKey(Language lang);
// "Dart", "Python", "C", "C++", "Pascal".
QString languageLabel(Language lang);
// The language a task runs and is edited in: its key when it is one of the
// five, else Dart. An unknown key never reaches a runner or a file name.
Language languageOrDart(const QString& key);
// "main.dart", "main.py", "main.c", "main.cpp", "main.pas".
QString editorFileName(Language lang);

}  // namespace practice
