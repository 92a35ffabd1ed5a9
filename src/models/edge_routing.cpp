#include "models/edge_routing.h"

#include <QHash>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// Margin of the quick bounding-box rejections: far below the routing's own
// tolerances, far above rounding error, so the exact tests decide every case
// that could go either way.
constexpr double kReject = 1e-6;

double len(QPointF p) { return std::hypot(p.x(), p.y()); }

struct Box {
  double l, t, r, b;
};

// The points of a route as the tests read them: a route, or a candidate
// kept on the stack while an arrow's routes are weighed.
class Points {
 public:
  Points(const Route& route) : data_(route.constData()), size_(route.size()) {}  // implicit: read in place
  Points(const QPointF* data, qsizetype size) : data_(data), size_(size) {}
  qsizetype size() const { return size_; }
  const QPointF& operator[](qsizetype i) const { return data_[i]; }

 private:
  const QPointF* data_;
  qsizetype size_;
};

// A candidate route of at most four points.
struct Candidate {
  QPointF p[4];
  qsizetype n = 0;
  Points points() const { return {p, n}; }
  Route route() const { return Route(p, p + n); }
};

Box boundsOf(QPointF a, QPointF b) {
  return {std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()), std::max(a.y(), b.y())};
}

bool boxesApart(const Box& a, const Box& b, double gap) {
  return a.r + gap < b.l || b.r + gap < a.l || a.b + gap < b.t || b.b + gap < a.t;
}


// The same side order and corner points as segmentRectIntersect, for a
// segment whose bounds the caller found near the box.
bool segmentCrossesBoxSides(QPointF a, QPointF b, const Box& r) {
  const QPointF tl(r.l, r.t), tr(r.r, r.t), br(r.r, r.b), bl(r.l, r.b);
  // An elbow segment is parallel to two of the sides, which it can never
  // meet in that test: only the two across it are asked.
  if (a.y() == b.y()) return segmentsMeet(a, b, tr, br) || segmentsMeet(a, b, bl, tl);
  if (a.x() == b.x()) return segmentsMeet(a, b, tl, tr) || segmentsMeet(a, b, br, bl);
  return segmentsMeet(a, b, tl, tr) || segmentsMeet(a, b, tr, br) || segmentsMeet(a, b, br, bl) ||
         segmentsMeet(a, b, bl, tl);
}

bool segmentBoxIntersect(QPointF a, QPointF b, const Box& r) {
  return !boxesApart(boundsOf(a, b), r, kReject) && segmentCrossesBoxSides(a, b, r);
}

Box nodeBox(const FlowNode& n, double grow) {
  const QSizeF s = n.effectiveSize();
  const double hw = s.width() / 2, hh = s.height() / 2;
  return {n.position.x() - hw - grow, n.position.y() - hh - grow, n.position.x() + hw + grow,
          n.position.y() + hh + grow};
}

// Bounds of the inner segments of a route (all but the first and the last).
std::optional<Box> innerBounds(Points route) {
  if (route.size() < 4) return std::nullopt;
  Box b = boundsOf(route[1], route[1]);
  for (qsizetype i = 2; i <= route.size() - 2; ++i) {
    b.l = std::min(b.l, route[i].x());
    b.r = std::max(b.r, route[i].x());
    b.t = std::min(b.t, route[i].y());
    b.b = std::max(b.b, route[i].y());
  }
  return b;
}

// The point of the segment a-b nearest to p.
QPointF nearestOnSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF v = b - a;
  const double vv = v.x() * v.x() + v.y() * v.y();
  if (!(vv >= 1e-9)) return a;  // also when not a number
  const QPointF w = p - a;
  return a + v * std::clamp((w.x() * v.x() + w.y() * v.y()) / vv, 0.0, 1.0);
}

// Whether pointSegDist(p, a, b) < limit (1, else 0; -1 when that distance is
// not a number), answered from the squared distance where it is clearly on
// one side (the usual case) and by the distance itself only within rounding
// of the limit.
int pointSegCloserThan(QPointF p, QPointF a, QPointF b, double limit) {
  const QPointF d = p - nearestOnSegment(p, a, b);
  const double squared = d.x() * d.x() + d.y() * d.y(), limitSquared = limit * limit;
  if (squared < limitSquared * (1 - 1e-9)) return 1;
  if (squared > limitSquared * (1 + 1e-9)) return 0;
  const double distance = len(d);
  return std::isnan(distance) ? -1 : distance < limit;
}

// segDist(p1, p2, q1, q2) < limit.
bool segmentsCloserThan(QPointF p1, QPointF p2, QPointF q1, QPointF q2, double limit) {
  if (segmentsMeet(p1, p2, q1, q2)) return 0 < limit;
  // As segDist's smallest of the four distances: a first one that is not a
  // number stays the answer, later ones are passed over.
  const int first = pointSegCloserThan(p1, q1, q2, limit);
  if (first != 0) return first > 0;
  return pointSegCloserThan(p2, q1, q2, limit) > 0 || pointSegCloserThan(q1, p1, p2, limit) > 0 ||
         pointSegCloserThan(q2, p1, p2, limit) > 0;
}

double lengthOf(Points route) {
  double total = 0;
  for (qsizetype i = 0; i + 1 < route.size(); ++i) total += len(route[i + 1] - route[i]);
  return total;
}

bool innerSegmentsClose(Points a, Points b) {
  for (qsizetype i = 1; i + 2 < a.size(); ++i)
    for (qsizetype j = 1; j + 2 < b.size(); ++j)
      if (segmentsCloserThan(a[i], a[i + 1], b[j], b[j + 1], 8)) return true;
  return false;
}

