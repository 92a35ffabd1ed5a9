#include "services/execution/user_function_interpreter.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

#include "services/core/text_scan.h"
#include "services/execution/condition_evaluator.h"
#include "services/execution/expression_evaluator.h"
#include "services/execution/expression_internals.h"
#include "services/execution/function_flow.h"
#include "services/execution/prep_statement_parser.h"
#include "services/execution/run_memory.h"
#include "services/execution/source_expression.h"
#include "services/execution/statement_forms.h"

namespace {

constexpr int kMaxCallDepth = 64;
// For converted programs; below the nesting bound of evaluations (1000), each
// call level nesting at least one evaluation.
constexpr int kMaxSourceCallDepth = 900;
thread_local int callDepth = 0;
thread_local qsizetype argumentChars = 0;  // texts passed to the calls under way

// Nested if statements and else-if chains are run by recursion; a body nested
// far deeper than any real program is refused rather than allowed to exhaust
// the stack. Counted across nested calls, like the stack it protects.
constexpr int kMaxIfNesting = 2000;
thread_local int ifNesting = 0;

struct IfNestingGuard {
  IfNestingGuard() {
    if (ifNesting >= kMaxIfNesting) throw EvalError(QStringLiteral("Pernyataan if terlalu dalam bersarang"));
    ++ifNesting;
  }
  ~IfNestingGuard() { --ifNesting; }
  IfNestingGuard(const IfNestingGuard&) = delete;
  IfNestingGuard& operator=(const IfNestingGuard&) = delete;
};

struct FnReturn {
  Value value;
  bool returned = false;
};

struct Frame {
  VariableMap& locals;
  const UserFunctions* functions;
  DivisionMode division;
  FnReturn& ret;
};

// The part of an if or else that runs: statements written on the same line,
// or a range of lines.
struct Part {
  enum class Kind { none, inlineStatements, lines } kind = Kind::none;
  QStringList statements;
  int from = 0;
  int to = 0;
};

struct IfHead {
  QString condition;
  Part then;
  int next = 0;  // the line after the then-part
};

bool isIfLine(const QString& t) { return t.startsWith(u"if ") || t.startsWith(u"if("); }

bool isElseLine(const QString& t) {
  return t == u"else" || t.startsWith(u"else ") || t.startsWith(u"else{");
}

// The line that closes the block whose lines begin at `first`; lines.size()
// when none does. Quoted parts are skipped, afresh on each line.
int findMatchingClose(const QStringList& lines, int first) {
  constexpr qv::ScanRules kBraces{.opens = u"{", .closes = u"}", .allowNegativeDepth = true};
  int depth = 0;
  for (int li = std::max(first, 0); li < lines.size(); ++li) {
    qv::TextScanner s(lines[li], kBraces);
    while (s.next())
      if (depth + s.depth() < 0) return li;
    depth += s.depth();
  }
  return static_cast<int>(lines.size());
}

// One pair of enclosing parentheses removed when they balance.
QString stripConditionParens(const QString& text) {
  QString t = text.trimmed();
  if (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')') && cond::balancedParens(t.mid(1, t.size() - 2)))
    t = t.mid(1, t.size() - 2).trimmed();
  return t;
}

Value evaluate(const QString& text, const Frame& f) {
  return evaluateExpression(text, f.locals, f.functions, f.division);
}

int execBlock(const QStringList& lines, int start, int end, Frame& f);
int execIf(const QStringList& lines, int i, int end, const QString& line, Frame& f);
int statementEnd(const QStringList& lines, int j, int end);
int elseChainEnd(const QStringList& lines, int d, int end);

void runPart(const QStringList& lines, const Part& part, Frame& f) {
  if (part.kind == Part::Kind::inlineStatements) execBlock(part.statements, 0, static_cast<int>(part.statements.size()), f);
  else if (part.kind == Part::Kind::lines) execBlock(lines, part.from, part.to, f);
}

