// Type mistakes beginners make with literals and with the members of core
// types, found without a type checker: variables are tracked by name only.

#include <QHash>
#include <vector>

#include "services/intel/dart_diagnostics.h"
#include "services/intel/dart_known_names.h"
#include "services/intel/dart_literals.h"
#include "services/intel/dart_symbol_index.h"

namespace {

// Callers pass indices such as i + 1, i + 2 or even -1 without a bounds check, so this leans on
// tokText accepting an index outside the list.
bool is(const QList<DartTok>& t, qsizetype i, const char* text) { return tokText(t, i) == QLatin1String(text); }

// The marked range is the text of one token, from its offset over its length. Both optional fields
// stay empty; unknownMembers fills in a fix afterwards when it has one.
DartDiagnostic error(const QString& message, const DartTok& at) {
  return DartDiagnostic{DiagSeverity::error, message, at.offset, static_cast<int>(at.text.size()), std::nullopt,
                        std::nullopt};
}

// A "{" literal at i: a Map when empty or with ":" at depth 0, else a Set.
QString braceLiteralType(const QList<DartTok>& t, int open) {
  // "{}" closes at open + 1 and counts as a Map, as in Dart; a brace that is never closed gets the
  // same answer.
  const auto close = dartMatching(t, open);
  if (!close || *close == open + 1) return QStringLiteral("Map");
  return dartMapLiteralAt(t, open, *close) ? QStringLiteral("Map") : QStringLiteral("Set");
}

// The type of the value starting at token i of an initialiser.
std::optional<QString> inferTypeFromInit(const QList<DartTok>& t, int i) {
  const QStringView w = tokText(t, i);
  if (dartIsQuoted(w)) return QStringLiteral("String");
  if (w == QLatin1String("true") || w == QLatin1String("false")) return QStringLiteral("bool");
  if (dartIsPlainNumber(w)) return w.contains(QLatin1Char('.')) ? QStringLiteral("double") : QStringLiteral("int");
  if (w == QLatin1String("[")) return QStringLiteral("List");
  if (w == QLatin1String("{")) return braceLiteralType(t, i);
  if (w == QLatin1String("<")) {
    // "<T>{}" is a Set, "<K, V>{}" a Map.
    int depth = 0;
    // For "<String, int>{}" the "<" raises depth to 1, the comma there is counted, and ">" brings
    // depth back to 0, so the "{" after it means Map. A comma inside a nested type argument sits
    // at depth 2 or more and is not counted, as it does not separate the literal's own arguments.
    int commas = 0;
    for (int k = i; k < t.size(); ++k) {
      if (is(t, k, "<")) ++depth;
      else if (is(t, k, ",") && depth == 1) ++commas;
      else if (is(t, k, ">") && --depth == 0) {
        if (is(t, k + 1, "[")) return QStringLiteral("List");
        if (is(t, k + 1, "{")) return commas > 0 ? QStringLiteral("Map") : QStringLiteral("Set");
        return std::nullopt;
      }
    }
    return std::nullopt;
  }
  if (w == QLatin1String("stdout") || w == QLatin1String("stderr") || w == QLatin1String("stdin")) {
    // With a "." after it, the value is whatever the member yields, not the stream itself, so no
    // type is given.
    if (is(t, i + 1, ".")) return std::nullopt;
    return w == QLatin1String("stdin") ? QStringLiteral("Stdin") : QStringLiteral("IOSink");
  }
  // The "(" must follow the class name directly. "DateTime.now()" has a "." there and gives no
  // type.
  if ((w == QLatin1String("DateTime") || w == QLatin1String("Random") || w == QLatin1String("Duration") ||
       w == QLatin1String("File")) &&
      is(t, i + 1, "("))
    return w.toString();
  return std::nullopt;
}

// Works in three passes: collect declarations, drop the names that cannot be trusted, then follow
// plain assignments in source order. The result holds one type per name for the whole token list,
// not one per position.
QHash<QString, QString> inferVarTypes(const QList<DartTok>& t) {
  QHash<QString, QString> types;
  // Token indices of the names recorded as declarations. The later passes need them to tell a
  // declaration from a hiding declaration or a reassignment of the same name.
  QSet<int> declIdx;
  // Names are tracked without scopes: a name declared with two different
  // types (or once without one) is left alone rather than guessed.
  QSet<QString> ambiguous;
  // Overwriting the earlier type on a conflict does no harm: the name is in ambiguous by then, and
  // ambiguous names are removed before the map is used.
  auto record = [&](const QString& name, const QString& type, int at) {
    auto it = types.constFind(name);
    if (it != types.constEnd() && *it != type) ambiguous.insert(name);
    types.insert(name, type);
    declIdx.insert(at);
  };
  const int count = static_cast<int>(t.size());
  for (int i = 0; i < count; ++i) {
    const QStringView w = t[i].text;
    if (dartnames::isInferableType(w)) {
      const auto n = dartNameAfterType(t, i);
      // The token after the name tells a variable or parameter from a function: "int n;" and "int
      // n)" are recorded, "int n(" is not.
      if (n && (is(t, *n + 1, "=") || is(t, *n + 1, ";") || is(t, *n + 1, ",") || is(t, *n + 1, ")")))
        record(t[*n].text, w.toString(), *n);
    } else if (dartnames::isDeclStarter(w)) {
      // Two starter words in a row belong to one declaration, so j lands on the token after the
      // second.
      const int j = dartnames::isDeclStarter(tokText(t, i + 1)) ? i + 2 : i + 1;
      if (j >= count || !dartIsIdent(t[j].text)) continue;
      if (!dartnames::isInferableType(t[j].text)) {
        const auto ty = is(t, j + 1, "=") ? inferTypeFromInit(t, j + 2) : std::nullopt;
        if (ty) {
          record(t[j].text, *ty, j);
        } else if (is(t, j + 1, "=") || is(t, j + 1, "in") || !dartIsIdent(tokText(t, j + 1))) {
          // Here the token at j is normally the variable itself, with an initialiser of unknown
          // type, as in "final x = foo();". A "<" after it means j is a generic type instead, and
          // the name to give up on comes after the type arguments.
          if (!is(t, j + 1, "<")) ambiguous.insert(t[j].text);
          else if (const auto n = dartNameAfterType(t, j)) ambiguous.insert(t[*n].text);
        } else {
          ambiguous.insert(t[j + 1].text);  // "final Siswa s": a type not tracked here
        }
      } else {
        const auto n = dartNameAfterType(t, j);
        if (n && (is(t, *n + 1, "=") || is(t, *n + 1, ";") || is(t, *n + 1, ",")))
          record(t[*n].text, t[j].text, *n);
      }
    }
  }
  // Declarations by a type this check does not track ("Siswa s") hide the name too.
  for (int i = 0; i + 1 < count; ++i) {
    // The keyword test keeps "return x;" from passing as a declaration of x, and declIdx leaves
    // out the names the first pass already recorded.
    if (dartIsIdent(t[i].text) && !dartnames::isTypeKeyword(t[i].text) && types.contains(t[i + 1].text) &&
        !declIdx.contains(i + 1) && (is(t, i + 2, "=") || is(t, i + 2, ";") || is(t, i + 2, ",") || is(t, i + 2, ")")) &&
        !dartnames::isInferableType(t[i].text) && !dartwords::isKeyword(t[i].text))
      ambiguous.insert(t[i + 1].text);
  }
  // This must come before the assignment pass, which only touches names still in types; otherwise
  // an assignment could give an ambiguous name a type again.
  for (const QString& name : ambiguous) types.remove(name);
  for (int i = 0; i + 1 < count; ++i) {
    // Declarations are skipped so that the declared type stands: in "double d = 5" the initialiser
    // alone would read as int.
    if (declIdx.contains(i) || !is(t, i + 1, "=") || !dartIsIdent(t[i].text) || !types.contains(t[i].text)) continue;
    // A value of unknown type drops the name for good, since a later "x = 5" no longer finds x in
    // types.
    if (const auto ty = inferTypeFromInit(t, i + 2)) types.insert(t[i].text, *ty);
    else types.remove(t[i].text);
  }
  return types;
}

// The sign skip: "-5" and "+2.5" are checked on their number.
int signSkip(const QList<DartTok>& t, int k, int limit) {
  // limit is exclusive and bounds the number's index. A sign before something other than a plain
  // number is not skipped.
  if ((is(t, k, "-") || is(t, k, "+")) && k + 1 < limit && dartIsPlainNumber(tokText(t, k + 1))) return k + 1;
  return k;
}

// A statement word missing here would turn its block into a function body. Without "if", the
// return in "if (a) { return 1; }" would belong to the if's brace, and
// functionReturnTypeMismatches would find no function there.
bool isControlWord(QStringView w) {
  return w == QLatin1String("if") || w == QLatin1String("while") || w == QLatin1String("for") ||
         w == QLatin1String("switch") || w == QLatin1String("catch");
}

// For every token, the "{" of the innermost function or closure body that
// holds it (-1 at top level): a "{" after a parameter list's ")" (or after
// "async") opens one; a "{" after a condition's ")" or a keyword does not.
std::vector<int> functionBodyOwners(const QList<DartTok>& t) {
  const int count = static_cast<int>(t.size());
  std::vector<int> owner(count, -1);
  std::vector<std::pair<int, bool>> stack;  // "{" index, is a function body
  std::vector<int> parenStack;
  // Filled in a pass of its own, so that the brace pass can step from a ")" to the word before its
  // "(". An unmatched ")" keeps -1.
  std::vector<int> openerOf(count, -1);  // ")" -> its "("
  for (int i = 0; i < count; ++i) {
    if (is(t, i, "(")) parenStack.push_back(i);
    else if (is(t, i, ")") && !parenStack.empty()) {
      openerOf[i] = parenStack.back();
      parenStack.pop_back();
    }
  }
  std::vector<int> bodies;  // the function-body braces open, innermost last
  for (int i = 0; i < count; ++i) {
    // Set before the brace is handled, so a function's "{" belongs to the body around it while its
    // "}" still belongs to the body it closes.
    owner[i] = bodies.empty() ? -1 : bodies.back();
    if (is(t, i, "{")) {
      const int p = i - 1;
      bool body = is(t, p, "async") || (is(t, p, "*") && (is(t, p - 1, "async") || is(t, p - 1, "sync")));
      // The token before the "(" decides: "main" in "main() {" opens a body, "if" in "if (a) {"
      // does not. A closure's "(" follows some other token and so opens one too.
      if (!body && p >= 0 && is(t, p, ")") && openerOf[p] >= 0) body = !isControlWord(tokText(t, openerOf[p] - 1));
      stack.emplace_back(i, body);
      if (body) bodies.push_back(i);
    } else if (is(t, i, "}") && !stack.empty()) {
      // stack holds the non-function braces as well, so the "}" of a map or an if block pops its
      // own entry and leaves bodies alone. A stray "}" finds stack empty and is ignored.
      if (stack.back().second) bodies.pop_back();
      stack.pop_back();
    }
  }
  return owner;
}


// Members that extensions of this file add to some type.
QSet<QString> extensionMembers(const QList<DartTok>& t) {
  // Names are pooled without the type they extend. Calls inside the extension's bodies match the
  // pattern too; the extra names can only silence reports in unknownMembers, not cause them.
  QSet<QString> out;
  for (int i = 0; i < t.size(); ++i) {
    if (!is(t, i, "extension")) continue;
    // Stopping at ";" as well keeps the search from running on to the brace of a later
    // declaration.
    int open = i + 1;
    while (open < t.size() && !is(t, open, "{") && !is(t, open, ";")) ++open;
    const auto close = dartMatching(t, open);
    if (!close) continue;
    for (int k = open + 1; k < *close; ++k)
      if (dartIsIdent(t[k].text) && (is(t, k + 1, "(") || is(t, k + 1, "=") || is(t, k - 1, "get") || is(t, k - 1, "set")))
        out.insert(t[k].text);
  }
  return out;
}

}  // namespace

