#pragma once
// Translates one analyser message into the interface language. The Dart
// checks write English analyser-style sentences, the C, C++, Python and Pascal
// checks (and a few Dart ones) Indonesian teaching sentences; two ordered
// tables of anchored rules translate between the two. A message no rule
// matches comes back unchanged, so callers compare the result with the input
// to learn whether anything was translated.
//
//   localizeDiagnostic("Nama 'x' tidak dikenal — periksa ejaannya atau deklarasikan lebih dulu.", "en")
//     == "Unknown name 'x' — check the spelling or declare it first."

#include <QString>

// toId(message) when languageCode is "id", otherwise toEn(message).
QString localizeDiagnostic(const QString& message, const QString& languageCode);

namespace diagnostic_localizer {
// English analyser wording -> Indonesian (13 rules).
QString toId(const QString& message);
// Indonesian analyser wording -> English (22 rules).
QString toEn(const QString& message);
int toIdRuleCount();
int toEnRuleCount();
}  // namespace diagnostic_localizer
