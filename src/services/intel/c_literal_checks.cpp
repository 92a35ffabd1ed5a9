// The three literal type checks of the C and C++ diagnostics: the literal
// that initialises a declared variable, the literal after "return" and the
// literal arguments of calls to functions declared in the same file. Types
// are compared in five coarse classes: "int", "float", "char", "bool",
// "string". No check attaches a fix.

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <memory>

#include "services/intel/c_diagnostics.h"
#include "services/intel/token_helpers.h"

namespace {

using Tokens = QList<CTok>;

// Out-of-range indices answer false, so callers may ask about i - 1 at the first token or about an
// index past the last one.
bool isBasic(const Tokens& tk, int i) { return i >= 0 && i < tk.size() && cwords::isBasicType(tk[i].text); }

// The class of a run of basic type words tk[from..to).
std::optional<QString> declaredType(const Tokens& tk, int from, int to) {
  // Works by substring search on the joined words, so the order of the tests decides mixed runs. A
  // run that matches no test gives nullopt, and the callers then leave that declaration alone.
  QStringList words;
  for (int k = from; k < to; ++k) words << tk[k].text;
  const QString joined = words.join(QLatin1Char(' '));
  // Must come before the integer words: "long double" contains "long" as well and would otherwise
  // be classed as "int".
  if (joined.contains(QLatin1String("float")) || joined.contains(QLatin1String("double"))) return QStringLiteral("float");
  // Also ahead of the integer words, so "unsigned char" is "char" and not "int".
  if (joined.contains(QLatin1String("char"))) return QStringLiteral("char");
  if (joined.contains(QLatin1String("bool"))) return QStringLiteral("bool");
  for (const char* w : {"int", "long", "short", "unsigned", "signed"})
    if (joined.contains(QLatin1String(w))) return QStringLiteral("int");
  // Compared as a whole because "size_t" contains none of the words tried above.
  if (joined == QLatin1String("size_t")) return QStringLiteral("int");
  return std::nullopt;
}

// Classifies one token by its spelling alone. A character literal must be exactly three characters
// long, quotes included. Names, operators and spellings that match no rule give nullopt, which
// callers treat as nothing to check.
std::optional<QString> litType(const QString& t) {
  if (t.size() == 3 && t.front() == QLatin1Char('\'') && t.back() == QLatin1Char('\'')) return QStringLiteral("char");
  if (t.size() > 1 && t.front() == QLatin1Char('"') && t.back() == QLatin1Char('"')) return QStringLiteral("string");
  if (t == QLatin1String("true") || t == QLatin1String("false")) return QStringLiteral("bool");
  // Accepts a decimal number with optional fraction, exponent and suffix letters, such as 10UL,
  // 1e5 or 2.5f. A hexadecimal 0x1F does not match and stays unclassified. Static, so the pattern
  // is built once.
  static const QRegularExpression number(QStringLiteral(R"(^[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?[fFlLuU]*$)"));
  if (!t.isEmpty() && t.front().isDigit() && number.match(t).hasMatch()) {
    // The match has already succeeded, so an "e" here can only be the exponent mark: 1e5 is
    // "float", 10UL is "int".
    const bool real = t.contains(QLatin1Char('.')) || t.contains(QLatin1Char('e')) || t.contains(QLatin1Char('E'));
    return real ? QStringLiteral("float") : QStringLiteral("int");
  }
  return std::nullopt;
}

// ok produces no message, warn is used for a decimal value that loses its fraction, error for
// classes that do not go together.
enum class Fit { ok, warn, error };

// d is the declared class and l the literal's class; the order matters. An int target takes a
// float literal with a warning, but a float target takes an int literal silently, and a char
// target rejects a float literal outright.
Fit assignable(const QString& d, const QString& l) {
  if (d == l) return Fit::ok;
  if (d == QLatin1String("int")) {
    if (l == QLatin1String("float")) return Fit::warn;
    return l == QLatin1String("string") ? Fit::error : Fit::ok;
  }
  if (d == QLatin1String("float") || d == QLatin1String("bool")) return l == QLatin1String("string") ? Fit::error : Fit::ok;
  if (d == QLatin1String("char")) return l == QLatin1String("float") || l == QLatin1String("string") ? Fit::error : Fit::ok;
  return Fit::error;  // a container base takes no literal
}

// "-2.5" is judged by "2.5": a sign before a literal inside [.., limit) moves on.
int signRule(const Tokens& tk, int k, int limit) {
  // Returns k unchanged unless a literal directly follows the sign, so "-x" stays on "-", which
  // has no literal class and is skipped. The limit keeps the look-ahead inside the current
  // argument or body. Messages are placed on the returned token, so for "-2.5" they point at 2.5.
  if (k >= 0 && k + 1 < limit && k + 1 < tk.size() && (tk[k].text == QLatin1String("-") || tk[k].text == QLatin1String("+")) &&
      litType(tk[k + 1].text))
    return k + 1;
  return k;
}

// The end of a run of basic type words starting at i (i itself when none).
int basicRunEnd(const Tokens& tk, int i) {
  int j = i;
  while (j < tk.size() && isBasic(tk, j)) ++j;
  // For "unsigned long x" starting at 0 this is 2, the index of the name.
  return j;
}

// Steps over the marks and qualifiers between a type and its name. The flag is only ever set to
// true, so the caller must initialise it to false; null is accepted when the caller does not need
// it.
int skipPointerMarks(const Tokens& tk, int b, bool* pointer) {
  while (b < tk.size() && (tk[b].text == QLatin1String("*") || tk[b].text == QLatin1String("&") ||
                           cwords::isQualifier(tk[b].text))) {
    // Both "*" and "&" count as a pointer mark, while qualifiers are passed without touching the
    // flag.
    if (pointer && tk[b].text != QLatin1String("const") && !cwords::isQualifier(tk[b].text)) *pointer = true;
    ++b;
  }
  return b;
}

// Keywords and basic type words are identifier tokens too, so they have to be ruled out by name.
// Only the upper bound is tested; i must not be negative.
bool isVariableName(const Tokens& tk, int i) {
  return i < tk.size() && tk[i].isIdent && !cwords::isKeyword(tk[i].text) && !cwords::isBasicType(tk[i].text);
}

// Passes one "[...]" group per round, so "a[2][3]" takes two. As with the pointer flag, array is
// only set to true and may be null.
int skipSubscripts(const Tokens& tk, int b, bool* array) {
  while (b < tk.size() && tk[b].text == QLatin1String("[")) {
    if (array) *array = true;
    // When "]" is missing, the scan stops at the token count and the result is one past it.
    // Callers must compare the returned index with the size before reading a token there.
    int close = b + 1;
    while (close < tk.size() && tk[close].text != QLatin1String("]")) ++close;
    b = close + 1;
  }
  return b;
}

// ---- Parameter types of the call check --------------------------------------

struct ParamType {
  QString base;  // "int", "float", "char", "bool", "string", "vector", "list", "set", "map"
  // Set for "&" as well as "*", since the parser below does not tell them apart.
  bool isPointer = false;
  bool isArray = false;
  // Filled only for a map written with its arguments. Held by pointer because a struct cannot
  // contain itself by value; copies of a ParamType share the nested types.
  std::shared_ptr<ParamType> keyType = {};
  // The element of a vector, list or set, or the value of a map. Null when the container was
  // written without arguments, and its brace lists are then not examined.
  std::shared_ptr<ParamType> elementType = {};

