#pragma once
// How a decision node chooses the edge it leaves by.
//
// A decision whose text is a plain name («pilihan») and whose edges are not a
// yes/no pair is switch-like: its value is matched against the edge labels
// («1», «2», «default»). Any other decision is a condition, and its result
// picks the yes- or no-labelled edge.

#include <QList>

#include "models/edge.h"
#include "services/execution/value.h"

namespace flow {

// Edge labels of a yes or no branch, trimmed and in lower case.
bool isYesLabel(const QString& label);  // true ya yes y 1 benar
bool isNoLabel(const QString& label);   // false tidak no n 0 salah

bool isSwitchLike(const QList<Edge>& outs, const QString& text);
// The edge for a switch value: exact label, equal number, yes/no for a
// boolean, else the default edge (empty, "default" or "else"); or nullptr.
const Edge* pickEdgeForSwitch(const QList<Edge>& outs, const Value& value);
// The edge for a condition's result; nullptr only without edges.
const Edge* pickEdgeForBool(const QList<Edge>& outs, bool condition);

}  // namespace flow
