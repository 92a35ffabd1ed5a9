/*
 * Guesses console prompts by running regular expressions over source text, and prepares console
 * and input lines for display and submission. Each extractor walks the reads it recognises and
 * adds the text found nearby, or a numbered fallback when that text is missing or blank. The list
 * position is the read's number, so a skipped entry would shift the labels after it.
 * labelForPrompt works later, on one prompt and the console output so far.
 */
#include "services/projects/stdin_prompts.h"

#include <QRegularExpression>

namespace projects {

namespace {
// The number counts the prompts already found, named ones included: after "Nama:" the next
// fallback is "Input 2".
QString fallback(const QStringList& list) { return QStringLiteral("Input ") + QString::number(list.size() + 1); }

QString normalizeBreaks(QString text) {
  // CR LF must go first; replacing single CRs before it would turn each pair into two line breaks.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  return text;
}
}  // namespace

QStringList extractDartPrompts(const QString& source) {
  // The back-reference demands the same quote that opened the literal, so "It's" in double quotes
  // is captured whole.
  static const QRegularExpression printed(
      QStringLiteral("\\b(?:stdout\\.(?:write|writeln)|print)\\s*\\(\\s*(['\"])(.*?)\\1"));
  static const QRegularExpression read(QStringLiteral("\\bstdin\\.readLineSync\\s*\\("));
  QStringList prompts;
  QString pending;
  bool hasPending = false;
  for (const QString& line : normalizeBreaks(source).split(u'\n')) {
    const auto m = printed.match(line);
    if (m.hasMatch()) {
      const QString literal = m.captured(2).trimmed();
      // A blank literal, such as one printed for spacing, leaves an earlier prompt waiting.
      if (!literal.isEmpty()) {
        pending = literal;
        hasPending = true;
      }
    }
    // Checked after the print, so a prompt and its read may share a line. The prompt is used up by
    // one read: write('Nama: ') followed by two lines that read gives "Nama:" and "Input 2".
    if (read.match(line).hasMatch()) {
      prompts.append(hasPending ? pending : fallback(prompts));
      hasPending = false;
    }
  }
  return prompts;
}

QStringList extractPythonPrompts(const QString& source) {
  static const QRegularExpression call(QStringLiteral("\\binput\\s*\\("));
  // Anchored at the offset by the match option ("^" would mean the text's start).
  static const QRegularExpression literal(QStringLiteral("\\s*(['\"])(.*?)\\1"));
  QStringList prompts;
  auto it = call.globalMatch(source);
  while (it.hasNext()) {
    const auto m = it.next();
    // Matching is pinned to the spot after the parenthesis. Without that, input() followed by
    // print("Hi") would take "Hi" as its prompt.
    const auto lit = literal.match(source, m.capturedEnd(), QRegularExpression::NormalMatch,
                                   QRegularExpression::AnchorAtOffsetMatchOption);
    const QString text = lit.hasMatch() ? lit.captured(2).trimmed() : QString();
    prompts.append(text.isEmpty() ? fallback(prompts) : text);
  }
  return prompts;
}

QStringList extractCPrompts(const QString& source) {
  // The word boundary keeps sscanf and fscanf out, as they do not read the console through this
  // call.
  static const QRegularExpression scanfFormat(QStringLiteral("\\bscanf\\s*\\(\\s*(\"[^\"]*\")\\s*,"));
  static const QRegularExpression anyScanf(QStringLiteral("\\bscanf\\s*\\("));
  static const QRegularExpression cinRead(QStringLiteral("\\bcin\\s*>>"));
  // A whole conversion: flags, width, precision, length and the conversion
  // letter, so "%lf", "%5d" and "%%" leave nothing behind.
  static const QRegularExpression conversion(
      QStringLiteral("%[-+ #0]*(?:\\d+|\\*)?(?:\\.\\d+)?(?:hh|h|ll|l|L|z|j|t)?[diouxXeEfFgGaAcspn%]"));
  QStringList prompts;
  auto it = scanfFormat.globalMatch(source);
  while (it.hasNext()) {
    QString format = it.next().captured(1);
    // The capture includes both quotes, which are cut here. "Umur %d" then becomes "Umur", while
    // "%d" becomes empty and gets the numbered fallback.
    format = format.mid(1, format.size() - 2);
    format.remove(conversion);
    format = format.trimmed();
    prompts.append(format.isEmpty() ? fallback(prompts) : format);
  }
  // Covers sources whose scanf calls have no plain literal format followed by a comma; they share
  // a single entry.
  if (prompts.isEmpty() && anyScanf.match(source).hasMatch()) prompts.append(QStringLiteral("Input 1"));
  // Numbering continues from the scanf entries, so after two of them the first cin is "Input 3",
  // wherever it stands in the source.
  auto cin = cinRead.globalMatch(source);
  while (cin.hasNext()) {
    cin.next();
    prompts.append(fallback(prompts));
  }
  return prompts;
}

QStringList extractPascalPrompts(const QString& source) {
  static const QRegularExpression read(QStringLiteral("\\breadln\\s*\\("));
  // "\\z": the write must end right before the readln, not before a final line break.
  static const QRegularExpression before(QStringLiteral("\\bwrite(?:ln)?\\s*\\(\\s*'([^']*)'\\s*\\)\\s*;\\s*\\z"));
  QStringList prompts;
  auto it = read.globalMatch(source);
  while (it.hasNext()) {
    const auto m = it.next();
    // Just the text before this readln is searched, and the pattern must reach its end, so an
    // older write further up is not taken as the prompt.
    const auto lit = before.match(QStringView(source).left(m.capturedStart()));
    const QString text = lit.hasMatch() ? lit.captured(1).trimmed() : QString();
    prompts.append(text.isEmpty() ? fallback(prompts) : text);
  }
  return prompts;
}

bool isDebugLine(const QString& line) { return line.startsWith(QStringLiteral("DBG:")); }

QString labelForPrompt(const QString& prompt, const QStringList& consoleLines) {
  const QString t = prompt.trimmed();
  if (t.isEmpty()) return {};
  // Searches backwards past debug lines; the first other line settles the answer, even when it is
  // blank.
  for (qsizetype i = consoleLines.size() - 1; i >= 0; --i) {
    const QString& line = consoleLines.at(i);
    if (isDebugLine(line)) continue;
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace()) --end;
    // Trailing spaces are ignored on both sides: a console line "Nama: " matches the prompt
    // "Nama:" and yields an empty label. Otherwise the prompt is returned untrimmed.
    return QStringView(line).left(end).endsWith(t) ? QString() : prompt;
  }
  return prompt;
}

// Empty parts are kept: "1\n2\n" gives "1", "2" and an empty line, and an empty text gives one
// empty line.
QStringList splitStdinLines(const QString& text) { return normalizeBreaks(text).split(u'\n'); }

}  // namespace projects
