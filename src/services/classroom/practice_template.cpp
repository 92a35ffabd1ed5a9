/*
 * Finds the student's regions in a template by plain text search for the start and end markers.
 * lockedRanges() gives the positions around the regions, while skeleton() gives the text with the
 * regions emptied, which lockedIntact() compares. Both pair a start marker with the next end
 * marker after it and stop at the first start that has none.
 */
#include "services/classroom/practice_template.h"

#include <QStringList>

QString PracticeTemplate::commentPrefixFor(const QString& lang) {
  return lang == u"python" ? QStringLiteral("#") : QStringLiteral("//");
}

QString PracticeTemplate::startMarkerFor(const QString& lang) {
  return commentPrefixFor(lang) + QStringLiteral(" ====== KERJAKAN DI SINI ======");
}

QString PracticeTemplate::endMarkerFor(const QString& lang) {
  return commentPrefixFor(lang) + QStringLiteral(" ====== SELESAI ======");
}

QString PracticeTemplate::normalizeLineEndings(const QString& text) {
  if (!text.contains(QLatin1Char('\r'))) return text;
  QString out = text;
  // The pair goes first; replacing lone CRs first would turn each CR LF into two line breaks.
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return out;
}

QList<TextRange> PracticeTemplate::lockedRanges(const QString& textIn, const QString& lang) {
  const QString text = normalizeLineEndings(textIn);
  const QString start = startMarkerFor(lang), end = endMarkerFor(lang);
  const int n = int(text.size());
  QList<TextRange> out;
  int p = 0;
  bool found = false;
  while (p < n) {
    const qsizetype s = text.indexOf(start, p);
    if (s < 0) break;
    const int a = int(s + start.size());
    const qsizetype e = text.indexOf(end, a);
    if (e < 0) break;
    out.append({p, a});
    // Continues at the end marker, not after it, so that the marker falls into the next locked
    // range. For Python, a 32-character start marker, "\nx\n" and a 23-character end marker give
    // {0, 32} and {35, 58}.
    p = int(e);
    found = true;
  }
  if (found && p < n) out.append({p, n});
  return out;
}

QString PracticeTemplate::skeleton(const QString& textIn, const QString& lang) {
  const QString text = normalizeLineEndings(textIn);
  const QString start = startMarkerFor(lang), end = endMarkerFor(lang);
  QString out;
  out.reserve(text.size());
  qsizetype p = 0;
  while (true) {
    const qsizetype s = text.indexOf(start, p);
    if (s < 0) break;
    const qsizetype e = text.indexOf(end, s + start.size());
    if (e < 0) break;
    out.append(QStringView(text).mid(p, s - p));
    out.append(start);
    out.append(end);
    // Continues after the end marker, which has already been written.
    p = e + end.size();
  }
  out.append(QStringView(text).mid(p));
  return out;
}

bool PracticeTemplate::lockedIntact(const QString& code, const QString& templateText, const QString& lang) {
  return skeleton(code, lang) == skeleton(templateText, lang);
}

// "3 \n4\n\n" becomes "3\n4". Indentation survives except on the first line with text, where
// trimmed() removes it.
QString PracticeTemplate::normalizeOutput(const QString& textIn) {
  QStringList lines = normalizeLineEndings(textIn).split(QLatin1Char('\n'));
  for (QString& line : lines) {
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1).isSpace()) --end;
    line.truncate(end);
  }
  while (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
  return lines.join(QLatin1Char('\n')).trimmed();
}
