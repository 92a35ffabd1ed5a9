// Literal arguments of calls to the file's top-level functions whose
// parameters are all positional and simply typed, checked against those
// types down into list, set and map literals. Indonesian teaching messages.

#include <QHash>
#include <QSet>
#include <memory>

#include "services/intel/dart_diagnostics.h"
#include "services/intel/dart_known_names.h"
#include "services/intel/dart_literals.h"
#include "services/intel/token_helpers.h"

namespace {

bool is(const QList<DartTok>& t, qsizetype i, const char* text) { return tokText(t, i) == QLatin1String(text); }

// Only these types can be checked against a literal. A parameter of another type makes typeAt
// fail, which takes its whole function out of the check.
bool isCheckable(QStringView w) {
  return dartnames::isScalarType(w) || w == QLatin1String("List") || w == QLatin1String("Map") ||
         w == QLatin1String("Set");
}

// A parsed type as a tree. "List<int>" fills only valueType, "Map<String, int>" fills both
// pointers, and a bare "List" fills neither, which later means that its contents are not checked.
struct ParamType {
  QString base;
  bool nullable = false;
  std::shared_ptr<ParamType> keyType;
  std::shared_ptr<ParamType> valueType;

  QString display() const {
    QString s = base;
    if (keyType && valueType) s += QLatin1Char('<') + keyType->display() + QStringLiteral(", ") + valueType->display() + QLatin1Char('>');
    else if (valueType) s += QLatin1Char('<') + valueType->display() + QLatin1Char('>');
    if (nullable) s += QLatin1Char('?');
    return s;
  }
};

struct Param {
  QString name;
  ParamType type;
};

// A type at token i: (index after it, type).
std::optional<std::pair<int, ParamType>> typeAt(const QList<DartTok>& t, int i, int limit, int depth = 0) {
  // Reads tokens from i up to but not including limit, and recurses for type arguments. For
  // "Map<String, int>? m" starting at 0, the arguments end at 5, ">" moves the index to 6 and "?"
  // to 7, the index of the name. Nesting deeper than 32 gives no type.
  if (i >= limit || !isCheckable(t[i].text) || depth > 32) return std::nullopt;
  ParamType type;
  type.base = t[i].text;
  int k = i + 1;
  if (k < limit && is(t, k, "<")) {
    // Type arguments are accepted on the three collections only; a scalar followed by "<" is no
    // type here.
    if (type.base != QLatin1String("List") && type.base != QLatin1String("Map") && type.base != QLatin1String("Set"))
      return std::nullopt;
    auto first = typeAt(t, k + 1, limit, depth + 1);
    if (!first) return std::nullopt;
    k = first->first;
    if (k < limit && is(t, k, ",")) {
      auto second = typeAt(t, k + 1, limit, depth + 1);
      if (!second) return std::nullopt;
      type.keyType = std::make_shared<ParamType>(first->second);
      type.valueType = std::make_shared<ParamType>(second->second);
      k = second->first;
    } else {
      type.valueType = std::make_shared<ParamType>(first->second);
    }
    // Each nesting level consumes one ">" token of its own, so "List<List<int>>" needs two
    // separate ones.
    if (k >= limit || !is(t, k, ">")) return std::nullopt;
    ++k;
  }
  if (k < limit && is(t, k, "?")) {
    type.nullable = true;
    ++k;
  }
  return std::make_pair(k, type);
}

// All or nothing: one parameter that cannot be read gives up the whole list, because leaving it
// out would shift the positions that arguments are matched by. An empty range gives an empty list,
// which is a valid result and not a failure.
std::optional<QList<Param>> paramTypes(const QList<DartTok>& t, int from, int to) {
  QList<Param> out;
  int k = from;
  while (k < to) {
    const QStringView w = t[k].text;
    if (w == QLatin1String(",")) {
      ++k;
      continue;
    }
    // Named and optional parameters are not matched by plain position, so their function is not
    // checked.
    if (w == QLatin1String("{") || w == QLatin1String("[") || w == QLatin1String("}") || w == QLatin1String("]") ||
        w == QLatin1String("required"))
      return std::nullopt;
    const auto ty = typeAt(t, k, to);
    if (!ty || ty->first >= to || !dartIsIdent(t[ty->first].text)) return std::nullopt;
    const int name = ty->first;
    // The name must be followed by a comma or the end, which turns away default values and
    // function-typed parameters.
    if (name + 1 < to && !is(t, name + 1, ",")) return std::nullopt;
    out.append(Param{t[name].text, ty->second});
    k = name + 1;
  }
  return out;
}

// Holds references to the token list and the output list, so both must outlive it.
class ArgChecker {
 public:
  ArgChecker(const QList<DartTok>& t, QList<DartDiagnostic>& out) : t_(t), out_(out) {}

  // A signed number is two tokens. This steps from the sign to the number so that the literal can
  // be typed; when no plain number follows, the index is returned unchanged.
  int signSkip(int k, int limit) const {
    if ((is(t_, k, "-") || is(t_, k, "+")) && k + 1 < limit && dartIsPlainNumber(tokText(t_, k + 1))) return k + 1;
    return k;
  }