  // Builds the type name shown in messages, calling itself for nested types, as in std::map<int,
  // std::vector<float>>. It prints the coarse class and not the source words, so "unsigned long"
  // appears as "int".
  QString display() const {
    if (base == QLatin1String("vector") || base == QLatin1String("list") || base == QLatin1String("set"))
      return QStringLiteral("std::") + base + (elementType ? QLatin1Char('<') + elementType->display() + QLatin1Char('>') : QString());
    if (base == QLatin1String("map"))
      return keyType && elementType ? QStringLiteral("std::map<") + keyType->display() + QStringLiteral(", ") +
                                          elementType->display() + QLatin1Char('>')
                                    : QStringLiteral("std::map");
    if (base == QLatin1String("string")) return isPointer ? QStringLiteral("char*") : QStringLiteral("std::string");
    return base;
  }
};

struct Param {
  QString name;
  ParamType type;
};

// Reads one type from the tokens in [from, to) and returns it with the index just after it. For
// the eight tokens of "std::map<int, float>" at 0, the key is read at 4, the comma is at 5, the
// value is read at 6, ">" is at 7 and the result index is 8. Types outside the known set give
// nullopt.
std::optional<std::pair<ParamType, int>> typeAt(const Tokens& tk, int from, int to, int depth = 0) {
  // Bounds the recursion, so deeply nested template arguments in arbitrary text cannot exhaust the
  // stack.
  if (depth > 32) return std::nullopt;
  if (from + 2 < to && tk[from].text == QLatin1String("std") && tk[from + 1].text == QLatin1String("::")) {
    const QString& word = tk[from + 2].text;
    if (word == QLatin1String("string")) return std::pair{ParamType{QStringLiteral("string")}, from + 3};
    if (word == QLatin1String("vector") || word == QLatin1String("list") || word == QLatin1String("set") ||
        word == QLatin1String("map")) {
      ParamType type{word};
      int b = from + 3;
      // The argument list is optional: without "<" the container is still recognised, but with no
      // key or element type.
      if (b < to && tk[b].text == QLatin1String("<")) {
        auto first = typeAt(tk, b + 1, to, depth + 1);
        if (!first) return std::nullopt;
        b = first->second;
        if (word == QLatin1String("map")) {
          if (b >= to || tk[b].text != QLatin1String(",")) return std::nullopt;
          auto value = typeAt(tk, b + 1, to, depth + 1);
          if (!value) return std::nullopt;
          type.keyType = std::make_shared<ParamType>(first->first);
          type.elementType = std::make_shared<ParamType>(value->first);
          b = value->second;
        } else {
          type.elementType = std::make_shared<ParamType>(first->first);
        }
        // A further argument, such as the comparator of a set, leaves a "," here and makes the
        // whole type unreadable.
        if (b >= to || tk[b].text != QLatin1String(">")) return std::nullopt;
        ++b;
      }
      return std::pair{type, b};
    }
  }
  int j = from;
  while (j < to && isBasic(tk, j)) ++j;
  // No basic word at this position means a type the check does not know, such as a user's struct.
  if (j == from) return std::nullopt;
  const auto cls = declaredType(tk, from, j);
  if (!cls) return std::nullopt;
  ParamType type{*cls};
  while (j < to && (tk[j].text == QLatin1String("*") || tk[j].text == QLatin1String("&"))) {
    type.isPointer = true;
    ++j;
  }
  return std::pair{type, j};
}

// All or nothing: one parameter that cannot be read gives nullopt, and the caller then stores
// nothing for that declaration. An empty range succeeds with an empty list.
std::optional<QList<Param>> paramTypes(const Tokens& tk, int from, int to) {
  QList<Param> params;
  while (from < to) {
    if (tk[from].text == QLatin1String(",")) ++from;
    while (from < to && cwords::isQualifier(tk[from].text)) ++from;
    auto type = typeAt(tk, from, to);
    if (!type) return std::nullopt;
    ParamType pt = type->first;
    from = type->second;
    // typeAt has already consumed marks directly after a basic type. This loop picks up those
    // after a container or string, and qualifiers such as the "const" in "int* const p".
    while (from < to && (tk[from].text == QLatin1String("*") || tk[from].text == QLatin1String("&") ||
                         cwords::isQualifier(tk[from].text))) {
      if (!cwords::isQualifier(tk[from].text)) pt.isPointer = true;
      ++from;
    }
    // An unnamed parameter, as in the prototype "int f(int)", gives up on the list, because
    // messages quote the parameter's name.
    if (from >= to || !tk[from].isIdent) return std::nullopt;
    const QString name = tk[from].text;
    ++from;
    while (from < to && tk[from].text == QLatin1String("[")) {
      pt.isArray = true;
      while (from < to && tk[from].text != QLatin1String("]")) ++from;
      ++from;
    }
    // Anything but a comma after the name ends the attempt, so a default value ("int x = 3")
    // leaves the declaration unstored. The bound is tested first because an unclosed "[" can push
    // from past to.
    if (from < to && tk[from].text != QLatin1String(",")) return std::nullopt;
    params.append(Param{name, pt});
  }
  return params;
}

// Compares one argument with one parameter type and descends into brace lists. It keeps references
// only, so the tokens, the partner table and the output list must outlive it.
class ArgChecker {
 public:
  ArgChecker(const Tokens& tk, const KindPartners& partner, QList<DartDiagnostic>& out)
      : tk_(tk), partner_(partner), out_(out) {}

