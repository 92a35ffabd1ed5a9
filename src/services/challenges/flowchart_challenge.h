#pragma once
// Flowchart challenges as records: the task, its hints and its test cases,
// read from the JSON the classroom server sends and the built-in list is
// written in (data/builtin_challenges.h), and the phase names.
//
//   records  FlowchartChallenge ChallengeTestCase
//   reading  FlowchartChallenge::fromJson() ChallengeTestCase::fromJson() / toJson()
//   phases   challengePhaseTitle()

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "services/core/json.h"

struct ChallengeTestCase {
  // "stdin": one line per input request, in order (not named stdin, which
  // the C library may define as a macro).
  QStringList stdinLines;
  QString expected;    // the expected output, lines joined by "\n"
  bool anyContent = false;  // only the number of output lines is compared

  // "stdin": a JSON array, each element in text form (anything else gives no
  // lines); "expected": text form, missing or null gives ""; "any_content":
  // true only for JSON true. Never throws.
  static ChallengeTestCase fromJson(const Json& json);
  // {"stdin": [...], "expected": ..., "any_content": ...} in this order.
  Json toJson() const;
  bool operator==(const ChallengeTestCase& other) const = default;
};

struct FlowchartChallenge {
  QString id;
  QString title;
  QString emoji = QStringLiteral("🎯");
  QString instruction;
  qint64 phase = 1;
  QString level = QStringLiteral("mudah");   // "mudah", "sedang" or "sulit"
  std::optional<QString> langTag;            // "c", "dart", "python", "pascal"
  QStringList hints;
  QList<ChallengeTestCase> tests;
  qint64 xp = 30;        // shown only; the points awarded are the event's
  qint64 sortOrder = 0;  // order of server extras within a phase
  bool requireDecision = false;
  bool requireLoop = false;
  bool antiHardcode = true;
  bool teamMode = false;
  qint64 targetMin = 70;

  // Texts take a value's text form (a number 5 gives "5"); integers the
  // integer part of a JSON number (held to +-1e9); missing or null gives the
  // default. A value of the wrong kind for an integer, "lang_tag", "hints" or
  // "tests" throws qv::JsonError; test elements that are not objects are
  // skipped. "anti_hardcode" is false only for JSON false.
  static FlowchartChallenge fromJson(const Json& json);
  bool operator==(const FlowchartChallenge& other) const = default;
};

// The name of a phase: 1 "Dasar (Output & Variabel)", 2 "Kondisi
// (Percabangan)", 3 "Perulangan (Loop)", 4 "Campuran", any other the first.
QString challengePhaseTitle(qint64 phase);

// A JSON value in text form: a text as it is, numbers as the system prints
// them, true/false, other values as compact JSON.
QString jsonTextForm(const Json& value);
