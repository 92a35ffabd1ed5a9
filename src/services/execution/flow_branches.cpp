/*
 * Matches a decision's result against the labels of its outgoing edges. isSwitchLike judges by the
 * node's text and labels whether the value itself is to be matched, which pickEdgeForSwitch does,
 * while pickEdgeForBool serves a condition's true or false. No state is kept, and the returned
 * pointers point into the caller's list, which must outlive them and stay unchanged.
 */
#include "services/execution/flow_branches.h"

#include "services/execution/expression_evaluator.h"

namespace flow {

namespace {

QString labelOf(const Edge& e) { return e.label.value_or(QString()).trimmed(); }

// Two integers are compared exactly, since large ones can become equal as doubles; 1 and 1.0 still
// match.
bool numbersEqual(const Value& a, const Value& b) {
  if (a.isInt() && b.isInt()) return a.asInt() == b.asInt();
  return a.toDouble() == b.toDouble();
}

}  // namespace

bool isYesLabel(const QString& label) {
  const QString l = label.trimmed().toLower();
  return l == u"true" || l == u"ya" || l == u"yes" || l == u"y" || l == u"1" || l == u"benar";
}

bool isNoLabel(const QString& label) {
  const QString l = label.trimmed().toLower();
  return l == u"false" || l == u"tidak" || l == u"no" || l == u"n" || l == u"0" || l == u"salah";
}

bool isSwitchLike(const QList<Edge>& outs, const QString& text) {
  if (!isSimpleIdentifier(text)) return false;
  if (outs.size() > 2) return true;
  if (outs.isEmpty()) return false;
  const QString first = labelOf(outs[0]).toLower();
  if (outs.size() == 1) return !(first == u"ya" || first == u"tidak" || first == u"yes" || first == u"no");
  const QString second = labelOf(outs[1]).toLower();
  const bool yesNoPair = (first == u"ya" && second == u"tidak") || (first == u"yes" && second == u"no") ||
                         (first == u"true" && second == u"false") || (first.isEmpty() && second.isEmpty());
  return !yesNoPair;
}

const Edge* pickEdgeForSwitch(const QList<Edge>& outs, const Value& value) {
  // Remembered first but returned last, so a default edge listed ahead of a matching one does not
  // win.
  const Edge* fallback = nullptr;
  for (const Edge& e : outs) {
    const QString l = labelOf(e).toLower();
    if (l.isEmpty() || l == u"default" || l == u"else") {
      fallback = &e;
      break;
    }
  }
  const QString s = value.isNull() ? QString() : valueText(value).trimmed();
  if (!s.isEmpty()) {
    // Runs before the numeric match, so the text "01" prefers the label "01" to "1".
    for (const Edge& e : outs)
      if (labelOf(e) == s) return &e;
  }
  const Value n = value.isNumber() ? value : readNumberText(s);
  if (!n.isNull()) {
    for (const Edge& e : outs) {
      const Value ln = readNumberText(labelOf(e));
      if (!ln.isNull() && numbersEqual(ln, n)) return &e;
    }
  }
  if (value.isBool()) {
    for (const Edge& e : outs)
      if (value.asBool() ? isYesLabel(labelOf(e)) : isNoLabel(labelOf(e))) return &e;
  }
  return fallback;
}

const Edge* pickEdgeForBool(const QList<Edge>& outs, bool condition) {
  if (outs.isEmpty()) return nullptr;
  if (outs.size() == 1) return &outs[0];
  for (const Edge& e : outs) {
    const QString l = labelOf(e);
    if (l.isEmpty()) continue;
    if (condition ? isYesLabel(l) : isNoLabel(l)) return &e;
  }
  // No label fitted: position decides, first edge for true and second for false. At least two
  // edges exist here.
  return condition ? &outs[0] : &outs[1];
}

}  // namespace flow
