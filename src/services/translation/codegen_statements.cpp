// Statements of the code generator: process, preparation, input and output
// nodes; declarations with their types; expressions and conditions.

#include "services/translation/codegen_memo.h"
#include "services/translation/codegen_writer.h"

#include <QRegularExpression>
#include <memory>

namespace codegen {

namespace {

QChar quoteOf(QuoteEscape escape) {
  switch (escape) {
    case QuoteEscape::backslashSingle:
    case QuoteEscape::fullBackslashSingle:
    case QuoteEscape::doubledSingle: return u'\'';
    default: return u'"';
  }
}

// Uses the rewriter only to visit the runs of code between quotes: each run goes back unchanged
// and the rewritten text is dropped. The pattern is tried on one run at a time, so a match cannot
// reach across a quoted part.
bool hasOutsideQuotes(const QString& text, const QRegularExpression& re) {
  bool found = false;
  rewriteCodeOutsideQuotes(text, [&](const QString& run) {
    if (re.match(run).hasMatch()) found = true;
    return run;
  });
  return found;
}

}  // namespace

// A name without an entry is unknown, the same answer as for a name entered with an unknown kind.
// Callers that must tell the two apart ask kinds.contains.
ValueKind CodeWriter::varKind(const QString& name) const { return kinds.value(name, ValueKind::unknown); }

// A hoisted name counts as declared even before it has an entry in declTypes, so its first
// assignment is written without a declaration.
bool CodeWriter::isDeclared(const QString& name) const { return declTypes.contains(name) || hoisted.contains(name); }

// Wider than isDeclared: a name with a recorded kind, or one the chart uses as an input key, is
// enough. writeOutput relies on this to tell a variable from a bare word that is to be printed as
// text.
bool CodeWriter::isKnownVariable(const QString& name) const {
  return kinds.contains(name) || chart.isInputKey(name) || isDeclared(name);
}

namespace {

// What kindOf reads of an expression apart from the kinds of its variables,
// found once per text.
struct ExprShape {
  // The form selects which other fields hold something: fixed uses kind, variable uses name, and
  // compound uses the rest. Nothing here may depend on the variables' current kinds, because the
  // shape is kept per text while those kinds change during the walk.
  enum class Form { fixed, variable, compound } form = Form::fixed;
  ValueKind kind = ValueKind::unknown;  // fixed: the kind the text alone tells
  QString name;                         // variable
  QStringList concatOperands;           // compound: operands of "+", when two or more
  bool logic = false;                   // compound: a comparison or logic operator outside quotes
  bool quoted = false;                  // compound: holds a quote
  bool realHint = false;                // compound: a real function or a decimal literal
  QStringList identifiers;              // compound
};

// Tries the narrow forms first and returns at the first that fits: empty, text literal, number,
// hex, truth word, single name. What is left is compound. The truth words must be tested before
// the identifier test, which would otherwise be free to take "true" for a variable. An empty
// expression stays fixed with an unknown kind.
ExprShape shapeOf(const QString& expression) {
  static const QRegularExpression hexInt(QStringLiteral("^0[xX][0-9A-Fa-f]+$"));
  static const QRegularExpression logic(QStringLiteral("==|!=|<=|>=|<|>|&&|\\|\\||!|\\band\\b|\\bor\\b|\\bnot\\b"));
  static const QRegularExpression realFn(QStringLiteral(
      "\\b(sqrt|pow|sin|cos|tan|asin|acos|atan|atan2|exp|log|log2|log10|fabs|floor|ceil|round|Sqrt|Pow)\\s*\\("));
  // The digits must not follow a letter, digit, underscore or dot, so the tail of a name is not
  // taken for a decimal: "a + 1.5" matches, "a1.5" does not.
  static const QRegularExpression decimal(QStringLiteral("(^|[^A-Za-z0-9_.])\\d+\\.\\d+"));
  ExprShape shape;
  QString t = expression.trimmed();
  while (t.size() >= 2 && t.startsWith(u'(') && t.endsWith(u')')) {
    // Drop parentheses around the whole expression when they match.
    int depth = 0;
    bool whole = true;
    // The last character is left out of the scan. If the depth falls to 0 before it, the first
    // parenthesis closes early and the pair does not enclose the whole: "(a)+(b)" reaches 0 at
    // index 2 and keeps its parentheses, while "((a+b))" loses both pairs in two rounds.
    for (int i = 0; i < t.size() - 1; ++i) {
      if (t[i] == u'(') ++depth;
      else if (t[i] == u')') --depth;
      if (depth == 0) { whole = false; break; }
    }
    if (!whole) break;
    t = t.mid(1, t.size() - 2).trimmed();
  }
  if (t.isEmpty()) return shape;
  if (isStringLiteral(t)) { shape.kind = ValueKind::text; return shape; }
  if (isNumberLiteral(t)) { shape.kind = t.contains(u'.') ? ValueKind::real : ValueKind::integer; return shape; }
  if (hexInt.match(t).hasMatch()) { shape.kind = ValueKind::integer; return shape; }
  const QString lower = t.toLower();
  if (lower == QLatin1String("true") || lower == QLatin1String("false")) { shape.kind = ValueKind::boolean; return shape; }
  if (isSimpleIdentifier(t)) {
    shape.form = ExprShape::Form::variable;
    shape.name = t;
    return shape;
  }
  shape.form = ExprShape::Form::compound;
  const QStringList ops = splitConcatOperands(t);
  if (ops.size() >= 2) shape.concatOperands = ops;
  // Operators inside quotes do not count, so a text such as "a < b" within a longer expression
  // does not make it a comparison.
  shape.logic = hasOutsideQuotes(t, logic);
  shape.quoted = t.contains(u'\'') || t.contains(u'"');
  shape.realHint = realFn.match(t).hasMatch() || decimal.match(t).hasMatch();
  shape.identifiers = identifiersIn(t);
  return shape;
}

}  // namespace

// Joins the kept shape of the text with the kinds the variables have at this moment, so the same
// expression can change its answer as the walk goes on. The order of the tests matters: one text
// operand makes the sum a text, then logic gives a boolean, and only then are numbers weighed. "a
// + 1.5" has no text, logic or quote, and its decimal makes it real whatever a is.
ValueKind CodeWriter::kindOf(const QString& expression) const {
  // The memo holds shared pointers because kindOf calls itself for the operands below. Such a call
  // may clear the memo when it is full, and the local pointer keeps this shape alive through the
  // loop.
  thread_local TextMemo<std::shared_ptr<const ExprShape>> memo;
  const std::shared_ptr<const ExprShape> shape =
      memo.get(expression, [&] { return std::make_shared<const ExprShape>(shapeOf(expression)); });
  switch (shape->form) {
    case ExprShape::Form::fixed: return shape->kind;
    case ExprShape::Form::variable: return varKind(shape->name);
    case ExprShape::Form::compound: break;
  }
  for (const QString& op : shape->concatOperands)
    if (kindOf(op) == ValueKind::text) return ValueKind::text;
  if (shape->logic) return ValueKind::boolean;
  // A quoted part without a text operand or an operator found above leaves the kind open, so the
  // numeric rules below do not apply.
  if (shape->quoted) return ValueKind::unknown;
  if (shape->realHint) return ValueKind::real;
  bool anyUnknown = false, anyReal = false;
  // One real outweighs any unknown: with x real and y unknown, "x * y" is real. Names of functions
  // count as identifiers too when identifiersIn returns them, and then make the result unknown
  // rather than integer. With no identifiers at all, as in "2 * 3", the result is integer.
  for (const QString& id : shape->identifiers) {
    const ValueKind k = varKind(id);
    if (k == ValueKind::real) anyReal = true;
    else if (k != ValueKind::integer) anyUnknown = true;
  }
  if (anyReal) return ValueKind::real;
  if (anyUnknown) return ValueKind::unknown;
  return ValueKind::integer;
}

// ---- expressions -------------------------------------------------------------

void CodeWriter::noteUses(const QString& text) const {
  // The test is made against the declarations known now. It therefore has to run before the name
  // being assigned is entered: an undeclared x in "x = x + 1" is recorded as used outside its
  // scope.
  for (const QString& id : identifiersIn(text))
    if (!isDeclared(id)) usedOutOfScope.insert(id);
}

// The operands are judged on the chart's own text, before mapExpr rewrites it for the target
// language, and the marks left behind become operators at the end. The first test asks that both
// sides be whole, the second that at least one be real. An integer with an unknown satisfies
// neither.
QString CodeWriter::arithmeticExpr(const QString& text) const {
  const QString marked = markWholeArithmetic(
      text, lang,
      [this](const QString& a, const QString& b) { return kindOf(a) == ValueKind::integer && kindOf(b) == ValueKind::integer; },
      [this](const QString& a, const QString& b) { return kindOf(a) == ValueKind::real || kindOf(b) == ValueKind::real; });
  return writeArithmeticMarks(mapExpr(marked, lang), lang);
}

QString CodeWriter::conditionText(const QString& content) const {
  noteUses(content);
  QString c;
  // Words are looked for as well as signs because a condition may spell out its remainder or whole
  // division. conditionInCNotation comes first, so that arithmeticExpr works on C operators.
  if (content.contains(u'/') || content.contains(u'%') || content.contains(QLatin1String("mod"), Qt::CaseInsensitive) ||
      content.contains(QLatin1String("div"), Qt::CaseInsensitive))
    c = arithmeticExpr(conditionInCNotation(content));
  else
    c = mapCondition(content, lang);
  // Runs on the mapped condition, where the target language's == and != stand. Languages that
  // compare texts with plain operators skip the whole step.
  if (syntax.textEquality != TextEquality::operators && (c.contains(QLatin1String("==")) || c.contains(QLatin1String("!=")))) {
    // Texts are compared by content, not by reference.
    static const QRegularExpression eqLit(QStringLiteral(
        "([A-Za-z_][A-Za-z0-9_]*)\\s*(==|!=)\\s*(\"(?:[^\"\\\\]|\\\\.)*\")"));
    static const QRegularExpression litEq(QStringLiteral(
        "(\"(?:[^\"\\\\]|\\\\.)*\")\\s*(==|!=)\\s*([A-Za-z_][A-Za-z0-9_]*)"));
    static const QRegularExpression eqVar(QStringLiteral(
        "\\b([A-Za-z_][A-Za-z0-9_]*)\\s*(==|!=)\\s*([A-Za-z_][A-Za-z0-9_]*)\\b"));
    // Expects the variable as the first operand. With equalsMethod, name != "Ani" becomes
    // !name.equals("Ani"); otherwise it becomes strcmp(name, "Ani") != 0, where the operator moves
    // behind the call and compares its result with 0.
    auto rewrite = [this](const QString& a, const QString& op, const QString& b) -> QString {
      if (syntax.textEquality == TextEquality::equalsMethod)
        return (op == QLatin1String("!=") ? QStringLiteral("!") : QString()) + a + QStringLiteral(".equals(") + b + u')';
      return QStringLiteral("strcmp(") + a + QStringLiteral(", ") + b + QStringLiteral(") ") + op + QStringLiteral(" 0");
    };
    // Rebuilds c from left to right: the text since the last replacement, then the replacement,
    // then the tail. Each call works on the result of the one before.
    auto apply = [&](const QRegularExpression& re, bool varFirst, bool needTextVars) {
      QString outText;
      int last = 0;
      auto it = re.globalMatch(c);
      while (it.hasNext()) {
        const auto m = it.next();
        const QString a = m.captured(1), op = m.captured(2), b = m.captured(3);
        // Skipping a match leaves last where it is, so the next copy, or the tail, carries the
        // comparison over unchanged. This keeps == between numbers and between names of unknown
        // kind.
        if (needTextVars && !(varKind(a) == ValueKind::text && varKind(b) == ValueKind::text)) continue;
        outText += c.mid(last, m.capturedStart(0) - last);
        outText += varFirst ? rewrite(a, op, b) : rewrite(b, op, a);
        last = m.capturedEnd(0);
      }
      outText += c.mid(last);
      c = outText;
    };
    // A literal on one side proves that the comparison is about texts. Between two names only
    // their kinds can tell, hence the last flag in the third call.
    apply(eqLit, true, false);
    apply(litEq, false, false);
    apply(eqVar, true, true);
  }
  return c;
}

QString CodeWriter::quoteText(const QString& text) const {
  QString t = escapeText(text, syntax.printedQuotes);
  // Follows escapeText, so that the backslash added before the dollar sign is not escaped in its
  // turn.
  if (syntax.escapeDollar) t.replace(u'$', QStringLiteral("\\$"));
  const QChar q = quoteOf(syntax.printedQuotes);
  return q + t + q;
}

// Operands of a text concatenation, or nothing when the expression is not
// one. Numbers added before the first text are summed first, as a run of
// the chart does ("a + b + ' cm'" adds a and b).
static QStringList concatOperands(const CodeWriter& w, const QString& expression) {
  const QStringList ops = splitConcatOperands(expression);
  if (ops.size() < 2) return {};
  int firstText = -1;
  // Only the first text matters, since everything after it is joined as text. With numbers a and
  // b, "a + b + ' cm'" has its first text at index 2 and gives "(a + b)" and "' cm'", while "' cm'
  // + a + b" has it at index 0 and keeps three operands.
  for (int i = 0; i < ops.size(); ++i)
    if (w.kindOf(ops[i]) == ValueKind::text) { firstText = i; break; }
  if (firstText < 0) return {};
  QStringList result;
  if (firstText >= 2) result << u'(' + ops.mid(0, firstText).join(QStringLiteral(" + ")) + u')';
  else if (firstText == 1) result << ops[0];
  result << ops.mid(firstText);
  return result;
}

// Wraps the operands that are not texts, for languages that do not join a number to a text by
// themselves. Without a plus there is nothing to join, and without a quote it goes on only where
// toTextWithoutQuotes asks for it, as for a sum of text variables. An expression that
// concatOperands finds to be no text comes back as it was.
QString CodeWriter::stringifyConcat(const QString& x) const {
  if (!syntax.toTextCall && !syntax.toTextSuffix) return x;
  if (!x.contains(u'+') || !(x.contains(u'\'') || x.contains(u'"'))) {
    if (!syntax.toTextWithoutQuotes || !x.contains(u'+')) return x;
  }
  const QStringList ops = concatOperands(*this, x);
  if (ops.isEmpty()) return x;
  QStringList mapped;
  for (const QString& op : ops) {
    if (op.isEmpty() || isStringLiteral(op) || kindOf(op) == ValueKind::text) { mapped << op; continue; }
    if (syntax.toTextCall) {
      const QString call = QLatin1String(syntax.toTextCall) + u'(';
      // An operand that already begins with the conversion call is left alone, so it is not
      // converted twice.
      mapped << (op.startsWith(call) ? op : call + op + u')');
    } else {
      const QString suffix = QLatin1String(syntax.toTextSuffix);
      if (op.endsWith(suffix)) { mapped << op; continue; }
      const bool plain = op.endsWith(u')') || op.endsWith(u']') || isSimpleIdentifier(op) || isNumberLiteral(op);
      mapped << (plain ? QString(op + suffix) : QString(u'(' + op + u')' + suffix));
    }
  }
  return mapped.join(QStringLiteral(" + "));
}

QString CodeWriter::textConcat(const QString& x) const {
  // For languages that join texts with an operator other than the chart's plus. Because
  // concatOperands groups leading numbers, their sum keeps its own plus inside parentheses.
  if (!syntax.concatOp) return x;
  const QStringList ops = concatOperands(*this, x);
  if (ops.isEmpty()) return x;
  return ops.join(QLatin1String(syntax.concatOp));
}

// The steps build on each other: the uses are noted on the chart's text, the expression is mapped,
// numbers in a concatenation are converted, and only then is the joining operator exchanged, since
// stringifyConcat looks for the plus.
QString CodeWriter::valueExpr(const QString& value, bool forOutput) const {
  noteUses(value);
  Q_UNUSED(forOutput);
  // Whole numbers divide and leave remainders as in a run of the chart.
  const QString e = value.contains(u'/') || value.contains(u'%') ? arithmeticExpr(value) : mapExpr(value, lang);
  return textConcat(stringifyConcat(e));
}

// ---- declarations ----------------------------------------------------------

QString CodeWriter::declaredTypeFor(const QString& value, ValueKind kind, const QString& writtenType) const {
  // A type written in the chart outranks the kind of the value, but only when it is recognized. An
  // unrecognized one leaves the decision to the value.
  const ValueKind wk = writtenType.isEmpty() ? ValueKind::unknown : kindOfWrittenType(writtenType);
  const ValueKind k = wk != ValueKind::unknown ? wk : kind;
  const QString inferred = inferType(value, lang);
  if (!syntax.kindTypes[0]) return inferred;  // the language writes no types of its own
  // An unknown kind has no column to look up in kindTypes, so it falls back to the type inferred
  // from the value.
  auto byKind = [&](const QString& fallback) {
    return k == ValueKind::unknown ? fallback : QString::fromLatin1(syntax.kindTypes[kindColumn(k)]);
  };
  if (wk != ValueKind::unknown) return byKind(inferred);
  // A value that is no literal: its kind tells the type where the language
  // cannot leave it open. C keeps a double except for texts, built from
  // other texts; Pascal's var block needs the kind's own type.
  if (syntax.cStrings && inferred == QLatin1String("double") && k == ValueKind::text)
    return QString::fromLatin1(syntax.kindTypes[kindColumn(ValueKind::text)]);
  // Corrects only the case where inference came out as the real type although the kind says
  // otherwise. With a and b whole, "a + b" gets the integer type; an unknown kind keeps the
  // inferred real.
  if (syntax.varBlock && inferred == QLatin1String(syntax.kindTypes[kindColumn(ValueKind::real)]) && k != ValueKind::real)
    return byKind(inferred);
  return inferred;
}

// The first kind is kept, and the one change allowed is from integer to real. Assigning 1 and then
// 2.5 leaves real, 2.5 and then 1 stays real, and a text followed by a number stays a text.
void CodeWriter::noteAssigned(const QString& name, ValueKind kind) {
  const auto it = widest.constFind(name);
  if (it == widest.constEnd() || (*it == ValueKind::integer && kind == ValueKind::real)) widest.insert(name, kind);
}

// Raises only an integer, and only when a real has been noted for the same name. Other kinds pass
// through unchanged.
ValueKind CodeWriter::widened(const QString& name, ValueKind kind) const {
  return kind == ValueKind::integer && widest.value(name) == ValueKind::real ? ValueKind::real : kind;
}

QString CodeWriter::declarationType(const QString& name, const QString& value, ValueKind kind,
                                    const QString& writtenType) const {
  // Applies only without a written type and where the language has types of its own; widened
  // differs from the kind just for an integer that also receives a real. For x = 1 followed by x =
  // 2.5, the declaration of x gets the real type even though its first value is whole.
  if (writtenType.isEmpty() && syntax.kindTypes[0] && widened(name, kind) != kind) {
    // A whole number first, a real later: declared as the real a read gives.
    const char* readReal = syntax.readTypes[2];
    return QString::fromLatin1(readReal && *readReal ? readReal : syntax.kindTypes[kindColumn(ValueKind::real)]);
  }
  return declaredTypeFor(value, kind, writtenType);
}

// Enters in the tables what declareOrAssign has written, using the same declarationType, so the
// table and the output agree on the type. It must come after the writing: a name entered too early
// would already count as declared when the uses in its own value are noted.
void CodeWriter::enterDeclared(const QString& name, const QString& value, ValueKind k, const QString& writtenType) {
  setDeclaredType(name, typesKept ? declarationType(name, value, k, writtenType) : QString());
  // A written type fixes the kind; otherwise a later real widens it.
  const ValueKind kind = writtenType.isEmpty() ? widened(name, k) : k;
  // An unknown kind is stored only for a name that has none, so it cannot erase a kind learned
  // earlier.
  if (kind != ValueKind::unknown || !kinds.contains(name)) kinds.insert(name, kind);
}

void CodeWriter::declareOrAssign(const QString& name, const QString& value, bool declare, int depth,
                                 const QString& writtenType) {
  if (muted) return;  // writes only: the callers keep the tables
  const ValueKind wk = writtenType.isEmpty() ? ValueKind::unknown : kindOfWrittenType(writtenType);
  // In C a text cannot be assigned with =, so it takes the path through writeCText. A recognized
  // written type decides; without one the kind of the value does.
  if (syntax.cStrings && (wk == ValueKind::text || (wk == ValueKind::unknown && kindOf(value) == ValueKind::text))) {
    writeCText(name, value, declare && !hoisted.contains(name), depth);
    return;
  }
  QString e = valueExpr(value);
  // Concerns whole literals only: a floating variable given 3 gets the suffix, while 3.5 or an
  // expression such as a + b does not.
  if (wk == ValueKind::real && isNumberLiteral(value) && !value.contains(u'.') && syntax.realFromWhole)
    e += QLatin1String(syntax.realFromWhole);  // a floating variable holds a real, as in a run
  const QString target = QLatin1String(syntax.variableSigil) + name;
  // A hoisted name has its declaration elsewhere, so even a request to declare it ends in a plain
  // assignment.
  if (!declare || hoisted.contains(name)) {
    line(depth, mapStatement(target + QStringLiteral(" = ") + e, lang));
    return;
  }
  const ValueKind k = wk != ValueKind::unknown ? wk : kindOf(value);
  const QString type = declarationType(name, value, k, writtenType);
  // Remembers names declared inside a block where the language ends their life with that block, so
  // that they can be told from names declared at the outer level.
  if (blockDepth > 0 && syntax.blockScoped) nestedDeclarations.insert(name);
  if (syntax.declareForm) lineForm(depth, syntax.declareForm, {type, name, e});
  else line(depth, mapStatement(target + QStringLiteral(" = ") + e, lang));
}

void CodeWriter::writeDeclarationStatements(const QList<StatementReading>& statements, int depth) {
  for (const StatementReading& s : statements) {
    if (!s.assigns) {
      if (!muted) line(depth, mapStatement(plainStatement(s.text), lang));
      continue;
    }
    // Asked for each statement anew, because the statements share one table: in "a = 1; a = 2" the
    // first declares a and enters it, and the second only assigns.
    const bool declare = !isDeclared(s.name);
    declareOrAssign(s.name, s.value, declare, depth, s.writtenType);
    // Taken before enterDeclared changes the tables, so the kind rests on what was known when the
    // statement was written. A kind from the written type wins over that of the value.
    const ValueKind k = s.writtenKind != ValueKind::unknown ? s.writtenKind : kindOf(s.value);
    noteAssigned(s.name, k);
    if (declare) enterDeclared(s.name, s.value, k, s.writtenType);
  }
}

QString CodeWriter::plainStatement(const QString& statement) const {
  // Increments that only the C family writes with ++ and --.
  static const QRegularExpression incr(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*(\\+\\+|--)$|^(\\+\\+|--)\\s*([A-Za-z_][A-Za-z0-9_]*)$"));
  static const QRegularExpression compound(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*([-+*/%])=\\s*(.+)$"));
  QString s = statement.trimmed();
  if (s.endsWith(u';')) s.chop(1);
  // Stays outside the memo: it changes usedOutOfScope and depends on the current declarations, so
  // it has to happen on each call, even when the text of the answer is already kept.
  noteUses(s);
  // One memo per target language, indexed by the enumerator's value, since the same statement is
  // written differently in each.
  thread_local TextMemo<QString> memo[kAllTargetLangs.size()];
  return memo[static_cast<int>(lang)].get(s, [&] {
    QString r = s;
    if (!syntax.hasIncrement) {
      // Both forms end as an assignment: "i++" is captured in groups 1 and 2, "--i" in groups 3
      // and 4, giving "i = i + 1" and "i = i - 1".
      if (const auto m = incr.match(r); m.hasMatch()) {
        const QString name = m.captured(1).isEmpty() ? m.captured(4) : m.captured(1);
        const QString op = QString(m.captured(2) + m.captured(3)).contains(u'+') ? QStringLiteral("+") : QStringLiteral("-");
        r = name + QStringLiteral(" = ") + name + u' ' + op + QStringLiteral(" 1");
      } else if (!syntax.hasCompoundAssign) {
        // The right side gets parentheses so that it stays one operand: "x *= a + b" becomes "x =
        // x * (a + b)", not "x = x * a + b".
        if (const auto c = compound.match(r); c.hasMatch())
          r = c.captured(1) + QStringLiteral(" = ") + c.captured(1) + u' ' + c.captured(2) + QStringLiteral(" (") +
              c.captured(3) + u')';
      }
    }
    return mapExpr(r, lang);
  });
}

void CodeWriter::writeProcess(const CgNode& node, int depth) {
  const NodeReading& r = chart.readingOf(node);
  switch (r.process) {
    case NodeReading::Process::comment:
      if (!r.value.isEmpty()) line(depth, lineComment(r.value + QStringLiteral(" — isi ekspresi/assignment di kolom Payload")));
      return;
    case NodeReading::Process::statements:
      // One line per statement: a run executes them one by one.
      writeDeclarationStatements(r.statements, depth);
      return;
    case NodeReading::Process::assignment: {
      // The kind is read first, while the tables still describe the state before this assignment.
      // This matters when the value uses the variable itself.
      const ValueKind k = kindOf(r.value);
      noteAssigned(r.name, k);
      if (isDeclared(r.name)) {
        declareOrAssign(r.name, r.value, false, depth);
        // A declared variable keeps the kind it has. Only one without an entry, as a hoisted name
        // can be, takes the kind of this value.
        if (!kinds.contains(r.name) && k != ValueKind::unknown) kinds.insert(r.name, k);
      } else {
        declareOrAssign(r.name, r.value, true, depth);
        enterDeclared(r.name, r.value, k);
      }
      return;
    }
    case NodeReading::Process::print:
      if (!muted) line(depth, printStatement(valueExpr(r.value, true), r.value));
      return;
    case NodeReading::Process::titleValue: {
      // Kept from before the writing, because the same answer decides both whether a declaration
      // is written and whether the name is entered afterwards.
      const bool declare = !isDeclared(r.name);
      const ValueKind k = kindOf(r.value);
      noteAssigned(r.name, k);
      declareOrAssign(r.name, r.value, declare, depth);
      if (declare) enterDeclared(r.name, r.value, k);
      return;
    }
    case NodeReading::Process::plain:
      if (!muted) line(depth, mapStatement(plainStatement(r.value), lang));
      return;
  }
}

void CodeWriter::writePreparation(const CgNode& node, int depth) {
  writeDeclarationStatements(chart.readingOf(node).statements, depth);
}

void CodeWriter::writeInputOutput(const CgNode& node, int depth) {
  if (chart.readingOf(node).reads) writeInput(node, depth);
  else writeOutput(node, depth);
}

void CodeWriter::writeInput(const CgNode& node, int depth) {
  // The variable a run of the chart stores the answer in.
  const NodeReading& r = chart.readingOf(node);
  const QString& v = r.inputVar;
  if (v.isEmpty()) {
    line(depth, lineComment(QStringLiteral("input diminta (tidak ada nama variabel)")));
    return;
  }
  bool numeric = r.numericInput;
  // A numeric answer is read as a real unless the name is listed in integerInputs or the language
  // reads numbers as whole ones.
  bool integer = numeric && (integerInputs.contains(v) || syntax.numericInputIsWhole);
  if (syntax.readsDeclaredType && isDeclared(v)) {
    // A variable declared before its read keeps its type: scanf("%lf") into
    // an int would leave it garbage, and C# would not compile.
    switch (varKind(v)) {
      case ValueKind::integer: numeric = integer = true; break;
      case ValueKind::real: numeric = true; integer = false; break;
      case ValueKind::text: numeric = integer = false; break;
      default: break;
    }
  }
  // Called in a muted walk too, because readStatement also updates the tables; only the appending
  // of its text is skipped.
  const QString read = readStatement(v, numeric, integer, node.inputPrompt, depth);
  if (!muted) out += read + u'\n';
}

QString CodeWriter::readStatement(const QString& v, bool numeric, bool integer, const QString& prompt, int depth) {
  // Fixed before noteRead enters the name. The text built below depends on whether this read is
  // the first appearance of the variable.
  const bool declared = isDeclared(v);
  const int column = numeric ? (integer ? 1 : 2) : 0;  // text, integer, real
  const ValueKind kind = numeric ? (integer ? ValueKind::integer : ValueKind::real) : ValueKind::text;
  const QString type = typesKept ? QString::fromLatin1(syntax.readTypes[column]) : QString();
  // A muted walk builds no text but makes the same entries, so later nodes find the variable
  // declared with the same kind and type as in a writing walk.
  if (muted) {
    noteRead(v, declared, kind, type);
    return QString();
  }
  const QString ind = indent(depth);
  const QString shownPrompt = escapeText(prompt, syntax.promptEscape);
  QString read;
  if (syntax.cStrings && !numeric) {
    // A text is read into a char buffer: declared here, or given one.
    // The whole line, after the line break an earlier read left.
    const QString scan = QStringLiteral("scanf(\" %255[^\\n]\", ") + v + QStringLiteral(");");
    read = declared ? scan : QStringLiteral("char ") + v + QStringLiteral("[256]; ") + scan;
  } else if (syntax.readInto[column]) {
    // A read that fills the variable in place needs it to exist first, so an undeclared one is
    // declared on the same line, where the language gives a type for that column.
    read = fillLine(syntax.readInto[column], {v});
    if (!declared && syntax.readDeclareTypes[column])
      read = QLatin1String(syntax.readDeclareTypes[column]) + u' ' + v + QStringLiteral("; ") + read;
  } else {
    // Builds the read from the inside out: the call that fetches a line, with the prompt if the
    // language takes one there, then the conversion to a number, then the assignment to the
    // target. A text skips the conversion.
    QString value = prompt.isEmpty() || !syntax.readLinePrompted ? QString::fromLatin1(syntax.readLine)
                                                                 : fillLine(syntax.readLinePrompted, {shownPrompt});
    if (numeric) value = fillLine(integer ? syntax.readInteger : syntax.readReal, {value});
    const QString target = (declared ? QString() : QString::fromLatin1(syntax.readDeclare)) +
                           QLatin1String(syntax.variableSigil) + v;
    read = fillLine(syntax.readAssign, {target, value});
    if (syntax.promptHelper) usesPromptHelper = true;
  }
  noteRead(v, declared, kind, type);
  // Where the reading call cannot carry the prompt, the prompt becomes a print line of its own
  // before the read, at the same depth.
  if (prompt.isEmpty() || syntax.readLinePrompted) return ind + read;
  return ind + fillLine(syntax.promptForm, {shownPrompt}) + u'\n' + ind + read;
}

// Unlike an assignment, a read replaces the recorded kind even for a declared variable. Its type
// is replaced only where the language lets a read fix it.
void CodeWriter::noteRead(const QString& v, bool declared, ValueKind kind, const QString& type) {
  // The input variable counts as declared from here on: a later input or
  // assignment assigns it.
  if (syntax.readFixesType || !declared) setDeclaredType(v, type);
  if (!declared && blockDepth > 0 && syntax.blockScoped) nestedDeclarations.insert(v);
  kinds.insert(v, kind);
}

void CodeWriter::writeOutput(const CgNode& node, int depth) {
  if (muted) return;  // an output changes no table
  const QString t = stripPrintCall(chart.readingOf(node).content);
  QString x;
  if (t.isEmpty()) x = QLatin1String(syntax.emptyText);
  else if (node.verbatimOutput || (isSimpleIdentifier(t) && !isKnownVariable(t))) x = quoteText(t);  // printed as written
  else x = valueExpr(t, true);
  line(depth, printStatement(x, t));
}

QString CodeWriter::printStatement(const QString& x, const QString&) const {
  // A language without a print form of its own takes the printf path, which has to choose a format
  // for each operand.
  if (!syntax.printForm) return cPrintf(x);
  QString shown = x;
  if (syntax.printOperandJoin) {
    // The operands of a concatenation printed one after the other.
    QStringList ops = concatOperands(*this, x);
    // An expression that is no text concatenation counts as one operand, so a lone real number
    // goes through the same treatment below.
    if (ops.isEmpty()) ops = QStringList{x};
    if (syntax.printReal || syntax.floatTextSetup) {
      for (QString& op : ops) {
        if (kindOf(op) != ValueKind::real) continue;
        if (syntax.printReal) op = fillLine(syntax.printReal, {op});
        // Set from a const method, hence the cast. It records that a real was printed, including
        // where only floatTextSetup is given and the operand itself stays unchanged.
        const_cast<CodeWriter*>(this)->usesFloatText = true;
      }
    }
    shown = ops.join(QLatin1String(syntax.printOperandJoin));
  }
  return fillLine(syntax.printForm, {shown});
}

// With n whole, "n = " + n gives the format n = %d and the argument n, so the result is printf("n
// = %d\\n", n); in the target source.
QString CodeWriter::cPrintf(const QString& x) const {
  QString format;
  QStringList args;
  cFormat(x, &format, &args);
  QString r = QStringLiteral("printf(\"") + format + QStringLiteral("\\n\"");
  for (const QString& a : args) r += QStringLiteral(", ") + a;
  return r + QStringLiteral(");");
}

// Fills the format and the arguments in step: each operand that is no literal adds one conversion
// and one argument in the same order, while a literal goes into the format itself. Both cPrintf
// and writeCText build on this, so the line break is left to cPrintf.
void CodeWriter::cFormat(const QString& x, QString* formatOut, QStringList* argsOut) const {
  // Sixteen digits: %g's six would print 1234567.5 as 1.23457e+06.
  static const QString realFormat = QStringLiteral("%.16g");
  auto formatFor = [this](const QString& operand, QString* arg) -> QString {
    const QString t = operand.trimmed();
    *arg = operand;
    switch (kindOf(t)) {
      case ValueKind::integer:
        // The declared type overrules the kind here: a variable declared double holds a double
        // even when its value is known to be whole, and %d would not match that argument.
        if (isSimpleIdentifier(t) && declTypes.value(t) == QLatin1String("double")) return realFormat;
        return QStringLiteral("%d");
      case ValueKind::boolean:
        // A truth value prints as the chart prints it.
        *arg = u'(' + operand + QStringLiteral(") ? \"true\" : \"false\"");
        return QStringLiteral("%s");
      case ValueKind::real: return realFormat;
      case ValueKind::text: return QStringLiteral("%s");
      case ValueKind::unknown:
        // With no known kind, a single name can still be judged by its declared type. One without
        // a type, or declared char*, is printed as a text.
        if (isSimpleIdentifier(t)) {
          const QString type = declTypes.value(t);
          if (type == QLatin1String("char*") || type.isEmpty()) return QStringLiteral("%s");
          if (type == QLatin1String("int")) return QStringLiteral("%d");
          if (type == QLatin1String("bool")) {
            *arg = operand + QStringLiteral(" ? \"true\" : \"false\"");
            return QStringLiteral("%s");
          }
          return realFormat;
        }
        // Whatever it is, it goes to printf as a double.
        *arg = QStringLiteral("(double)(") + operand + u')';
        return realFormat;
    }
    return realFormat;
  };
  auto literalText = [](const QString& lit) {
    // Cuts off the two quotes and doubles each percent sign, which printf would otherwise read as
    // the start of a conversion: "50%" enters the format as 50%% and prints as 50%.
    QString inner = lit.trimmed().mid(1, lit.trimmed().size() - 2);
    return inner.replace(u'%', QStringLiteral("%%"));
  };
  QString& format = *formatOut;
  QStringList& args = *argsOut;
  const QStringList ops = concatOperands(*this, x);
  if (!ops.isEmpty()) {
    for (const QString& op : ops) {
      if (isStringLiteral(op)) {
        format += literalText(op);
      } else {
        QString arg;
        format += formatFor(op, &arg);
        args << arg;
      }
    }
  } else if (isStringLiteral(x)) {
    format = literalText(x);
  } else {
    QString arg;
    format = formatFor(x, &arg);
    args << arg;
  }
}

// A C text variable is a char array of its own: set from a literal or another
// text by strcpy, from a join of texts and numbers by snprintf (through the
// scratch array when the variable is one of the pieces).
void CodeWriter::writeCText(const QString& name, const QString& value, bool declare, int depth) {
  noteUses(value);
  const QString e = mapExpr(value, lang);
  const QString array = QStringLiteral("char ") + name + QStringLiteral("[256]");
  // An array can take a literal with = only in its declaration. Later the characters have to be
  // copied, so the same literal goes through strcpy.
  if (isStringLiteral(e)) {
    line(depth, declare ? QString(array + QStringLiteral(" = ") + e + u';')
                        : QString(QStringLiteral("strcpy(") + name + QStringLiteral(", ") + e + QStringLiteral(");")));
    return;
  }
  if (isSimpleIdentifier(e)) {
    // Assigning a text to itself changes nothing, and strcpy must not be given overlapping source
    // and target, so no line is written.
    if (e == name && !declare) return;
    line(depth, (declare ? array + QStringLiteral("; ") : QString()) + QStringLiteral("strcpy(") + name + QStringLiteral(", ") + e + QStringLiteral(");"));
    return;
  }
  QString format;
  QStringList args;
  cFormat(e, &format, &args);
  auto call = [&](const QString& target) -> QString {
    QString c = QStringLiteral("snprintf(") + target + QStringLiteral(", 256, \"") + format + u'"';
    for (const QString& a : args) c += QStringLiteral(", ") + a;
    return c + QStringLiteral(");");
  };
  // Looks at the chart's own value rather than the mapped one. With s a text, s = s + "!" gives
  // snprintf(_buf, 256, "%s!", s); followed by strcpy(s, _buf); on the same line.
  if (!declare && identifiersIn(value).contains(name)) {
    // The array is also a piece: snprintf must not write where it reads.
    usesCConcat = true;
    line(depth, call(QStringLiteral("_buf")) + QStringLiteral(" strcpy(") + name + QStringLiteral(", _buf);"));
    return;
  }
  // The declaration and the snprintf share one line, as the array must exist before it is filled.
  // The limit of 256 equals the array's size and includes the closing zero.
  line(depth, (declare ? array + QStringLiteral("; ") : QString()) + call(name));
}

}  // namespace codegen
