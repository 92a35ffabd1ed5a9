// The dispatch-loop form: every node becomes one case of a loop over a
// variable holding the next node. It is used when the nested structure the
// walk recovers would not behave like the chart, and when duplicating the
// tails after merge points would exceed the size bound: its size grows with
// the chart, and it runs exactly as the chart's arrows say.

#include "services/translation/codegen_writer.h"

#include <algorithm>

namespace codegen {

QString CodeWriter::nodeAssign(qint64 id) const {
  return fillLine(syntax.dispatchGo, {QString::number(nodeById.contains(id) ? id : 0)});
}

void CodeWriter::writeChain(const QList<QPair<QString, qint64>>& arms, qint64 otherwise, int depth) {
  const ChainForms& forms = syntax.ifElse;
  for (int i = 0; i < arms.size(); ++i) {
    lineForm(depth, i == 0 ? forms.first : forms.next, {arms[i].first});
    line(depth + 1, nodeAssign(arms[i].second));
  }
  line(depth, QLatin1String(forms.otherwise));
  line(depth + 1, nodeAssign(otherwise));
  if (forms.close) line(depth, QLatin1String(forms.close));
}

void CodeWriter::writeDispatchCase(const CgNode& node, int depth) {
  const QList<qint64>& s = chart.successorsOf(node.id);
  const qint64 next = s.isEmpty() ? 0 : s.first();
  switch (node.shape) {
    case CgShape::rounded:
    case CgShape::circle:
      line(depth, nodeAssign(cgIsStopTitle(node.title) ? 0 : next));
      return;
    case CgShape::rectangle: writeProcess(node, depth); break;
    case CgShape::parallelogram: writeInputOutput(node, depth); break;
    case CgShape::hexagon: writePreparation(node, depth); break;
    case CgShape::diamond: {
      const QString& u = chart.readingOf(node).content;
      const QString cond = u.isEmpty() ? QStringLiteral("false") : conditionText(u);
      const QList<const CgEdge*>& outs = chart.arrowsFrom(node.id);
      if (outs.size() <= 1) {
        line(depth, nodeAssign(outs.isEmpty() ? 0 : outs.first()->to));
        return;
      }
      if (isTwoWay(node.id, u)) {
        const BoolTargets bt = boolTargets(node.id);
        writeChain({{cond, bt.whenTrue}}, bt.whenFalse, depth);
        return;
      }
      // Multi-way: cases in arrow order, the first default arrow otherwise.
      QList<QPair<QString, qint64>> arms;
      qint64 deflt = 0;
      bool haveDefault = false;
      QStringList labels;
      for (const CgEdge* e : outs) {
        const QString l = e->label ? e->label->trimmed() : QString();
        const QString lower = l.toLower();
        if (l.isEmpty() || lower == QLatin1String("default") || lower == QLatin1String("else")) {
          if (!haveDefault) { deflt = e->to; haveDefault = true; }
        } else if (!labels.contains(l)) {
          labels << l;
          arms.append({l, e->to});
        }
      }
      const bool allNumbers = std::all_of(labels.begin(), labels.end(), [](const QString& l) { return labelIsNumber(l); });
      const QString key = sanitizeVarName(u);
      bool forceString = !allNumbers;
      if (chart.isCoercedInput(key)) forceString = false;
      else if (chart.isInputKey(key) || varKind(key) == ValueKind::text) forceString = true;
      const QString var = mapExpr(u, lang);
      for (auto& arm : arms) arm.first = emitEquals(lang, forceString, arm.first, var);
      if (arms.isEmpty()) line(depth, nodeAssign(deflt));
      else writeChain(arms, deflt, depth);
      return;
    }
  }
  line(depth, nodeAssign(next));
}

void CodeWriter::writeDispatch(int depth, const QString& reason) {
  const QList<const CgNode*>& order = chart.reachedInPreorder;

  // First learn every variable with its kind, then declare them all before
  // the loop: a case cannot hold a declaration that other cases see.
  // (Muted: the text of this pass would be thrown away.)
  const bool hoist = syntax.blockScoped;
  muted = true;
  for (const CgNode* n : order)
    if (n->shape == CgShape::rectangle || n->shape == CgShape::hexagon || n->shape == CgShape::parallelogram)
      writeDispatchCase(*n, 0);
  muted = false;
  const QStringList names = allDeclOrder;
  const QHash<QString, QString> types = allDeclTypes;
  resetWalk();
  if (hoist) {
    for (const QString& name : names) {
      hoisted.insert(name);
      hoistedOrder << name;
    }
  }
  for (const QString& name : names) setDeclaredType(name, types.value(name));

  line(depth, lineComment(reason));
  lineForm(depth, syntax.dispatchStart, {QString::number(start->id)});
  writeForm(depth, syntax.dispatchOpen);
  for (int i = 0; i < order.size(); ++i) {
    const char* head = i == 0 ? syntax.dispatchFirstCase : syntax.dispatchCase;
    writeForm(depth, head, {QString::number(order[i]->id)});
    // The case's statements go one level below its head.
    int headDepth = 0;
    while (head[headDepth] == '>') ++headDepth;
    writeDispatchCase(*order[i], depth + headDepth + 1);
    writeForm(depth, syntax.dispatchCaseClose);
  }
  writeForm(depth, syntax.dispatchClose);
}

}  // namespace codegen