// Node boxes and earlier routes prepared once per chart, so that each of the
// many candidate tests is a tight loop without allocation. A bucket grid
// narrows the nodes a segment can meet; it only skips nodes whose boxes are
// apart from the segment's, so counts and answers are those of a full scan.
class RoutingContext {
 public:
  explicit RoutingContext(const QList<FlowNode>& nodes) : input_(nodes) {
    nodes_.reserve(nodes.size());
    idIndex_.reserve(size_t(nodes.size()));
    for (const FlowNode& n : nodes) {
      idIndex_.emplace_back(n.id, int(nodes_.size()));
      nodes_.append({n.id, nodeBox(n, 2)});
    }
    std::sort(idIndex_.begin(), idIndex_.end());
    buildGrid();
  }

  void addObstacle(const Route& route) {
    const int k = int(obstacles_.size());
    obstacles_.append(route);
    obstacleInner_.push_back(innerBounds(route));
    const std::optional<Box>& inner = obstacleInner_.back();
    if (!inner) return;  // no inner segments: never close to anything
    // Filed under every cell its box reaches, grown by the closeness gap, so
    // any route whose box comes within the gap shares a cell with it.
    const Box grown{inner->l - kObstacleGap, inner->t - kObstacleGap, inner->r + kObstacleGap,
                    inner->b + kObstacleGap};
    qint64 c0, c1, r0, r1;
    if (!obstacleCells(grown, c0, c1, r0, r1)) {
      wideObstacles_.append(k);
      return;
    }
    for (qint64 r = r0; r <= r1; ++r)
      for (qint64 c = c0; c <= c1; ++c) {
        int& head = obstacleHead(c, r);
        obstacleLinks_.push_back({k, head - 1});
        head = int(obstacleLinks_.size());  // stored one up: a new cell starts at 0, empty
      }
  }
  void reserveObstacles(qsizetype n) {
    obstacles_.reserve(n);
    obstacleInner_.reserve(size_t(n));
    obstacleMark_.reserve(size_t(n));
    obstacleLinks_.reserve(size_t(n) * 2);
  }
  void setObstacles(const QList<Route>& routes) {
    obstacles_.clear();
    obstacleInner_.clear();
    std::fill(denseHeads_.begin(), denseHeads_.end(), 0);
    obstacleCells_.clear();
    obstacleLinks_.clear();
    wideObstacles_.clear();
    for (const Route& r : routes) addObstacle(r);
  }

  int nodeHits(Points route, NodeId fromId, NodeId toId, bool stopAtFirst) const {
    return nodeHits(route, fromId, toId, stopAtFirst ? 0 : kNoCap);
  }
  // Counting stops once the count exceeds `cap`: the caller only needs to
  // know that it does.
  int nodeHits(Points route, NodeId fromId, NodeId toId, int cap) const {
    int hits = 0;
    for (qsizetype i = 0; i + 1 < route.size(); ++i) {
      const QPointF a = route[i], b = route[i + 1];
      const Box seg = boundsOf(a, b);
      bool stop = false;
      forEachNear(seg, [&](const NodeRec& n) {
        if (n.id == fromId || n.id == toId) return false;
        if (boxesApart(seg, n.wide, kReject) || !segmentCrossesBoxSides(a, b, n.wide)) return false;
        ++hits;
        stop = hits > cap;
        return stop;
      });
      if (stop) return hits;
    }
    return hits;
  }

  int edgeHits(Points route, bool stopAtFirst) const { return edgeHits(route, stopAtFirst ? 0 : kNoCap); }
  int edgeHits(Points route, int cap) const {
    const auto mine = innerBounds(route);
    if (!mine) return 0;
    int hits = 0;
    // Each earlier route is tested at most once; the count does not depend
    // on the order of the tests.
    const auto test = [&](int k) {
      const std::optional<Box>& inner = obstacleInner_[size_t(k)];
      if (!inner || boxesApart(*mine, *inner, kObstacleGap)) return false;
      if (!innerSegmentsClose(route, obstacles_[k])) return false;
      ++hits;
      return hits > cap;
    };
    qint64 c0, c1, r0, r1;
    if (!obstacleCells(*mine, c0, c1, r0, r1)) {
      for (int k = 0; k < obstacles_.size(); ++k)
        if (test(k)) return hits;
      return hits;
    }
    for (int k : wideObstacles_)
      if (test(k)) return hits;
    if (++obstacleStamp_ == 0) {  // wrapped: no mark may look current
      std::fill(obstacleMark_.begin(), obstacleMark_.end(), 0);
      obstacleStamp_ = 1;
    }
    obstacleMark_.resize(obstacles_.size(), 0);
    for (qint64 r = r0; r <= r1; ++r)
      for (qint64 c = c0; c <= c1; ++c) {
        for (int link = obstacleHeadAt(c, r) - 1; link >= 0; link = obstacleLinks_[size_t(link)].next) {
          const int k = obstacleLinks_[size_t(link)].obstacle;
          if (obstacleMark_[k] == obstacleStamp_) continue;
          obstacleMark_[k] = obstacleStamp_;
          if (test(k)) return hits;
        }
      }
    return hits;
  }

  bool blocked(Points route, NodeId fromId, NodeId toId) const {
    return nodeHits(route, fromId, toId, true) > 0 || edgeHits(route, true) > 0;
  }

  // The bodies of an arrow's two end nodes (each node of an id, the from
  // nodes first), found once for all its candidates.
  struct Ends {
    QVarLengthArray<Box, 2> bodies;
  };
  Ends endsOf(NodeId fromId, NodeId toId) const {
    Ends ends;
    const auto add = [&](IdRange range) {
      for (auto k = range.first; k != range.second; ++k) ends.bodies.append(nodeBox(input_[k->second], -8));
    };
    add(nodesWithId(fromId));
    if (fromId != toId) add(nodesWithId(toId));
    return ends;
  }
  double bodyPenalty(Points route, NodeId fromId, NodeId toId) const {
    return bodyPenalty(route, endsOf(fromId, toId));
  }
  double bodyPenalty(Points route, const Ends& ends) const {
    double penalty = 0;
    for (qsizetype i = 0; i + 1 < route.size(); ++i)
      for (const Box& body : ends.bodies)
        if (segmentBoxIntersect(route[i], route[i + 1], body)) penalty += 10;
    return penalty;
  }

