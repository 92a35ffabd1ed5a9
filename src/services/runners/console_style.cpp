/*
 * Decides how program output appears in the console: which kind a line is, what colour and legend
 * go with it, how it reads in the learner's language and where its tabs end. Classification works
 * on the lower-cased text of a single line, and the legend is built by classifying a whole output
 * line by line. Localising strips runner tags and error prefixes before handing the remaining
 * message to translateEngineError. Apart from patterns compiled once, the functions keep no state
 * between calls.
 */
#include "services/runners/console_style.h"

#include <QRegularExpression>

#include "services/runners/console_error_text.h"
#include "services/runners/stdin_eof.h"
#include "services/core/ecma_regex.h"

namespace {

// The script-language notion of whitespace, for trimming the start of a line.
bool isEcmaSpace(QChar c) {
  // One UTF-16 unit is enough, as none of these characters needs a surrogate pair.
  // QChar::isSpace() is no substitute: it accepts U+0085 and rejects U+FEFF.
  const char16_t u = c.unicode();
  return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A) ||
         u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

// The result is a view into the caller's text, so that text must outlive it; this is why
// classifyConsoleLine keeps its lower-cased copy in a variable.
QStringView trimStart(QStringView text) {
  qsizetype k = 0;
  while (k < text.size() && isEcmaSpace(text.at(k))) ++k;
  return text.mid(k);
}

// Keeps ordinary output away from the translator: a printed "division by zero" does not start this
// way and stays as it is. The last choice lets numbered reports such as "1. main.dart: baris 4: x"
// through.
const QRegularExpression& engineErrorStart() {
  static const QRegularExpression re = ecmaRegex(
      QStringLiteral(R"(^(?:Sintaks error|Syntax error|Runtime error|Runner error|Error|Kesalahan(?: runtime| runner)?|Baris \d+:|\d+\. ))"),
      true);
  return re;
}

const QRegularExpression& runnerTag() {
  static const QRegularExpression re =
      ecmaRegex(QStringLiteral(R"(^(?:\[[a-z_]+:[^\]]*\]|\[[^\]]*Runner v\d+\])\s*)"));
  return re;
}

bool containsAny(const QString& text, std::initializer_list<QLatin1StringView> words) {
  for (const auto& w : words)
    if (text.contains(w)) return true;
  return false;
}

}  // namespace

QString consoleKindText(ConsoleKind kind) {
  switch (kind) {
    case ConsoleKind::normal: return QStringLiteral("ConsoleKind.normal");
    case ConsoleKind::error: return QStringLiteral("ConsoleKind.error");
    case ConsoleKind::warning: return QStringLiteral("ConsoleKind.warning");
    case ConsoleKind::suggestion: return QStringLiteral("ConsoleKind.suggestion");
  }
  return {};
}

// The order of the tests sets the priority: error, then warning, then suggestion. "Warning:
// exception ignored" is therefore an error, while "3 errors found" is normal, because a bare
// "error" counts only at the start of the line.
ConsoleKind classifyConsoleLine(const QString& line) {
  const QString lower = line.toLower();
  const QStringView trimmed = trimStart(lower);
  if (trimmed.startsWith(u"error") || trimmed.startsWith(u"kesalahan")) return ConsoleKind::error;
  if (containsAny(lower, {QLatin1StringView("sintaks error"), QLatin1StringView("traceback"),
                          QLatin1StringView("exception"), QLatin1StringView("runner error"),
                          QLatin1StringView("gagal menjalankan"), QLatin1StringView("tidak ada fungsi main"),
                          QLatin1StringView("program tidak selesai")}))
    return ConsoleKind::error;
  if (lower.startsWith(u"[v") && lower.contains(u"error")) return ConsoleKind::error;
  if (containsAny(lower, {QLatin1StringView("warning"), QLatin1StringView("peringatan")}))
    return ConsoleKind::warning;
  if (containsAny(lower, {QLatin1StringView("note:"), QLatin1StringView("saran"), QLatin1StringView("tip:"),
                          QLatin1StringView("hint:"), QLatin1StringView("ingat:")}))
    return ConsoleKind::suggestion;
  return ConsoleKind::normal;
}

bool looksLikeEngineError(const QString& text) {
  const QStringView rest = trimStart(text);
  if (rest.isEmpty()) return false;
  return engineErrorStart().match(rest).hasMatch();
}