// A block whose "{" stands alone on line `brace`: its lines and the line after.
Part bracedLines(const QStringList& lines, int brace, int end, int* next) {
  const int close = std::min(findMatchingClose(lines, brace + 1), end);
  *next = std::min(close + 1, end);
  return Part{Part::Kind::lines, {}, brace + 1, close};
}

// A then- or else-part that begins on the next line: a brace on its own line
// opens a block, anything else is a single statement.
Part partOnNextLine(const QStringList& lines, int i, int end, int* next) {
  if (i + 1 >= end) {
    *next = std::min(i + 1, end);
    return {};
  }
  if (lines[i + 1].trimmed() == u"{") return bracedLines(lines, i + 1, end, next);
  *next = statementEnd(lines, i + 1, end);
  return Part{Part::Kind::lines, {}, i + 1, *next};
}

IfHead parseIfHead(const QStringList& lines, int i, int end, const QString& line) {
  IfHead head;
  const QString afterIf = line.mid(2);
  const qsizetype open = line.indexOf(u'{');
  const qsizetype close = line.lastIndexOf(u'}');

  if (open >= 0 && close > open) {
    // if (c) { a; b; }: every statement between the braces runs in turn.
    head.condition = stripConditionParens(line.mid(2, open - 2));
    head.then = Part{Part::Kind::inlineStatements, splitBlockStatements(line.mid(open + 1, close - open - 1)), 0, 0};
    head.next = i + 1;
    return head;
  }

  if (open < 0) {
    // if (c) statement   — the condition ends at the ")" matching its "(".
    const QString rest = afterIf.trimmed();
    int condEnd = -1;
    if (rest.startsWith(u'(')) condEnd = expr::matchCallParen(rest, 0);
    if (condEnd < 0) condEnd = static_cast<int>(rest.indexOf(u')'));
    const QString statement = condEnd >= 0 ? rest.mid(condEnd + 1).trimmed() : QString();
    head.condition = stripConditionParens(condEnd >= 0 ? rest.left(condEnd + 1) : rest);
    if (!statement.isEmpty()) {
      head.then = Part{Part::Kind::inlineStatements, {statement}, 0, 0};
      head.next = i + 1;
    } else {
      head.then = partOnNextLine(lines, i, end, &head.next);
    }
    return head;
  }

  // if (c) {   — a block up to its closing line.
  QString condition = afterIf;
  while (!condition.isEmpty() && condition.back().isSpace()) condition.chop(1);
  if (condition.endsWith(u'{')) condition.chop(1);
  head.condition = stripConditionParens(condition);
  head.then = bracedLines(lines, i, end, &head.next);
  return head;
}

// The text after "else", and whether it begins an else-if.
QString elseRest(const QString& t) { return t.mid(4).trimmed(); }

bool beginsWithIfWord(const QString& rest) {
  return rest.startsWith(u"if") && (rest.size() == 2 || !expr::isWordChar(rest[2]));
}

QString elseIfText(const QString& rest) { return QStringLiteral("if ") + rest.mid(2).trimmed(); }

int ifStatementEnd(const QStringList& lines, int i, int end, const QString& line) {
  const IfNestingGuard guard;
  const IfHead head = parseIfHead(lines, i, end, line);
  if (head.next < end && isElseLine(lines[head.next].trimmed())) return elseChainEnd(lines, head.next, end);
  return head.next;
}

int statementEnd(const QStringList& lines, int j, int end) {
  const QString t = lines[j].trimmed();
  if (isIfLine(t)) return std::min(ifStatementEnd(lines, j, end, t), end);
  if (t == u"{") {
    int next = 0;
    bracedLines(lines, j, end, &next);
    return next;
  }
  return std::min(j + 1, end);
}