 private:
  // What every collision test reads, kept small so a scan stays in cache.
  struct NodeRec {
    NodeId id;
    Box wide;                 // bounding box grown by 2: the collision box
    int cell0 = 0, row0 = 0;  // the first grid cell its box reaches
  };

  // The bounds of the node boxes (a NaN box after the first is passed over).
  Box nodeBounds() const {
    Box all = nodes_.first().wide;
    for (const NodeRec& n : nodes_) {
      all.l = std::min(all.l, n.wide.l);
      all.t = std::min(all.t, n.wide.t);
      all.r = std::max(all.r, n.wide.r);
      all.b = std::max(all.b, n.wide.b);
    }
    return all;
  }

  void buildGrid() {
    if (nodes_.isEmpty()) return;
    const Box all = nodeBounds();
    buildObstacleArray(all);
    if (!std::isfinite(all.l) || !std::isfinite(all.t) || !std::isfinite(all.r) || !std::isfinite(all.b)) return;
    grid_ = all;
    cell_ = std::max({128.0, (all.r - all.l) / 128, (all.b - all.t) / 128});
    cols_ = int((all.r - all.l) / cell_) + 1;
    rows_ = int((all.b - all.t) / cell_) + 1;
    perCell_ = 1 / cell_;
    // Each cell's node indices lie side by side in one array (in node
    // order), so a scan walks memory in a line instead of one list per cell.
    const size_t cellCount = size_t(cols_) * size_t(rows_);
    cellStart_.assign(cellCount + 1, 0);
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<int> fill;
      if (pass == 1) {
        for (size_t i = 0; i < cellCount; ++i) cellStart_[i + 1] += cellStart_[i];
        cellNodes_.resize(size_t(cellStart_[cellCount]));
        fill.assign(cellStart_.begin(), cellStart_.end() - 1);
      }
      for (int k = 0; k < nodes_.size(); ++k) {
        const Box& w = nodes_[k].wide;
        if (!(w.l <= w.r && w.t <= w.b)) {
          if (pass == 0) unindexed_.append(k);  // an inverted or NaN box: always scanned
          continue;
        }
        int c0, c1, r0, r1;
        cellRange(w, c0, c1, r0, r1);
        nodes_[k].cell0 = c0;
        nodes_[k].row0 = r0;
        for (int r = r0; r <= r1; ++r)
          for (int c = c0; c <= c1; ++c) {
            const size_t cell = size_t(r) * size_t(cols_) + size_t(c);
            if (pass == 0) ++cellStart_[cell + 1];
            else cellNodes_[size_t(fill[cell]++)] = k;
          }
      }
    }
  }

  bool gridless() const { return cellStart_.empty(); }
  const int* cellBegin(int c, int r) const { return cellNodes_.data() + cellStart_[size_t(r) * size_t(cols_) + size_t(c)]; }
  const int* cellEnd(int c, int r) const { return cellNodes_.data() + cellStart_[size_t(r) * size_t(cols_) + size_t(c) + 1]; }

  // Routes mostly run among the nodes: their cells, with a margin for
  // detours, get a plain array of cell heads.
  void buildObstacleArray(const Box& all) {
    constexpr double kMargin = 2 * kObstacleCell;
    const Box around{all.l - kMargin, all.t - kMargin, all.r + kMargin, all.b + kMargin};
    qint64 c0, c1, r0, r1;
    if (!obstacleCellRange(around, c0, c1, r0, r1)) return;
    constexpr qint64 kMaxDenseCells = qint64(1) << 16;
    if ((c1 - c0 + 1) * (r1 - r0 + 1) > kMaxDenseCells) return;
    denseC0_ = c0;
    denseR0_ = r0;
    denseCols_ = c1 - c0 + 1;
    denseRows_ = r1 - r0 + 1;
    denseHeads_.assign(size_t(denseCols_ * denseRows_), 0);
  }

  // Any monotone mapping files boxes consistently; clamping before the
  // truncation makes it a floor without a library call.
  void cellRange(const Box& b, int& c0, int& c1, int& r0, int& r1) const {
    auto clampCell = [](double v, int count) { return int(std::clamp(v, 0.0, double(count - 1))); };
    c0 = clampCell((b.l - kReject - grid_.l) * perCell_, cols_);
    c1 = clampCell((b.r + kReject - grid_.l) * perCell_, cols_);
    r0 = clampCell((b.t - kReject - grid_.t) * perCell_, rows_);
    r1 = clampCell((b.b + kReject - grid_.t) * perCell_, rows_);
  }

  // A node filed in several cells of a segment's range is met in the first
  // of them only: the cell where both ranges begin.
  bool firstMeeting(const NodeRec& n, int c, int r, int c0, int r0) const {
    return c == std::max(c0, n.cell0) && r == std::max(r0, n.row0);
  }

  // Calls f for each node whose box may meet `seg`, each once, until f says stop.
  template <typename F>
  void forEachNear(const Box& seg, F f) const {
    if (gridless()) {
      for (const NodeRec& n : nodes_)
        if (f(n)) return;
      return;
    }
    for (int k : unindexed_)
      if (f(nodes_[k])) return;
    if (boxesApart(seg, grid_, kReject) || !std::isfinite(seg.l + seg.r + seg.t + seg.b)) return;
    int c0, c1, r0, r1;
    cellRange(seg, c0, c1, r0, r1);
    for (int r = r0; r <= r1; ++r)
      for (int c = c0; c <= c1; ++c)
        for (const int* k = cellBegin(c, r), *end = cellEnd(c, r); k != end; ++k) {
          const NodeRec& n = nodes_[*k];
          if (!firstMeeting(n, c, r, c0, r0)) continue;
          if (f(n)) return;
        }
  }

  static constexpr int kNoCap = std::numeric_limits<int>::max();

  // Earlier routes count as close within this gap of their inner boxes.
  static constexpr double kObstacleGap = 8 + kReject;
  static constexpr double kObstacleCell = 256;
  static constexpr qint64 kMaxObstacleCells = 256;

  static qint64 cellKey(qint64 c, qint64 r) { return (r << 32) ^ (c & 0xFFFFFFFF); }

  // The cells a box covers; false when it is not finite or covers too many
  // cells to be worth filing (such a route is tested against every other).
  static bool obstacleCells(const Box& b, qint64& c0, qint64& c1, qint64& r0, qint64& r1) {
    return obstacleCellRange(b, c0, c1, r0, r1) && (c1 - c0 + 1) * (r1 - r0 + 1) <= kMaxObstacleCells;
  }
  // The cells a box covers; false when it is not finite or too far out.
  static bool obstacleCellRange(const Box& b, qint64& c0, qint64& c1, qint64& r0, qint64& r1) {
    if (!std::isfinite(b.l) || !std::isfinite(b.t) || !std::isfinite(b.r) || !std::isfinite(b.b)) return false;
    if (b.l > b.r || b.t > b.b) return false;
    constexpr double kLimit = 1e9;
    if (std::abs(b.l) > kLimit || std::abs(b.r) > kLimit || std::abs(b.t) > kLimit || std::abs(b.b) > kLimit)
      return false;
    c0 = qint64(std::floor(b.l / kObstacleCell));
    c1 = qint64(std::floor(b.r / kObstacleCell));
    r0 = qint64(std::floor(b.t / kObstacleCell));
    r1 = qint64(std::floor(b.b / kObstacleCell));
    return true;
  }

  QList<NodeRec> nodes_;
  const QList<FlowNode>& input_;  // for the bodies (boxes shrunk by 8) an arrow should not cross
  // (id, node index) in order: the nodes answering for an id side by side.
  std::vector<std::pair<NodeId, int>> idIndex_;
  using IdRange = std::pair<std::vector<std::pair<NodeId, int>>::const_iterator,
                            std::vector<std::pair<NodeId, int>>::const_iterator>;
  IdRange nodesWithId(NodeId id) const {
    const auto first = std::lower_bound(idIndex_.begin(), idIndex_.end(), std::make_pair(id, std::numeric_limits<int>::min()));
    auto last = first;
    while (last != idIndex_.end() && last->first == id) ++last;
    return {first, last};
  }
  QList<Route> obstacles_;
  std::vector<std::optional<Box>> obstacleInner_;  // per route, the box of its inner segments
  // Routes filed per cell: each cell holds (one up) its newest link; links
  // chain back through the older routes of the cell.
  struct ObstacleLink {
    int obstacle;
    int next;  // the cell's previous link, or -1
  };
  // The cells around the nodes are a plain array; routes beyond them (far
  // detours, or nodes so spread that the array would be large) use the hash.
  std::vector<int> denseHeads_;
  qint64 denseC0_ = 0, denseR0_ = 0, denseCols_ = 0, denseRows_ = 0;
  QHash<qint64, int> obstacleCells_;
  int* denseHead(qint64 c, qint64 r) {
    const qint64 dc = c - denseC0_, dr = r - denseR0_;
    if (dc < 0 || dr < 0 || dc >= denseCols_ || dr >= denseRows_) return nullptr;
    return &denseHeads_[size_t(dr * denseCols_ + dc)];
  }
  int& obstacleHead(qint64 c, qint64 r) {
    if (int* head = denseHead(c, r)) return *head;
    return obstacleCells_[cellKey(c, r)];
  }
  int obstacleHeadAt(qint64 c, qint64 r) const {
    const qint64 dc = c - denseC0_, dr = r - denseR0_;
    if (dc >= 0 && dr >= 0 && dc < denseCols_ && dr < denseRows_) return denseHeads_[size_t(dr * denseCols_ + dc)];
    return obstacleCells_.value(cellKey(c, r), 0);
  }
  std::vector<ObstacleLink> obstacleLinks_;
  mutable std::vector<quint32> obstacleMark_;
  mutable quint32 obstacleStamp_ = 0;
  QList<int> wideObstacles_;
  Box grid_{0, 0, 0, 0};
  double cell_ = 256;
  double perCell_ = 1.0 / 256;
  int cols_ = 0, rows_ = 0;
  std::vector<int> cellStart_;  // cols_ * rows_ + 1 offsets into cellNodes_; empty without a grid
  std::vector<int> cellNodes_;
  QList<int> unindexed_;

  friend class NodeHitScan;
};

