/*
 * Decides whether a condition text holds for the given variables. The text is first turned into a
 * plan, which strips negations and outer parentheses and finds the outermost "or", "and" or
 * comparison; plans depend on the text alone and are cached per thread, while values are computed
 * anew on each call. Pieces of an "or" or "and" go back through evaluateCondition and so get plans
 * of their own. Conditions in a source language's dialect take another path before any of this.
 */
#include "services/execution/condition_evaluator.h"

#include "services/core/text_scan.h"

#include <QHash>
#include <iterator>
#include <memory>
#include <vector>

#include "services/execution/expression_evaluator.h"
#include "services/execution/expression_internals.h"
#include "services/execution/source_expression.h"

namespace cond {

namespace {

// Double, single and back quotes with backslash escapes; "(" and ")" only.
constexpr qv::ScanRules kRules{.opens = u"(", .closes = u")"};

bool isQuoteChar(QChar c) { return kRules.isQuote(c); }

int copyQuoted(const QString& text, int i, QString& out) {
  return static_cast<int>(qv::copyQuoted(text, i, out, kRules));
}

int skipQuoted(const QString& text, int i) { return static_cast<int>(qv::skipQuoted(text, i, kRules)); }

// Operators spelled as words need word boundaries around them; symbols such as "||" do not.
bool isLetterOperator(const QString& op) { return !op.isEmpty() && op[0].isLetter(); }

}  // namespace

// Rewrites the words mod and div, in any case, as % and ~/, leaving quoted text as it is: "a mod b
// DIV 2" becomes "a % b ~/ 2".
QString pascalOpsToSymbols(const QString& text) {
  QString out;
  out.reserve(text.size());
  const int n = static_cast<int>(text.size());
  int i = 0;
  while (i < n) {
    const QChar c = text[i];
    if (isQuoteChar(c)) {
      i = copyQuoted(text, i, out);
      continue;
    }
    const char16_t lc = c.toLower().unicode();
    // The characters on both sides must not belong to a word, so "model" or "xmod" stays whole.
    if ((lc == u'm' || lc == u'd') && i + 3 <= n && (i == 0 || !expr::isWordChar(text[i - 1])) &&
        (i + 3 == n || !expr::isWordChar(text[i + 3]))) {
      const QString word = text.mid(i, 3).toLower();
      if (word == u"mod" || word == u"div") {
        out += word == u"mod" ? QStringLiteral("%") : QStringLiteral("~/");
        i += 3;
        continue;
      }
    }
    out += c;
    ++i;
  }
  return out;
}

// A final depth of 0 is not enough: "a) or (b" also ends at 0 but dips below it on the way.
// planCondition relies on this to keep the parentheses of "(a) or (b)".
bool balancedParens(const QString& text) {
  qv::ScanRules rules = kRules;
  rules.allowNegativeDepth = true;
  qv::TextScanner s(text, rules);
  while (s.next())
    if (s.depth() < 0) return false;
  return s.depth() == 0;
}

// Cuts at operators outside quotes and parentheses: "a > 1 or (b or c)" with "or" gives "a > 1"
// and "(b or c)". Empty pieces are dropped, so callers check for at least two pieces before they
// treat the text as joined.
QStringList splitTopLevelBool(const QString& text, const QStringList& operators) {
  QStringList pieces;
  const int n = static_cast<int>(text.size());
  int pieceStart = 0;
  const auto addPiece = [&](int end) {
    const QString piece = text.mid(pieceStart, end - pieceStart).trimmed();
    if (!piece.isEmpty()) pieces << piece;
  };
  qv::TextScanner s(text, kRules);
  while (s.next()) {
    const int i = static_cast<int>(s.pos());
    if (s.depth() != 0 || s.ch() == u'(' || s.ch() == u')') continue;
    for (const QString& op : operators) {
      if (!QStringView(text).mid(i).startsWith(op)) continue;
      if (isLetterOperator(op)) {
        const int after = i + static_cast<int>(op.size());
        // Keeps the "or" in names such as "floor" or "order" from being taken as an operator.
        if (i > 0 && expr::isWordChar(text[i - 1])) continue;
        if (after < n && expr::isWordChar(text[after])) continue;
      }
      addPiece(i);
      pieceStart = i + static_cast<int>(op.size());
      // Scanning resumes behind the operator, so its own characters are not matched again.
      s.skipTo(pieceStart);
      break;
    }
  }
  addPiece(n);
  return pieces;
}

// Also drops "?", ";" and ":", so a label such as "x > 0 ?" reads as "x>0".
QString stripWsOutsideQuotes(const QString& text) {
  QString out;
  out.reserve(text.size());
  const int n = static_cast<int>(text.size());
  for (int i = 0; i < n;) {
    const QChar c = text[i];
    if (isQuoteChar(c)) {
      i = copyQuoted(text, i, out);
      continue;
    }
    if (!c.isSpace() && c != u'?' && c != u';' && c != u':') out += c;
    ++i;
  }
  return out;
}

}  // namespace cond

