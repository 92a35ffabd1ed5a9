/*
 * Finds where an arrow end meets a node and which side it faces. A port id on the arrow wins when
 * it resolves; otherwise a diamond's branch label, and last the direction from the node's centre
 * to the other end, picks a fixed port. Corner and free ports are projected onto the outline by
 * boundaryAttachmentFor. Each call rebuilds its ports from effectiveSize as offsets from the
 * centre, y downward, so they follow a node that moves or is resized.
 */
#include "models/node_ports.h"

#include <QStringList>
#include <cmath>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

double len(QPointF p) { return std::hypot(p.x(), p.y()); }

// Ids are literals: a port list is built for every arrow end the router and
// the painter ask about, and literal text is shared instead of allocated.
NodePort fixed(const QString& id, NodePortSide side, double x, double y, bool primary) {
  return NodePort{id, side, QPointF(x, y), primary};
}

const NodePort* firstWithSide(const QList<NodePort>& ports, NodePortSide side) {
  for (const NodePort& p : ports)
    if (p.side == side) return &p;
  return nullptr;
}

// A port named by the arrow: a free port, else one of allPortsFor.
std::optional<NodePort> namedPort(const FlowNode& node, const std::optional<QString>& portId) {
  if (!portId) return std::nullopt;
  if (auto free = freePortFromId(node, *portId)) return free;
  for (const NodePort& p : allPortsFor(node))
    if (p.id == *portId) return p;
  // An unknown or malformed id counts as no id at all, and the pickers go on to choose by
  // geometry.
  return std::nullopt;
}

bool inHalfOpen(QPointF p, const QRectF& r) {
  return r.left() <= p.x() && p.x() < r.right() && r.top() <= p.y() && p.y() < r.bottom();
}

}  // namespace

QString nodePortSideName(NodePortSide side) {
  switch (side) {
    case NodePortSide::top: return QStringLiteral("NodePortSide.top");
    case NodePortSide::bottom: return QStringLiteral("NodePortSide.bottom");
    case NodePortSide::left: return QStringLiteral("NodePortSide.left");
    case NodePortSide::right: return QStringLiteral("NodePortSide.right");
  }
  return {};
}

QPointF outwardNormal(NodePortSide side) {
  switch (side) {
    case NodePortSide::top: return QPointF(0, -1);
    case NodePortSide::bottom: return QPointF(0, 1);
    case NodePortSide::left: return QPointF(-1, 0);
    case NodePortSide::right: return QPointF(1, 0);
  }
  return {};
}

bool isTerminalNode(const FlowNode& node) {
  return node.shape == FlowNodeShape::rounded || isTerminalTitle(node.title);
}

// The order matters: the pickers fall back to the last port ("out" for a diamond, "left"
// otherwise), and directionPort gives a tie to the earlier one.
QList<NodePort> portsFor(const FlowNode& node) {
  const QSizeF s = node.effectiveSize();
  const double hw = s.width() / 2, hh = s.height() / 2;
  using S = NodePortSide;
  // Tested before the terminal check, so a diamond with a start or stop title keeps its two branch
  // ports.
  if (node.shape == FlowNodeShape::diamond)
    return {fixed(QStringLiteral("in"), S::top, 0, -hh, true), fixed(QStringLiteral("ya"), S::right, hw, 0, true),
            fixed(QStringLiteral("tidak"), S::left, -hw, 0, true), fixed(QStringLiteral("out"), S::bottom, 0, hh, true)};
  if (node.shape == FlowNodeShape::parallelogram || node.shape == FlowNodeShape::hexagon || isTerminalNode(node))
    return {fixed(QStringLiteral("in"), S::top, 0, -hh, true), fixed(QStringLiteral("out"), S::bottom, 0, hh, true),
            fixed(QStringLiteral("right"), S::right, hw, 0, false), fixed(QStringLiteral("left"), S::left, -hw, 0, false)};
  return {fixed(QStringLiteral("in"), S::top, 0, -hh, true), fixed(QStringLiteral("right"), S::right, hw, 0, true),
          fixed(QStringLiteral("out"), S::bottom, 0, hh, true), fixed(QStringLiteral("left"), S::left, -hw, 0, true)};
}