// The count of nodes a route crosses (as nodeHits counts them), taken in
// steps that resume where the last one stopped, so candidates can be counted
// side by side up to a rising cap without starting over.
class NodeHitScan {
 public:
  NodeHitScan() = default;  // for scratch arrays; always assigned before use
  NodeHitScan(const RoutingContext& ctx, Points route, NodeId fromId, NodeId toId)
      : ctx_(&ctx), route_(route), fromId_(fromId), toId_(toId) {}

  // Counts on until more than `cap` hits are found or the route ends.
  int countBeyond(int cap) {
    while (hits_ <= cap && !finished()) {
      if (!inSegment_) startSegment();
      switch (stage_) {
        case Stage::all:
          while (pos_ < ctx_->nodes_.size() && hits_ <= cap) test(ctx_->nodes_[pos_++]);
          if (pos_ >= ctx_->nodes_.size()) endSegment();
          break;
        case Stage::unindexed:
          while (pos_ < ctx_->unindexed_.size() && hits_ <= cap) test(ctx_->nodes_[ctx_->unindexed_[pos_++]]);
          if (pos_ >= ctx_->unindexed_.size()) {
            pos_ = 0;
            if (cellsAhead_) stage_ = Stage::cells;
            else endSegment();
          }
          break;
        case Stage::cells:
          scanCells(cap);
          break;
      }
    }
    return hits_;
  }
  bool finished() const { return segment_ + 1 >= route_.size(); }
  int hits() const { return hits_; }

