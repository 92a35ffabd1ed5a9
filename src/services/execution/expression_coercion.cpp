// How the expression language reads values as numbers and truth values, and
// how it finds a variable for a loose word. Word and digit tests are scanned
// by hand: the texts come from users and never become patterns.

#include <QSet>

#include "services/core/numbers.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/expression_internals.h"

namespace {

// Accepts only 0 to 9, where QChar::isDigit also takes digits of other scripts; the hex decoding
// below subtracts u'0' and needs this range.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Compares exactly, so the word must already be in lower case, as toBool() passes it.
bool isYesWord(const QString& w) {
  static const QSet<QString> words = {
      QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("y"),    QStringLiteral("1"),
      QStringLiteral("ya"),   QStringLiteral("iya"), QStringLiteral("si"),   QStringLiteral("sí"),
      QStringLiteral("sim"),  QStringLiteral("oui"), QStringLiteral("ja"),   QStringLiteral("evet"),
      QStringLiteral("da"),   QStringLiteral("да"),  QStringLiteral("是"),   QStringLiteral("はい"),
      QStringLiteral("예"),   QStringLiteral("हाँ"),  QStringLiteral("haan"), QStringLiteral("نعم"),
  };
  return words.contains(w);
}

bool isNoWord(const QString& w) {
  static const QSet<QString> words = {
      QStringLiteral("false"), QStringLiteral("no"),     QStringLiteral("n"),     QStringLiteral("0"),
      QStringLiteral("tidak"), QStringLiteral("enggak"), QStringLiteral("gak"),   QStringLiteral("nao"),
      QStringLiteral("não"),   QStringLiteral("non"),    QStringLiteral("nein"),  QStringLiteral("hayir"),
      QStringLiteral("hayır"), QStringLiteral("нет"),    QStringLiteral("否"),    QStringLiteral("いいえ"),
      QStringLiteral("아니요"), QStringLiteral("नहीं"),   QStringLiteral("لا"),
  };
  return words.contains(w);
}

// The first match of [-+]?\d+(?:\.\d+)? in the text, read as a number.
std::optional<Value> firstNumberIn(const QString& text) {
  const int n = static_cast<int>(text.size());
  for (int p = 0; p < n; ++p) {
    int start = -1;
    // A sign counts only directly before a digit: "a -5" gives -5, "a - 5" gives 5.
    if ((text[p] == u'-' || text[p] == u'+') && p + 1 < n && isDigit(text[p + 1])) start = p;
    else if (isDigit(text[p])) start = p;
    if (start < 0) continue;
    int i = start + 1;
    while (i < n && isDigit(text[i])) ++i;
    // The point belongs to the number only if a digit follows: "3." is read as 3, and "1.5.2" as
    // 1.5.
    if (i + 1 < n && text[i] == u'.' && isDigit(text[i + 1])) {
      i += 2;
      while (i < n && isDigit(text[i])) ++i;
    }
    const Value v = readNumberText(text.mid(start, i - start));
    if (!v.isNull()) return v;
    // The first candidate decides; later numbers in the text are not tried.
    return std::nullopt;
  }
  return std::nullopt;
}

// Steps 3 to 5 of the identifier lookup, for an already lower-cased word.
const Value* findLoose(const QString& lower, const VariableMap& variables) {
  // Each pass goes through all variables before a looser one starts. For "nilai", the name "Nilai
  // Ujian" wins as a whole word over "nilaiAkhir", which only contains it, whatever their order in
  // the map.
  for (const auto& [name, value] : variables)
    if (name.toLower() == lower) return &value;
  for (const auto& [name, value] : variables)
    if (expr::containsWholeWord(name.toLower(), lower)) return &value;
  for (const auto& [name, value] : variables)
    if (name.toLower().contains(lower)) return &value;
  return nullptr;
}

// Tries the text as a number, then as a variable's name, whose value is read the same way, and
// last looks for a number inside it. Once a variable is found its result is final: if it holds
// null there is no number, even when the text contains digits.
std::optional<Value> toNumSeen(const Value& value, const VariableMap& variables, QSet<QString>& seen) {
  if (value.isNull()) return std::nullopt;
  if (value.isNumber()) return value;
  if (value.isText()) {
    const QString t = value.asText().trimmed();
    const Value number = readNumberText(t);
    if (!number.isNull()) return number;
    // Stops circles: with a = "b" and b = "a", reading "b" leads to "a" and back to "b", which is
    // already in the set.
    if (seen.contains(t)) return std::nullopt;
    seen.insert(t);
    if (const Value* v = variables.find(t)) return toNumSeen(*v, variables, seen);
    // An empty text is contained in every name, so findLoose() would pick a variable for it.
    if (!t.isEmpty()) {
      const QString lower = t.toLower();
      const Value* v = variables.find(lower);
      if (!v) v = findLoose(lower, variables);
      if (v) return toNumSeen(*v, variables, seen);
    }
  }
  // Reached by texts that name no variable, such as "12 apel", which gives 12.
  return firstNumberIn(valueText(value).trimmed());
}

}  // namespace