  // k is the token to judge and limit the exclusive end within which a brace list must close.
  // label names the value being judged and description the type it should have; both go straight
  // into the message.
  void check(int k, int limit, const ParamType& type, const QString& label, const QString& description) {
    if (k < 0 || k >= tk_.size()) return;
    const CTok& v = tk_[k];
    // Handled before the literal classes, since litType knows neither word. NULL ends the check
    // without a message.
    if (v.text == QLatin1String("nullptr") || v.text == QLatin1String("NULL")) {
      if (!type.isPointer && v.text == QLatin1String("nullptr"))
        report(v, Fit::error, QStringLiteral("nullptr"), label, description);
      return;
    }
    if (v.text == QLatin1String("{")) {
      const auto close = partner_(k);
      // An empty "{}", or one with no partner before limit, skips this block. It then has no
      // literal class below, so nothing is reported.
      if (close && *close < limit && *close != k + 1) {
        const QString& base = type.base;
        if (base == QLatin1String("vector") || base == QLatin1String("list") || base == QLatin1String("set") || type.isArray) {
          if (type.elementType) braceList(k, *close, *type.elementType, label);
        } else if (base == QLatin1String("map")) {
          if (type.keyType && type.elementType) mapList(k, *close, *type.keyType, *type.elementType, label);
        } else {
          report(v, Fit::error, QStringLiteral("init-list"), label, description);
        }
        return;
      }
    }
    const auto l = litType(v.text);
    if (!l) return;
    // Settled here because assignable has no rule of its own for a string target beyond equality.
    if (type.base == QLatin1String("string")) {
      if (*l != QLatin1String("string")) report(v, Fit::error, *l, label, description);
      return;
    }
    // A string literal is what a char* or char[] parameter expects, but assignable sees only the
    // base and would call "char" against "string" an error.
    if (type.base == QLatin1String("char") && (type.isPointer || type.isArray) && *l == QLatin1String("string")) return;
    report(v, assignable(type.base, *l), *l, label, description);
  }

