// The dispatch-loop form: every node becomes one case of a loop over a
// variable holding the next node. It is used when the nested structure the
// walk recovers would not behave like the chart, and when duplicating the
// tails after merge points would exceed the size bound: its size grows with
// the chart, and it runs exactly as the chart's arrows say.

#include "services/translation/codegen_writer.h"

#include <algorithm>

namespace codegen {

QString CodeWriter::nodeAssign(qint64 id) const {
  const QString n = QString::number(nodeById.contains(id) ? id : 0);
  switch (lang) {
    case TargetLang::python:
    case TargetLang::ruby:
    case TargetLang::vb: return QStringLiteral("_node = ") + n;
    case TargetLang::pascal: return QStringLiteral("_node := ") + n + u';';
    case TargetLang::php: return QStringLiteral("$_node = ") + n + u';';
    default: return QStringLiteral("_node = ") + n + u';';
  }
}

void CodeWriter::writeChain(const QList<QPair<QString, qint64>>& arms, qint64 otherwise, int depth) {
  for (int i = 0; i < arms.size(); ++i) {
    const QString& c = arms[i].first;
    switch (lang) {
      case TargetLang::python:
        line(depth, (i == 0 ? QStringLiteral("if (") : QStringLiteral("elif (")) + c + QStringLiteral("):"));
        break;
      case TargetLang::ruby:
        line(depth, (i == 0 ? QStringLiteral("if (") : QStringLiteral("elsif (")) + c + u')');
        break;
      case TargetLang::vb:
        line(depth, (i == 0 ? QStringLiteral("If (") : QStringLiteral("ElseIf (")) + c + QStringLiteral(") Then"));
        break;
      case TargetLang::pascal:
        line(depth, (i == 0 ? QStringLiteral("if (") : QStringLiteral("end else if (")) + c + QStringLiteral(") then begin"));
        break;
      default:
        line(depth, (i == 0 ? QStringLiteral("if (") : QStringLiteral("} else if (")) + c + QStringLiteral(") {"));
        break;
    }
    line(depth + 1, nodeAssign(arms[i].second));
  }
  switch (lang) {
    case TargetLang::python: line(depth, QStringLiteral("else:")); break;
    case TargetLang::ruby: line(depth, QStringLiteral("else")); break;
    case TargetLang::vb: line(depth, QStringLiteral("Else")); break;
    case TargetLang::pascal: line(depth, QStringLiteral("end else begin")); break;
    default: line(depth, QStringLiteral("} else {")); break;
  }
  line(depth + 1, nodeAssign(otherwise));
  switch (lang) {
    case TargetLang::python: break;
    case TargetLang::ruby: line(depth, QStringLiteral("end")); break;
    case TargetLang::vb: line(depth, QStringLiteral("End If")); break;
    case TargetLang::pascal: line(depth, QStringLiteral("end;")); break;
    default: line(depth, QStringLiteral("}")); break;
  }
}

void CodeWriter::writeDispatchCase(const CgNode& node, int depth) {
  const QList<qint64> s = succ.value(node.id);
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
      const QString u = nodeContent(node);
      const QString cond = u.isEmpty() ? QStringLiteral("false") : conditionText(u);
      const QList<const CgEdge*> outs = outEdges.value(node.id);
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
      if (coerceInputs.contains(key)) forceString = false;
      else if (inputKeys.contains(key) || varKind(key) == ValueKind::text) forceString = true;
      const QString var = mapExpr(u, lang);
      for (auto& arm : arms) {
        if (lang == TargetLang::python) arm.first = var + QStringLiteral(" == ") + literalFor(arm.first, lang, forceString);
        else arm.first = emitEquals(lang, forceString, arm.first, var);
      }
      if (arms.isEmpty()) line(depth, nodeAssign(deflt));
      else writeChain(arms, deflt, depth);
      return;
    }
  }
  line(depth, nodeAssign(next));
}

