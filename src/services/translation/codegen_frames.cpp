// The lines around the program body, and the order of a generation: analysis,
// the nested walk (again with hoisted declarations when a block declared a
// variable), or the dispatch-loop form.

#include "services/translation/code_generator.h"
#include "services/translation/codegen_writer.h"

#include <QRegularExpression>

namespace codegen {

namespace {

const QChar kStopMark(1);

}  // namespace

void CodeWriter::resetWalk() {
  out.clear();
  path.clear();
  loops.clear();
  declOrder.clear();
  declTypes.clear();
  allDeclOrder.clear();
  allDeclTypes.clear();
  hoisted.clear();
  hoistedOrder.clear();
  nestedDeclarations.clear();
  usedOutOfScope.clear();
  cTextBuffers.clear();
  blockDepth = 0;
  visits = 0;
  faithful = true;
  overBudget = false;
  usesCConcat = false;
  usesPromptHelper = false;
  usesFloatText = false;
  doWhileByStart.clear();
  registerDoWhiles();
}

QString CodeWriter::declarationLine(const QString& name, ValueKind kind) const {
  if (!syntax.hoistForm) return QString();
  const int k = kindColumn(kind);
  const bool typed = syntax.kindZeros[0] != nullptr;
  return fillLine(syntax.hoistForm, {typed ? QString::fromLatin1(syntax.kindTypes[k]) : QString(), name,
                                     typed ? QString::fromLatin1(syntax.kindZeros[k]) : QString()});
}

QString CodeWriter::hoistedTypeText(ValueKind kind) const {
  if (!syntax.kindZeros[0]) return QStringLiteral("var");
  return QString::fromLatin1(syntax.kindTypes[kindColumn(kind)]);
}

QString CodeWriter::hoistedDeclarations(int depth) const {
  QString text;
  for (const QString& name : hoistedOrder) {
    const QString l = declarationLine(name, kinds.value(name, ValueKind::unknown));
    if (!l.isEmpty()) text += indent(depth) + l + u'\n';
  }
  return text;
}

bool CodeWriter::runWalk() {
  const bool falls = genFrom(start->id, syntax.bodyDepth);
  return falls;
}

QString CodeWriter::generate() {
  buildTables();
  for (const CgNode& n : graph.nodes) {
    if ((n.shape == CgShape::rounded || n.shape == CgShape::circle) && cgIsStartTitle(n.title)) {
      start = &n;
      break;
    }
  }
  if (!start) {
    QString r = commentFor(QStringLiteral("No Start node found\n"), lang);
    // Every line of a result ends with a line break, the comment's last one too.
    if (!r.endsWith(u'\n')) r += u'\n';
    return r;
  }
  int counter = 0;
  dfsOrder(start->id, counter);
  collectChartFacts();

  resetWalk();
  bool falls = runWalk();
  QStringList order;
  for (const QString& n : allDeclOrder)
    if (usedOutOfScope.contains(n)) order << n;
  if (faithful && !overBudget && syntax.blockScoped && !order.isEmpty()) {
    // A variable is read where none of its declarations is in scope (set in
    // a block, read after it): declare it once before the body and assign it
    // in place.
    resetWalk();
    for (const QString& n : order) {
      hoisted.insert(n);
      hoistedOrder << n;
      declOrder << n;
      declTypes.insert(n, hoistedTypeText(kinds.value(n, ValueKind::unknown)));
      allDeclOrder << n;
      allDeclTypes.insert(n, declTypes.value(n));
    }
    falls = runWalk();
  }
  if (!faithful || overBudget) {
    const QString reason =
        overBudget ? QStringLiteral("Bagan ini terlalu bercabang untuk ditulis bertingkat; setiap langkah ditulis sebagai satu kasus.")
                   : QStringLiteral("Alur bagan ini tidak bisa ditulis dengan if/while bertingkat; setiap langkah ditulis sebagai satu kasus.");
    const bool budget = overBudget;
    resetWalk();
    dispatchForm = true;
    writeDispatch(syntax.bodyDepth, reason);
    Q_UNUSED(budget);
    falls = true;
  }
  return frame(out, falls);
}

QString CodeWriter::frame(const QString& bodyIn, bool fallsThrough) const {
  const int d = syntax.bodyDepth;
  const int width = syntax.indentWidth;
  const QString body = hoistedDeclarations(d) + bodyIn;
  auto stripMarks = [](QString s) { return s.remove(kStopMark); };
  QString r;
  auto add = [&](const char* form) { r += fillForm(form, 0, width); };
  add(syntax.programHead);
  if (hasInputNode) add(syntax.inputImport);
  if (usesMath) add(syntax.mathImport);
  if (usesFloatText) add(syntax.floatTextImport);
  if (usesCConcat) add(syntax.concatHelper);
  if (usesPromptHelper) add(syntax.promptHelper);
  if (!coerceInputs.isEmpty()) add(syntax.numberHelper);
  if (syntax.varBlock) {
    QStringList vars = allDeclOrder;
    if (dispatchForm) vars.prepend(QStringLiteral("_node"));
    if (!vars.isEmpty()) {
      r += QStringLiteral("var\n");
      for (const QString& v : vars)
        r += indent(1) + v + QStringLiteral(": ") +
             (v == QLatin1String("_node") && dispatchForm ? QString::fromLatin1(syntax.kindTypes[0]) : allDeclTypes.value(v)) +
             QStringLiteral(";\n");
    }
  }
  add(syntax.programOpen);
  switch (syntax.programEnd) {
    case ProgramEnd::asWritten:
      r += stripMarks(body);
      break;
    case ProgramEnd::dropFinalReturn: {
      QStringList lines = stripMarks(body).split(u'\n');
      if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
      if (!lines.isEmpty() && lines.last().trimmed() == QLatin1String(syntax.stopLine)) lines.removeLast();
      for (const QString& l : lines) r += l + u'\n';
      break;
    }
    case ProgramEnd::closeUnlessReturned: {
      QStringList lines = body.split(u'\n');
      if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
      bool canComplete = fallsThrough;
      if (!lines.isEmpty() && lines.last().trimmed() == kStopMark + QLatin1String(syntax.stopLine)) {
        // The program's last statement: the frame ends the program anyway.
        if (lines.last().startsWith(indent(d) + kStopMark)) canComplete = true;
        lines.removeLast();
      }
      for (const QString& l : lines) r += stripMarks(l) + u'\n';
      // After a body that always returns, the closing line would be unreachable code.
      if (canComplete) r += fillForm(syntax.finalLine, d, width);
      break;
    }
    case ProgramEnd::returnZero: {
      r += stripMarks(body);
      static const QRegularExpression endsInReturn(QStringLiteral("\\n[ \\t]*return[^;\\n]*;\\s*$"));
      if (!endsInReturn.match(r).hasMatch()) r += fillForm(syntax.finalLine, d, width);
      break;
    }
  }
  add(syntax.programClose);
  return r;
}

}  // namespace codegen

QString generateCode(const codegen::CgGraph& graph, TargetLang lang) {
  codegen::CodeWriter writer(graph, lang);
  return writer.generate();
}

QString generateCode(const FlowchartModel& model, TargetLang lang) {
  return generateCode(codegen::graphFromModel(model), lang);
}