QList<NodePort> allPortsFor(const FlowNode& node) {
  QList<NodePort> ports = portsFor(node);
  const QSizeF s = node.effectiveSize();
  const double hw = s.width() / 2, hh = s.height() / 2;
  const QPointF c = node.position;
  struct Corner {
    const char* id;
    double dx, dy;
    NodePortSide side;
  };
  const Corner corners[] = {{"tl", -hw, -hh, NodePortSide::left},
                            {"tr", hw, -hh, NodePortSide::right},
                            {"bl", -hw, hh, NodePortSide::left},
                            {"br", hw, hh, NodePortSide::right}};
  // The box corner only gives a direction: on a 100 x 60 diamond "tl" aims at (-50, -30) and lands
  // on the outline at (-25, -15). The side comes from the table because a box corner lies on the
  // tie between two sides.
  for (const Corner& k : corners) {
    const BoundaryAttachment a = boundaryAttachmentFor(node, c + QPointF(k.dx, k.dy));
    ports.append(NodePort{QString::fromLatin1(k.id), k.side, a.point - c, false});
  }
  return ports;
}

// Casts a ray from the centre through p and cuts it at distance d, so p may lie inside or outside.
// For a 100 x 52 rectangle and p at offset (100, 26), the right edge is reached first, giving
// offset (50, 13) facing right.
BoundaryAttachment boundaryAttachmentFor(const FlowNode& node, QPointF p) {
  const QSizeF s = node.effectiveSize();
  const double hw = s.width() / 2, hh = s.height() / 2;
  const QPointF c = node.position;
  const QPointF v = p - c;
  const double l = len(v);
  if (l < 1e-6) return {c + QPointF(0, hh), NodePortSide::bottom};
  const QPointF u = v / l;
  const double ax = std::abs(u.x()), ay = std::abs(u.y());
  const bool terminalTitle = isTerminalTitle(node.title);
  // Taking a tiny component as zero also avoids 0 / 0 when that half size is zero.
  auto term = [](double a, double half) { return a < 1e-9 ? 0.0 : a / half; };
  double d;
  if (node.shape == FlowNodeShape::circle && !terminalTitle) {
    d = std::min(hw, hh);
  } else if ((node.shape == FlowNodeShape::circle || node.shape == FlowNodeShape::rounded) && terminalTitle) {
    const double tx = term(ax, hw), ty = term(ay, hh);
    d = 1.0 / std::sqrt(tx * tx + ty * ty);
  } else if (node.shape == FlowNodeShape::diamond) {
    // The outline is |x| / hw + |y| / hh = 1. For a 100 x 60 diamond and direction (0.6, 0.8), d
    // is 1 / (0.012 + 0.0267), about 25.9.
    d = 1.0 / (term(ax, hw) + term(ay, hh));
  } else {
    const double dx = ax < 1e-9 ? kInf : hw / ax;
    const double dy = ay < 1e-9 ? kInf : hh / ay;
    d = std::min(dx, dy);
  }
  const QPointF point = c + u * d;
  // Scaling by the half sizes makes the box diagonals the border between sides, whatever the
  // proportions; a tie goes to left or right.
  const double fw = std::max(hw, 1e-9), fh = std::max(hh, 1e-9);
  NodePortSide side;
  if (ax / fw >= ay / fh)
    side = u.x() >= 0 ? NodePortSide::right : NodePortSide::left;
  else
    side = u.y() >= 0 ? NodePortSide::bottom : NodePortSide::top;
  return {point, side};
}

std::optional<NodePort> freePortFromId(const FlowNode& node, const QString& id) {
  if (!id.startsWith(QLatin1String("p@"))) return std::nullopt;
  const QStringList parts = id.split(QLatin1Char('@'));
  if (parts.size() != 3) return std::nullopt;
  bool okX = false, okY = false;
  const double fx = parts[1].trimmed().toDouble(&okX);
  const double fy = parts[2].trimmed().toDouble(&okY);
  // Infinite or NaN fractions name no direction.
  if (!okX || !okY || !std::isfinite(fx) || !std::isfinite(fy)) return std::nullopt;
  const QSizeF s = node.effectiveSize();
  const QPointF target = node.position + QPointF(fx * s.width() / 2, fy * s.height() / 2);
  const BoundaryAttachment a = boundaryAttachmentFor(node, target);
  return NodePort{id, a.side, a.point - node.position, true};
}