 private:
  const Tokens& tk_;
  const KindPartners& partner_;
  QList<DartDiagnostic>& out_;

  // Fit::ok appends nothing, so check can pass on the result of assignable unfiltered. The warning
  // can speak of truncation because assignable returns warn only for a float literal going to an
  // int.
  void report(const CTok& v, Fit fit, const QString& l, const QString& label, const QString& description) {
    if (fit == Fit::warn)
      out_.append(diagAt(v, DiagSeverity::warning, label + QStringLiteral(" (desimal) akan dipotong saat diteruskan ke ") + description + QLatin1Char('.')));
    else if (fit == Fit::error)
      out_.append(diagAt(v, DiagSeverity::error, label + QStringLiteral(" bertipe '") + l + QStringLiteral("' tidak cocok dengan ") + description + QLatin1Char('.')));
  }

  // Judges the elements between the braces against one element type. For a vector<int> parameter,
  // {1, 2.5} passes the first element and warns on the second as "Elemen ke-2 dari Argumen ke-1",
  // as the label grows with each level.
  void braceList(int open, int close, const ParamType& element, const QString& label) {
    int count = 0;
    for (int b = open + 1; b < close;) {
      if (tk_[b].text == QLatin1String(",")) {
        ++b;
        continue;
      }
      ++count;
      const QString elementLabel = QStringLiteral("Elemen ke-") + QString::number(count) + QStringLiteral(" dari ") + label;
      const QString description = QStringLiteral("tipe elemen '") + element.display() + QLatin1Char('\'');
      const int e = signRule(tk_, b, close);
      if (tk_[e].text == QLatin1String("{")) {
        const auto inner = partner_(e);
        if (!inner || *inner >= close) return;
        // The limit is one past the inner "}" because check requires the closing brace to lie
        // strictly before limit. Continuing after that brace keeps inner elements out of this
        // level's count.
        check(e, *inner + 1, element, elementLabel, description);
        b = *inner + 1;
        continue;
      }
      check(e, close, element, elementLabel, description);
      b = e + 1;
    }
  }

