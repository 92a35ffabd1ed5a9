/*
 * Works on token lists and names for the language tools: pairs brackets, finds argument starts,
 * builds diagnostics and suggests spellings. Brackets are handled in two ways, with one stack
 * shared by all kinds or with each kind on its own, and the two differ on badly nested text. For
 * an unknown name, spellingCandidates gathers the choices, spellingSuggestion picks one and
 * unknownNameError turns it into a fix.
 */
#include "services/intel/token_helpers.h"

#include <QSet>
#include <algorithm>
#include <vector>

// For the tokens "( [ ) ]" the shared stack pairs 1 with 2 and 0 with 3, whereas KindPartners
// pairs 0 with 2 and 1 with 3.
QHash<int, int> cMatchParens(const QList<IndexToken>& tokens) {
  QHash<int, int> pairs;
  QList<int> stack;
  for (int i = 0; i < tokens.size(); ++i) {
    const QString& t = tokens[i].text;
    if (isOpenBracket(t)) stack.append(i);
    else if (isCloseBracket(t) && !stack.isEmpty()) pairs.insert(stack.takeLast(), i);
  }
  return pairs;
}

std::optional<int> cMatch(const QList<IndexToken>& tokens, int i, QStringView opener, QStringView closer) {
  // The opener at i is already counted, so the scan starts behind it and ends when the count drops
  // to 0.
  int count = 1;
  for (int k = i + 1; k < tokens.size(); ++k) {
    if (tokens[k].text == opener) ++count;
    else if (tokens[k].text == closer && --count == 0) return k;
  }
  return std::nullopt;
}

// Each entry starts at -1, meaning no partner, and only openers are ever given one; a closer's own
// entry stays -1.
KindPartners::KindPartners(const QList<IndexToken>& tokens) : partner_(tokens.size(), -1) {
  std::vector<int> stacks[3];
  for (int i = 0; i < tokens.size(); ++i) {
    const QString& t = tokens[i].text;
    if (t.size() != 1) continue;
    const char16_t c = t[0].unicode();
    const int kind = c == u'(' || c == u')' ? 0 : c == u'[' || c == u']' ? 1 : c == u'{' || c == u'}' ? 2 : -1;
    if (kind < 0) continue;
    if (c == u'(' || c == u'[' || c == u'{') {
      stacks[kind].push_back(i);
    } else if (!stacks[kind].empty()) {
      partner_[stacks[kind].back()] = i;
      stacks[kind].pop_back();
    }
  }
}

// For the tokens of "a, f(b, c)" the result is 0 and 2, since the second comma lies at depth 1. A
// trailing comma starts no further argument. The bounds are clamped to the list.
QList<int> cCallArgStartIndices(const QList<IndexToken>& tokens, int from, int to) {
  QList<int> starts;
  int depth = 0;
  bool open = false;
  to = std::min<int>(to, tokens.size());
  for (int k = std::max(from, 0); k < to; ++k) {
    const QString& t = tokens[k].text;
    if (!open) {
      starts.append(k);
      open = true;
    }
    if (isOpenBracket(t)) ++depth;
    else if (isCloseBracket(t)) --depth;
    else if (depth == 0 && t == QLatin1String(",")) open = false;
  }
  return starts;
}

// Keeps just two rows of the distance table: prev for the first i - 1 units of a, cur for the
// first i. After each swap prev holds the finished row, hence the final read from it. Swapped
// neighbours cost 2, so "pirnt" is 2 away from "print".
int cLevenshtein(QStringView a, QStringView b) {
  if (a.isEmpty()) return static_cast<int>(b.size());
  if (b.isEmpty()) return static_cast<int>(a.size());
  std::vector<int> prev(b.size() + 1), cur(b.size() + 1);
  for (qsizetype j = 0; j <= b.size(); ++j) prev[j] = static_cast<int>(j);
  for (qsizetype i = 1; i <= a.size(); ++i) {
    cur[0] = static_cast<int>(i);
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const int substitution = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, substitution});
    }
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