QString fmtCoord(double x) {
  if (x == 0) x = 0;  // also a negative zero
  QString text = QString::number(x, 'f', 3);
  if (text == QLatin1String("-0.000")) text = QStringLiteral("0.000");
  return text;
}

NodePort freePortAt(const FlowNode& node, QPointF p) {
  const QSizeF s = node.effectiveSize();
  const double a = std::max(s.width() / 2, 1e-9), b = std::max(s.height() / 2, 1e-9);
  const double cx = (p.x() - node.position.x()) / a, cy = (p.y() - node.position.y()) / b;
  double fx, fy;
  if (std::abs(cx) >= std::abs(cy)) {
    fx = cx >= 0 ? 1 : -1;
    fy = std::clamp(cy, -1.0, 1.0);
  } else {
    fy = cy >= 0 ? 1 : -1;
    fx = std::clamp(cx, -1.0, 1.0);
  }
  // A point that is not a number (or a node whose size is not) names no
  // direction; the id must still parse back, so fall back to the centre line.
  if (std::isnan(fx)) fx = 0;
  if (std::isnan(fy)) fy = 0;
  // Both fractions are finite here, so the id parses and the optional holds a port. Building the
  // port from the rounded text makes it match what the id yields later for the same node.
  const QString id = QStringLiteral("p@") + fmtCoord(fx) + QLatin1Char('@') + fmtCoord(fy);
  return *freePortFromId(node, id);
}

NodePort pickInputPort(const FlowNode& node, QPointF source, const std::optional<QString>& portId) {
  if (auto named = namedPort(node, portId)) return *named;
  const QList<NodePort> ports = portsFor(node);
  const QPointF d = source - node.position;
  if (len(d) < 1e-6) {
    for (const NodePort& p : ports)
      if (p.id == QLatin1String("in")) return p;
    return ports.last();
  }
  if (std::abs(d.x()) > std::abs(d.y())) {
    if (auto p = firstWithSide(ports, d.x() >= 0 ? NodePortSide::right : NodePortSide::left)) return *p;
  }
  // A parallelogram or hexagon is entered at the top on a mostly vertical approach, even from
  // below; other shapes then use the bottom port, whose id is "out".
  if (std::abs(d.x()) <= std::abs(d.y()) &&
      (node.shape == FlowNodeShape::parallelogram || node.shape == FlowNodeShape::hexagon)) {
    for (const NodePort& p : ports)
      if (p.id == QLatin1String("in")) return p;
  }
  if (auto p = firstWithSide(ports, d.y() >= 0 ? NodePortSide::bottom : NodePortSide::top)) return *p;
  return ports.last();
}

// Unlike directionPort this may return the top port "in", so an arrow to a node above leaves
// upward.
NodePort sideCenterPort(const FlowNode& node, QPointF target) {
  const QList<NodePort> ports = portsFor(node);
  const QPointF d = target - node.position;
  if (len(d) < 1e-6) return ports.last();
  NodePortSide side;
  if (std::abs(d.x()) > std::abs(d.y()))
    side = d.x() >= 0 ? NodePortSide::right : NodePortSide::left;
  else
    side = d.y() >= 0 ? NodePortSide::bottom : NodePortSide::top;
  if (auto p = firstWithSide(ports, side)) return *p;
  return ports.last();
}

// Scores a port by 10 * (1 - cosine of its angle to the target), plus 3 if it is not primary; the
// lowest wins. Skipping "in" keeps outgoing arrows off the input. On a hexagon "right" beats "out"
// only when u.x exceeds u.y by more than 0.3.
NodePort directionPort(const FlowNode& node, QPointF target) {
  const QList<NodePort> ports = portsFor(node);
  const QPointF d = target - node.position;
  const double l = len(d);
  if (l < 1e-6) return ports.last();
  const QPointF u = d / l;
  const NodePort* best = &ports.last();
  double bestScore = kInf;
  for (const NodePort& p : ports) {
    if (p.id == QLatin1String("in")) continue;
    const QPointF n = outwardNormal(p.side);
    const double score = (1 - (n.x() * u.x() + n.y() * u.y())) * 10 + (p.primary ? 0 : 3);
    // The strict comparison keeps the earlier port on a tie: for a target straight above a
    // diamond, "ya" and "tidak" both score 10 and "ya" wins.
    if (score < bestScore) {
      bestScore = score;
      best = &p;
    }
  }
  return *best;
}