 private:
  enum class Stage { all, unindexed, cells };

  void startSegment() {
    a_ = route_[segment_];
    b_ = route_[segment_ + 1];
    box_ = boundsOf(a_, b_);
    inSegment_ = true;
    pos_ = 0;
    if (ctx_->gridless()) {
      stage_ = Stage::all;
      return;
    }
    stage_ = Stage::unindexed;
    cellsAhead_ = !boxesApart(box_, ctx_->grid_, kReject) && std::isfinite(box_.l + box_.r + box_.t + box_.b);
    if (cellsAhead_) {
      ctx_->cellRange(box_, c0_, c1_, r0_, r1_);
      c_ = c0_;
      r_ = r0_;
    }
  }
  void endSegment() {
    inSegment_ = false;
    ++segment_;
  }

  void test(const RoutingContext::NodeRec& n) {
    if (n.id == fromId_ || n.id == toId_) return;
    if (boxesApart(box_, n.wide, kReject) || !segmentCrossesBoxSides(a_, b_, n.wide)) return;
    ++hits_;
  }

  // The grid cells of the segment in forEachNear's order, from where the
  // last call stopped.
  void scanCells(int cap) {
    const auto& nodes = ctx_->nodes_;
    for (;;) {
      const int* cell = ctx_->cellBegin(c_, r_);
      const qsizetype size = ctx_->cellEnd(c_, r_) - cell;
      while (pos_ < size) {
        const RoutingContext::NodeRec& n = nodes[cell[pos_++]];
        if (!ctx_->firstMeeting(n, c_, r_, c0_, r0_)) continue;
        test(n);
        if (hits_ > cap) return;
      }
      pos_ = 0;
      if (++c_ > c1_) {
        c_ = c0_;
        if (++r_ > r1_) {
          endSegment();
          return;
        }
      }
    }
  }

  const RoutingContext* ctx_ = nullptr;
  Points route_{nullptr, 0};
  NodeId fromId_ = 0, toId_ = 0;
  qsizetype segment_ = 0;
  bool inSegment_ = false;
  QPointF a_, b_;
  Box box_{0, 0, 0, 0};
  Stage stage_ = Stage::all;
  qsizetype pos_ = 0;
  bool cellsAhead_ = false;
  int c0_ = 0, c1_ = 0, r0_ = 0, r1_ = 0, c_ = 0, r_ = 0;
  int hits_ = 0;
};

constexpr int kNoHitCap = std::numeric_limits<int>::max();

double directionTerm(QPointF normal, QPointF from, QPointF to) {
  const QPointF d = to - from;
  const double l = len(d);
  if (l < 1e-6) return 1;
  return 1 - (normal.x() * d.x() + normal.y() * d.y()) / l;
}

Route routeBetweenIn(const RoutingContext& ctx, QPointF s, QPointF e, NodePortSide startSide, NodePortSide endSide,
                     NodeId fromId, NodeId toId) {
  if (std::abs(s.x() - e.x()) <= 10) {
    const double m = (s.x() + e.x()) / 2;
    s.setX(m);
    e.setX(m);
  } else if (std::abs(s.y() - e.y()) <= 10) {
    const double m = (s.y() + e.y()) / 2;
    s.setY(m);
    e.setY(m);
  }
  if (std::abs(s.x() - e.x()) < 1e-6 || std::abs(s.y() - e.y()) < 1e-6) {
    const Route straight{s, e};
    if (!ctx.blocked(straight, fromId, toId)) return straight;
  }

  const double t = std::min(s.y(), e.y()), u = std::max(s.y(), e.y());
  const double l = std::min(s.x(), e.x()), r = std::max(s.x(), e.x());
  const double m = (s.x() + e.x()) / 2;
  // The candidates, their costs and counts live on the stack: this runs for
  // most arrows, and a large request would make the allocator sweep its
  // small free chunks.
  QVarLengthArray<Candidate, 24> candidates;
  const auto add = [&candidates](std::initializer_list<QPointF> points) {
    Candidate c;
    for (QPointF p : points) c.p[c.n++] = p;
    candidates.append(c);
  };
  add({s, QPointF(e.x(), s.y()), e});
  add({s, QPointF(s.x(), e.y()), e});
  for (double d : {24.0, 60.0, 120.0}) {
    add({s, QPointF(s.x(), t - d), QPointF(e.x(), t - d), e});
    add({s, QPointF(s.x(), u + d), QPointF(e.x(), u + d), e});
    add({s, QPointF(l - d, s.y()), QPointF(l - d, e.y()), e});
    add({s, QPointF(r + d, s.y()), QPointF(r + d, e.y()), e});
  }
  add({s, QPointF(m, s.y()), QPointF(m, e.y()), e});
  for (double k : {-12.0, 12.0, -24.0, 24.0, -48.0, 48.0, -96.0, 96.0}) add({s, QPointF(m + k, s.y()), QPointF(m + k, e.y()), e});

  const QPointF ns = outwardNormal(startSide), ne = outwardNormal(endSide);
  const RoutingContext::Ends ends = ctx.endsOf(fromId, toId);
  QVarLengthArray<double, 24> cost(candidates.size());
  for (qsizetype i = 0; i < candidates.size(); ++i) {
    const Points c = candidates[i].points();
    const qsizetype n = c.size();
    cost[i] = 10.0 * double(n - 2) + 2 * directionTerm(ns, c[0], c[1]) + 2 * directionTerm(ne, c[n - 2], c[n - 1]) +
              ctx.bodyPenalty(c, ends);
  }
  QVarLengthArray<qsizetype, 24> order(candidates.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return cost[a] < cost[b]; });
  // The first candidate in cost order that crosses no node and comes close
  // to no earlier route. Its node count is the first step of the counts
  // below, which go on from where it stopped.
  QVarLengthArray<NodeHitScan, 24> scans;
  for (const Candidate& c : candidates) scans.emplace_back(ctx, c.points(), fromId, toId);
  for (qsizetype i : order)
    if (scans[i].countBeyond(0) == 0 && ctx.edgeHits(candidates[i].points(), 0) == 0) return candidates[i].route();

  // Everything collides: the fewest crossed nodes, then the fewest touched
  // routes, then the shortest; among equals the first in cost order. Hits
  // are counted only as far as a candidate could still win: first the
  // fewest crossed nodes is found with counts cut off at a growing cap, then
  // that candidate's key bounds every other count. A long route across a
  // large chart is thus never counted to its end.
  int cap = 0, least = 0;
  for (;; ++cap) {
    least = kNoHitCap;
    for (NodeHitScan& scan : scans) least = std::min(least, scan.countBeyond(cap));
    if (least <= cap) break;
  }
  double bound = 0;
  for (qsizetype i : order)
    if (scans[i].hits() == least) {
      bound = 1000.0 * least + 10.0 * ctx.edgeHits(candidates[i].points(), kNoHitCap);
      break;
    }
  qsizetype best = -1;
  double bestKey = 0, bestLength = 0;
  for (qsizetype i : order) {
    // A count cut off at the cap is only a lower bound: it resumes when
    // the bound leaves it a chance.
    int nodes = scans[i].hits();
    if (nodes > cap && !scans[i].finished()) {
      const int nodeCap = int(bound / 1000);
      if (nodeCap <= cap) continue;
      nodes = scans[i].countBeyond(nodeCap);
    }
    if (1000.0 * nodes > bound) continue;
    const double key = 1000.0 * nodes + 10.0 * ctx.edgeHits(candidates[i].points(), int((bound - 1000.0 * nodes) / 10));
    if (key > bound) continue;
    const double length = lengthOf(candidates[i].points());
    if (best < 0 || key < bestKey || (key == bestKey && length < bestLength)) {
      best = i;
      bestKey = key;
      bestLength = length;
      bound = key;
    }
  }
  return candidates[best].route();
}