  // Marks the single token at k, so for a collection only its opening bracket. Passing null to
  // "int a" as first argument reads "Argumen ke-1 bertipe 'Null' tidak cocok dengan parameter 'a'
  // bertipe 'int'."
  void mismatch(int k, const QString& kind, const QString& label, const QString& target) {
    out_.append(DartDiagnostic{DiagSeverity::error,
                               label + QStringLiteral(" bertipe '") + kind + QStringLiteral("' tidak cocok dengan ") + target +
                                   QLatin1Char('.'),
                               t_[k].offset, static_cast<int>(t_[k].text.size()), std::nullopt, std::nullopt});
  }

  // Judges the value that begins at k and recurses through checkList and checkMap, down to depth
  // 64. The label says which value is meant and the target what it should fit; nested calls build
  // longer labels from the outer one.
  void checkArg(int k, int limit, const ParamType& expected, const QString& label, const QString& target, int depth = 0) {
    if (k >= t_.size() || depth > 64) return;
    const QStringView w = t_[k].text;
    if (w == QLatin1String("null")) {
      if (!expected.nullable) mismatch(k, QStringLiteral("Null"), label, target);
      return;
    }
    if (w != QLatin1String("[") && w != QLatin1String("{")) {
      const auto lt = dartLiteralType(w);
      // Names and other tokens without a literal type are passed over without a report.
      if (!lt) return;
      const bool collection = expected.base == QLatin1String("List") || expected.base == QLatin1String("Map") ||
                              expected.base == QLatin1String("Set");
      // A scalar literal cannot fill a collection, so that case is settled before asking whether
      // the two types are assignable.
      if (collection || !dartLiteralAssignable(expected.base, *lt)) mismatch(k, *lt, label, target);
      return;
    }
    const auto c = dartMatching(t_, k);
    // A bracket that is unclosed or closes outside the range, as happens during typing, is not
    // judged.
    if (!c || *c >= limit) return;
    if (w == QLatin1String("[")) {
      if (expected.base == QLatin1String("List")) {
        if (expected.valueType) checkList(k, *c, *expected.valueType, label, depth);
      } else {
        mismatch(k, QStringLiteral("List"), label, target);
      }
      return;
    }
    if (*c == k + 1) return;  // "{}" is never reported
    if (dartMapLiteralAt(t_, k, *c)) {
      if (expected.base == QLatin1String("Map")) {
        if (expected.keyType && expected.valueType) checkMap(k, *c, *expected.keyType, *expected.valueType, label, depth);
      } else {
        mismatch(k, QStringLiteral("Map"), label, target);
      }
    } else if (expected.base == QLatin1String("Set")) {
      // Set elements follow the same rules as list elements, so the list check serves both.
      if (expected.valueType) checkList(k, *c, *expected.valueType, label, depth);
    } else {
      mismatch(k, QStringLiteral("Set"), label, target);
    }
  }

  // Checks what stands between the brackets, both ends excluded. For [[1, null]] against
  // "List<List<int>>" the inner null is labelled "Elemen ke-2 dari Elemen ke-1 dari Argumen ke-1",
  // with the target "tipe elemen 'int'".
  void checkList(int open, int close, const ParamType& element, const QString& label, int depth) {
    int n = 0;
    int k = open + 1;
    const QString target = QStringLiteral("tipe elemen '") + element.display() + QLatin1Char('\'');
    while (k < close) {
      if (is(t_, k, ",")) {
        ++k;
        continue;
      }
      ++n;
      const QString elementLabel = QStringLiteral("Elemen ke-") + QString::number(n) + QStringLiteral(" dari ") + label;
      k = signSkip(k, close);
      const QStringView w = t_[k].text;
      if (w == QLatin1String("[") || w == QLatin1String("{")) {
        const auto c = dartMatching(t_, k);
        if (!c || *c >= close) return;
        checkArg(k, close, element, elementLabel, target, depth + 1);
        // Jumps past the closing bracket, as the tokens inside were handled by the recursion and
        // are not elements of this level.
        k = *c + 1;
      } else if (w == QLatin1String("(")) {
        const auto c = dartMatching(t_, k);
        if (!c || *c >= close) return;
        // A parenthesised expression is skipped whole and not typed.
        k = *c + 1;
      } else {
        checkArg(k, close, element, elementLabel, target, depth + 1);
        ++k;
      }
    }
  }