  // Looks only at entries written as "{key, value}". With std::map<int, std::string>, the list
  // {{1, "a"}, {2.5, "b"}} gives one warning, on 2.5 as the second key.
  void mapList(int open, int close, const ParamType& key, const ParamType& value, const QString& label) {
    int count = 0;
    for (int b = open + 1; b < close; ++b) {
      if (tk_[b].text != QLatin1String("{")) continue;
      const auto end = partner_(b);
      if (!end || *end >= close) return;
      ++count;
      int comma = -1, depth = 0;
      // The split is the first comma outside nested brackets, so in {{1, 2}, 3} the key is the
      // whole inner list. An entry without such a comma is counted but not checked.
      for (int k = b + 1; k < *end; ++k) {
        if (isOpenBracket(tk_[k].text)) ++depth;
        else if (isCloseBracket(tk_[k].text)) --depth;
        else if (depth == 0 && tk_[k].text == QLatin1String(",")) {
          comma = k;
          break;
        }
      }
      if (comma >= 0) {
        const QString n = QString::number(count);
        check(signRule(tk_, b + 1, *end), *end, key, QStringLiteral("Kunci ke-") + n + QStringLiteral(" dari ") + label,
              QStringLiteral("tipe kunci '") + key.display() + QLatin1Char('\''));
        check(signRule(tk_, comma + 1, *end), *end, value, QStringLiteral("Nilai ke-") + n + QStringLiteral(" dari ") + label,
              QStringLiteral("tipe nilai '") + value.display() + QLatin1Char('\''));
      }
      // Jumping to the entry's end keeps braces nested inside it from being taken for further
      // entries.
      b = *end;
    }
  }
};

}  // namespace

// Finds initialisers by token shape: basic type words, marks, a name, subscripts, "=", an optional
// sign and a literal. "int x = 3.7;" warns at 3.7. Later declarators after a comma have no type
// word in front of them and are not examined.
QList<DartDiagnostic> CDiagnostics::literalTypeMismatches(const QList<CTok>& tk) {
  QList<DartDiagnostic> out;
  for (int i = 0; i < tk.size(); ++i) {
    // Starts only at the first word of a run; otherwise "unsigned int x" would be matched a second
    // time from "int".
    if (!tk[i].isIdent || !isBasic(tk, i) || isBasic(tk, i - 1)) continue;
    const int j = basicRunEnd(tk, i);
    const auto t = declaredType(tk, i, j);
    if (!t) continue;
    bool pointer = false, array = false;
    const int nameIdx = skipPointerMarks(tk, j, &pointer);
    if (!isVariableName(tk, nameIdx)) continue;
    const int eq = skipSubscripts(tk, nameIdx + 1, &array);
    // The size test comes first because eq may lie beyond the list. It also guarantees a token
    // after "=", so reading tk[v] below stays in range.
    if (eq + 1 >= tk.size() || tk[eq].text != QLatin1String("=")) continue;
    const int v = signRule(tk, eq + 1, static_cast<int>(tk.size()));
    const auto l = litType(tk[v].text);
    if (!l) continue;
    // char s[] = "hi" and char* s = "hi" are ordinary declarations, though the class table alone
    // would reject them.
    if (*t == QLatin1String("char") && *l == QLatin1String("string") && (pointer || array)) continue;
    const Fit fit = assignable(*t, *l);
    if (fit == Fit::warn)
      out.append(diagAt(tk[v], DiagSeverity::warning,
                    QStringLiteral("Nilai '") + tk[v].text + QStringLiteral("' (desimal) akan dipotong saat ditugaskan ke '") +
                        tk[nameIdx].text + QStringLiteral("' bertipe '") + *t + QStringLiteral("'.")));
    else if (fit == Fit::error)
      out.append(diagAt(tk[v], DiagSeverity::error,
                    QStringLiteral("Nilai bertipe '") + *l + QStringLiteral("' tidak bisa ditugaskan ke variabel bertipe '") + *t +
                        QStringLiteral("'.")));
  }
  return out;
}

