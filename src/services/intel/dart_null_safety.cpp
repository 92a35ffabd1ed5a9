// Misuse of nullable values: members of a nullable variable used without a
// null check, a nullable text handed to parse, a nullable value stored in a
// variable of a non-nullable type. Names only, no scopes: a name is nullable
// when any declaration of it is.

#include <QHash>
#include <QSet>
#include <vector>

#include "services/intel/dart_diagnostics.h"
#include "services/intel/dart_known_names.h"

namespace {

using dartnames::isNullableCapable;

struct Region {
  int start;
  int end;
  QString name;
};

struct NullableExpr {
  QString type;
  int after;  // index after the expression
};

bool is(const QList<DartTok>& t, qsizetype i, const char* text) { return tokText(t, i) == QLatin1String(text); }

// A nullable expression starting at token k: stdin.readLineSync(),
// T.tryParse(...) or a nullable variable, not followed by "!" or "?".
std::optional<NullableExpr> nullableExprAt(const QList<DartTok>& t, int k, const QHash<QString, QString>& nullable) {
  if (k + 3 < t.size() && is(t, k + 1, ".") && is(t, k + 3, "(")) {
    const bool read = is(t, k, "stdin") && is(t, k + 2, "readLineSync");
    const bool parse = isNullableCapable(tokText(t, k)) && is(t, k + 2, "tryParse");
    if (read || parse) {
      const std::optional<int> c = dartMatching(t, k + 3);
      if (c && !is(t, *c + 1, "!") && !is(t, *c + 1, "?"))
        return NullableExpr{read ? QStringLiteral("String") : t[k].text, *c + 1};
      return std::nullopt;
    }
  }
  if (k >= 0 && k < t.size() && dartIsIdent(t[k].text)) {
    auto it = nullable.constFind(t[k].text);
    if (it != nullable.constEnd() && !is(t, k + 1, "!") && !is(t, k + 1, "?")) return NullableExpr{it.value(), k + 1};
  }
  return std::nullopt;
}

DartDiagnostic error(const QString& message, int offset, int length) {
  return DartDiagnostic{DiagSeverity::error, message, offset, length, std::nullopt, std::nullopt};
}

}  // namespace

