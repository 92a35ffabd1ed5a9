#pragma once
// The phone screen's code view, as text: generated code with narrower
// indentation, and the screen's own highlighter, which cuts the code into
// tokens and gives each a class. Pure functions.
//
//   mobileIndentCode("        x = 1", python)   -> "    x = 1"  (8 -> 4)
//   mobileSyntaxSpans("if x: \"return\"", python)
//       -> keyword "if", base " ", base "x", ... string "\"return\""

#include <QList>
#include <QString>
#include <QStringList>

#include "services/translation/target_lang.h"

// Levels of more than 4 blanks become 4; a remainder stays as that many
// blanks; tabs count as one character.
QString mobileIndentCode(const QString& code, TargetLang lang);

enum class MobileTokenClass { base, keyword, string, comment, number, capitalised };
QString mobileTokenClassName(MobileTokenClass c);  // "keyword", ...

struct MobileCodeSpan {
  int start = 0;   // UTF-16 offset
  int length = 0;
  MobileTokenClass cls = MobileTokenClass::base;
  bool operator==(const MobileCodeSpan&) const = default;
};
// Every token of the text in order (white space included).
QList<MobileCodeSpan> mobileSyntaxSpans(const QString& code, TargetLang lang);
// The keyword set of a language (case matters).
const QStringList& mobileKeywords(TargetLang lang);

// The five languages of the code sheet, in order: Dart, Python, C, C++, Pascal.
const QList<TargetLang>& mobileCodeLanguages();
