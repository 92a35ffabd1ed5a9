#pragma once
// How a chart converted from a program prints: the converter records the
// program's language on the Start node and, on each output node, the output
// as the program wrote it (a printf-style format, its argument expressions and
// the text that ends the output). A run of such a chart divides, formats
// numbers and truth values and ends its lines as that language does.
//
// Formats are printf's, plus two conversions of this system's own:
//   %v  a value as the language prints it by default (print, writeln, cout)
//   %V  a real in fixed notation with the given precision, any other value
//       as %v (cout after "fixed")
// Flags, width and precision apply to both; the flag "<" left-aligns and ">"
// right-aligns explicitly (as in Python's format fields).

#include <QString>
#include <QStringList>
#include <optional>

#include "models/flow_node.h"
#include "services/execution/value.h"

enum class SourceLanguage { c, cpp, python, pascal, dart };

// "c", "cpp", "python", "pascal", "dart"; none for any other text.
std::optional<SourceLanguage> sourceLanguageFromName(const QString& name);
QString sourceLanguageName(SourceLanguage language);
// The rule of "/" and "%" of the language.
DivisionMode divisionModeFor(SourceLanguage language);

// The metadata keys of converted charts.
namespace sourcemeta {
inline const QString language = QStringLiteral("language");  // Start node
inline const QString format = QStringLiteral("format");      // output node
inline const QString args = QStringLiteral("args");          // output node: expressions, one per line
inline const QString end = QStringLiteral("end");            // output node: text after the output
inline const QString warning = QStringLiteral("warning");    // any node the chart cannot express
}  // namespace sourcemeta

// The language a chart was converted from, read from its Start node.
std::optional<SourceLanguage> chartSourceLanguage(const FlowNode& startNode);

// A value as the language prints it without a format: 3.0 is "3" in C and
// C++ (%g), "3.0" in Python and Dart, " 3.0000000000000000E+000" in Pascal;
// booleans are 1/0, True/False, TRUE/FALSE or true/false.
QString sourceValueText(const Value& value, SourceLanguage language);

// The text of a format with its argument values, as the language prints it.
// Arguments beyond the format are ignored; conversions without an argument
// stay as written.
QString formatSourceOutput(const QString& format, const QList<Value>& args, SourceLanguage language);