Route routeOrthogonalIn(const RoutingContext& ctx, const std::optional<QString>& label, const FlowNode& from,
                        const FlowNode& to, const std::optional<QString>& fromPortId,
                        const std::optional<QString>& toPortId, std::optional<double> laneX,
                        const QList<QPointF>& waypoints) {
  if (!waypoints.isEmpty()) {
    const NodePort out = pickOutputPort(from, to.position, label, fromPortId);
    const NodePort in = pickInputPort(to, from.position, toPortId);
    return orthogonalThroughWaypoints(out.worldFor(from), out.side, in.worldFor(to), in.side, waypoints);
  }
  if (laneX) {
    const double x = *laneX;
    const NodePort out = pickOutputPort(from, QPointF(x, from.position.y()), label, fromPortId);
    const NodePort in = pickInputPort(to, QPointF(x, to.position.y()), toPortId);
    const QPointF s = out.worldFor(from), e = in.worldFor(to);
    const Route lane{s, QPointF(x, s.y()), QPointF(x, e.y()), e};
    if (!ctx.blocked(lane, from.id, to.id)) return lane;
  }
  const NodePort out = pickOutputPort(from, to.position, label, fromPortId);
  const NodePort in = pickInputPort(to, from.position, toPortId);
  return routeBetweenIn(ctx, out.worldFor(from), in.worldFor(to), out.side, in.side, from.id, to.id);
}

}  // namespace

QString edgeKey(const Edge& edge) {
  return QString::number(edge.from) + QLatin1Char('|') + QString::number(edge.to) + QLatin1Char('|') +
         edge.label.value_or(QString());
}

namespace {

// The node of an id: the first node with that id answers for it, as
// everywhere else. Ids are usually counted up from 1, so a plain array
// indexed by id serves; scattered ids use a hash.
class NodesById {
 public:
  explicit NodesById(const QList<FlowNode>& nodes) {
    NodeId most = 0;
    bool small = true;
    for (const FlowNode& n : nodes) {
      if (n.id < 0) small = false;
      most = std::max(most, n.id);
    }
    if (small && most <= 4 * qint64(nodes.size()) + 64) {
      dense_.assign(size_t(most) + 1, nullptr);
      for (const FlowNode& n : nodes)
        if (!dense_[size_t(n.id)]) dense_[size_t(n.id)] = &n;
      return;
    }
    sparse_.reserve(nodes.size());
    for (const FlowNode& n : nodes)
      if (!sparse_.contains(n.id)) sparse_.insert(n.id, &n);
  }
  const FlowNode* value(NodeId id) const {
    if (!dense_.empty()) return id >= 0 && size_t(id) < dense_.size() ? dense_[size_t(id)] : nullptr;
    return sparse_.value(id);
  }

