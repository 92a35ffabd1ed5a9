#pragma once
// Console line tools: the kind (colour) of a runner console line, the line as
// shown (runner tags removed, engine messages explained or translated), tab
// expansion and the runner-error test. All pure functions; cheap on plain
// output lines, so a console of many lines stays responsive.

#include <QColor>
#include <QList>
#include <QString>

enum class ConsoleKind { normal, error, warning, suggestion };

// "ConsoleKind.normal", ...
QString consoleKindText(ConsoleKind kind);

ConsoleKind classifyConsoleLine(const QString& line);
// `languageCode` "id" keeps Indonesian; anything else gives English.
QString localizeConsoleLine(const QString& line, const QString& languageCode);
// Tabs become blanks up to the next multiple of 8 columns.
QString expandConsoleTabs(const QString& text);
// The first non-blank line begins with "[" and contains "Error" or "Sintaks";
// or, since the runners keep what a program printed before its error, the last
// line (the end-of-input marker line aside) is a runner's error line: a
// banner or the Dart runner's tag, then "] Error: ".
// Callers that have the run's RunnerResult should prefer its status.
bool isRunnerErrorOutput(const QString& result);
// True when the text, leading whitespace removed, starts like an engine message.
bool looksLikeEngineError(const QString& text);

// The colour of a kind's lines; invalid for `normal` (the console's own colour).
QColor consoleKindColor(ConsoleKind kind, bool dark);
// The legend's chips for a console text: error, warning, suggestion, in that
// order, each present at least once.
QList<ConsoleKind> consoleLegendKinds(const QString& text);
// "error merah", "warning oranye", "saran putih" (the same in every language).
QString consoleLegendLabel(ConsoleKind kind);