  // Walks the entries with d as the bracket depth, n as the entry number and keyStart as the key's
  // first token, or -1 before one is seen. For {'a': 1, 'b': null} against "Map<String, int>", the
  // second colon makes n 2 and the null is reported as "Nilai ke-2".
  void checkMap(int open, int close, const ParamType& keyType, const ParamType& valueType, const QString& label, int depth) {
    int d = 0;
    int n = 0;
    int keyStart = -1;
    int k = open + 1;
    while (k < close) {
      const QStringView w = t_[k].text;
      if (w == QLatin1String("(") || w == QLatin1String("[") || w == QLatin1String("{")) {
        // A key may itself be a collection, in which case it starts at its opening bracket.
        if (keyStart < 0 && d == 0) keyStart = k;
        ++d;
      } else if (w == QLatin1String(")") || w == QLatin1String("]") || w == QLatin1String("}")) {
        --d;
      } else if (d == 0 && w == QLatin1String(",")) {
        keyStart = -1;
      } else if (d == 0 && w == QLatin1String(":")) {
        // Only a colon at depth 0 separates key from value; one inside brackets belongs to a
        // nested literal or expression.
        ++n;
        const QString num = QString::number(n);
        if (keyStart >= 0)
          checkArg(signSkip(keyStart, close), close, keyType, QStringLiteral("Kunci ke-") + num + QStringLiteral(" dari ") + label,
                   QStringLiteral("tipe kunci '") + keyType.display() + QLatin1Char('\''), depth + 1);
        if (k + 1 < close)
          checkArg(signSkip(k + 1, close), close, valueType, QStringLiteral("Nilai ke-") + num + QStringLiteral(" dari ") + label,
                   QStringLiteral("tipe nilai '") + valueType.display() + QLatin1Char('\''), depth + 1);
        // On to the next entry.
        int e = k + 1;
        int dd = 0;
        // Runs to the next comma outside brackets, so a colon within the value, as in a
        // conditional expression, is not taken for a new entry.
        while (e < close) {
          const QStringView x = t_[e].text;
          if (x == QLatin1String("(") || x == QLatin1String("[") || x == QLatin1String("{")) ++dd;
          else if (x == QLatin1String(")") || x == QLatin1String("]") || x == QLatin1String("}")) --dd;
          else if (dd == 0 && x == QLatin1String(",")) break;
          ++e;
        }
        k = e < close ? e + 1 : close;
        keyStart = -1;
        d = 0;
        continue;
      } else if (keyStart < 0 && d == 0) {
        keyStart = k;
      }
      ++k;
    }
  }

 private:
  const QList<DartTok>& t_;
  QList<DartDiagnostic>& out_;
};

}  // namespace

// Two passes: the first collects the parameter types of functions declared outside all braces, the
// second checks the calls. Calls may come before the declaration, so the table must be complete
// first.
QList<DartDiagnostic> DartDiagnostics::callArgTypeMismatches(const QList<DartTok>& t) {
  QHash<QString, QList<Param>> functions;
  QSet<QString> nested;
  int depth = 0;
  const int count = static_cast<int>(t.size());
  for (int i = 0; i < count; ++i) {
    const QStringView w = t[i].text;
    if (w == QLatin1String("{")) ++depth;
    else if (w == QLatin1String("}")) --depth;
    if (!isCheckable(w) && w != QLatin1String("void")) continue;
    const auto n = dartNameAfterType(t, i);
    if (!n || !is(t, *n + 1, "(")) continue;
    if (depth != 0) {
      // A name that is also declared inside braces, as a method or local function, could be what a
      // call means. Such names are only removed after the pass, since either declaration may come
      // first.
      nested.insert(t[*n].text);
      continue;
    }
    const auto close = dartMatching(t, *n + 1);
    if (!close) continue;
    if (auto params = paramTypes(t, *n + 2, *close)) functions.insert(t[*n].text, *params);
  }
  for (const QString& name : nested) functions.remove(name);
  QList<DartDiagnostic> out;
  if (functions.isEmpty()) return out;

  // Argument starts come from the shared helper, which reads index tokens.
  QList<IndexToken> asIndex;
  asIndex.reserve(count);
  // One index token per Dart token, in the same order, so the argument starts found in this list
  // are also valid indices into t.
  for (const DartTok& tok : t) asIndex.append(IndexToken{tok.text, tok.offset, 0, dartIsIdent(tok.text)});

  ArgChecker checker(t, out);
  for (int i = 0; i < count; ++i) {
    auto it = functions.constFind(t[i].text);
    if (it == functions.constEnd()) continue;
    // After a dot the call belongs to some object or prefix, and after a type, "void" or the ">"
    // of a generic return type the name is being declared, not called.
    const QStringView before = tokText(t, i - 1);
    if (before == QLatin1String(".") || before == QLatin1String(">") || dartnames::isScalarType(before) ||
        before == QLatin1String("void") || !is(t, i + 1, "("))
      continue;
    const auto m = dartMatching(t, i + 1);
    if (!m) continue;
    const QList<int> starts = cCallArgStartIndices(asIndex, i + 2, *m);
    // Stops at the shorter of the two lists, so missing or surplus arguments are not reported
    // here.
    for (int j = 0; j < starts.size() && j < it->size(); ++j) {
      const Param& p = it->at(j);
      checker.checkArg(checker.signSkip(starts[j], *m), *m, p.type,
                       QStringLiteral("Argumen ke-") + QString::number(j + 1),
                       QStringLiteral("parameter '") + p.name + QStringLiteral("' bertipe '") + p.type.display() +
                           QLatin1Char('\''));
    }
  }
  return out;
}
