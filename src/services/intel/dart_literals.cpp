/*
 * Judges Dart literals by their text: the type of a token, whether that type fits a declared one,
 * and which operators take a pair of such types. Types are passed as plain names, so a result of
 * dartLiteralType can go straight into dartLiteralAssignable or dartOpCompatible. Only
 * dartMapLiteralAt reads a range of tokens, since a "{" alone can't tell a map from a set.
 */
#include "services/intel/dart_literals.h"

bool dartIsQuoted(QStringView t) {
  // A lone quote is its own first and last character; without the length test it would pass as a
  // string.
  if (t.size() < 2) return false;
  const QChar q = t.front();
  return (q == QLatin1Char('\'') || q == QLatin1Char('"')) && t.back() == q;
}

bool dartIsPlainNumber(QStringView t) {
  qsizetype i = 0;
  while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i;
  if (i == 0) return false;
  if (i == t.size()) return true;
  if (t[i] != QLatin1Char('.')) return false;
  // Keeps where the fraction starts, so that a digit must follow the dot: "3." ends with i equal
  // to frac and fails, "3.5" passes.
  const qsizetype frac = ++i;
  while (i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9') ++i;
  return i > frac && i == t.size();
}

std::optional<QString> dartLiteralType(QStringView t) {
  if (dartIsQuoted(t)) return QStringLiteral("String");
  if (t == QLatin1String("true") || t == QLatin1String("false")) return QStringLiteral("bool");
  if (dartIsPlainNumber(t)) return t.contains(QLatin1Char('.')) ? QStringLiteral("double") : QStringLiteral("int");
  if (t == QLatin1String("[")) return QStringLiteral("List");
  if (t == QLatin1String("{")) return QStringLiteral("Map");
  return std::nullopt;
}

bool dartLiteralAssignable(QStringView declared, QStringView literal) {
  if (declared == literal) return true;
  if (declared == QLatin1String("num")) return literal == QLatin1String("int") || literal == QLatin1String("double");
  return declared == QLatin1String("double") && literal == QLatin1String("int");
}

bool dartOpCompatible(QStringView op, QStringView l, QStringView r) {
  if (op == QLatin1String("&&") || op == QLatin1String("||")) return l == QLatin1String("bool") && r == QLatin1String("bool");
  auto numeric = [](QStringView t) { return t == QLatin1String("int") || t == QLatin1String("double"); };
  // Two numbers pass for whatever operator got this far, mixed pairs too: int % double is
  // accepted.
  if (numeric(l) && numeric(r)) return true;
  if (op == QLatin1String("+")) return l == r && (l == QLatin1String("String") || l == QLatin1String("List"));
  // A text repeated: 'ab' * 3.
  if (op == QLatin1String("*")) return l == QLatin1String("String") && r == QLatin1String("int");
  return false;
}

bool dartMapLiteralAt(const QList<DartTok>& t, int open, int close) {
  // Marks inside nested brackets don't count: {'a': 1} is a map, {x ? 1 : 2} stops at the "?" and
  // is none, and {} has neither mark and gives false.
  int depth = 0;
  for (int k = open + 1; k < close && k < t.size(); ++k) {
    const QString& w = t[k].text;
    if (w == QLatin1String("(") || w == QLatin1String("[") || w == QLatin1String("{")) ++depth;
    else if (w == QLatin1String(")") || w == QLatin1String("]") || w == QLatin1String("}")) --depth;
    else if (depth == 0 && w == QLatin1String("?")) return false;
    else if (depth == 0 && w == QLatin1String(":")) return true;
  }
  return false;
}