 private:
  std::vector<const FlowNode*> dense_;
  QHash<NodeId, const FlowNode*> sparse_;
};

struct Lane {
  const Edge* edge;
  double x;
};

// The lane of each arrow that goes up, in the order the lanes are handed out.
QList<Lane> loopLanes(const QList<FlowNode>& nodes, const QList<Edge>& edges,
                      const NodesById& byId) {
  QList<Lane> lanes;
  if (edges.isEmpty() || nodes.isEmpty()) return lanes;
  struct Back {
    const Edge* edge;
    const FlowNode* from;
    const FlowNode* to;
  };
  QList<Back> back;
  for (const Edge& e : edges) {
    const FlowNode* f = byId.value(e.from);
    const FlowNode* t = byId.value(e.to);
    if (f && t && t->position.y() < f->position.y() - 0.5) back.append({&e, f, t});
  }
  std::stable_sort(back.begin(), back.end(), [](const Back& a, const Back& b) {
    return std::abs(a.from->position.y() - a.to->position.y()) > std::abs(b.from->position.y() - b.to->position.y());
  });
  if (back.isEmpty()) return lanes;
  // The rightmost node edge within each loop's height: nodes ordered by their
  // y under a tree of range maxima, so a chart with many loops is not scanned
  // once per loop.
  std::vector<std::pair<double, double>> byY;  // (y, right edge)
  byY.reserve(size_t(nodes.size()));
  for (const FlowNode& n : nodes) {
    const double y = n.position.y(), right = n.position.x() + n.effectiveSize().width() / 2;
    if (!std::isnan(y) && !std::isnan(right)) byY.emplace_back(y, right);  // a NaN never counted
  }
  std::sort(byY.begin(), byY.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const size_t count = byY.size();
  if (count == 0) {
    for (qsizetype i = 0; i < back.size(); ++i) lanes.append({back[i].edge, 60 + 48.0 * double(i)});
    return lanes;
  }
  // Leaves at count.., each inner node the larger of its two children.
  std::vector<double> tree(2 * count);
  for (size_t k = 0; k < count; ++k) tree[count + k] = byY[k].second;
  for (size_t k = count - 1; k >= 1; --k) tree[k] = std::max(tree[2 * k], tree[2 * k + 1]);
  const auto rangeMax = [&](size_t first, size_t last) {  // [first, last), not empty
    double most = -std::numeric_limits<double>::infinity();
    for (first += count, last += count; first < last; first /= 2, last /= 2) {
      if (first & 1) most = std::max(most, tree[first++]);
      if (last & 1) most = std::max(most, tree[--last]);
    }
    return most;
  };
  for (qsizetype i = 0; i < back.size(); ++i) {
    const double lo = std::min(back[i].from->position.y(), back[i].to->position.y());
    const double hi = std::max(back[i].from->position.y(), back[i].to->position.y());
    const auto first = std::lower_bound(byY.begin(), byY.end(), lo - 1,
                                        [](const auto& n, double y) { return n.first < y; });
    const auto last = std::upper_bound(byY.begin(), byY.end(), hi + 1,
                                       [](double y, const auto& n) { return y < n.first; });
    double right = 0;
    if (first < last) right = std::max(right, rangeMax(size_t(first - byY.begin()), size_t(last - byY.begin())));
    lanes.append({back[i].edge, right + 60 + 48.0 * double(i)});
  }
  return lanes;
}

}  // namespace

LaneMap loopLaneXs(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  LaneMap lanes;
  // Arrows with one key share an entry: the last lane handed out holds.
  for (const Lane& lane : loopLanes(nodes, edges, NodesById(nodes))) lanes.insert(edgeKey(*lane.edge), lane.x);
  return lanes;
}

RouteMap routeElbowEdges(const QList<FlowNode>& nodes, const QList<Edge>& edges) {
  RouteMap routes;
  if (edges.isEmpty()) return routes;
  const NodesById byId(nodes);

  struct Item {
    QString key;
    quint64 head;  // the key's first four code units, so most comparisons need not read it
    const Edge* edge;
    size_t index;  // in `edges`
  };
  QList<Item> order;
  order.reserve(edges.size());
  for (qsizetype i = 0; i < edges.size(); ++i) {
    QString key = edgeKey(edges[i]);
    // Every key has at least four ("1|2|"); a missing one would count as 0,
    // a tie that the full comparison settles.
    quint64 head = 0;
    for (qsizetype u = 0; u < 4; ++u) head = head << 16 | (u < key.size() ? key[u].unicode() : 0u);
    order.append({std::move(key), head, &edges[i], size_t(i)});
  }
  // By key (code units in order), arrows with one key in their order in the
  // chart (sorted in place: a stable sort would take a buffer as large again).
  std::sort(order.begin(), order.end(), [](const Item& a, const Item& b) {
    if (a.head != b.head) return a.head < b.head;
    const int c = QString::compare(a.key, b.key, Qt::CaseSensitive);
    return c != 0 ? c < 0 : a.index < b.index;
  });

  // Lanes by arrow, as loopLaneXs hands them out by key: arrows with one key
  // (next to each other in the order) all take the last lane given to any.
  std::vector<std::optional<double>> laneOf(size_t(edges.size()));
  std::vector<qsizetype> laneRank(size_t(edges.size()), -1);
  const QList<Lane> lanes = loopLanes(nodes, edges, byId);
  for (qsizetype i = 0; i < lanes.size(); ++i) {
    const size_t k = size_t(lanes[i].edge - edges.constData());
    laneOf[k] = lanes[i].x;
    laneRank[k] = i;
  }
  for (qsizetype first = 0; first < order.size();) {
    qsizetype last = first + 1;
    while (last < order.size() && order[last].key == order[first].key) ++last;
    size_t holder = order[first].index;
    for (qsizetype k = first + 1; k < last; ++k)
      if (laneRank[order[k].index] > laneRank[holder]) holder = order[k].index;
    for (qsizetype k = first; k < last; ++k) laneOf[order[k].index] = laneOf[holder];
    first = last;
  }

  RoutingContext ctx(nodes);
  ctx.reserveObstacles(order.size());
  routes.reserve(order.size());
  for (const Item& item : order) {
    const FlowNode* from = byId.value(item.edge->from);
    const FlowNode* to = byId.value(item.edge->to);
    if (!from || !to) continue;
    Route route = routeOrthogonalIn(ctx, item.edge->label, *from, *to, item.edge->fromPortId, item.edge->toPortId,
                                    laneOf[item.index], item.edge->waypoints);
    ctx.addObstacle(route);
    routes.insert(item.key, std::move(route));
  }
  return routes;
}

Route routeOrthogonal(const QList<FlowNode>& nodes, const std::optional<QString>& label, const FlowNode& from,
                      const FlowNode& to, const RouteOptions& o) {
  RoutingContext ctx(nodes);
  ctx.setObstacles(o.obstaclePolylines);
  return routeOrthogonalIn(ctx, label, from, to, o.fromPortId, o.toPortId, o.laneX, o.waypoints);
}

Route routeBetween(QPointF start, QPointF end, NodePortSide startSide, NodePortSide endSide,
                   const QList<FlowNode>& nodes, NodeId fromId, NodeId toId, const QList<Route>& obstacles) {
  RoutingContext ctx(nodes);
  ctx.setObstacles(obstacles);
  return routeBetweenIn(ctx, start, end, startSide, endSide, fromId, toId);
}

Route orthogonalThroughWaypoints(QPointF start, NodePortSide startSide, QPointF end, NodePortSide endSide,
                                 const QList<QPointF>& waypoints) {
  QList<QPointF> visit = waypoints;
  visit.append(end);
  Route result{start};
  const bool startVertical = startSide == NodePortSide::top || startSide == NodePortSide::bottom;
  const bool endVertical = endSide == NodePortSide::top || endSide == NodePortSide::bottom;
  for (qsizetype j = 0; j < visit.size(); ++j) {
    const QPointF p = visit[j];
    const QPointF prev = result.last();
    if (len(p - prev) > 0.5 && std::abs(p.x() - prev.x()) >= 0.5 && std::abs(p.y() - prev.y()) >= 0.5) {
      QPointF elbow;
      if (j == 0) {
        elbow = startVertical ? QPointF(prev.x(), p.y()) : QPointF(p.x(), prev.y());
      } else if (j == visit.size() - 1) {
        elbow = endVertical ? QPointF(p.x(), prev.y()) : QPointF(prev.x(), p.y());
      } else {
        const bool lastVertical =
            result.size() >= 2 && std::abs(result[result.size() - 1].x() - result[result.size() - 2].x()) < 0.5;
        elbow = lastVertical ? QPointF(p.x(), prev.y()) : QPointF(prev.x(), p.y());
      }
      result.append(elbow);
    }
    if (len(p - result.last()) > 0.5) result.append(p);
  }
  return result;
}

std::pair<QPointF, QPointF> straightEdgeEndpoints(const FlowNode& from, const FlowNode& to,
                                                  const std::optional<QString>& fromPortId,
                                                  const std::optional<QString>& toPortId) {
  QPointF s = pickOutputPort(from, to.position, std::nullopt, fromPortId).worldFor(from);
  QPointF e = pickInputPort(to, from.position, toPortId).worldFor(to);
  if (!fromPortId && !toPortId) {
    if (std::abs(from.position.y() - to.position.y()) < 8) {
      const double m = (s.y() + e.y()) / 2;
      s.setY(m);
      e.setY(m);
    } else if (std::abs(from.position.x() - to.position.x()) < 8) {
      const double m = (s.x() + e.x()) / 2;
      s.setX(m);
      e.setX(m);
    }
  }
  return {s, e};
}

QPainterPath buildOrthogonalPath(const Route& route) {
  QPainterPath path;
  if (route.size() < 2) return path;
  path.moveTo(route.first());
  for (qsizetype i = 1; i + 1 < route.size(); ++i) {
    const QPointF a = route[i - 1], p = route[i], b = route[i + 1];
    const double la = len(p - a), lb = len(b - p);
    if (la < 1e-6 || lb < 1e-6) {
      path.lineTo(p);
      continue;
    }
    const double rho = std::min({la / 2, lb / 2, 8.0});
    path.lineTo(p - (p - a) / la * rho);
    path.quadTo(p, p + (b - p) / lb * rho);
  }
  path.lineTo(route.last());
  return path;
}

ArrowGeometry arrowGeometryFor(const Route& route) {
  if (route.isEmpty()) return {0, QPointF(0, 0)};
  if (route.size() == 1) return {0, route.first()};
  for (qsizetype i = route.size() - 1; i >= 1; --i) {
    const QPointF d = route[i] - route[i - 1];
    const double l = len(d);
    if (l > 1e-6) return {std::atan2(d.y(), d.x()), route.last() + d / l * 2};
  }
  return {0, route.last()};
}

Route routePreview(const FlowNode& from, QPointF end, const QList<FlowNode>& nodes, NodePortSide endSide) {
  const NodePort out = pickOutputPort(from, end);
  RoutingContext ctx(nodes);
  return routeBetweenIn(ctx, out.worldFor(from), end, out.side, endSide, from.id, -1);
}

bool polylineCollidesNodes(const Route& route, NodeId fromId, const QList<FlowNode>& nodes, NodeId toId) {
  return RoutingContext(nodes).nodeHits(route, fromId, toId, true) > 0;
}

bool polylinesCollide(const Route& a, const Route& b) { return innerSegmentsClose(a, b); }

bool collidesObstacles(const Route& route, const QList<Route>& obstacles) {
  for (const Route& o : obstacles)
    if (polylinesCollide(route, o)) return true;
  return false;
}

bool routeBlocked(const Route& route, const QList<FlowNode>& nodes, NodeId fromId, const QList<Route>& obstacles,
                  NodeId toId) {
  return polylineCollidesNodes(route, fromId, nodes, toId) || collidesObstacles(route, obstacles);
}

double bodyCrossingPenalty(const Route& route, NodeId fromId, const QList<FlowNode>& nodes, NodeId toId) {
  return RoutingContext(nodes).bodyPenalty(route, fromId, toId);
}

double pointSegDist(QPointF p, QPointF a, QPointF b) { return len(p - nearestOnSegment(p, a, b)); }

double segDist(QPointF p1, QPointF p2, QPointF q1, QPointF q2) {
  if (segmentsMeet(p1, p2, q1, q2)) return 0;
  return std::min({pointSegDist(p1, q1, q2), pointSegDist(p2, q1, q2), pointSegDist(q1, p1, p2),
                   pointSegDist(q2, p1, p2)});
}

double pathLength(const Route& route) { return lengthOf(route); }
