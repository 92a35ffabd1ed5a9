// Statements of converted programs (declarations, assignments, "i++", calls)
// and the declared types their values take. A statement is read once into a
// plan (its form and its expressions), which a run executes and the converter
// checks.

#include <QRegularExpression>
#include <cmath>
#include <memory>

#include "services/core/numbers.h"
#include "services/core/text_scan.h"
#include "services/execution/expression_internals.h"
#include "services/execution/source_expression.h"
#include "services/execution/source_internals.h"

namespace {

// Words that make up the type of a C, C++ or Dart declaration.
const QStringList& typeWords() {
  static const QStringList words = {"const",  "static", "volatile", "register", "unsigned", "signed", "long",
                                    "short",  "int",    "float",    "double",   "char",     "bool",   "auto",
                                    "string", "String", "var",      "final",    "late",     "num",    "dynamic",
                                    "size_t", "int64_t", "int32_t"};
  return words;
}

// Words that only qualify a declaration; the type is what remains.
bool isQualifier(const QString& w) {
  return w == u"const" || w == u"static" || w == u"volatile" || w == u"register" || w == u"final" || w == u"late";
}

std::int64_t wrapTo(std::int64_t v, int bits, bool isSigned) {
  // A width of 64 returns early because shifting a 64-bit value by its full width is undefined, so
  // signed and unsigned 64-bit types both keep the bits they got.
  if (bits >= 64) return v;
  const std::uint64_t mask = (std::uint64_t(1) << bits) - 1;
  std::uint64_t u = static_cast<std::uint64_t>(v) & mask;
  // When the top kept bit is set, filling the bits above it makes the result negative: 200 in 8
  // signed bits has bit 7 set and becomes -56, while 200 in 8 unsigned bits stays 200.
  if (isSigned && (u >> (bits - 1)) != 0) u |= ~mask;
  return static_cast<std::int64_t>(u);
}

struct IntegerType {
  int bits;
  bool isSigned;
};

// Looks a type name up among the integers of one dialect. Names are compared exactly, so the
// caller passes them in lower case with single spaces. None means "not an integer type here", and
// convertToSourceType then leaves the value as it is.
std::optional<IntegerType> integerType(const QString& type, SourceDialect dialect) {
  static const QHash<QString, IntegerType> c = {
      {"int", {32, true}},            {"signed", {32, true}},              {"signed int", {32, true}},
      {"short", {16, true}},          {"short int", {16, true}},           {"unsigned short", {16, false}},
      {"unsigned", {32, false}},      {"unsigned int", {32, false}},       {"long", {64, true}},
      {"long int", {64, true}},       {"long long", {64, true}},           {"long long int", {64, true}},
      {"unsigned long", {64, false}}, {"unsigned long long", {64, false}}, {"size_t", {64, false}},
      {"int64_t", {64, true}},        {"int32_t", {32, true}}};
  // Pascal's integer is 16 bits in fpc's default mode; the converter names
  // it longint for programs in objfpc or delphi mode.
  static const QHash<QString, IntegerType> pascal = {
      {"shortint", {8, true}}, {"byte", {8, false}},     {"smallint", {16, true}},  {"word", {16, false}},
      {"integer", {16, true}}, {"longint", {32, true}},  {"longword", {32, false}}, {"cardinal", {32, false}},
      {"dword", {32, false}},  {"int64", {64, true}},    {"qword", {64, true}}};
  switch (dialect) {
    case SourceDialect::c: return c.contains(type) ? std::optional(c.value(type)) : std::nullopt;
    case SourceDialect::pascal: return pascal.contains(type) ? std::optional(pascal.value(type)) : std::nullopt;
    case SourceDialect::python:
    case SourceDialect::dart: return type == u"int" ? std::optional(IntegerType{64, true}) : std::nullopt;
  }
  return std::nullopt;
}

bool isFloating(const QString& type) {
  return type == u"double" || type == u"float" || type == u"real" || type == u"single" || type == u"extended" ||
         type == u"long double" || type == u"decimal" || type == u"comp";
}

// ---- reading a statement ----------------------------------------------------

struct Plan {
  // The kind decides which of the fields below carry meaning. For declare and tuple, names and
  // expressions have equal length and belong together by index.
  enum class Kind { nothing, declare, tuple, assign, sequence, expression, unsupported };
  Kind kind = Kind::nothing;
  QString type;                 // declare: the declared type ("" for var and auto)
  QStringList names;            // declare, tuple, assign: the names set
  QStringList expressions;      // their values ("" for a declaration without one); expression: the text
  QString op;                   // assign: "" for "=", else the operator of "+=" (also "++" as "+" of 1)
  std::vector<Plan> pieces;     // sequence
  QString problem;              // unsupported
};

// A form that cannot run is kept as a plan instead of being thrown at once. That way it can be
// cached like any other, the check can report its problem, and only run() turns it into an error.
Plan unsupportedPlan(const QString& statement, const QString& why = {}) {
  Plan p;
  p.kind = Plan::Kind::unsupported;
  p.problem = why.isEmpty() ? QStringLiteral("pernyataan \"%1\" belum didukung di flowchart").arg(statement) : why;
  return p;
}

bool isIdentifier(const QString& s) { return expr::isIdentifier(s); }

// "int a = 1, b" (C, C++, Dart).
std::optional<Plan> declaration(const QString& s, SourceDialect d) {
  if (d != SourceDialect::c && d != SourceDialect::dart) return std::nullopt;
  // \G ties each match to the position given, so the type words must follow one another directly;
  // without it the search would skip ahead and find a type word later in the statement.
  static const QRegularExpression wordRe(QStringLiteral(R"(\G\s*((?:std\s*::\s*)?[A-Za-z_][A-Za-z0-9_]*))"));
  QStringList words;
  qsizetype pos = 0;
  while (true) {
    const auto m = wordRe.match(s, pos);
    if (!m.hasMatch()) break;
    QString w = m.captured(1);
    w.remove(u' ');
    if (w == u"std::string") w = QStringLiteral("string");
    // The first word that is no type word is taken to be the variable's name. In "unsigned int a =
    // 1" the loop collects "unsigned" and "int", stops at "a" and leaves pos just after "int".
    if (!typeWords().contains(w)) break;
    words << w;
    pos = m.capturedEnd(1);
  }
  if (words.isEmpty()) return std::nullopt;
  const QString rest = s.mid(pos).trimmed();
  if (rest.isEmpty() || !qv::isAsciiWordStart(rest[0])) {
    if (rest.startsWith(u'*') || rest.startsWith(u'&'))
      return unsupportedPlan(s, QStringLiteral("penunjuk \"%1\" belum didukung di flowchart").arg(s));
    return std::nullopt;  // "int(x)" or a lone word: no declaration
  }
  QStringList typeParts;
  for (const QString& w : words)
    if (!isQualifier(w)) typeParts << w;
  Plan p;
  p.kind = Plan::Kind::declare;
  p.type = typeParts.join(u' ');
  // An empty type means no conversion: the variable takes the type of its value. "final x = 3"
  // arrives here already empty, because its only word is a qualifier.
  if (p.type == u"var" || p.type == u"auto" || p.type == u"dynamic") p.type.clear();
  // The type holds for every name of the list. "int a = 1, b" gives the names a and b with the
  // expressions "1" and "", the empty one marking a declaration without a value.
  for (const QString& piece : qv::splitTopLevel(rest, u',')) {
    const qsizetype eq = piece.indexOf(u'=');
    const QString name = (eq < 0 ? piece : piece.left(eq)).trimmed();
    // What stands before the "=" must be a bare name. "a[3]" or "*p" fails here, and the whole
    // statement is refused, not just that piece.
    if (!isIdentifier(name))
      return unsupportedPlan(s, QStringLiteral("larik atau penunjuk \"%1\" belum didukung di flowchart").arg(piece));
    p.names << name;
    p.expressions << (eq < 0 ? QString() : piece.mid(eq + 1).trimmed());
  }
  return p;
}

// The first "=" at depth 0 that assigns (not part of ==, !=, <=, >=).
qsizetype assigningEquals(const QString& s) {
  // The character on each side of the "=" is looked at, and only depth 0 counts, so a keyword
  // argument in brackets, as in "f(x=1)", is passed over. In "a, b = b, a" the result is 5.
  qv::TextScanner scan(s, qv::ScanRules::script());
  while (scan.next()) {
    const qsizetype i = scan.pos();
    if (scan.ch() == u'=' && scan.depth() == 0 && qv::charAt(s, i + 1) != u'=' &&
        !QStringLiteral("=!<>").contains(qv::charAt(s, i - 1)))
      return i;
  }
  return -1;
}

// Python's "a, b = b, a + b": every value first, then the names.
std::optional<Plan> tupleAssignment(const QString& s, SourceDialect d) {
  if (d != SourceDialect::python) return std::nullopt;
  const qsizetype eq = assigningEquals(s);
  if (eq < 0) return std::nullopt;
  const QStringList names = qv::splitTopLevel(QStringView(s).left(eq), u',');
  // A single name on the left is no tuple; it is left to assignment().
  if (names.size() < 2) return std::nullopt;
  const QStringList values = qv::splitTopLevel(QStringView(s).mid(eq + 1), u',');
  for (const QString& n : names)
    if (!isIdentifier(n)) return unsupportedPlan(s);
  // The sides must pair up one to one, so unpacking a single value, as in "a, b = f(x)", is
  // refused.
  if (values.size() != names.size()) return unsupportedPlan(s);
  Plan p;
  p.kind = Plan::Kind::tuple;
  p.names = names;
  p.expressions = values;
  return p;
}

// name = e, name op= e, name++, ++name.
std::optional<Plan> assignment(const QString& s, SourceDialect d) {
  static const QRegularExpression assignRe(
      QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*(\*\*=|//=|<<=|>>=|[-+*/%&|^]=|=(?!=))\s*(.*)$)"),
      QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression stepRe(
      QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*)\s*(\+\+|--)$|^(\+\+|--)\s*([A-Za-z_][A-Za-z0-9_]*)$)"));
  Plan p;
  p.kind = Plan::Kind::assign;
  // Groups 1 and 2 are filled by "i++", groups 3 and 4 by "++i". "i--" becomes the name i, the
  // operator "-" and the expression "1". Python is left out because there "++i" is an expression
  // with two plus signs.
  if (const auto m = stepRe.match(s); m.hasMatch() && d != SourceDialect::python) {
    p.names << (m.captured(1).isEmpty() ? m.captured(4) : m.captured(1));
    p.op = (m.captured(2).isEmpty() ? m.captured(3) : m.captured(2)).left(1);
    p.expressions << QStringLiteral("1");
    return p;
  }
  const auto m = assignRe.match(s);
  if (!m.hasMatch()) return std::nullopt;
  const QString right = m.captured(3).trimmed();
  // Dropping the final "=" leaves the operator: "+=" gives "+", and a plain "=" gives the empty
  // text that marks a simple assignment.
  const QString op = m.captured(2).chopped(1);
  // The shift and bit operators are refused here because the expression parser has no rule for
  // them, and run() builds a compound assignment as an expression text.
  if (right.isEmpty() || op == u"<<" || op == u">>" || op == u"&" || op == u"|" || op == u"^")
    return unsupportedPlan(s);
  if ((op == u"//" || op == u"**") && d != SourceDialect::python) return unsupportedPlan(s);
  p.names << m.captured(1);
  p.op = op;
  p.expressions << right;
  return p;
}

// Sorts a statement into the first form that fits. The order matters: "return x" has to be caught
// before the test for unknown types, which would otherwise take "return" for a type name. Whatever
// fits no form becomes an expression, so its errors come from the expression parser.
Plan planStatement(const QString& statement, SourceDialect d) {
  QString s = statement.trimmed();
  while (s.endsWith(u';')) s = s.chopped(1).trimmed();
  // The end of the program or of a function is the chart's business (its
  // Stop or return node), and so are break and continue (its arrows);
  // Python's pass does nothing.
  if (s.isEmpty() || s == u"pass" || s == u"break" || s == u"continue" || s == u"return" ||
      s.startsWith(u"return ") || s.startsWith(u"return("))
    return Plan{};
  // Python's imports name what the run already knows (math's functions).
  static const QRegularExpression importRe(QStringLiteral(R"(^(?:from\s+\S+\s+)?import\s)"));
  if (d == SourceDialect::python && importRe.match(s).hasMatch()) return Plan{};
  // A function works on a copy of the program's variables: it cannot change them.
  static const QRegularExpression globalRe(QStringLiteral(R"(^(global|nonlocal)\s+(.+)$)"));
  if (const auto m = globalRe.match(s); m.hasMatch() && d == SourceDialect::python)
    return unsupportedPlan(s, QStringLiteral("variabel %1 \"%2\" belum didukung di flowchart").arg(m.captured(1), m.captured(2)));
  // C++'s "using namespace std": the run already knows std's names.
  static const QRegularExpression usingRe(QStringLiteral(R"(^using\s+namespace\s+std$)"));
  if (d == SourceDialect::c && usingRe.match(s).hasMatch()) return Plan{};
  // Pascal's inc(x), inc(x, n), dec(x), dec(x, n).
  static const QRegularExpression incRe(QStringLiteral(R"(^(inc|dec)\s*\(\s*([A-Za-z_][A-Za-z0-9_]*)\s*(?:,(.*))?\)$)"),
                                        QRegularExpression::CaseInsensitiveOption);
  // "inc(x)" becomes x + 1 and "dec(x, 3)" becomes x - 3, both stored as compound assignments. An
  // empty second argument counts as 1.
  if (d == SourceDialect::pascal) {
    if (const auto m = incRe.match(s); m.hasMatch()) {
      Plan p;
      p.kind = Plan::Kind::assign;
      p.names << m.captured(2);
      p.op = m.captured(1).compare(QLatin1String("inc"), Qt::CaseInsensitive) == 0 ? QStringLiteral("+") : QStringLiteral("-");
      p.expressions << (m.captured(3).trimmed().isEmpty() ? QStringLiteral("1") : m.captured(3).trimmed());
      return p;
    }
  }
  // Known types must be tried first: the pattern for unknown types below would match "int a" too
  // and refuse it.
  if (auto p = declaration(s, d)) return *p;
  // "vector<int> v", "Titik p = ...": a declaration of a type the run does
  // not know.
  static const QRegularExpression otherTypeRe(
      QStringLiteral(R"(^((?:[A-Za-z_][A-Za-z0-9_]*\s*::\s*)*[A-Za-z_][A-Za-z0-9_]*(?:\s*<[^;=]*>)?)\s*[*&]*\s+[A-Za-z_][A-Za-z0-9_]*\s*(?:=|,|\[|\(|$))"));
  if (d == SourceDialect::c || d == SourceDialect::dart) {
    if (const auto m = otherTypeRe.match(s); m.hasMatch())
      return unsupportedPlan(s, QStringLiteral("tipe \"%1\" belum didukung di flowchart").arg(m.captured(1)));
  }
  if (auto p = tupleAssignment(s, d)) return *p;
  if (auto p = assignment(s, d)) return *p;
  // C's "i++, j--": each piece in turn.
  if (d == SourceDialect::c) {
    const QStringList pieces = qv::splitTopLevel(s, u',');
    if (pieces.size() > 1) {
      Plan p;
      p.kind = Plan::Kind::sequence;
      // Each piece is planned by itself, so a piece may have any form, and an unsupported piece is
      // found when the sequence is checked or run.
      for (const QString& piece : pieces) p.pieces.push_back(planStatement(piece, d));
      return p;
    }
  }
  // The expression is kept as text and is not parsed here. A run evaluates it and drops the
  // result.
  Plan p;
  p.kind = Plan::Kind::expression;
  p.expressions << s;
  return p;
}

// Statements longer than the first limit are planned anew at each call. The second limit counts
// the entries of one dialect's cache.
constexpr qsizetype kCachedTextLimit = 2048;
constexpr qsizetype kCacheCapacity = 4096;

// Returns the plan of a statement, reading it at most once while it stays cached. The shared
// pointer keeps a plan alive for its user even if the cache is cleared in the meantime.
std::shared_ptr<const Plan> statementPlan(const QString& statement, SourceDialect d) {
  if (statement.size() > kCachedTextLimit) return std::make_shared<const Plan>(planStatement(statement, d));
  // One cache per dialect, because the same text can mean different things: "i++" is a step in C
  // and an expression in Python. The enum value is the index, so a further dialect needs a larger
  // array. Being thread_local, the caches need no lock.
  thread_local QHash<QString, std::shared_ptr<const Plan>> caches[4];
  auto& cache = caches[static_cast<int>(d)];
  if (const auto it = cache.constFind(statement); it != cache.constEnd()) return *it;
  auto plan = std::make_shared<const Plan>(planStatement(statement, d));
  // A full cache is emptied completely instead of dropping single entries; the plans are then
  // simply made again when needed.
  if (cache.size() >= kCacheCapacity) cache.clear();
  cache.insert(statement, plan);
  return plan;
}

// ---- running a statement ------------------------------------------------------

struct Context {
  VariableMap& vars;
  const UserFunctions* functions;
  DivisionMode mode;
  SourceDialect d;
  QHash<QString, QString>* types;  // declared types by name; declarations add theirs
};

Value evaluate(const QString& text, const Context& cx) {
  return evaluateSourceExpression(text, cx.vars, cx.functions, cx.mode);
}

// The name under which Pascal keeps a variable already known in another
// letter case.
QString storedName(const QString& name, const Context& cx) {
  // The exact spelling wins if it exists. Otherwise the first key that matches without regard to
  // case is used, so with "Total" stored, "total = 1" changes Total instead of adding a second
  // variable.
  if (cx.d != SourceDialect::pascal || cx.vars.contains(name)) return name;
  for (const auto& [key, value] : cx.vars)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return key;
  return name;
}

// A type given by the caller wins; otherwise the type declared earlier for the name applies, if
// types are tracked at all. With neither, the value is stored unconverted.
void store(const QString& name, Value value, QString type, const Context& cx) {
  if (type.isEmpty() && cx.types) type = cx.types->value(name);
  if (!type.isEmpty()) value = convertToSourceType(value, type, cx.d);
  cx.vars.set(name, std::move(value));
}

void run(const Plan& p, const Context& cx) {
  switch (p.kind) {
    case Plan::Kind::nothing: return;
    case Plan::Kind::unsupported: throw EvalError(p.problem);
    case Plan::Kind::declare:
      // The names are handled left to right, so in "int a = 1, b = a + 1" the second value sees a
      // and b becomes 2. A name without a value only has its type recorded: no variable is set,
      // but after "int a" a later "a = 7.9" stores 7.
      for (qsizetype k = 0; k < p.names.size(); ++k) {
        if (cx.types && !p.type.isEmpty()) cx.types->insert(p.names[k], p.type);
        if (!p.expressions[k].isEmpty()) store(p.names[k], evaluate(p.expressions[k], cx), p.type, cx);
      }
      return;
    case Plan::Kind::tuple: {
      // All values are computed before any name changes. With a = 1 and b = 2, "a, b = b, a + b"
      // collects 2 and 3 and then stores them; storing at once would make b 4.
      std::vector<Value> values;
      for (const QString& e : p.expressions) values.push_back(evaluate(e, cx));
      for (qsizetype k = 0; k < p.names.size(); ++k) store(p.names[k], values[size_t(k)], {}, cx);
      return;
    }
    case Plan::Kind::assign: {
      const QString name = storedName(p.names[0], cx);
      // The brackets keep the right side together: with x = 3, "x *= 2 + 1" is evaluated as "x *
      // (2 + 1)" and gives 9, where a bare "x * 2 + 1" would give 7. The stored name is used for
      // reading and for writing, so both reach the same variable.
      const QString text = p.op.isEmpty() ? p.expressions[0]
                                          : name + u' ' + p.op + QStringLiteral(" (") + p.expressions[0] + u')';
      store(name, evaluate(text, cx), {}, cx);
      return;
    }
    case Plan::Kind::sequence:
      for (const Plan& piece : p.pieces) run(piece, cx);
      return;
    case Plan::Kind::expression: evaluate(p.expressions[0], cx); return;
  }
}

// Finds the first problem without running anything: an unsupported form, then the pieces of a
// sequence, then each expression. Empty expressions are declarations without a value and are
// skipped. The function passed in is handed on to the expression check.
std::optional<QString> problemOf(const Plan& p, SourceDialect d, const std::function<bool(const QString&)>& known) {
  if (p.kind == Plan::Kind::unsupported) return p.problem;
  for (const Plan& piece : p.pieces)
    if (auto problem = problemOf(piece, d, known)) return problem;
  for (const QString& e : p.expressions)
    if (!e.isEmpty())
      if (auto problem = sourceExpressionProblem(e, d, known)) return problem;
  return std::nullopt;
}

}  // namespace

QStringList splitSourceStatements(const QString& text) {
  QStringList out;
  qsizetype start = 0;
  // Adds the text from start up to a separator and moves start past it. Blank pieces are dropped,
  // so in "a = 1;\r\nb = 2" the three separators in a row yield just two statements.
  const auto cut = [&](qsizetype end) {
    const QString piece = text.mid(start, end - start).trimmed();
    if (!piece.isEmpty()) out << piece;
    start = end + 1;
  };
  // No bracket characters are given and the depth is not asked, so a line break within brackets
  // ends a statement too.
  qv::TextScanner scan(text, {.opens = u"", .closes = u""});
  while (scan.next())
    if (scan.ch() == u';' || scan.ch() == u'\n' || scan.ch() == u'\r') cut(scan.pos());
  // The last statement has no separator after it and needs its own cut.
  cut(text.size());
  return out;
}

void executeSourceStatement(const QString& statement, VariableMap& variables, const UserFunctions* userFunctions,
                            DivisionMode mode, QHash<QString, QString>* declaredTypes) {
  // A mode that belongs to no source dialect makes the call do nothing.
  const std::optional<SourceDialect> d = sourceDialectOf(mode);
  if (!d) return;
  // The plan's temporary pointer lives until the end of this full expression, so the plan outlasts
  // the run.
  run(*statementPlan(statement, *d), Context{variables, userFunctions, mode, *d, declaredTypes});
}

SourceWrites sourceStatementWrites(const QString& statement, SourceDialect dialect) {
  SourceWrites writes;
  // Held in a std::function so that it can call itself for the pieces of a sequence. Names are
  // reported as written; an unsupported statement or a plain expression adds none.
  const std::function<void(const Plan&)> collect = [&](const Plan& p) {
    if (p.kind == Plan::Kind::declare) writes.declared += p.names;
    if (p.kind == Plan::Kind::assign || p.kind == Plan::Kind::tuple) writes.assigned += p.names;
    for (const Plan& piece : p.pieces) collect(piece);
  };
  collect(*statementPlan(statement, dialect));
  return writes;
}

std::optional<QString> sourceStatementProblem(const QString& statement, SourceDialect dialect,
                                              const std::function<bool(const QString&)>& isUserFunction) {
  return problemOf(*statementPlan(statement, dialect), dialect, isUserFunction);
}

// Fits a value to a declared type, testing truth values, characters, reals and integers in that
// order. A type it does not know, or a value that has no conversion to the type, comes back
// unchanged rather than as an error.
Value convertToSourceType(const Value& value, const QString& typeIn, SourceDialect dialect) {
  QString type = typeIn.simplified().toLower();
  while (type.startsWith(u"const ") || type.startsWith(u"static ")) type = type.section(u' ', 1);
  if (type.isEmpty()) return value;
  if (type == u"bool" || type == u"boolean") return Value::boolean(sourceTruth(value, dialect));
  if (type == u"char") {
    if (dialect == SourceDialect::c) {
      // C's character is its code.
      if (value.isText()) return value.asText().size() == 1 ? Value::integer(value.asText()[0].unicode()) : value;
      // C's character is kept in 8 signed bits: 200 becomes -56. A real is cut toward zero first,
      // so 65.7 becomes 65.
      if (value.isInt()) return Value::integer(wrapTo(value.asInt(), 8, true));
      if (value.isReal() && std::isfinite(value.asReal()))
        return Value::integer(wrapTo(qv::realToInt64Saturating(std::trunc(value.asReal())), 8, true));
      return value;
    }
    // Outside C a character is a text of length one, taken from the low 8 bits of the number: 321
    // & 0xFF is 65, which gives "A".
    if (value.isInt()) return Value::text(QString(QChar(static_cast<char16_t>(value.asInt() & 0xFF))));
    return value;
  }
  if (isFloating(type)) {
    // The integer must become a real here so that later divisions and output treat it as one:
    // "double x = 3" stores 3.0.
    if (value.isInt()) return Value::real(static_cast<double>(value.asInt()));
    if (value.isBool() && dialect == SourceDialect::c) return Value::real(value.asBool() ? 1.0 : 0.0);
    // Going through a 32-bit float drops the digits that type cannot hold: 16777217.0 becomes
    // 16777216.0.
    if (type == u"float" && value.isReal() && dialect == SourceDialect::c) return Value::real(double(float(value.asReal())));
    return value;
  }
  if (const auto it = integerType(type, dialect)) {
    std::int64_t v = 0;
    if (value.isInt()) {
      v = value.asInt();
    } else if (value.isReal()) {
      // Infinity and NaN have no integer value, so they are passed on unchanged.
      if (!std::isfinite(value.asReal())) return value;
      // Cut toward zero, -2.7 gives -2. A real outside 64 bits is held at the limit before it is
      // wrapped to the type's width.
      v = qv::realToInt64Saturating(std::trunc(value.asReal()));
    } else if (value.isBool() && dialect == SourceDialect::c) {
      v = value.asBool() ? 1 : 0;
    } else {
      return value;
    }
    // Overflow wraps around: 3000000000 stored in a 32-bit signed type becomes -1294967296, and -1
    // in an unsigned one becomes 4294967295.
    return Value::integer(wrapTo(v, it->bits, it->isSigned));
  }
  return value;
}
