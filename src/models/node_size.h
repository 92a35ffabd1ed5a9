#pragma once
// The size of a node box, written once: the canvas's node views, the
// document (FlowchartModel measures its nodes by it once a canvas installs
// documentSizeRule), the converter's layout and the painters that need a box
// without a view all size a node by the same lines of text.
//
// A box shows its title in up to two lines of 14 px. A node whose statement
// text (payload) differs from its title shows the title as an 11 px head line
// above the payload's 14 px lines. The width follows the widest line plus the
// padding, within 100 ... 420; a one-line box is at least 52 high, a two-line
// box 68. A circle that is not a Start or Stop is square.

#include <QSizeF>
#include <QString>

#include "models/flow_node.h"
#include "models/flowchart_model.h"
#include "models/text_measure.h"

inline constexpr qreal kNodeMinWidth = 100;
inline constexpr qreal kNodeMaxWidth = 420;
inline constexpr qreal kNodeMinHeight = 52;         // title only
inline constexpr qreal kTwoLineNodeMinHeight = 68;  // head line and payload
// Horizontal room around the text when the width is chosen, and the room the
// text gets inside a box of a given width.
inline constexpr qreal kNodeTextPadding = 38;
inline constexpr qreal kNodeTextInset = 36;
inline constexpr qreal kNodeTextMaxWidth = kNodeMaxWidth - kNodeTextPadding;
// Payload lines a canvas shows, and the code chart preview (converted charts
// are laid out for the preview).
inline constexpr int kCanvasPayloadLines = 2;
inline constexpr int kPreviewPayloadLines = 8;

// How the views of a document show a node's text.
struct NodeSizeRule {
  bool showPayload = true;
  int payloadMaxLines = kCanvasPayloadLines;
  bool operator==(const NodeSizeRule&) const = default;
};

// The text a box shows: the title, or title "\n" payload in the two-line form.
struct NodeTextLayout {
  QString displayText;
  bool twoLine = false;
};
NodeTextLayout nodeDisplayText(const FlowNode& node, bool showPayload);
// The measured size for a display text (before the circle-to-square rule).
QSizeF computeNodeSize(const NodeTextLayout& text, int payloadMaxLines);
// A measured box made square for a circle that is not a Start or Stop.
QSizeF squaredForCircle(const FlowNode& node, QSizeF size);
// The measured size of a node's box: its text measured, squared for a
// non-terminal circle. A size set by hand is not looked at.
QSizeF nodeViewSize(const FlowNode& node, bool showPayload = true, int payloadMaxLines = kCanvasPayloadLines);
inline QSizeF nodeViewSize(const FlowNode& node, const NodeSizeRule& rule) {
  return nodeViewSize(node, rule.showPayload, rule.payloadMaxLines);
}

// The text styles of a box whose text is `width` wide: the one-line form's
// title, the two-line form's head line and its payload.
canvas::TextStyle nodeTitleTextStyle(qreal width);
canvas::TextStyle nodeHeadTextStyle(qreal width);
canvas::TextStyle nodePayloadTextStyle(qreal width, int payloadMaxLines);

// The document's size rule (FlowchartModel::setSizeRule) for views that show
// node text this way: nodeViewSize. A canvas installs it for its document, so
// the document measures a node as it changes and ports and arrows attach to
// the boxes drawn.
FlowchartModel::SizeRule documentSizeRule(const NodeSizeRule& rule);

// The size pointer hits and drop targets use: the effective size, a side of
// zero taken as the smallest box's.
QSizeF nodeTargetSize(const FlowNode& node);
// Whether p is on the node: its target box grown by 6 on each side; the left
// and top edges belong to it, the right and bottom ones do not.
bool nodeHitTest(const FlowNode& node, QPointF p);