QList<DartDiagnostic> DartDiagnostics::unknownMembers(const QList<DartTok>& t) {
  const QHash<QString, QString> types = inferVarTypes(t);
  const QSet<QString> extra = extensionMembers(t);
  QList<DartDiagnostic> out;
  for (int i = 0; i + 2 < t.size(); ++i) {
    const QStringView recv = t[i].text;
    const bool literal = dartIsQuoted(recv) || dartIsPlainNumber(recv) || recv == QLatin1String("true") ||
                         recv == QLatin1String("false");
    if (!(dartIsIdent(recv) || literal) || !is(t, i + 1, ".") || !dartIsIdent(t[i + 2].text)) continue;
    // A literal after "." is a member of something else ("a.b" of "x.a.b").
    QString type = types.value(t[i].text);
    // A tracked variable takes precedence over the stream names and literals. An empty type stands
    // for unknown, and such a receiver is skipped.
    if (type.isEmpty()) {
      if (recv == QLatin1String("stdout") || recv == QLatin1String("stderr")) type = QStringLiteral("IOSink");
      else if (recv == QLatin1String("stdin")) type = QStringLiteral("Stdin");
      else type = dartLiteralType(recv).value_or(QString());
    }
    if (type.isEmpty()) continue;
    const QStringList* row = dartnames::knownMembers(type);
    const QString& member = t[i + 2].text;
    // A type without a member list cannot be judged, so nothing is reported for it.
    if (!row || row->contains(member) || extra.contains(member)) continue;
    const auto suggestion = dartSuggest(member, *row);
    QString msg = QStringLiteral("The member '") + member + QStringLiteral("' isn't defined for the type '") + type +
                  QStringLiteral("'.");
    DartDiagnostic d = error(msg, t[i + 2]);
    if (suggestion) {
      d.message += QStringLiteral(" Try '") + *suggestion + QStringLiteral("'.");
      d.fixKind = fix_kinds::rename;
      d.fixArg = *suggestion;
    }
    out.append(d);
  }
  return out;
}