QString localizeConsoleLine(const QString& line, const QString& languageCode) {
  const bool indonesian = languageCode == QLatin1String("id");
  QString rest = line;
  // Runner tags only ever start with "["; plain output skips the pattern.
  while (rest.startsWith(QLatin1Char('['))) {
    // Tags can be stacked: "[a:1] [b:2] x" becomes "x". A match takes at least the brackets, a
    // letter and the colon, so the loop always moves forward.
    const auto m = runnerTag().match(rest);
    if (!m.hasMatch()) break;
    rest.remove(0, m.capturedLength());
  }

  static const QLatin1StringView prefixes[] = {QLatin1StringView("Runtime error: "),
                                                QLatin1StringView("Runner error: "), QLatin1StringView("Error: ")};
  QList<QLatin1StringView> noted;
  // Prefixes can be nested: "Runtime error: Error: x" notes both in order and leaves "x" for the
  // translator, whose rules are often anchored to the start.
  for (int round = 0; round < 3; ++round) {
    bool found = false;
    for (const auto& p : prefixes) {
      if (rest.startsWith(p)) {
        noted.append(p);
        rest.remove(0, p.size());
        found = true;
        break;
      }
    }
    if (!found) break;
  }

  if (!noted.isEmpty()) {
    if (indonesian) {
      // However many prefixes were noted, Indonesian shows a single one, with runtime ahead of
      // runner. The indexes below depend on the order of the prefixes array.
      QString prefix = QStringLiteral("Kesalahan: ");
      if (noted.contains(prefixes[0])) prefix = QStringLiteral("Kesalahan runtime: ");
      else if (noted.contains(prefixes[1])) prefix = QStringLiteral("Kesalahan runner: ");
      const QString message = rest.startsWith(QLatin1String("no .dart entry file found"))
                                  ? QStringLiteral("tidak ada file entry .dart — buat main.dart dulu.")
                                  : translateEngineError(rest, languageCode);
      return prefix + message;
    }
    // The missing entry file can be reported in either language here, and both wordings get the
    // same English text.
    const QString message =
        rest.startsWith(QLatin1String("no .dart entry file found")) || rest.startsWith(QLatin1String("tidak ada file entry"))
            ? QStringLiteral("no entry file. Create main.dart, main.c, main.cpp, main.pas or main.py, or mark a file as the entry.")
            : translateEngineError(rest, languageCode);
    QString joined;
    for (const auto& p : noted) joined += p;
    return joined + message;
  }

  // The worker's closing line after output cut at the cap is a warning of its own.
  if (looksLikeEngineError(rest) || rest.startsWith(QLatin1String("Peringatan: output dipotong"))) {
    const QString translated = translateEngineError(rest, languageCode);
    if (translated != rest) return translated;
  }
  if (rest == QLatin1String("<no output>")) return indonesian ? QStringLiteral("(tidak ada output)") : rest;
  return rest;
}

QString expandConsoleTabs(const QString& text) {
  if (!text.contains(QLatin1Char('\t'))) return text;
  QString out;
  out.reserve(text.size() + 64);
  qsizetype column = 0;
  for (qsizetype k = 0; k < text.size(); ++k) {
    const QChar c = text.at(k);
    if (c == QLatin1Char('\t')) {
      // Tab stops lie at multiples of 8: from column 3 a tab adds 5 blanks, and from column 8 a
      // full 8, so it never adds zero.
      const qsizetype blanks = 8 - column % 8;
      out.append(QString(blanks, QLatin1Char(' ')));
      column += blanks;
    } else if (c == QLatin1Char('\n')) {
      out += c;
      column = 0;
    } else {
      out += c;
      // A surrogate pair is one character.
      if (c.isHighSurrogate() && k + 1 < text.size() && text.at(k + 1).isLowSurrogate()) out += text.at(++k);
      ++column;
    }
  }
  return out;
}

// Recognises two shapes: a tagged error on the first line, or normal output whose last line is a
// tagged error. An error line in the middle does not count, since a program may print such text
// itself.
bool isRunnerErrorOutput(const QString& result) {
  const QStringView rest = trimStart(result);
  const qsizetype end = rest.indexOf(QLatin1Char('\n'));
  const QStringView first = (end < 0 ? rest : rest.left(end)).trimmed();
  if (first.startsWith(u'[') && (first.contains(u"Error") || first.contains(u"Sintaks"))) return true;
  // Output, then the error line (and perhaps the end-of-input marker).
  QStringView text = QStringView(result).trimmed();
  // The marker follows the error line when present, so it is cut off, along with the whitespace
  // before it, to make that line the last one again.
  if (text.endsWith(kQrvStdinEofMarker)) text = text.chopped(std::char_traits<char16_t>::length(kQrvStdinEofMarker)).trimmed();
  // With no line break lastIndexOf gives -1, and adding 1 makes the whole text the last line.
  const QStringView last = text.mid(text.lastIndexOf(QLatin1Char('\n')) + 1);
  static const QRegularExpression errorLine =
      ecmaRegex(QStringLiteral(R"(^(?:\[[a-z_]+:[^\]]*\]|\[[^\]]*Runner v\d+\]) Error: )"));
  return last.startsWith(u'[') && errorLine.match(last).hasMatch();
}

QColor consoleKindColor(ConsoleKind kind, bool dark) {
  switch (kind) {
    case ConsoleKind::error: return QColor(0xF1, 0x4C, 0x4C);
    case ConsoleKind::warning: return QColor(0xE8, 0x93, 0x0C);
    case ConsoleKind::suggestion: return dark ? QColor(0xE1, 0xE4, 0xE8) : QColor(0x57, 0x60, 0x6A);
    case ConsoleKind::normal: break;
  }
  // A normal line gets an invalid QColor, which isValid() tells apart from a real colour.
  return {};
}

QList<ConsoleKind> consoleLegendKinds(const QString& text) {
  // Indexed by the kind's integer value, so each kind must lie in 0 to 3. A new kind needs a
  // larger array, a higher stopping count and a place in the list below.
  bool seen[4] = {false, false, false, false};
  int distinct = 0;
  for (const QStringView line : QStringView(text).tokenize(u'\n')) {
    const ConsoleKind kind = classifyConsoleLine(line.toString());
    if (kind != ConsoleKind::normal && !seen[int(kind)]) {
      seen[int(kind)] = true;
      if (++distinct == 3) break;  // nothing more to learn from the rest
    }
  }
  // The order is fixed here and does not follow the output: a suggestion printed before an error
  // still comes after it in the legend.
  QList<ConsoleKind> kinds;
  for (ConsoleKind k : {ConsoleKind::error, ConsoleKind::warning, ConsoleKind::suggestion})
    if (seen[int(k)]) kinds.append(k);
  return kinds;
}

QString consoleLegendLabel(ConsoleKind kind) {
  switch (kind) {
    case ConsoleKind::error: return QStringLiteral("error merah");
    case ConsoleKind::warning: return QStringLiteral("warning oranye");
    case ConsoleKind::suggestion: return QStringLiteral("saran putih");
    case ConsoleKind::normal: break;
  }
  // Normal has no label; the kinds consoleLegendKinds can return all have one.
  return {};
}
