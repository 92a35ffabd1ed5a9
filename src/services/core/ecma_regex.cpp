/*
 * Rewrites a pattern in one pass so that \s, and \S outside a class, follow the script language's
 * idea of white space, then compiles it. inClass tracks whether the scan is inside [...], where
 * the members must go in without brackets of their own.
 */
#include "services/core/ecma_regex.h"

namespace {
const QString kSpaceMembers = QStringLiteral(
    "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}"
    "\\x{3000}\\x{FEFF}");
}

QString ecmaPatternText(const QString& pattern) {
  QString out;
  out.reserve(pattern.size() + 32);
  bool inClass = false;
  for (qsizetype k = 0; k < pattern.size(); ++k) {
    const QChar c = pattern.at(k);
    if (c == QLatin1Char('\\') && k + 1 < pattern.size()) {
      const QChar e = pattern.at(k + 1);
      ++k;
      if (e == QLatin1Char('s')) {
        // "\s+" becomes "[members]+", while "[\s,]" becomes "[members,]".
        out += inClass ? kSpaceMembers : QLatin1Char('[') + kSpaceMembers + QLatin1Char(']');
      } else if (e == QLatin1Char('S') && !inClass) {
        out += QStringLiteral("[^") + kSpaceMembers + QLatin1Char(']');
      } else {
        // Other escapes are copied as a pair, so \[ opens no class and \\s stays an escaped
        // backslash followed by s.
        out += c;
        out += e;
      }
      continue;
    }
    if (c == QLatin1Char('[') && !inClass) inClass = true;
    else if (c == QLatin1Char(']') && inClass) inClass = false;
    out += c;
  }
  return out;
}

QRegularExpression ecmaRegex(const QString& pattern, bool caseInsensitive) {
  QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
  if (caseInsensitive) options |= QRegularExpression::CaseInsensitiveOption;
  QRegularExpression re(ecmaPatternText(pattern), options);
  re.optimize();
  return re;
}
