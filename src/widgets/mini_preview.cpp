/*
 * Draws a small schematic flow chart chosen by keywords in a name. The painter turns the name into
 * one of three kinds and draws it in fractions of the given size, with fixed pen widths and gaps.
 * The widget holds one painter, swaps it when the name changes and lets it fill the widget on each
 * paint.
 */
#include "widgets/mini_preview.h"

#include <QPainter>
#include <QPainterPath>

#include "painters/paint_support.h"

// The lists are tried in order and the first hit wins, so "if output" gives the sequence. Words
// match inside longer ones too: "shift" contains "if". The constructor lowercases the name, so new
// keywords must be lower case. An empty or unmatched name falls through to the last kind.
MiniFlowKind MiniFlowPainter::kind() const {
  auto any = [this](std::initializer_list<const char*> words) {
    for (const char* w : words)
      if (name_.contains(QLatin1String(w))) return true;
    return false;
  };
  if (any({"hello", "start", "stop", "output"})) return MiniFlowKind::sequence;
  if (any({"if", "switch", "case", "decision", "diamond"})) return MiniFlowKind::decision;
  return MiniFlowKind::processDecisionProcess;
}

void MiniFlowPainter::paint(QPainter& p, QSizeF size) const {
  const qreal w = size.width(), h = size.height();
  // Paired with restore at the end, so the caller's pen and render hints come back unchanged.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  QPainterPath bg;
  bg.addRoundedRect(QRectF(0, 0, w, h), 6, 6);
  p.fillPath(bg, Qt::white);

  const QPen outline(canvas::argb(0xDD000000), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  const QColor fill = canvas::argb(0xFFE0E0E0);
  const QPen connector(canvas::argb(0xDD000000), 1.2);
  // Takes the centre and the full width and height, not a corner.
  auto box = [](QPointF c, qreal bw, qreal bh, qreal r) {
    QPainterPath path;
    path.addRoundedRect(QRectF(c.x() - bw / 2, c.y() - bh / 2, bw, bh), r, r);
    return path;
  };
  auto diamond = [](QPointF top, QPointF right, QPointF bottom, QPointF left) {
    QPainterPath path;
    path.moveTo(top);
    path.lineTo(right);
    path.lineTo(bottom);
    path.lineTo(left);
    path.closeSubpath();
    return path;
  };
  auto strokeWith = [&p](const QPainterPath& path, const QPen& pen) { p.strokePath(path, pen); };
  auto line = [&p, &connector](QPointF a, QPointF b) {
    p.setPen(connector);
    p.drawLine(a, b);
  };

  switch (kind()) {
    case MiniFlowKind::sequence: {
      // At 72 x 56 the centres lie at about 10, 28 and 46, and each box is about 43 wide and 10
      // high, which leaves nearly 8 between them.
      const qreal ys[3] = {0.18 * h, 0.5 * h, 0.82 * h};
      QPainterPath boxes[3];
      for (int i = 0; i < 3; ++i) boxes[i] = box(QPointF(0.5 * w, ys[i]), 0.6 * w, 0.18 * h, 6);
      for (const auto& b : boxes) p.fillPath(b, fill);
      for (const auto& b : boxes) strokeWith(b, outline);
      // Runs from just right of one box (its edge is at 0.5 + 0.3 = 0.8 of the width) to just left
      // of the next, 2 units clear of both.
      line(QPointF(0.8 * w + 2, 0.18 * h), QPointF(0.2 * w - 2, 0.5 * h));
      line(QPointF(0.8 * w + 2, 0.5 * h), QPointF(0.2 * w - 2, 0.82 * h));
      break;
    }
    case MiniFlowKind::decision: {
      const QPainterPath d = diamond(QPointF(0.5 * w, 0.32 * h), QPointF(0.72 * w, 0.5 * h),
                                     QPointF(0.5 * w, 0.68 * h), QPointF(0.28 * w, 0.5 * h));
      p.fillPath(d, fill);
      strokeWith(d, outline);
      line(QPointF(0.28 * w - 6, 0.32 * h), QPointF(0.28 * w + 4, 0.455 * h));
      // The first stroke turned half round the centre: 0.32 becomes 0.68 and 0.455 becomes 0.545.
      line(QPointF(0.72 * w + 6, 0.68 * h), QPointF(0.72 * w - 4, 0.545 * h));
      break;
    }
    case MiniFlowKind::processDecisionProcess: {
      const QPainterPath a = box(QPointF(0.22 * w, 0.5 * h), 0.36 * w, 0.22 * h, 4);
      // Taken from the height alone, so the diamond is as wide as it is high at every aspect
      // ratio.
      const qreal r = 0.11 * h;
      const QPointF c(0.5 * w, 0.5 * h);
      const QPainterPath d = diamond(c + QPointF(0, -r), c + QPointF(r, 0), c + QPointF(0, r), c + QPointF(-r, 0));
      const QPainterPath b = box(QPointF(0.78 * w, 0.5 * h), 0.36 * w, 0.22 * h, 4);
      p.fillPath(a, fill);
      p.fillPath(d, fill);
      strokeWith(a, outline);
      strokeWith(d, outline);
      p.fillPath(b, fill);
      strokeWith(b, outline);
      line(QPointF(0.4 * w + 2, 0.5 * h), QPointF(0.5 * w - r - 2, 0.5 * h));
      line(QPointF(0.5 * w + r + 2, 0.5 * h), QPointF(0.6 * w - 2, 0.5 * h));
      break;
    }
  }
  p.restore();
}

MiniPreview::MiniPreview(const QString& name, QWidget* parent) : QWidget(parent), painter_(name) {
  setFixedSize(72, 56);
  // The painter fills a rounded card, so the corners outside it let the parent show through.
  setAttribute(Qt::WA_TranslucentBackground);
}

void MiniPreview::setName(const QString& name) {
  MiniFlowPainter next(name);
  // Compared before painter_ is replaced. The names are already lowercased, so a change of case
  // alone causes no repaint.
  const bool changed = next.shouldRepaint(painter_);
  painter_ = next;
  if (changed) update();
}

void MiniPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  painter_.paint(p, QSizeF(width(), height()));
}