std::optional<QString> nearestSpelling(const QStringList& candidates, const QString& name, bool (*skip)(const QString&)) {
  const QString low = name.toLower();
  // Starting at 3 admits distances up to 2. The limit shrinks with each better match, so the
  // length test rejects more candidates, and an equal distance never replaces an earlier answer.
  int best = 3;
  std::optional<QString> answer;
  for (const QString& c : candidates) {
    // The distance is at least the difference of the lengths.
    if (std::abs(c.size() - low.size()) >= best || (skip && skip(c))) continue;
    const int d = cLevenshtein(low, c.toLower());
    if (d < best) {
      best = d;
      answer = c;
    }
  }
  return answer;
}

// The skip function applies to the distance search only; a candidate differing just in case is
// offered even if skip would reject it. The exact spelling returns at once, though another casing
// may come earlier in the list.
std::optional<QString> spellingSuggestion(const QStringList& candidates, const QString& name,
                                          bool (*skipByDistance)(const QString&)) {
  const QString low = name.toLower();
  std::optional<QString> sameLower;
  for (const QString& c : candidates) {
    if (c.size() != name.size() || c.toLower() != low) continue;
    if (c == name) return c;
    if (!sameLower) sameLower = c;
  }
  if (sameLower) return sameLower;
  return nearestSpelling(candidates, name, skipByDistance);
}

// The set answers whether a name was seen, while the list keeps the order that decides ties in
// nearestSpelling.
QStringList spellingCandidates(const QList<DartSymDecl>& decls, const QStringList& extras) {
  QStringList out;
  QSet<QString> seen;
  // A repeated candidate never wins over its first occurrence.
  auto add = [&](const QString& name) {
    if (seen.contains(name)) return;
    seen.insert(name);
    out << name;
  };
  for (const DartSymDecl& d : decls) add(d.name);
  for (const QString& name : extras) add(name);
  return out;
}

DartDiagnostic diagAt(const IndexToken& t, DiagSeverity severity, QString message, std::optional<QString> fixKind,
                      std::optional<QString> fixArg) {
  return DartDiagnostic{severity, std::move(message), t.offset, static_cast<int>(t.text.size()), std::move(fixKind),
                        std::move(fixArg)};
}

// Without a suggestion both fix fields stay empty, so the error carries no fix.
DartDiagnostic unknownNameError(const DartSymRef& ref, QString message, const std::optional<QString>& suggestion) {
  DartDiagnostic d{DiagSeverity::error, std::move(message), ref.offset, ref.length, std::nullopt, std::nullopt};
  if (suggestion) {
    d.fixKind = fix_kinds::rename;
    d.fixArg = *suggestion;
  }
  return d;
}

// Whatever is not "(" or "[" gives "}", so pass only an opening bracket.
QString closerOf(QStringView opener) {
  if (opener == u"(") return QStringLiteral(")");
  if (opener == u"[") return QStringLiteral("]");
  return QStringLiteral("}");
}

QList<DartDiagnostic> bracketDiagnostics(const QList<IndexToken>& tokens) {
  QList<DartDiagnostic> out;
  const DiagSeverity error = DiagSeverity::error;
  QList<int> stack;
  for (int i = 0; i < tokens.size(); ++i) {
    const IndexToken& t = tokens[i];
    if (isOpenBracket(t.text)) {
      stack.append(i);
    } else if (isCloseBracket(t.text)) {
      if (stack.isEmpty()) {
        out.append(diagAt(t, error, QStringLiteral("Penutup '") + t.text + QStringLiteral("' tanpa pembuka."), fix_kinds::removeRange));
        continue;
      }
      // The opener is popped even when the kinds differ, so "(]" yields a single finding, with ")"
      // as the replacement. In "([)" the closer is matched against "[", and "(" is then reported
      // as unclosed.
      const IndexToken& opener = tokens[stack.takeLast()];
      const QString expected = closerOf(opener.text);
      if (t.text != expected)
        out.append(diagAt(t, error,
                      QStringLiteral("Kurung tidak seimbang: '") + opener.text + QStringLiteral("' dibuka tapi ditutup dengan '") +
                          t.text + QStringLiteral("'."),
                      fix_kinds::rename, expected));
    }
  }
  for (int i : std::as_const(stack))
    out.append(diagAt(tokens[i], error, QLatin1Char('\'') + tokens[i].text + QStringLiteral("' tidak ditutup.")));
  return out;
}