QList<DartDiagnostic> DartDiagnostics::nullSafety(const QList<DartTok>& t) {
  const int count = static_cast<int>(t.size());
  QList<DartDiagnostic> out;

  // 1. Nullable variables.
  QHash<QString, QString> nullable;
  for (int i = 0; i < count; ++i) {
    const QStringView w = t[i].text;
    if (isNullableCapable(w)) {
      const std::optional<int> n = dartNameAfterType(t, i);
      if (n && *n > i + 1 && is(t, *n - 1, "?")) nullable.insert(t[*n].text, t[i].text);
    } else if (w == QLatin1String("var") || w == QLatin1String("final") || w == QLatin1String("late")) {
      const int j = (is(t, i + 1, "final") || is(t, i + 1, "late")) ? i + 2 : i + 1;
      if (j + 2 < count && dartIsIdent(t[j].text) && is(t, j + 1, "=")) {
        if (const auto e = nullableExprAt(t, j + 2, nullable)) nullable.insert(t[j].text, e->type);
      }
    }
  }
  // 2. Names compared with null anywhere.
  QSet<QString> nullChecked;
  for (int i = 0; i + 2 < count; ++i) {
    if (!is(t, i + 1, "==") && !is(t, i + 1, "!=")) continue;
    if (is(t, i + 2, "null") && dartIsIdent(t[i].text)) nullChecked.insert(t[i].text);
    if (is(t, i, "null") && dartIsIdent(t[i + 2].text)) nullChecked.insert(t[i + 2].text);
  }

  // 3. Regions where a name is known not to be null, from if/while conditions.
  std::vector<Region> regions;
  QSet<QString> promoted;
  for (int i = 0; i + 5 < count; ++i) {
    const bool isIf = is(t, i, "if");
    if ((!isIf && !is(t, i, "while")) || !is(t, i + 1, "(")) continue;
    const std::optional<int> c = dartMatching(t, i + 1);
    if (!c) continue;
    QString name;
    if (is(t, i + 4, "null") && dartIsIdent(t[i + 2].text)) name = t[i + 2].text;
    else if (is(t, i + 2, "null") && dartIsIdent(t[i + 4].text)) name = t[i + 4].text;
    if (name.isEmpty() || name == QLatin1String("null")) continue;
    const QStringView op = t[i + 3].text;
    if (op == QLatin1String("!=")) {
      if (is(t, *c + 1, "{")) {
        if (const auto e = dartMatching(t, *c + 1)) {
          regions.push_back({*c + 1, *e, name});
          promoted.insert(name);
        }
      }
    } else if (op == QLatin1String("==") && isIf) {
      if (is(t, *c + 1, "return") || is(t, *c + 1, "continue") || is(t, *c + 1, "break")) {
        regions.push_back({*c + 1, count, name});
      } else if (is(t, *c + 1, "{")) {
        const auto e = dartMatching(t, *c + 1);
        if (e && is(t, *e + 1, "else") && is(t, *e + 2, "{")) {
          if (const auto f = dartMatching(t, *e + 2)) regions.push_back({*e + 2, *f, name});
        }
      }
    }
  }

  // 4. Regions after "x != null &&" and "x == null ||".
  for (int i = 3; i < count; ++i) {
    const bool andOp = is(t, i, "&&");
    if ((!andOp && !is(t, i, "||")) || !is(t, i - 1, "null") || !dartIsIdent(t[i - 3].text)) continue;
    const bool notEq = is(t, i - 2, "!=");
    if (!notEq && !is(t, i - 2, "==")) continue;
    if (andOp != notEq) continue;
    regions.push_back({i, dartStatementEnd(t, i + 1), t[i - 3].text});
    promoted.insert(t[i - 3].text);
  }

  auto inRegion = [&](const QString& name, int p) {
    for (const Region& r : regions)
      if (r.start < p && p < r.end && r.name == name) return true;
    return false;
  };
  // After "x = <literal>" a nullable variable holds a value, as the
  // compiler's flow analysis knows: uses after the first such assignment
  // are not reported.
  QHash<QString, int> assignedValue;
  for (int i = 0; i + 2 < count; ++i) {
    if (!is(t, i + 1, "=") || !nullable.contains(t[i].text) || assignedValue.contains(t[i].text)) continue;
    const QStringView v = t[i + 2].text;
    const bool literal = v.startsWith(QLatin1Char('\'')) || v.startsWith(QLatin1Char('"')) ||
                         (!v.isEmpty() && v[0].isDigit()) || v == QLatin1String("true") || v == QLatin1String("false") ||
                         v == QLatin1String("[") || v == QLatin1String("{");
    if (literal) assignedValue.insert(t[i].text, i);
  }
  auto holdsValue = [&](const QString& name, int p) {
    auto it = assignedValue.constFind(name);
    return it != assignedValue.constEnd() && *it < p;
  };
  // A name checked against null but never promoted is trusted everywhere.
  auto trusted = [&](const QString& name) { return nullChecked.contains(name) && !promoted.contains(name); };

  // 5. Members of a nullable receiver.
  for (int i = 0; i + 2 < count; ++i) {
    auto it = nullable.constFind(t[i].text);
    if (it == nullable.constEnd() || inRegion(t[i].text, i) || trusted(t[i].text) || holdsValue(t[i].text, i)) continue;
    if (!is(t, i + 1, ".") || !dartIsIdent(t[i + 2].text)) continue;
    const QStringList* row = dartnames::knownMembers(it.value());
    const QString& member = t[i + 2].text;
    if (!row || !row->contains(member)) continue;
    const QString msg = is(t, i + 3, "(")
                            ? QStringLiteral("The method '") + member +
                                  QStringLiteral("' can't be unconditionally invoked because the receiver can be 'null'.")
                            : QStringLiteral("The property '") + member +
                                  QStringLiteral("' can't be unconditionally accessed because the receiver can be 'null'.");
    out.append(error(msg, t[i + 2].offset, static_cast<int>(member.size())));
  }

  // The end of token k's text.
  auto endOf = [&](int k) { return t[k].offset + static_cast<int>(t[k].text.size()); };
  // A nullable value at k, unless its name is null-checked there.
  auto unsafeAt = [&](int k) -> std::optional<NullableExpr> {
    const auto e = nullableExprAt(t, k, nullable);
    if (!e || trusted(t[k].text) || inRegion(t[k].text, k) || holdsValue(t[k].text, k)) return std::nullopt;
    return e;
  };

  // 6. A nullable text handed to T.parse(...).
  for (int i = 0; i + 4 < count; ++i) {
    if (!isNullableCapable(t[i].text) || !is(t, i + 1, ".") || !is(t, i + 2, "parse") || !is(t, i + 3, "(")) continue;
    const auto c = dartMatching(t, i + 3);
    if (!c || i + 4 >= *c) continue;
    const auto e = unsafeAt(i + 4);
    if (!e || e->type != QLatin1String("String")) continue;
    out.append(error(QStringLiteral("The argument type 'String?' can't be assigned to the parameter type 'String'."),
                     t[i + 4].offset, endOf(e->after - 1) - t[i + 4].offset));
  }

  // 7. A nullable value stored in a variable of a non-nullable type.
  for (int i = 0; i < count; ++i) {
    if (!isNullableCapable(t[i].text)) continue;
    const auto n = dartNameAfterType(t, i);
    if (!n || is(t, *n - 1, "?") || !is(t, *n + 1, "=")) continue;
    const auto e = unsafeAt(*n + 2);
    // Only when the value stored is the nullable one itself: in
    // `String s = x < 3 ? 'a' : 'b'` or `x ?? 0` it is another value.
    if (!e || (e->after < count && !is(t, e->after, ";") && !is(t, e->after, ","))) continue;
    out.append(error(QStringLiteral("A value of type '") + e->type + QStringLiteral("?' can't be assigned to a variable of type '") +
                         t[i].text + QStringLiteral("'."),
                     t[*n + 2].offset, endOf(e->after - 1) - t[*n + 2].offset));
  }
  return out;
}

QList<DartDiagnostic> DartDiagnostics::nullSafetyIssues(const QString& source) {
  if (source.isEmpty() || source.size() > kMaxSourceLength) return {};
  QList<DartDiagnostic> list = dedupe(nullSafety(dartCodeTokens(source)));
  sortByOffset(list);
  return list;
}