// Integers are tried first so that "7" stays an integer; what is refused there gets a second try
// as a real. A null value means the text is not a number.
Value readNumberText(const QString& text) {
  if (const auto i = qv::parseInt64(text)) return Value::integer(*i);
  if (const auto r = qv::parseReal(text)) return Value::real(*r);
  return {};
}

// Reads once from left to right and does not look at decoded characters again: two backslashes
// followed by n become one backslash and n, not a line break.
QString decodeStringEscapes(const QString& text) {
  if (!text.contains(u'\\')) return text;
  QString out;
  out.reserve(text.size());
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (c != u'\\') {
      out += c;
      continue;
    }
    if (i + 1 >= n) {
      out += c;  // a backslash at the very end stays
      continue;
    }
    const QChar e = text[i + 1];
    switch (e.unicode()) {
      case u'n': out += QChar(u'\n'); ++i; continue;
      case u't': out += QChar(u'\t'); ++i; continue;
      case u'r': out += QChar(u'\r'); ++i; continue;
      case u'0': out += QChar(u'\0'); ++i; continue;
      case u'b': out += QChar(u'\b'); ++i; continue;
      case u'f': out += QChar(u'\f'); ++i; continue;
      case u'\\': case u'\'': case u'"': case u'$': out += e; ++i; continue;
      default: break;
    }
    if (e == u'u' && n - (i + 2) >= 4) {
      uint code = 0;
      bool allHex = true;
      for (int k = i + 2; k < i + 6; ++k) {
        const QChar h = text[k];
        int d = -1;
        if (isDigit(h)) d = h.unicode() - u'0';
        else if (h >= u'a' && h <= u'f') d = h.unicode() - u'a' + 10;
        else if (h >= u'A' && h <= u'F') d = h.unicode() - u'A' + 10;
        if (d < 0) allHex = false;
        else code = code * 16 + static_cast<uint>(d);
      }
      if (allHex) {
        // Each escape gives one UTF-16 unit, so a character above U+FFFF takes two escapes in a
        // row.
        out += QChar(static_cast<char16_t>(code));
        i += 5;
      } else {
        out += u'u';  // the backslash is dropped, the four characters read normally
        i += 1;
      }
      continue;
    }
    // \u with fewer than four characters after it, or any other character.
    out += c;
    out += e;
    ++i;
  }
  return out;
}

namespace expr {

// Both ends of the match must be word boundaries, with a word character on exactly one side.
// "nilai" is found in "nilai ujian" but not in "nilaiakhir". A needle starting with a non-word
// character therefore needs a word character before it.
bool containsWholeWord(const QString& haystack, const QString& needle) {
  if (needle.isEmpty()) return false;
  const bool wordAtStart = isWordChar(needle.front());
  const bool wordAtEnd = isWordChar(needle.back());
  qsizetype from = 0;
  while (true) {
    const qsizetype p = haystack.indexOf(needle, from);
    if (p < 0) return false;
    const bool before = p > 0 && isWordChar(haystack[p - 1]);
    const qsizetype after = p + needle.size();
    const bool next = after < haystack.size() && isWordChar(haystack[after]);
    if (before != wordAtStart && next != wordAtEnd) return true;
    // Moves on by one character, so overlapping occurrences are tried too.
    from = p + 1;
  }
}

// The exact name wins over the loose search. The pointer leads into the map, so it must not
// outlive a change to it.
const Value* resolveIdentifier(const QString& token, const VariableMap& variables) {
  if (const Value* v = variables.find(token)) return v;
  if (variables.isEmpty()) return nullptr;
  return findLoose(token.toLower(), variables);
}

std::optional<Value> toNum(const Value& value, const VariableMap& variables) {
  QSet<QString> seen;
  return toNumSeen(value, variables, seen);
}

// Only listed words decide: "'YA'" gives true, while the number 2 gives no answer instead of true.
std::optional<bool> toBool(const Value& value) {
  if (value.isNull()) return std::nullopt;
  if (value.isBool()) return value.asBool();
  const QString w = stripQuotes(valueText(value).trimmed().toLower());
  if (isYesWord(w)) return true;
  if (isNoWord(w)) return false;
  return std::nullopt;
}

// Stricter than toNum(): the name must match exactly, only one variable is followed, and digits
// inside other text do not count.
bool isPlainNumber(const Value& value, const VariableMap& variables) {
  if (value.isNumber()) return true;
  if (!value.isText()) return false;
  const QString t = value.asText().trimmed();
  if (!readNumberText(t).isNull()) return true;
  if (const Value* v = variables.find(t)) {
    if (v->isNumber()) return true;
    if (v->isText() && !readNumberText(v->asText()).isNull()) return true;
  }
  return false;
}

bool isQuoted(const QString& text) {
  // Keeps a single quote character from serving as both the opening and the closing one.
  if (text.size() < 2) return false;
  const QChar first = text.front(), last = text.back();
  return (first == u'\'' || first == u'"') && first == last;
}

// Escapes are decoded only in quoted text; unquoted text comes back with its backslashes.
QString stripQuotes(const QString& text) {
  if (!isQuoted(text)) return text;
  return decodeStringEscapes(text.mid(1, text.size() - 2));
}

}  // namespace expr