QList<DartDiagnostic> DartDiagnostics::literalTypeMismatches(const QList<DartTok>& t) {
  QList<DartDiagnostic> out;
  for (int i = 0; i < t.size(); ++i) {
    if (!dartnames::isScalarType(t[i].text)) continue;
    const auto n = dartNameAfterType(t, i);
    if (!n || !is(t, *n + 1, "=")) continue;
    // For "int n = -2.5" the name is at i + 1 and the sign at i + 3; the skip moves to 2.5, which
    // is both the token compared with int and the one marked.
    const int v = signSkip(t, *n + 2, static_cast<int>(t.size()));
    const auto lt = dartLiteralType(tokText(t, v));
    if (!lt || dartLiteralAssignable(t[i].text, *lt)) continue;
    out.append(error(QStringLiteral("A value of type '") + *lt + QStringLiteral("' can't be assigned to a variable of type '") +
                         t[i].text + QStringLiteral("'."),
                     t[v]));
  }
  return out;
}

QList<DartDiagnostic> DartDiagnostics::functionReturnTypeMismatches(const QList<DartTok>& t) {
  struct Body {
    int start, end;
    QString type;
  };
  std::vector<Body> bodies;
  for (int i = 0; i < t.size(); ++i) {
    if (!dartnames::isScalarType(t[i].text)) continue;
    const auto n = dartNameAfterType(t, i);
    if (!n || !is(t, *n + 1, "(")) continue;
    const auto m = dartMatching(t, *n + 1);
    if (!m || !is(t, *m + 1, "{")) continue;
    const auto e = dartMatching(t, *m + 1);
    if (!e) continue;
    // In "int f() { return 'a'; }" the tokens run from int at 0 to the closing "}" at 8. The ")"
    // is at 3, so start is 5, just inside the "{" at 4, and end is 8, the "}" itself.
    bodies.push_back({*m + 2, *e, t[i].text});
  }
  QList<DartDiagnostic> out;
  if (bodies.empty()) return out;
  const std::vector<int> owner = functionBodyOwners(t);
  // A return answers the function whose body brace owns it directly: a
  // return inside a closure nested in the function answers the closure.
  QHash<int, const Body*> byBrace;
  // start - 1 is the body's "{", the same index that functionBodyOwners stores. The map points
  // into bodies, so that vector must not grow from here on.
  for (const Body& b : bodies) byBrace.insert(b.start - 1, &b);
  for (int i = 0; i + 1 < t.size(); ++i) {
    if (!is(t, i, "return") || owner[i] < 0) continue;
    const Body* best = byBrace.value(owner[i], nullptr);
    // A brace missing from byBrace is a closure or a function whose return type is not checked
    // here. The second test needs at least one token between "return" and the closing "}".
    if (!best || i + 1 >= best->end) continue;
    const int v = i + 2 < best->end ? signSkip(t, i + 1, best->end) : i + 1;
    const auto lt = dartLiteralType(tokText(t, v));
    if (!lt || dartLiteralAssignable(best->type, *lt)) continue;
    out.append(error(QStringLiteral("A value of type '") + *lt +
                         QStringLiteral("' can't be returned from a function declared to return '") + best->type +
                         QStringLiteral("'."),
                     t[v]));
  }
  return out;
}