int elseChainEnd(const QStringList& lines, int d, int end) {
  const QString rest = elseRest(lines[d].trimmed());
  int next = d + 1;
  if (rest.isEmpty()) partOnNextLine(lines, d, end, &next);
  else if (rest == u"{") bracedLines(lines, d, end, &next);
  else if (beginsWithIfWord(rest)) next = ifStatementEnd(lines, d, end, elseIfText(rest));
  return std::min(next, end);
}

// Runs the else line at d (the if's condition was false); returns the line
// after the else chain.
int execElse(const QStringList& lines, int d, int end, Frame& f) {
  const QString rest = elseRest(lines[d].trimmed());
  int next = d + 1;
  if (rest.isEmpty()) {
    runPart(lines, partOnNextLine(lines, d, end, &next), f);
  } else if (rest == u"{") {
    runPart(lines, bracedLines(lines, d, end, &next), f);
  } else if (rest.startsWith(u'{') && rest.endsWith(u'}')) {
    runPart(lines, Part{Part::Kind::inlineStatements, splitBlockStatements(rest.mid(1, rest.size() - 2)), 0, 0}, f);
  } else if (beginsWithIfWord(rest)) {
    next = execIf(lines, d, end, elseIfText(rest), f);
  } else {
    runPart(lines, Part{Part::Kind::inlineStatements, {rest}, 0, 0}, f);  // else x = 1
  }
  return std::min(next, end);
}

int execIf(const QStringList& lines, int i, int end, const QString& line, Frame& f) {
  const IfNestingGuard guard;
  const IfHead head = parseIfHead(lines, i, end, line);
  const bool taken = evaluateCondition(head.condition, f.locals, f.functions, f.division);
  if (taken) runPart(lines, head.then, f);
  const int d = head.next;
  if (d >= end || f.ret.returned) return d;
  if (!isElseLine(lines[d].trimmed())) return d;
  return taken ? elseChainEnd(lines, d, end) : execElse(lines, d, end, f);
}

void execSimple(const QString& t, Frame& f) {
  if (sourceDialectOf(f.division)) {
    executeSourceStatement(t, f.locals, f.functions, f.division);
    return;
  }
  // int m = a   (a typed declaration with assignment)
  const StrippedDeclaration decl = stripDeclaredType(t);
  if (const auto truth = stmt::matchConditionAssignment(decl.text)) {
    f.locals.set(truth->name, Value::boolean(evaluateCondition(truth->condition, f.locals, f.functions, f.division)));
    return;
  }
  if (const auto floorDiv = stmt::matchFloorDivAssignment(decl.text)) {
    f.locals.set(floorDiv->name, evaluate(stmt::floorDivExpression(*floorDiv), f));
    return;
  }
  if (decl.text != t) {
    const qsizetype eq = decl.text.indexOf(u'=');
    const QString name = decl.text.left(eq).trimmed();
    if (expr::isIdentifier(name)) {
      Value v = evaluate(decl.text.mid(eq + 1).trimmed(), f);
      if (decl.isFloating && v.isInt()) v = Value::real(static_cast<double>(v.asInt()));
      f.locals.set(name, std::move(v));
      return;
    }
  }
  if (const auto step = stmt::matchIncDec(t)) {
    f.locals.set(step->name, stmt::steppedValue(step->name, step->increment, f.locals, f.functions, f.division));
    return;
  }
  if (const auto compound = stmt::matchCompound(t)) {
    f.locals.set(compound->name, evaluate(stmt::compoundExpression(*compound), f));
    return;
  }
  if (stmt::isPlainAssignment(t)) {
    const qsizetype eq = t.indexOf(u'=');
    const QString name = t.left(eq).trimmed();
    if (expr::isIdentifier(name)) {
      f.locals.set(name, evaluate(t.mid(eq + 1).trimmed(), f));
      return;
    }
  }
  QString expression = t;
  if (expression.endsWith(u';')) expression.chop(1);
  evaluate(expression, f);
}