namespace {

// For each "(" outside quotes, the index of its ")" (-1 when unmatched), from
// one scan of the whole text; peeling nested parentheses stays linear.
std::vector<int> matchingParens(const QString& text) {
  const int n = static_cast<int>(text.size());
  std::vector<int> closing(static_cast<size_t>(n) + 1, -1);
  std::vector<int> open;
  for (int i = 0; i < n; ++i) {
    const QChar c = text[i];
    if (cond::isQuoteChar(c)) {
      // One less than the position after the quoted part, because the loop's ++i follows.
      i = cond::skipQuoted(text, i) - 1;
      continue;
    }
    if (c == u'(') open.push_back(i);
    else if (c == u')' && !open.empty()) {
      closing[static_cast<size_t>(open.back())] = i;
      open.pop_back();
    }
  }
  return closing;
}

// Two integers are compared as integers, since doubles cannot tell neighbours above 2^53 apart; a
// mixed pair is compared as doubles.
bool numbersEqual(const Value& a, const Value& b) {
  if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
  return a.toDouble() == b.toDouble();
}

// -1, 0, 1, or nullopt when either side is no number or NaN.
std::optional<int> compareNumbers(const std::optional<Value>& a, const std::optional<Value>& b) {
  if (!a || !b) return std::nullopt;
  if (a->isInt() && b->isInt()) return a->asInt() < b->asInt() ? -1 : a->asInt() > b->asInt() ? 1 : 0;
  const double x = a->toDouble(), y = b->toDouble();
  if (x < y) return -1;
  if (x > y) return 1;
  if (x == y) return 0;
  return std::nullopt;
}

// Here a and b are the numeric readings of l and r. Numbers are tried first, then truth values,
// and at last the texts without regard to case or surrounding blanks, so "Abc " equals "abc".
bool looselyEqual(const Value& l, const Value& r, const std::optional<Value>& a, const std::optional<Value>& b) {
  if (a && b) return numbersEqual(*a, *b);
  const auto lb = expr::toBool(l), rb = expr::toBool(r);
  if (lb && rb) return *lb == *rb;
  return valueText(l).trimmed().toLower() == valueText(r).trimmed().toLower();
}

// A number is true unless it is 0; a text that is no number is true only as "true" or "ya", in any
// case.
bool truthOf(const Value& v) {
  if (v.isBool()) return v.asBool();
  const QString text = valueText(v);
  const Value number = readNumberText(text);
  if (!number.isNull()) return number.toDouble() != 0;  // NaN counts as true
  const QString word = text.trimmed().toLower();
  return word == u"true" || word == u"ya";
}

// What a condition text asks, decided once per text: the negations and
// enclosing parentheses peeled off, then either a choice between pieces
// ("or" / "and", each piece a condition of its own), a comparison of two
// expressions, or the truth of one expression.
struct ConditionPlan {
  enum class Kind { anyOf, allOf, compare, truth };
  Kind kind = Kind::truth;
  // Flips with each negation peeled off, so "!!x" ends as false. evaluateCondition applies it, not
  // evaluatePlan.
  bool negated = false;
  QStringList pieces;  // anyOf, allOf
  int op = 0;          // compare: index into kComparisons
  QString left;        // compare: the left side; truth: the expression
  QString right;
};

// The two-character signs must come before the one-character ones: a search for "<" first would
// split "a<=b" into "a" and "=b". ConditionPlan::op holds the index, and evaluatePlan switches on
// it, so a reordering must change both.
const QString kComparisons[] = {QStringLiteral("=="), QStringLiteral("!="), QStringLiteral("<="),
                                QStringLiteral(">="), QStringLiteral("<"),  QStringLiteral(">"),
                                QStringLiteral("=")};

// Looks for "or" before "and", which makes "and" bind tighter: "a or b and c" splits into "a" and
// "b and c", and the second piece is split at its "and" when it is evaluated in turn.
void planParts(const QString& t, ConditionPlan& plan) {
  const QStringList ors = cond::splitTopLevelBool(t, {QStringLiteral("or"), QStringLiteral("||")});
  if (ors.size() >= 2) {
    plan.kind = ConditionPlan::Kind::anyOf;
    plan.pieces = ors;
    return;
  }
  const QStringList ands = cond::splitTopLevelBool(t, {QStringLiteral("and"), QStringLiteral("&&")});
  if (ands.size() >= 2) {
    plan.kind = ConditionPlan::Kind::allOf;
    plan.pieces = ands;
    return;
  }
  // Blanks may go only after the splits above, since without them "a or b" would be "aorb" and the
  // word no longer found.
  const QString s = cond::stripWsOutsideQuotes(t);
  for (int k = 0; k < int(std::size(kComparisons)); ++k) {
    const qsizetype at = s.indexOf(kComparisons[k]);
    if (at < 0) continue;
    plan.kind = ConditionPlan::Kind::compare;
    plan.op = k;
    plan.left = s.left(at).trimmed();
    plan.right = s.mid(at + kComparisons[k].size()).trimmed();
    return;
  }
  plan.kind = ConditionPlan::Kind::truth;
  plan.left = s;
}

ConditionPlan planCondition(const QString& text) {
  // Enclosing parentheses and negations are peeled off by moving two indices
  // (not by recursion or copying), so a long run of "!" or "(" stays cheap.
  // Converting mod/div once up front is the same as converting each rest: a
  // peeled prefix always ends in a non-word character.
  const QString full = cond::pascalOpsToSymbols(text.trimmed());
  int from = 0;
  int to = static_cast<int>(full.size());
  ConditionPlan plan;
  const auto trim = [&] {
    while (from < to && full[from].isSpace()) ++from;
    while (to > from && full[to - 1].isSpace()) --to;
  };
  // Computed once for the whole text; the indices stay right because peeling moves only from and
  // to. In "!(x > 1)" the first pass takes the "!", the second the parentheses, and "x > 1" is
  // left with negated set.
  const std::vector<int> closing = matchingParens(full);
  while (true) {
    trim();
    if (to - from >= 2 && full[from] == u'(' && full[to - 1] == u')' &&
        (closing[static_cast<size_t>(from)] == to - 1 || cond::balancedParens(full.mid(from + 1, to - from - 2)))) {
      ++from;
      --to;
      continue;
    }
    const QStringView t = QStringView(full).mid(from, to - from);
    if (t.startsWith(u'!')) {
      plan.negated = !plan.negated;
      ++from;
      continue;
    }
    // A blank or "(" must follow, so a variable named "note" is not read as a negation. Only the
    // three letters are skipped, and the next pass deals with what follows them.
    if (t.startsWith(u"not ") || t.startsWith(u"not(") || t == u"not") {
      plan.negated = !plan.negated;
      from += 3;
      continue;
    }
    break;
  }
  planParts(full.mid(from, to - from), plan);
  return plan;
}

// Texts longer than this are planned without being kept.
constexpr qsizetype kCachedTextLimit = 2048;
constexpr qsizetype kCacheCapacity = 4096;

// Hands out shared ownership because evaluating a plan's pieces comes back here and may clear the
// cache while the outer plan is still in use.
std::shared_ptr<const ConditionPlan> conditionPlan(const QString& text) {
  if (text.size() > kCachedTextLimit) return std::make_shared<const ConditionPlan>(planCondition(text));
  // One cache per thread, so no lock is needed.
  thread_local QHash<QString, std::shared_ptr<const ConditionPlan>> cache;
  if (const auto it = cache.constFind(text); it != cache.constEnd()) return *it;
  auto plan = std::make_shared<const ConditionPlan>(planCondition(text));
  // A full cache is emptied as a whole, with no record of which plans were used last.
  if (cache.size() >= kCacheCapacity) cache.clear();
  cache.insert(text, plan);
  return plan;
}

// Gives the result before negation. Pieces are evaluated from left to right and stop at the first
// that decides: a true one for anyOf, a false one for allOf.
bool evaluatePlan(const ConditionPlan& plan, const VariableMap& vars, const UserFunctions* fns,
                  DivisionMode division) {
  switch (plan.kind) {
    case ConditionPlan::Kind::anyOf:
      for (const QString& piece : plan.pieces)
        if (evaluateCondition(piece, vars, fns, division)) return true;
      return false;
    case ConditionPlan::Kind::allOf:
      for (const QString& piece : plan.pieces)
        if (!evaluateCondition(piece, vars, fns, division)) return false;
      return true;
    case ConditionPlan::Kind::compare: break;
    case ConditionPlan::Kind::truth: return truthOf(evaluateExpression(plan.left, vars, fns, division));
  }
  const Value l = evaluateExpression(plan.left, vars, fns, division);
  const Value r = evaluateExpression(plan.right, vars, fns, division);
  // A value that is already a number is taken as it is; anything else gets a numeric reading if
  // toNum finds one, else stays empty.
  const std::optional<Value> a = l.isNumber() ? std::optional<Value>(l) : expr::toNum(l, vars);
  const std::optional<Value> b = r.isNumber() ? std::optional<Value>(r) : expr::toNum(r, vars);
  switch (plan.op) {
    case 0:  // ==
    case 6:  // =
      return looselyEqual(l, r, a, b);
    case 1: return !looselyEqual(l, r, a, b);
    default: break;
  }
  const std::optional<int> order = compareNumbers(a, b);
  // Without two comparable numbers all four order signs give false; a negated condition then turns
  // out true.
  if (!order) return false;
  switch (plan.op) {
    case 4: return *order < 0;
    case 5: return *order > 0;
    case 2: return *order <= 0;
    default: return *order >= 0;
  }
}

}  // namespace

bool evaluateCondition(const QString& text, const VariableMap& variables, const UserFunctions* userFunctions,
                       DivisionMode division) {
  // A converted program's conditions follow its language.
  if (sourceDialectOf(division)) return evaluateSourceCondition(text, variables, userFunctions, division);
  // Lives until the function returns and so spans the nested calls made for the pieces.
  expr::NestingGuard guard;
  const auto plan = conditionPlan(text);
  const bool result = evaluatePlan(*plan, variables, userFunctions, division);
  return plan->negated ? !result : result;
}