// Works in two steps: collect the bodies of functions with a basic return type, then sweep the
// tokens once and judge the literal after each "return" against the innermost collected body
// around it.
QList<DartDiagnostic> CDiagnostics::functionReturnMismatches(const QList<CTok>& tk) {
  struct Function {
    // Token range of the body: start is the token after "{", end is the index of "}" and is
    // excluded. An empty body has start equal to end.
    int start, end;
    QString name;
    bool ptr;
    QString type;
  };
  QList<Function> functions;  // collected in text order, so by increasing start
  const KindPartners partner(tk);
  for (int i = 0; i < tk.size(); ++i) {
    if (!tk[i].isIdent || !isBasic(tk, i) || isBasic(tk, i - 1)) continue;
    const int j = basicRunEnd(tk, i);
    const auto t = declaredType(tk, i, j);
    if (!t) continue;
    bool pointer = false;
    const int nameIdx = skipPointerMarks(tk, j, &pointer);
    if (!isVariableName(tk, nameIdx) || nameIdx + 1 >= tk.size() || tk[nameIdx + 1].text != QLatin1String("(")) continue;
    const auto close = partner(nameIdx + 1);
    // Only definitions whose "{" directly follows the parameter list are collected; a prototype
    // has ";" there and no body to examine.
    if (!close || *close + 1 >= tk.size() || tk[*close + 1].text != QLatin1String("{")) continue;
    const auto end = partner(*close + 1);
    if (!end) continue;
    functions.append(Function{*close + 2, *end, tk[nameIdx].text, pointer, *t});
  }
  QList<DartDiagnostic> out;
  if (functions.isEmpty()) return out;
  // Bodies matched brace by brace nest or are apart, so the innermost body
  // around a token is the top of a stack swept in text order.
  QList<int> open;
  // Index of the next body not yet opened. With bodies 5..20 and 8..12, token 10 has both on the
  // stack and belongs to the inner one; at 13 the inner one has been popped and the outer one owns
  // the token.
  int next = 0;
  for (int i = 0; i + 1 < tk.size(); ++i) {
    while (next < functions.size() && functions[next].start <= i) open.append(next++);
    while (!open.isEmpty() && functions[open.last()].end <= i) open.removeLast();
    if (tk[i].text != QLatin1String("return") || open.isEmpty()) continue;
    // The innermost of the bodies still open around i.
    int owner = -1;
    for (int k = static_cast<int>(open.size()) - 1; k >= 0; --k) {
      const Function& f = functions[open[k]];
      if (f.start <= i && i < f.end && (owner < 0 || f.end - f.start < functions[owner].end - functions[owner].start))
        owner = open[k];
      if (owner >= 0) break;
    }
    if (owner < 0) continue;
    const Function& f = functions[owner];
    // Leaves out a "return" that is the last token before "}", where the next token is no longer
    // part of the body.
    if (i + 1 >= f.end) continue;
    const int v = signRule(tk, i + 1, f.end);
    const auto l = litType(tk[v].text);
    if (!l) continue;
    // A function returning char* may return a string literal; the pointer mark is not visible to
    // assignable.
    if (f.type == QLatin1String("char") && *l == QLatin1String("string") && f.ptr) continue;
    const Fit fit = assignable(f.type, *l);
    if (fit == Fit::warn)
      out.append(diagAt(tk[v], DiagSeverity::warning,
                    QStringLiteral("Fungsi '") + f.name + QStringLiteral("' mengembalikan '") + tk[v].text +
                        QStringLiteral("' (desimal) tetapi tipe kembaliannya '") + f.type + QStringLiteral("' — nilai akan terpotong.")));
    else if (fit == Fit::error)
      out.append(diagAt(tk[v], DiagSeverity::error,
                    QStringLiteral("Fungsi '") + f.name + QStringLiteral("' mengembalikan nilai bertipe '") + *l +
                        QStringLiteral("' tetapi tipe kembaliannya '") + f.type + QStringLiteral("'.")));
  }
  return out;
}

