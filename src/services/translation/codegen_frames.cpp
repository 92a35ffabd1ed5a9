// The lines around the program body, and the order of a generation: analysis,
// the nested walk (again with hoisted declarations when a block declared a
// variable), or the dispatch-loop form.

#include "services/translation/code_generator.h"
#include "services/translation/codegen_writer.h"

#include <QRegularExpression>

namespace codegen {

namespace {

const QChar kStopMark(1);

// Appends the text without its stop marks, in runs between them: the
// program body is the largest text a generation copies.
void appendStripped(QString& out, QStringView text) {
  qsizetype from = 0;
  for (qsizetype mark = text.indexOf(kStopMark); mark >= 0; mark = text.indexOf(kStopMark, from)) {
    out += text.sliced(from, mark - from);
    from = mark + 1;
  }
  out += text.sliced(from);
}

// The lines of a text as split('\n') gives them with a trailing empty piece
// dropped: the lines before the last (joined, without the last '\n') and the
// last one.
struct LastLine {
  bool any = false;       // the text has a line at all
  bool hasBefore = false;
  QStringView before;
  QStringView last;
};

LastLine lastLineOf(QStringView text) {
  LastLine l;
  if (text.isEmpty()) return l;
  if (text.endsWith(u'\n')) text.chop(1);
  l.any = true;
  const qsizetype lineBreak = text.lastIndexOf(u'\n');
  l.hasBefore = lineBreak >= 0;
  l.before = l.hasBefore ? text.first(lineBreak) : QStringView();
  l.last = l.hasBefore ? text.sliced(lineBreak + 1) : text;
  return l;
}

// Does the text's last statement, on a line of its own, begin with
// "return"? (The last line read as "\n[ \t]*return[^;\n]*;\s*$".)
bool endsInReturn(const QString& text) {
  qsizetype last = text.size() - 1;
  while (last >= 0 && isRegexBlank(text[last])) --last;
  if (last < 0 || text[last] != u';') return false;
  const qsizetype lineBreak = text.lastIndexOf(u'\n', last);
  if (lineBreak < 0) return false;
  qsizetype i = lineBreak + 1;
  while (i < last && (text[i] == u' ' || text[i] == u'\t')) ++i;
  const QStringView statement = QStringView(text).sliced(i, last - i);
  return statement.startsWith(u"return") && !statement.sliced(6).contains(u';');
}

}  // namespace

void CodeWriter::resetWalk() {
  out.clear();
  path.fill(false, chart.indexCount());
  seenMark.fill(0, chart.indexCount());
  searchNumber = 0;
  loops.clear();
  clearDecls();
  hoisted.clear();
  hoistedOrder.clear();
  nestedDeclarations.clear();
  usedOutOfScope.clear();
  blockDepth = 0;
  visits = 0;
  faithful = true;
  overBudget = false;
  usesCConcat = false;
  usesPromptHelper = false;
  usesFloatText = false;
  doWhileByStart = chart.doWhiles;
}

QString CodeWriter::declarationLine(const QString& name, ValueKind kind) const {
  if (!syntax.hoistForm) return QString();
  if (syntax.cStrings && kind == ValueKind::text) return QStringLiteral("char ") + name + QStringLiteral("[256] = \"\";");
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
  if (!start) {
    QString r = commentFor(QStringLiteral("No Start node found\n"), lang);
    // Every line of a result ends with a line break, the comment's last one too.
    if (!r.endsWith(u'\n')) r += u'\n';
    // Outside its frame PHP would print the comment as text.
    if (syntax.codeInsideFrameOnly)
      r = fillForm(syntax.programHead, 0, syntax.indentWidth) + r + fillForm(syntax.programClose, 0, syntax.indentWidth);
    return r;
  }
  // First a muted walk: where the nested form cannot express the chart (or
  // would copy more merged tails than the bound allows) it is found without
  // writing, and the dispatch form follows with the kinds that walk learned.
  resetWalk();
  widest.clear();
  muted = true;
  typesKept = false;
  runWalk();
  muted = false;
  typesKept = true;
  bool falls = true;
  if (faithful && !overBudget) {
    kinds.clear();  // the written walk learns the kinds in its own order
    resetWalk();
    falls = runWalk();
  }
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
      setDeclaredType(n, hoistedTypeText(kinds.value(n, ValueKind::unknown)));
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
  const QString hoistedText = hoistedDeclarations(d);
  QString body;  // hoisted declarations and body, made only where lines are read
  QString r;
  r.reserve(hoistedText.size() + bodyIn.size() + 2048);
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
  if (usesFloatText) r += fillForm(syntax.floatTextSetup, d, width);
  switch (syntax.programEnd) {
    case ProgramEnd::asWritten:
      appendStripped(r, hoistedText);
      appendStripped(r, bodyIn);
      break;
    case ProgramEnd::dropFinalReturn: {
      body = hoistedText + bodyIn;
      const LastLine l = lastLineOf(body);
      if (!l.any) break;
      QString last;
      appendStripped(last, l.last);
      const bool drop = last.trimmed() == QLatin1String(syntax.stopLine);
      if (l.hasBefore) {
        appendStripped(r, l.before);
        if (!drop) r += u'\n';
      }
      if (!drop) r += last;
      if (l.hasBefore || !drop) r += u'\n';
      break;
    }
    case ProgramEnd::closeUnlessReturned: {
      body = hoistedText + bodyIn;
      const LastLine l = lastLineOf(body);
      bool canComplete = fallsThrough;
      bool drop = false;
      if (l.any && l.last.trimmed() == QString(kStopMark + QLatin1String(syntax.stopLine))) {
        // The program's last statement: the frame ends the program anyway.
        if (l.last.startsWith(QString(indent(d) + kStopMark))) canComplete = true;
        drop = true;
      }
      if (l.hasBefore) {
        appendStripped(r, l.before);
        r += u'\n';
      }
      if (l.any && !drop) {
        appendStripped(r, l.last);
        r += u'\n';
      }
      // After a body that always returns, the closing line would be unreachable code.
      if (canComplete) r += fillForm(syntax.finalLine, d, width);
      break;
    }
    case ProgramEnd::returnZero: {
      appendStripped(r, hoistedText);
      appendStripped(r, bodyIn);
      if (!endsInReturn(r)) r += fillForm(syntax.finalLine, d, width);
      break;
    }
  }
  add(syntax.programClose);
  return r;
}

}  // namespace codegen

QString generateCode(const codegen::CgGraph& graph, TargetLang lang) {
  // The analysis is shared: writing the same chart in another language
  // finds it ready.
  const std::shared_ptr<const codegen::ChartAnalysis> chart = codegen::ChartAnalysis::of(graph);
  codegen::CodeWriter writer(*chart, lang);
  return writer.generate();
}

QString generateCode(const FlowchartModel& model, TargetLang lang) {
  return generateCode(codegen::graphFromModel(model), lang);
}