namespace {
// Token i belongs to a "case" pattern ("case 'a' || 'b':"), where "||",
// "&&" and relational operators combine patterns, not values.
bool inCasePattern(const QList<DartTok>& t, int i) {
  // The nearest boundary going left decides. From 'a' in "case 'a' || 'b':" the scan meets "case"
  // first; in "case 1: x = 'a' * 'b';" it meets ":" first, so that operator is judged as an
  // ordinary one.
  for (int k = i; k >= 0; --k) {
    const QStringView w = t[k].text;
    if (w == QLatin1String("case")) return true;
    if (w == QLatin1String(";") || w == QLatin1String("{") || w == QLatin1String("}") || w == QLatin1String(":") ||
        w == QLatin1String(",") || w == QLatin1String("("))
      return false;
  }
  return false;
}
}  // namespace

// Slides a window of three tokens and judges it only when both outer tokens are literals, so
// operands that are variables are passed over. In "[-1]" the window "[", "-", "1" holds a sign,
// not a subtraction, which is why brackets on the left are skipped.
QList<DartDiagnostic> DartDiagnostics::binaryOpTypeMismatches(const QList<DartTok>& t) {
  static const QStringList ops = {QStringLiteral("+"),  QStringLiteral("-"),  QStringLiteral("*"),
                                  QStringLiteral("/"),  QStringLiteral("%"),  QStringLiteral("~/"),
                                  QStringLiteral("&&"), QStringLiteral("||"), QStringLiteral("<"),
                                  QStringLiteral(">"),  QStringLiteral("<="), QStringLiteral(">=")};
  QList<DartDiagnostic> out;
  for (int i = 0; i + 2 < t.size(); ++i) {
    const QString& op = t[i + 1].text;
    if (!ops.contains(op)) continue;
    // An opening bracket on the left is no complete operand.
    if (is(t, i, "[") || is(t, i, "{")) continue;
    const auto l = dartLiteralType(t[i].text);
    const auto r = dartLiteralType(t[i + 2].text);
    if (!l || !r || dartOpCompatible(op, *l, *r)) continue;
    // Tested last because it scans backwards; it runs only for the windows that would otherwise be
    // reported.
    if (inCasePattern(t, i)) continue;
    out.append(error(QStringLiteral("Tipe tidak cocok: operator '") + op + QStringLiteral("' tidak bisa dipakai untuk '") +
                         *l + QStringLiteral("' dan '") + *r + QStringLiteral("'."),
                     t[i + 1]));
  }
  return out;
}
