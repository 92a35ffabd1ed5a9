#pragma once
// Token helpers shared by the C, Python, Pascal and Dart tools: bracket
// pairing, the partner of one bracket kind, argument starts of a call and the
// edit distance used for spelling suggestions.

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "services/intel/dart_diagnostic.h"
#include "services/intel/symbol_index.h"

// One stack for "(", "[" and "{": any closer pops the latest opener, whatever
// its kind, and pairs it (opener index -> closer index). A closer with an
// empty stack and an opener never closed get no entry.
QHash<int, int> cMatchParens(const QList<IndexToken>& tokens);

// The partner of the opener at i, counting only tokens equal to opener and
// closer; nullopt when it never closes.
std::optional<int> cMatch(const QList<IndexToken>& tokens, int i, QStringView opener, QStringView closer);

// cMatch's answer for every opener of "(", "[" and "{" at once, each kind
// paired on its own, in one pass: for the checks that ask for many partners.
class KindPartners {
 public:
  explicit KindPartners(const QList<IndexToken>& tokens);
  // The partner of the opener at i; nullopt when it never closes or i is no opener.
  std::optional<int> operator()(int i) const {
    if (i < 0 || i >= static_cast<int>(partner_.size()) || partner_[i] < 0) return std::nullopt;
    return partner_[i];
  }

 private:
  std::vector<int> partner_;
};

// The index of the first token of each argument among tokens [from, to): an
// argument starts at the first token met while none is open, and a "," at
// bracket depth 0 closes it (an empty argument starts at its own comma).
QList<int> cCallArgStartIndices(const QList<IndexToken>& tokens, int from, int to);

// Insertions, deletions and substitutions of single UTF-16 code units, each
// costing 1.
int cLevenshtein(QStringView a, QStringView b);

inline bool isOpenBracket(QStringView t) {
  return t.size() == 1 && (t[0] == QLatin1Char('(') || t[0] == QLatin1Char('[') || t[0] == QLatin1Char('{'));
}
inline bool isCloseBracket(QStringView t) {
  return t.size() == 1 && (t[0] == QLatin1Char(')') || t[0] == QLatin1Char(']') || t[0] == QLatin1Char('}'));
}
// "(" -> ")", "[" -> "]", "{" -> "}".
QString closerOf(QStringView opener);

// The bracket findings the C and Python checks share: a closer without an
// opener ("removeRange" fix), a closer of the wrong kind ("rename" to the
// right one), and every opener never closed (bottom of the stack first).
QList<DartDiagnostic> bracketDiagnostics(const QList<IndexToken>& tokens);