void CodeWriter::writeDispatch(int depth, const QString& reason) {
  QList<const CgNode*> order;
  for (auto it = preorder.cbegin(); it != preorder.cend(); ++it)
    if (const CgNode* n = nodeById.value(it.key())) order << n;
  std::sort(order.begin(), order.end(), [this](const CgNode* a, const CgNode* b) {
    return preorder.value(a->id) < preorder.value(b->id);
  });

  // First learn every variable with its kind, then declare them all before
  // the loop: a case cannot hold a declaration that other cases see.
  const bool hoist = lang == TargetLang::dart || lang == TargetLang::java || lang == TargetLang::cpp ||
                     lang == TargetLang::c || lang == TargetLang::js || lang == TargetLang::vb ||
                     lang == TargetLang::csharp;
  for (const CgNode* n : order)
    if (n->shape == CgShape::rectangle || n->shape == CgShape::hexagon || n->shape == CgShape::parallelogram)
      writeDispatchCase(*n, 0);
  const QStringList names = allDeclOrder;
  const QHash<QString, QString> types = allDeclTypes;
  resetWalk();
  if (hoist) {
    for (const QString& name : names) {
      hoisted.insert(name);
      hoistedOrder << name;
    }
  }
  for (const QString& name : names) {
    if (!declOrder.contains(name)) declOrder << name;
    declTypes.insert(name, types.value(name));
    if (!allDeclOrder.contains(name)) allDeclOrder << name;
    allDeclTypes.insert(name, types.value(name));
  }
  if (lang == TargetLang::c) cTextBuffers.clear();

  line(depth, lineComment(reason));
  const QString startId = QString::number(start->id);
  switch (lang) {
    case TargetLang::python:
    case TargetLang::ruby: line(depth, QStringLiteral("_node = ") + startId); break;
    case TargetLang::pascal: line(depth, QStringLiteral("_node := ") + startId + u';'); break;
    case TargetLang::php: line(depth, QStringLiteral("$_node = ") + startId + u';'); break;
    case TargetLang::vb: line(depth, QStringLiteral("Dim _node As Integer = ") + startId); break;
    case TargetLang::dart: line(depth, QStringLiteral("var _node = ") + startId + u';'); break;
    case TargetLang::js: line(depth, QStringLiteral("let _node = ") + startId + u';'); break;
    default: line(depth, QStringLiteral("int _node = ") + startId + u';'); break;
  }
  switch (lang) {
    case TargetLang::python:
      line(depth, QStringLiteral("while _node != 0:"));
      for (int i = 0; i < order.size(); ++i) {
        line(depth + 1, (i == 0 ? QStringLiteral("if _node == ") : QStringLiteral("elif _node == ")) +
                            QString::number(order[i]->id) + u':');
        writeDispatchCase(*order[i], depth + 2);
      }
      line(depth + 1, QStringLiteral("else:"));
      line(depth + 2, QStringLiteral("_node = 0"));
      break;
    case TargetLang::ruby:
      line(depth, QStringLiteral("while _node != 0"));
      line(depth + 1, QStringLiteral("case _node"));
      for (const CgNode* n : order) {
        line(depth + 1, QStringLiteral("when ") + QString::number(n->id));
        writeDispatchCase(*n, depth + 2);
      }
      line(depth + 1, QStringLiteral("else"));
      line(depth + 2, QStringLiteral("_node = 0"));
      line(depth + 1, QStringLiteral("end"));
      line(depth, QStringLiteral("end"));
      break;
    case TargetLang::vb:
      line(depth, QStringLiteral("Do While _node <> 0"));
      line(depth + 1, QStringLiteral("Select Case _node"));
      for (const CgNode* n : order) {
        line(depth + 2, QStringLiteral("Case ") + QString::number(n->id));
        writeDispatchCase(*n, depth + 3);
      }
      line(depth + 2, QStringLiteral("Case Else"));
      line(depth + 3, QStringLiteral("_node = 0"));
      line(depth + 1, QStringLiteral("End Select"));
      line(depth, QStringLiteral("Loop"));
      break;
    case TargetLang::pascal:
      line(depth, QStringLiteral("while _node <> 0 do begin"));
      line(depth + 1, QStringLiteral("case _node of"));
      for (const CgNode* n : order) {
        line(depth + 2, QString::number(n->id) + QStringLiteral(": begin"));
        writeDispatchCase(*n, depth + 3);
        line(depth + 2, QStringLiteral("end;"));
      }
      line(depth + 1, QStringLiteral("else"));
      line(depth + 2, QStringLiteral("_node := 0;"));
      line(depth + 1, QStringLiteral("end;"));
      line(depth, QStringLiteral("end;"));
      break;
    default: {
      const QString var = lang == TargetLang::php ? QStringLiteral("$_node") : QStringLiteral("_node");
      line(depth, QStringLiteral("while (") + var + QStringLiteral(" != 0) {"));
      line(depth + 1, QStringLiteral("switch (") + var + QStringLiteral(") {"));
      for (const CgNode* n : order) {
        line(depth + 2, QStringLiteral("case ") + QString::number(n->id) + u':');
        writeDispatchCase(*n, depth + 3);
        line(depth + 3, QStringLiteral("break;"));
      }
      line(depth + 2, QStringLiteral("default:"));
      line(depth + 3, var + QStringLiteral(" = 0;"));
      line(depth + 3, QStringLiteral("break;"));
      line(depth + 1, QStringLiteral("}"));
      line(depth, QStringLiteral("}"));
      break;
    }
  }
}

}  // namespace codegen