// First gathers the parameter lists of file-level declarations whose return type is made of basic
// words, then checks calls by name alone. The gathering finishes first, so a call is checked even
// when the declaration comes later in the text.
QList<DartDiagnostic> CDiagnostics::callArgTypeMismatches(const QList<CTok>& tk) {
  QHash<QString, QList<Param>> store;
  QSet<QString> excluded;
  const KindPartners partner(tk);
  int depth = 0;
  for (int i = 0; i < tk.size(); ++i) {
    if (tk[i].text == QLatin1String("{")) {
      ++depth;
      continue;
    }
    if (tk[i].text == QLatin1String("}")) {
      --depth;
      continue;
    }
    if (!tk[i].isIdent || !isBasic(tk, i) || isBasic(tk, i - 1)) continue;
    const int nameIdx = skipPointerMarks(tk, basicRunEnd(tk, i), nullptr);
    if (!isVariableName(tk, nameIdx) || nameIdx + 1 >= tk.size() || tk[nameIdx + 1].text != QLatin1String("(")) continue;
    const QString& name = tk[nameIdx].text;
    // A name declared this way inside braces, a namespace's included, could be a member or a local
    // object. Calls are matched by name only, so such a name is set aside rather than risk the
    // wrong parameter list.
    if (depth > 0) {
      excluded.insert(name);
      continue;
    }
    const auto close = partner(nameIdx + 1);
    if (!close) continue;
    // A later readable declaration of the same name replaces the earlier one, so overloads are
    // judged by the last. One that cannot be read leaves the stored list as it was.
    if (auto params = paramTypes(tk, nameIdx + 2, *close)) store.insert(name, *params);
  }
  // Done after the scan because the nested declaration may come before or after the file-level
  // one.
  for (const QString& name : std::as_const(excluded)) store.remove(name);
  QList<DartDiagnostic> out;
  if (store.isEmpty()) return out;

  ArgChecker checker(tk, partner, out);
  // ".", "->" and "::" mark a member or qualified name. The others, like a basic type word, can
  // end a return type in a declaration, so a real call after them, as in "a * f(2.5)", is passed
  // over too.
  static const QSet<QString> notBefore{".", "->", "::", ">", "*", "&"};
  for (int i = 0; i + 1 < tk.size(); ++i) {
    if (!tk[i].isIdent) continue;
    const auto found = store.constFind(tk[i].text);
    if (found == store.cend()) continue;
    if (i > 0 && (notBefore.contains(tk[i - 1].text) || isBasic(tk, i - 1))) continue;
    if (tk[i + 1].text != QLatin1String("(")) continue;
    const auto c = partner(i + 1);
    if (!c) continue;
    const QList<int> args = cCallArgStartIndices(tk, i + 2, *c);
    // Stops at the shorter of the two lists, so a wrong number of arguments produces no message
    // here. For f(int a, float b), the call f(2.5, "x") gives a warning on argument 1 and an error
    // on argument 2.
    for (int k = 0; k < args.size() && k < found->size(); ++k) {
      const Param& p = (*found)[k];
      checker.check(signRule(tk, args[k], *c), *c, p.type, QStringLiteral("Argumen ke-") + QString::number(k + 1),
                    QStringLiteral("parameter '") + p.name + QStringLiteral("' bertipe '") + p.type.display() + QLatin1Char('\''));
    }
  }
  // Messages follow the order of the calls, not of the literals: when f and g take int, f(g(2.5),
  // 3.5) reports 3.5 first, because the outer call is visited first.
  return out;
}