NodePort pickOutputPort(const FlowNode& node, QPointF target, const std::optional<QString>& branch,
                        const std::optional<QString>& portId) {
  if (auto named = namedPort(node, portId)) return *named;
  if (node.shape != FlowNodeShape::diamond) {
    if (node.shape == FlowNodeShape::parallelogram || node.shape == FlowNodeShape::hexagon)
      return directionPort(node, target);
    return sideCenterPort(node, target);
  }
  // " Benar " matches "ya" after trimming and lowercasing, wherever the target lies; an empty or
  // unknown label falls through to directionPort.
  const QString b = branch.value_or(QString()).trimmed().toLower();
  const char* wanted = nullptr;
  if (b == QLatin1String("ya") || b == QLatin1String("true") || b == QLatin1String("benar"))
    wanted = "ya";
  else if (b == QLatin1String("tidak") || b == QLatin1String("false") || b == QLatin1String("salah"))
    wanted = "tidak";
  if (wanted)
    for (const NodePort& p : portsFor(node))
      if (p.id == QLatin1String(wanted)) return p;
  return directionPort(node, target);
}

NodePort droppedInputPort(const FlowNode& node, QPointF drop, std::optional<QPointF> source) {
  if (len(drop - node.position) >= 0.5 || !source) return freePortAt(node, drop);
  return pickInputPort(node, *source);
}

bool segmentRectIntersect(QPointF a, QPointF b, const QRectF& r) {
  const QPointF tl(r.left(), r.top()), tr(r.right(), r.top()), br(r.right(), r.bottom()), bl(r.left(), r.bottom());
  return segmentsMeet(a, b, tl, tr) || segmentsMeet(a, b, tr, br) || segmentsMeet(a, b, br, bl) ||
         segmentsMeet(a, b, bl, tl);
}

bool nodeShapeOverlaps(const FlowNode& node, const QRectF& r) {
  const QSizeF s = node.effectiveSize();
  const double hw = std::max(s.width() / 2, 1e-9), hh = std::max(s.height() / 2, 1e-9);
  const QPointF c = node.position;
  // A rectangle corner in the diamond, a diamond tip in the rectangle, or crossing edges each
  // prove an overlap. All three tests are needed: a wide, flat band just below the centre is found
  // only by the edge test.
  if (node.shape == FlowNodeShape::diamond) {
    const QPointF corners[] = {QPointF(r.left(), r.top()), QPointF(r.right(), r.top()),
                               QPointF(r.right(), r.bottom()), QPointF(r.left(), r.bottom())};
    for (const QPointF& k : corners)
      if (std::abs(k.x() - c.x()) / hw + std::abs(k.y() - c.y()) / hh <= 1) return true;
    const QPointF v[] = {QPointF(c.x(), c.y() - hh), QPointF(c.x() + hw, c.y()), QPointF(c.x(), c.y() + hh),
                         QPointF(c.x() - hw, c.y())};
    for (const QPointF& k : v)
      if (inHalfOpen(k, r)) return true;
    for (int i = 0; i < 4; ++i)
      if (segmentRectIntersect(v[i], v[(i + 1) % 4], r)) return true;
    return false;
  }
  if (node.shape == FlowNodeShape::circle) {
    // The rectangle's point nearest the centre decides, and touching counts. std::clamp needs low
    // <= high, so r must not have a negative width or height.
    const QPointF nearest(std::clamp(c.x(), r.left(), r.right()), std::clamp(c.y(), r.top(), r.bottom()));
    return len(nearest - c) <= std::min(hw, hh);
  }
  const QRectF box = node.boundingRect();
  // Strict comparisons: boxes that only share an edge do not overlap.
  return r.right() > box.left() && box.right() > r.left() && r.bottom() > box.top() && box.bottom() > r.top();
}