int execBlock(const QStringList& lines, int start, int end, Frame& f) {
  int i = start;
  while (i < end && !f.ret.returned) {
    const QString t = lines[i].trimmed();
    if (t == u"}") {
      ++i;
    } else if (isIfLine(t)) {
      i = std::max(execIf(lines, i, end, t, f), i + 1);
    } else if (t.startsWith(u"return")) {
      static const QRegularExpression trailingSemicolon(QStringLiteral(R"(;\s*$)"));
      QString text = t.mid(6);
      text.remove(trailingSemicolon);
      text = text.trimmed();
      f.ret.value = text.isEmpty() ? Value() : evaluate(text, f);
      f.ret.returned = true;
    } else if (t.startsWith(u"else")) {
      ++i;  // an else that no if took
    } else {
      execSimple(t, f);
      ++i;
    }
  }
  return i;
}

}  // namespace

QStringList splitBlockStatements(const QString& text) {
  QStringList out;
  qsizetype start = 0;
  const auto cut = [&](qsizetype end, qsizetype next) {
    const QString piece = text.mid(start, end - start).trimmed();
    if (!piece.isEmpty()) out << piece;
    start = next;
  };
  qv::TextScanner s(text, {.opens = u"{", .closes = u"}"});
  int before = 0;
  while (s.next()) {
    if (s.ch() == u'}' && before > 0 && s.depth() == 0) {
      // A closed block ends its statement: "if (a) { b; } c" is two.
      cut(s.pos() + 1, s.pos() + 1);
    } else if (s.ch() == u';' && s.depth() == 0) {
      cut(s.pos(), s.pos() + 1);
    }
    before = s.depth();
  }
  cut(text.size(), text.size());
  return out;
}

int userCallDepth() { return callDepth; }

Value callUserFunction(const UserFunction& function, const std::vector<Value>& args,
                       const VariableMap& callerVariables, const UserFunctions* userFunctions,
                       DivisionMode division) {
  // A converted program recurses as deep as its learners' programs do (a
  // sum of 1..n by recursion); beyond the limit its run stops, since NaN
  // would print a value the program never would.
  const std::optional<SourceDialect> dialect = sourceDialectOf(division);
  if (dialect && callDepth >= kMaxSourceCallDepth)
    throw EvalError(QStringLiteral("rekursi lebih dari %1 tingkat belum didukung di flowchart").arg(kMaxSourceCallDepth));
  if (!dialect && callDepth > kMaxCallDepth) return Value::real(std::numeric_limits<double>::quiet_NaN());
  // The texts handed to the calls under way count against the run's memory
  // bound, so a recursion that grows its argument stops in time.
  qsizetype passed = 0;
  for (const Value& v : args)
    if (v.isText()) passed += v.asText().size();
  checkRunTextLength(argumentChars + passed);
  struct DepthScope {
    qsizetype passed;
    explicit DepthScope(qsizetype n) : passed(n) {
      ++callDepth;
      argumentChars += passed;
    }
    ~DepthScope() {
      --callDepth;
      argumentChars -= passed;
    }
  } scope(passed);

  // Arguments and the result take their declared types, as the language of
  // a converted program has them.
  const auto typed = [&](const Value& v, const QString& type) {
    return dialect ? convertToSourceType(v, type, *dialect) : convertToDeclaredType(v, type);
  };
  VariableMap locals = callerVariables;
  const int bound = std::min(static_cast<int>(function.params.size()), static_cast<int>(args.size()));
  for (int k = 0; k < bound; ++k) {
    const QString type = k < function.paramTypes.size() ? function.paramTypes[k] : QString();
    locals.set(function.params[k].trimmed(), typed(args[static_cast<size_t>(k)], type));
  }

  if (function.flow) return typed(runFunctionFlow(*function.flow, locals, userFunctions, division), function.returnType);

  FnReturn ret;
  Frame frame{locals, userFunctions, division, ret};
  const QStringList body = function.body;
  execBlock(body, 0, static_cast<int>(body.size()), frame);
  return dialect ? typed(ret.value, function.returnType) : ret.value;
}
