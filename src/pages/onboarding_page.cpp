/*
 * Shows the introduction slides over a slowly moving backdrop and keeps the idle motion cheap to
 * repaint. A timer turns elapsed time into a phase from 0 to 1, and shapes, logo and repaint areas
 * are computed from that phase by shared formulas, so what is drawn and what is marked dirty must
 * change together. The controller holds the page position: buttons, keys, wheel and drags go to
 * it, and its change signal comes back through refresh(). The slides view is a child that reads
 * the phase and colours from the page and paints above its background. Still parts are kept in
 * cached images, and painting can be handed to a pool thread.
 */
#include "pages/onboarding_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPainterPath>
#include <QPushButton>
#include <QRadialGradient>
#include <QTextLayout>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QElapsedTimer>
#include <QSet>
#include <cmath>
#include <optional>

#include "controllers/onboarding_controller.h"
#include "painters/icons.h"
#include "services/l10n/app_localizations.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "widgets/cross_fade.h"
#include "widgets/hero_flight.h"
#include "widgets/paint_helpers.h"
#include "widgets/pool_painting.h"

namespace {
constexpr double kTwoPi = 2 * M_PI;
// One round of the idle motion. The movements are sines of the full circle, so the jump of the
// phase from 1 back to 0 is not visible.
constexpr int kAmbientMs = 12000;
// The widest idle movement, in logical pixels: the backdrop shapes drift by
// up to 10 across (the mascot floats by 6 and breathes by 2%).
constexpr double kWidestDrift = 10.0;

// The six faint flowchart shapes of the backdrop: where each one stands at
// a phase of the idle motion, and what it covers there.
constexpr int kDriftShapes = 6;
// Fractions of the page's width and height, so the shapes spread out with the window.
const QPointF kDriftSpots[kDriftShapes] = {{0.08, 0.30}, {0.22, 0.74}, {0.36, 0.20},
                                           {0.66, 0.82}, {0.80, 0.30}, {0.93, 0.62}};

// The shapes run a sixth of a round apart. Sideways they swing 10 px both ways; downwards the
// offset stays between 0 and 12. Shape 0 at phase 0 stands at 0.08 of the width and 11.2 px below
// 0.30 of the height.
QPointF driftCentre(int i, const QRectF& r, double a) {
  const double phase = kTwoPi * (a + i / 6.0);
  return QPointF(kDriftSpots[i].x() * r.width() + 10 * std::sin(phase),
                 kDriftSpots[i].y() * r.height() + 12 * (0.5 + 0.5 * std::sin(phase + M_PI / 3)));
}

// Gives 30, 36 and 42 for the three kinds of shape, then repeats.
qreal driftSize(int i) { return 30 + 6 * (i % 3); }

// Must match what paintBackground draws for the same kind: a rounded box, a disc and a diamond.
// Bounds that are too small would leave traces behind a moving shape. Shape 0, with size 30,
// covers 72 by 42.
QRectF driftShapeBounds(int i, const QPointF& c) {
  const qreal k = driftSize(i);
  switch (i % 3) {
    case 0: return QRectF(c.x() - k * 1.2, c.y() - k * 0.7, k * 2.4, k * 1.4);
    case 1: return QRectF(c.x() - k * 0.85, c.y() - k * 0.85, k * 1.7, k * 1.7);
    default: return QRectF(c.x() - k * 1.2, c.y() - k, k * 2.4, k * 2);
  }
}

// What a thin line from p0 to q0 covers and, after a small move, from p1 to
// q1: short pieces of both, each piece's bounding box widened by `margin`,
// so that a long diagonal line does not dirty the whole box around it.
void addMovedSegment(QRegion& region, QPointF p0, QPointF q0, QPointF p1, QPointF q1, qreal margin) {
  const qreal length = std::max(QLineF(p0, q0).length(), QLineF(p1, q1).length());
  // Pieces are at most 24 px long: a length of 100 gives 5. The minimum of 1 still marks the spot
  // when both lines have no length.
  const int pieces = std::max(1, int(std::ceil(length / 24.0)));
  for (int k = 0; k < pieces; ++k) {
    const qreal t0 = qreal(k) / pieces, t1 = qreal(k + 1) / pieces;
    // Old and new line are cut at the same fractions, so each box holds a piece where it was and
    // where it is now.
    const QPointF pts[4] = {p0 + (q0 - p0) * t0, p0 + (q0 - p0) * t1, p1 + (q1 - p1) * t0, p1 + (q1 - p1) * t1};
    qreal left = pts[0].x(), right = left, top = pts[0].y(), bottom = top;
    for (const QPointF& pt : pts) {
      left = std::min(left, pt.x()), right = std::max(right, pt.x());
      top = std::min(top, pt.y()), bottom = std::max(bottom, pt.y());
    }
    // Rounds outwards to whole pixels, so partly covered edge pixels are repainted too.
    region += QRectF(QPointF(left, top), QPointF(right, bottom)).adjusted(-margin, -margin, margin, margin).toAlignedRect();
  }
}

// The part of the segment a-b inside `box` (Liang-Barsky), if any.
std::optional<QLineF> clipSegment(QPointF a, QPointF b, const QRectF& box) {
  double t0 = 0, t1 = 1;
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  // One entry per side, in the order left, right, top, bottom. A point at fraction t of the
  // segment is inside a side when p * t <= q.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this side: it is either wholly outside it, or the side sets no
    // limit.
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    // A negative p means the line enters through this side, a positive one that it leaves. From
    // (-10, 5) to (30, 5) with a box from x = 0 to 20, the left side raises t0 to 0.25 and the
    // right side lowers t1 to 0.75, giving x = 0 to 20.
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    if (t0 > t1) return std::nullopt;
  }
  return QLineF(a + (b - a) * t0, a + (b - a) * t1);
}

// The thin line through the drifting shapes, stroked tile by tile. Stroked
// whole it crosses the window, and the painter rasterised all of it against
// the many small rectangles each step of the motion repaints: most of the
// screen's idle cost. Each tile of the repainted area strokes only the
// pieces of the line near it, clipped to itself, so a pixel comes out the
// same whether the whole window or a small part of it is repainted.
void paintDriftLine(QPainter& p, const QPolygonF& line, const QRegion& dirty) {
  constexpr int kTile = 64;
  constexpr qreal kReach = 4;  // past the tile: the pen's half width, its round ends and antialiasing
  // Several dirty rectangles can touch the same tile. Stroking it twice would lay the translucent
  // line over itself and darken it.
  QSet<quint64> done;
  for (const QRect& r : dirty) {
    for (int ty = r.top() / kTile; ty <= r.bottom() / kTile; ++ty) {
      for (int tx = r.left() / kTile; tx <= r.right() / kTile; ++tx) {
        // Row in the upper 32 bits, column in the lower, so two different tiles cannot share a
        // key.
        const quint64 key = (quint64(quint32(ty)) << 32) | quint32(tx);
        if (done.contains(key)) continue;
        done.insert(key);
        const QRect tile(tx * kTile, ty * kTile, kTile, kTile);
        const QRectF reach = QRectF(tile).adjusted(-kReach, -kReach, kReach, kReach);
        QPainterPath pieces;
        // Says whether the last piece reached its segment's end. If the line left the area in
        // between, the next piece must start a new subpath, or a false straight link would be
        // drawn.
        bool joined = false;
        for (int i = 0; i + 1 < line.size(); ++i) {
          const std::optional<QLineF> piece = clipSegment(line.at(i), line.at(i + 1), reach);
          if (!piece) {
            joined = false;
            continue;
          }
          // A piece that starts where the last one ended keeps the line's round join.
          if (!joined || piece->p1() != line.at(i)) pieces.moveTo(piece->p1());
          pieces.lineTo(piece->p2());
          // A piece cut off at the tile's edge ends before the corner, so the next one does not
          // join it. QPointF compares with a tolerance, which absorbs rounding from the clipping.
          joined = piece->p2() == line.at(i + 1);
        }
        if (pieces.isEmpty()) continue;
        p.save();
        // Intersecting keeps the clip the painter already has, and the restore below undoes the
        // tile's own part before the next tile.
        p.setClipRect(tile, Qt::IntersectClip);
        p.drawPath(pieces);
        p.restore();
      }
    }
  }
}

void paintSparkle(QPainter& p, const QRectF& r, const QColor& color) {
  // A four-pointed star with a small companion.
  auto star = [&](QPointF c, qreal radius) {
    QPainterPath path;
    // The curves' control points lie about a tenth of the radius from the centre (0.28 * 0.35),
    // which pulls the sides in and leaves four thin points.
    const qreal w = radius * 0.28;
    path.moveTo(c.x(), c.y() - radius);
    path.quadTo(c.x() + w * 0.35, c.y() - w * 0.35, c.x() + radius, c.y());
    path.quadTo(c.x() + w * 0.35, c.y() + w * 0.35, c.x(), c.y() + radius);
    path.quadTo(c.x() - w * 0.35, c.y() + w * 0.35, c.x() - radius, c.y());
    path.quadTo(c.x() - w * 0.35, c.y() - w * 0.35, c.x(), c.y() - radius);
    p.drawPath(path);
  };
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // In the 20 px box of the top bar the large star has a radius of 8 and its companion 3.4.
  star(r.center() + QPointF(-r.width() * 0.08, r.height() * 0.08), r.width() * 0.40);
  star(r.topRight() + QPointF(-r.width() * 0.18, r.height() * 0.2), r.width() * 0.17);
  p.restore();
}

void paintSlideIcon(QPainter& p, const QRectF& r, OnboardingSlide::Icon icon, const QColor& color) {
  switch (icon) {
    case OnboardingSlide::Icon::connectedBoxes: paintIcon(p, Icon::connectedBoxes, r, color); break;
    case OnboardingSlide::Icon::playCircle: paintIcon(p, Icon::playCircle, r, color); break;
    case OnboardingSlide::Icon::code: paintIcon(p, Icon::code, r, color); break;
  }
}

// Lays `text` out in lines no wider than `width`, each line `lineHeight` high,
// centred on `centreX` from `top`, and paints them when `p` is given. Returns
// the height used.
qreal drawCentredParagraph(QPainter* p, const QString& text, const QFont& font, qreal centreX, qreal top,
                           qreal width, qreal lineHeight) {
  QTextLayout layout(text, font);
  QTextOption option(Qt::AlignLeft);
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal y = 0;
  QList<QTextLine> lines;
  while (true) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y + (lineHeight - line.height()) / 2));
    y += lineHeight;
    lines << line;
  }
  layout.endLayout();
  if (p) {
    for (const QTextLine& line : lines) {
      // Centring is done by hand from the width the line really uses, while the layout itself is
      // left-aligned. The line's own position already holds its vertical offset, so `top` is
      // enough for y.
      const qreal x = centreX - line.naturalTextWidth() / 2 - line.x();
      line.draw(p, QPointF(x, top));
    }
  }
  return y;
}
}  // namespace

// The slides, swiped horizontally.
class OnboardingSlidesView : public QWidget {
 public:
  OnboardingSlidesView(OnboardingPage* page, AppScope& scope, OnboardingController* controller)
      : QWidget(page), page_(page), scope_(scope), controller_(controller) {
    setObjectName(QStringLiteral("onboardingSlides"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Without focus of its own, the view leaves the arrow keys and Escape to the page.
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    // This can run on the pool thread, and it fills the text measurements and the mascot layer
    // below as it goes. When the page has that turned off, or the call returns false, the same
    // painting is done directly.
    const auto paint = [this](QPainter& q) { paintSlides(q); };
    if (!page_->paintsOnPoolThread() || !paintOnPoolThread(p, event->region(), scratch_, paint)) paintSlides(p);
  }

 private:
  // Paints the slides less than one page away from the current position. At position 0.25, slide 0
  // has t = 0.75: it is shifted by a quarter of the width plus 5.5 px to the left, at opacity
  // 0.825 and scale 0.985. Slide 1 comes in from the right at opacity 0.475. At rest one slide is
  // left, neither faded nor scaled.
  void paintSlides(QPainter& p) {
    const double position = controller_->pagePosition();
    const auto& slides = OnboardingController::slides();
    for (int i = 0; i < slides.size(); ++i) {
      const double offset = i - position;
      if (std::abs(offset) >= 1.0) continue;
      const double d = std::clamp(position - i, -1.0, 1.0);
      const double t = std::clamp(1.0 - std::abs(d), 0.0, 1.0);
      p.save();
      p.translate(offset * width() - 22 * d, 0);
      p.setOpacity(0.3 + 0.7 * t);
      const QPointF c(width() / 2.0, height() / 2.0);
      const double s = 0.94 + 0.06 * t;
      // Moves the origin to the centre and back, so the slide shrinks around its middle instead of
      // its top left corner.
      p.translate(c);
      p.scale(s, s);
      p.translate(-c);
      paintSlide(p, slides.at(i), i);
      p.restore();
    }
  }

 public:
  // The mascot circle of the first slide as it stands now, in this view.
  QRectF heroCircle() const {
    const auto& slide = OnboardingController::slides().at(0);
    const qreal art = artSize();
    const qreal top = contentTop(scope_.localizations().tr2(slide.bodyId, slide.bodyEn), art);
    const double a = page_->ambient();
    const qreal radius = art * 0.78 / 2 * (1 + 0.02 * std::sin(kTwoPi * a));
    const QPointF c(width() / 2.0, top + art / 2 + 6 * std::sin(kTwoPi * a));
    return QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
  }
  // Set by the page while the logo flies in; paintMascot then leaves out the floating circle of
  // the first slide.
  bool heroHidden = false;
  void releaseScratch() { scratch_ = QImage(); }
  // The pool thread's copy of the dirty pixels (see pool_painting.h).
  QImage scratch_;

  // What the idle motion changes in this view between two phases: the
  // floating logo with its shadow on the slide at rest, or the whole view
  // while the slides move.
  QRegion movedRegion(double from, double to) const {
    const double position = controller_->pagePosition();
    // A position that is not whole means two slides are on screen, scaled and faded, so nothing
    // smaller than the whole view will do.
    if (position != std::round(position)) return QRegion(rect());
    const int index = std::clamp(int(position), 0, int(OnboardingController::slides().size()) - 1);
    const auto& slide = OnboardingController::slides().at(index);
    const qreal art = artSize();
    const QPointF centre(width() / 2.0, contentTop(scope_.localizations().tr2(slide.bodyId, slide.bodyEn), art) + art / 2);
    QRegion region;
    // The old place has to be wiped and the new one painted, so both phases are covered.
    for (const double a : {from, to})
      region += floatingBounds(centre, art, a).adjusted(-2, -2, 2, 2).toAlignedRect();
    return region;
  }

 private:
  // The logo's circle and its shadow around the art's centre at a phase.
  static QRectF floatingBounds(const QPointF& centre, qreal size, double a) {
    // The same floating and breathing as in paintMascot; a larger movement there needs the same
    // change here, or edges of the logo would be left behind.
    const qreal radius = size * 0.78 / 2 * (1 + 0.02 * std::sin(kTwoPi * a));
    const QPointF c = centre + QPointF(0, 6 * std::sin(kTwoPi * a));
    const qreal shadow = radius + 2 * kShadowSigma;
    return QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius)
        .united(QRectF(c.x() - shadow, c.y() + kShadowDrop - shadow, 2 * shadow, 2 * shadow));
  }
  // Used both for painting the shadow and for its bounds, so changing a value here moves both.
  static constexpr qreal kShadowBlur = 26, kShadowDrop = 10;
  // How far paintCircleShadow's fading reaches past the disc, per side.
  static constexpr qreal kShadowSigma = kShadowBlur * 0.57735 + 0.5;

  // On a view of 390 by 600 the two limits are 226.2 and 228, and the smaller one is taken. The
  // clamp keeps the art between 120 and 280.
  qreal artSize() const { return std::clamp(std::min(0.58 * width(), 0.38 * height()), 120.0, 280.0); }
  qreal contentTop(const QString& body, qreal art) const {
    // Asked on every step of the idle motion: the text is laid out again
    // only when it or the width changes.
    const qreal bodyWidth = std::min(340.0, width() - 48.0);
    if (body != measuredBody_ || bodyWidth != measuredWidth_) {
      // The title counts as a single line, which is how paintSlide draws it. The font sizes and
      // the line height of 22.5 must match those used there.
      const QFontMetricsF titleFm(AppTheme::font(TypeScale::headlineSmall, QFont::Bold));
      measuredText_ =
          titleFm.height() + drawCentredParagraph(nullptr, body, AppTheme::font(15), 0, 0, bodyWidth, 15 * 1.5);
      measuredBody_ = body;
      measuredWidth_ = bodyWidth;
    }
    // The 36 and 14 are the gaps paintSlide calls gapArt and gapBody. If they differ, the content
    // is no longer centred.
    const qreal total = art + 36 + measuredText_ + 14;
    // Content too tall for the view starts 8 px from the top and runs over at the bottom instead
    // of being cut at both ends.
    return std::max(8.0, (height() - total) / 2);
  }
  mutable QString measuredBody_;
  // The width starts at -1 so that the first call measures even when the text is empty.
  mutable qreal measuredWidth_ = -1, measuredText_ = 0;

 protected:
  // Works downwards from contentTop(), moving y on by the height of each part plus its gap:
  // mascot, title row, body.
  void paintSlide(QPainter& p, const OnboardingSlide& slide, int index) {
    const AppTheme& theme = scope_.theme();
    const ColorScheme& s = theme.scheme();
    const QColor color = page_->slideColor(index);
    const AppLocalizations& loc = scope_.localizations();
    const QString title = loc.tr2(slide.titleId, slide.titleEn);
    const QString body = loc.tr2(slide.bodyId, slide.bodyEn);

    const qreal w = width();
    const qreal art = artSize();
    const QFont titleFont = AppTheme::font(TypeScale::headlineSmall, QFont::Bold);
    const QFont bodyFont = AppTheme::font(15);
    const QFontMetricsF titleFm(titleFont);
    const qreal bodyWidth = std::min(340.0, w - 48);
    const qreal gapArt = 36, gapBody = 14;
    qreal y = contentTop(body, art);
    const qreal cx = w / 2;

    paintMascot(p, QPointF(cx, y + art / 2), art, color, s, index == 0);
    y += art + gapArt;

    const qreal iconSize = 26, iconGap = 10;
    const qreal titleWidth = titleFm.horizontalAdvance(title);
    const qreal rowWidth = iconSize + iconGap + titleWidth;
    // Icon and title are centred as one unit: a title 120 px wide makes a row of 156, which starts
    // 78 left of the middle.
    const qreal rowLeft = cx - rowWidth / 2;
    paintSlideIcon(p, QRectF(rowLeft, y + (titleFm.height() - iconSize) / 2, iconSize, iconSize), slide.icon, color);
    p.setFont(titleFont);
    p.setPen(s.onSurface);
    // Drawing at a point sets the baseline, so the ascent is added to keep the text's top at y.
    p.drawText(QPointF(rowLeft + iconSize + iconGap, y + titleFm.ascent()), title);
    y += titleFm.height() + gapBody;

    p.setPen(withAlpha(s.onSurface, 200));
    drawCentredParagraph(&p, body, bodyFont, cx, y, bodyWidth, 15 * 1.5);
  }

  void paintMascot(QPainter& p, QPointF centre, qreal size, const QColor& color, const ColorScheme& s,
                   bool heroSlide) {
    const double a = page_->ambient();
    const qreal dpr = devicePixelRatioF();
    // Painted before the check for the flying logo, so the glow stays in place while the circle is
    // absent.
    paintMascotStill(p, centre, size, color, s, dpr);
    // The logo in a surface-coloured circle, floating and breathing.
    const qreal floatY = 6 * std::sin(kTwoPi * a);
    const qreal breathe = 1 + 0.02 * std::sin(kTwoPi * a);
    const qreal radius = size * 0.78 / 2 * breathe;
    const QPointF c = centre + QPointF(0, floatY);
    if (heroSlide && heroHidden) return;  // the flying logo lands here
    paintCircleShadow(p, c + QPointF(0, kShadowDrop), radius, withAlpha(color, s.dark ? 110 : 90), kShadowBlur);
    p.setPen(Qt::NoPen);
    p.setBrush(s.surface);
    p.drawEllipse(c, radius, radius);
    // The logo fills 0.84 of the circle. flyHeroFrom passes the same share for its target, so the
    // size does not jump on landing.
    const qreal logo = radius * 2 * 0.84;
    paintAppLogo(p, QRectF(c.x() - logo / 2, c.y() - logo / 2, logo, logo), dpr);
  }

  // The glow and the faint turned logo behind the mascot.
  static void paintStillParts(QPainter& p, QPointF centre, qreal size, const QColor& color, const ColorScheme& s,
                              qreal dpr) {
    QRadialGradient glow(centre, size * 0.5);
    glow.setColorAt(0, withAlpha(color, s.dark ? 70 : 60));
    glow.setColorAt(0.6, withAlpha(color, s.dark ? 28 : 22));
    glow.setColorAt(1, withAlpha(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(centre, size * 0.5, size * 0.5);
    const int tintSize = int(size * 0.9);
    const QPixmap tint = tintedAppLogo(tintSize, withAlpha(color, 255), dpr);
    p.save();
    // Multiplied into the painter's current opacity, so the faint logo fades along with a slide on
    // the move.
    p.setOpacity(p.opacity() * 0.10);
    p.translate(centre + QPointF(size * 0.06, size * 0.04));
    p.rotate(-10);
    p.drawPixmap(QRectF(-tintSize / 2.0, -tintSize / 2.0, tintSize, tintSize), tint, tint.rect());
    p.restore();
  }

  // The still parts hold their place while the logo floats over them, yet
  // every step of the idle motion repaints them (a radial gradient and a
  // turned, smoothed picture): at rest they are painted once into a layer
  // and copied. A slide on the move (scaled, faded) paints them directly.
  void paintMascotStill(QPainter& p, QPointF centre, qreal size, const QColor& color, const ColorScheme& s,
                        qreal dpr) {
    const QTransform& t = p.worldTransform();
    // The layer can be copied unchanged only if the painter is just shifted, by whole units, and
    // not faded. Otherwise it would be resampled or have the wrong strength.
    const bool atRest = t.type() <= QTransform::TxTranslate && p.opacity() == 1.0 &&
                        t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy());
    if (!atRest) {
      paintStillParts(p, centre, size, color, s, dpr);
      return;
    }
    // The layer covers the glow and the turned logo, on whole device pixels.
    const qreal reach = size * 0.72;
    const QPoint origin(int(std::floor((centre.x() - reach) * dpr)), int(std::floor((centre.y() - reach) * dpr)));
    const int side = int(std::ceil(2 * reach * dpr)) + 2;
    // The centre measured in device pixels from the layer's corner. With the centre at x = 200,
    // size 200 and a ratio of 1.25, the corner is at pixel 70 and the centre at 180 within the
    // layer. Any fraction is kept, so the copy lands where direct painting would.
    const QPointF inPixel = centre * dpr - QPointF(origin);
    // Holds what the still picture depends on. An input added to paintStillParts must be added
    // here too, or an outdated layer would be shown.
    const StillKey key{size, color.rgba(), s.dark, dpr, inPixel};
    if (still_.isNull() || !(stillKey_ == key)) {
      QImage layer(side, side, QImage::Format_ARGB32_Premultiplied);
      layer.fill(Qt::transparent);
      {
        // This painter lives in its own block so that it has finished before the image is stored
        // and drawn.
        QPainter lp(&layer);
        lp.setRenderHints(p.renderHints());
        // The image has no pixel ratio yet, so the scaling is done by hand. Setting the ratio
        // before painting as well would scale twice.
        lp.scale(dpr, dpr);
        paintStillParts(lp, inPixel / dpr, size, color, s, dpr);
      }
      layer.setDevicePixelRatio(dpr);
      still_ = layer;
      stillKey_ = key;
    }
    p.drawImage(QPointF(origin) / dpr, still_);
  }

  struct StillKey {
    qreal size = 0;
    QRgb color = 0;
    bool dark = false;
    qreal dpr = 0;
    QPointF inPixel;
    bool operator==(const StillKey& o) const {
      return size == o.size && color == o.color && dark == o.dark && dpr == o.dpr && inPixel == o.inPixel;
    }
  };
  QImage still_;
  StillKey stillKey_;

  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    dragging_ = true;
    dragStartX_ = e->position().x();
    // Later moves are measured from this position and the press point, not added up step by step,
    // so rounding does not build up and the slide stays under the finger.
    dragStartPosition_ = controller_->pagePosition();
    lastX_ = dragStartX_;
    velocity_ = 0;
    clock_.start();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!dragging_ || width() <= 0) return;
    const qreal x = e->position().x();
    // At least 1 ms, because two moves can arrive within the same millisecond and the speed is
    // divided by this time.
    const qint64 ms = std::max<qint64>(1, clock_.restart());
    // Speed in pages per second, positive towards later slides. In a view 400 wide, a move of 20
    // px to the left in 10 ms gives 5.
    velocity_ = -(x - lastX_) / width() / (ms / 1000.0);
    lastX_ = x;
    controller_->syncPage(dragStartPosition_ - (x - dragStartX_) / width());
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (!dragging_) return;
    dragging_ = false;
    // Hands over the speed of the last move; where the slides come to rest is up to the
    // controller.
    controller_->settle(velocity_);
  }
  void wheelEvent(QWheelEvent* e) override {
    const QPoint delta = e->angleDelta();
    const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    // One page per 350 ms: a touchpad or a quick wheel sends many events for one gesture, which
    // would otherwise run through several slides. The clock is not valid before the first turn, so
    // that one passes.
    if (step == 0 || (wheelClock_.isValid() && wheelClock_.elapsed() < 350)) return;
    wheelClock_.start();
    const int last = int(OnboardingController::slides().size()) - 1;
    // Turning down or to the right gives a negative step and goes forward; the clamp holds at the
    // first and last slide.
    controller_->animateToPage(std::clamp(controller_->pageIndex() + (step < 0 ? 1 : -1), 0, last));
  }

 private:
  OnboardingPage* page_;
  AppScope& scope_;
  OnboardingController* controller_;
  bool dragging_ = false;
  qreal dragStartX_ = 0, dragStartPosition_ = 0, lastX_ = 0, velocity_ = 0;
  QElapsedTimer clock_, wheelClock_;
};

PageDots::PageDots(int count, QWidget* parent) : QWidget(parent), count_(count), widths_(count, 8), from_(count, 8) {
  // The first dot starts wide, so there must be at least one dot.
  widths_[0] = 26;
  animation_.setDuration(280);
  animation_.setStartValue(0.0);
  animation_.setEndValue(1.0);
  animation_.setEasingCurve(QEasingCurve::InOutCubic);
  connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    const double k = v.toDouble();
    // Each dot moves from its width at the start towards 26 if current, or else 8. Halfway, a dot
    // that is growing from 8 is 17 wide.
    for (int i = 0; i < count_; ++i) widths_[i] = from_[i] + ((i == current_ ? 26.0 : 8.0) - from_[i]) * k;
    update();
  });
  setAccessibleName(QStringLiteral("1/%1").arg(count));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PageDots::setCurrent(int index, const QColor& active, const QColor& inactive) {
  active_ = active;
  inactive_ = inactive;
  setAccessibleName(QStringLiteral("%1/%2").arg(index + 1).arg(count_));
  // New colours alone are taken over without movement. An animation still running is restarted
  // from the widths reached so far, so a quick change of page does not make the dots jump.
  if (index != current_) {
    current_ = index;
    from_ = widths_;
    animation_.stop();
    animation_.start();
  }
  update();
}

// One wide dot, and for each other dot its 8 px and a gap of 8: three dots take 58. While one dot
// grows another shrinks by as much, so the total also holds during the animation.
QSize PageDots::sizeHint() const { return QSize(26 + (count_ - 1) * (8 + 8), 8); }

void PageDots::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  qreal x = 0;
  for (int i = 0; i < count_; ++i) {
    // The colour follows the width, so it needs no animation of its own: a dot 17 px wide is
    // halfway between the two colours.
    const double k = std::clamp((widths_[i] - 8.0) / 18.0, 0.0, 1.0);
    p.setBrush(blend(active_, inactive_, k));
    p.drawRoundedRect(QRectF(x, 0, widths_[i], 8), 4, 4);
    x += widths_[i] + 8;
  }
}

OnboardingPage::OnboardingPage(AppScope& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), controller_(new OnboardingController(scope.preferences(), this)) {
  setObjectName(QStringLiteral("onboardingPage"));
  // Qt does not clear the page before painting, so paintBackground has to cover each dirty
  // rectangle, which it does with the backdrop picture.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);

  // Top bar: at most 720 wide, centred.
  auto* topBar = new QWidget(this);
  topBar->setMaximumWidth(720);
  auto* top = new QHBoxLayout(topBar);
  top->setContentsMargins(20, 14, 12, 0);
  top->setSpacing(8);
  // An empty widget that reserves the place in the layout; paintBackground draws the star at its
  // position.
  sparkle_ = new QWidget(topBar);
  sparkle_->setFixedSize(20, 20);
  brand_ = new QLabel(QStringLiteral("Quorvane"), topBar);
  QFont brandFont = AppTheme::font(TypeScale::titleLarge, QFont::Bold);
  brandFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
  brand_->setFont(brandFont);
  skip_ = new QPushButton(topBar);
  skip_->setObjectName(QStringLiteral("skipButton"));
  skip_->setProperty("variant", QStringLiteral("text"));
  skip_->setCursor(Qt::PointingHandCursor);
  top->addWidget(sparkle_);
  top->addWidget(brand_);
  top->addStretch(1);
  top->addWidget(skip_);

  slides_ = new OnboardingSlidesView(this, scope_, controller_);

  // Bottom bar: at most 560 wide.
  auto* bottomBar = new QWidget(this);
  bottomBar->setMaximumWidth(560);
  auto* bottom = new QHBoxLayout(bottomBar);
  bottom->setContentsMargins(24, 0, 24, 28);
  dots_ = new PageDots(int(OnboardingController::slides().size()), bottomBar);
  dots_->setObjectName(QStringLiteral("pageDots"));
  next_ = new QPushButton(bottomBar);
  next_->setObjectName(QStringLiteral("mainButton"));
  next_->setCursor(Qt::PointingHandCursor);
  next_->setMinimumWidth(150);
  next_->setDefault(true);
  bottom->addWidget(dots_, 0, Qt::AlignVCenter);
  bottom->addStretch(1);
  bottom->addWidget(next_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Each bar takes the whole width up to its maximum, centred.
  auto centred = [&](QWidget* bar) {
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // The large stretch gives the bar nearly the whole width until its maximum stops it, and the
    // rest is shared by the two sides. In a window 1000 wide the top bar takes 720 and leaves 140
    // on each side.
    row->addWidget(bar, 1000);
    row->addStretch(1);
    layout->addLayout(row);
  };
  topBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  bottomBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  centred(topBar);
  layout->addWidget(slides_, 1);
  centred(bottomBar);

  connect(skip_, &QPushButton::clicked, controller_, &OnboardingController::finish);
  connect(next_, &QPushButton::clicked, controller_, &OnboardingController::goNext);
  connect(controller_, &OnboardingController::changed, this, &OnboardingPage::refresh);
  connect(controller_, &OnboardingController::navigate, this, [this](const QString& route) {
    // There may be no router, in which case the request to navigate has no effect.
    if (Router* router = scope_.router()) router->replaceNamed(route);
  });
  connect(&scope_, &AppScope::languageChanged, this, &OnboardingPage::refresh);
  connect(&scope_, &AppScope::themeChanged, this, &OnboardingPage::applyTheme);

  ambientTimer_.setTimerType(Qt::PreciseTimer);
  // The phase comes from the clock, not from counting ticks, so late or lost ticks do not slow the
  // motion. 3000 ms into a round gives 0.25.
  connect(&ambientTimer_, &QTimer::timeout, this,
          [this] { setAmbient(double(ambientClock_.elapsed() % kAmbientMs) / kAmbientMs); });
  ambientClock_.start();
  // Comes after the widgets and connections are made, because it goes on to refresh(), which sets
  // the button texts, colours and dots for the first time.
  applyTheme();
}

OnboardingPage::~OnboardingPage() {
  controller_->close();
  ambientTimer_.stop();
}

// At a pixel ratio of 1 the fastest drift is about 5.2 pixels a second, which gives a step of 95
// ms; at a ratio of 2 it is 48 ms. The clamp keeps the interval between 16 and 100 ms.
int OnboardingPage::motionInterval() const {
  // Half a device pixel per step at the fastest point of the widest drift.
  const double fastest = kWidestDrift * kTwoPi / (kAmbientMs / 1000.0) * devicePixelRatioF();
  return std::clamp(int(std::lround(500.0 / fastest)), 16, 100);
}

void OnboardingPage::setAmbient(double value) {
  if (value == ambientValue_) return;
  // Needs both the old and the new phase, so it is taken before the member changes.
  const QRegion moved = movedRegion(ambientValue_, value);
  ambientValue_ = value;
  update(moved);
}

QRegion OnboardingPage::movedRegion(double from, double to) const {
  const QRectF r = rect();
  QRegion region;
  QPointF before[kDriftShapes], after[kDriftShapes];
  for (int i = 0; i < kDriftShapes; ++i) {
    before[i] = driftCentre(i, r, from);
    after[i] = driftCentre(i, r, to);
    region += driftShapeBounds(i, before[i]).united(driftShapeBounds(i, after[i])).adjusted(-2, -2, 2, 2).toAlignedRect();
  }
  // The connecting line: 1.5 wide with round ends, plus antialiasing.
  for (int i = 0; i + 1 < kDriftShapes; ++i) addMovedSegment(region, before[i], before[i + 1], after[i], after[i + 1], 3);
  // The view answers in its own coordinates, which are shifted into the page's. The view is not
  // opaque, so repainting the page there repaints it as well.
  if (slides_) region += slides_->movedRegion(from, to).translated(slides_->pos());
  return region & rect();
}

void OnboardingPage::resizeEvent(QResizeEvent* event) {
  backdrop_ = QPixmap();
  // A resize can come with a move to a screen of another pixel ratio, on which the interval
  // depends.
  if (ambientTimer_.isActive()) ambientTimer_.setInterval(motionInterval());
  QWidget::resizeEvent(event);
}

void OnboardingPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  updateMotion();
}

// A hidden page needs no motion, and both pixel copies are freed; showEvent starts the motion
// again.
void OnboardingPage::hideEvent(QHideEvent* event) {
  ambientTimer_.stop();
  scratch_ = QImage();
  slides_->releaseScratch();
  QWidget::hideEvent(event);
}

void OnboardingPage::flyHeroFrom(const QRectF& circleInWindow) {
  QWidget* win = window();
  if (!win || scope_.reduceMotion()) return;
  // Gives the slides their final place now, as the target is computed from the view's geometry and
  // a pending layout would make it wrong.
  if (layout()) layout()->activate();
  const QRectF local = slides_->heroCircle();
  const QRectF target(QPointF(slides_->mapTo(win, QPoint(0, 0))) + local.topLeft(), local.size());
  // Hides the drawn circle during the flight so that the logo is not seen twice. The callback has
  // to clear this again, or the circle would stay away.
  slides_->heroHidden = true;
  // The page can be destroyed before the flight ends; the guarded pointer is then null and the
  // callback does nothing.
  QPointer<OnboardingSlidesView> view(slides_);
  HeroFlight::fly(win, {circleInWindow, Qt::white, 196.0 / 220.0},
                  {target, scope_.theme().scheme().surface, 0.84}, 420, [view] {
                    if (!view) return;
                    view->heroHidden = false;
                    view->update();
                  });
}

QColor OnboardingPage::slideColor(int index) const {
  const ColorScheme& s = scope_.theme().scheme();
  switch (index) {
    case 0: return s.primary;
    // A scheme without a tertiary colour gives the second slide the secondary one, the same as the
    // slides after it.
    case 1: return s.tertiary.isValid() ? s.tertiary : s.secondary;
    default: return s.secondary;
  }
}

// With reduced motion the timer stops and the picture rests at phase 0. A page that is not visible
// does not start the timer; showEvent calls this again.
void OnboardingPage::updateMotion() {
  if (scope_.reduceMotion()) {
    ambientTimer_.stop();
    setAmbient(0.0);
  } else if (isVisible()) {
    ambientTimer_.start(motionInterval());
  }
}

void OnboardingPage::applyTheme() {
  const ColorScheme& s = scope_.theme().scheme();
  QPalette pal = brand_->palette();
  pal.setColor(QPalette::WindowText, s.onSurface);
  brand_->setPalette(pal);
  // No slide has this index, so refresh() takes it as a change and builds the button style and dot
  // colours anew from the new scheme.
  shownIndex_ = -1;
  // backdrop() checks size and pixel ratio but not colours, so a new theme has to drop the picture
  // here.
  backdrop_ = QPixmap();
  refresh();
}

void OnboardingPage::refresh() {
  const AppLocalizations& loc = scope_.localizations();
  const int index = controller_->pageIndex();
  const ColorScheme& s = scope_.theme().scheme();
  skip_->setText(loc.tr2(QStringLiteral("Lewati"), QStringLiteral("Skip")));
  const QString label = controller_->mainButtonLabel(loc);
  if (next_->text() != label) {
    // Started before the text changes, so the fade can begin from the old label. The first label,
    // set while the button is still empty, appears without one.
    if (!next_->text().isEmpty()) crossFade(next_, 200);
    next_->setText(label);
  }
  // The style sheet is costly to apply, so it is set again only when the slide changes, or when
  // applyTheme() has reset the index.
  if (index != shownIndex_) {
    shownIndex_ = index;
    const QColor color = slideColor(index);
    const QColor onColor = s.dark ? s.onPrimary : QColor(Qt::white);
    next_->setStyleSheet(QStringLiteral("QPushButton#mainButton { background: %1; color: %2; padding: 11px 26px; "
                                        "border-radius: 12px; font-weight: 600; font-size: 15px; }"
                                        "QPushButton#mainButton:hover { background: %3; }")
                             .arg(color.name(), onColor.name(), blend(onColor, color, 0.1).name()));
    dots_->setCurrent(index, color, withAlpha(s.onSurface, 41));
  }
  slides_->update();
  update();
}

// The arrows stop at the first and last slide. Escape does the same as the skip button, and other
// keys go on to the base class.
void OnboardingPage::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Right:
      controller_->animateToPage(std::min(controller_->pageIndex() + 1, int(OnboardingController::slides().size()) - 1));
      return;
    case Qt::Key_Left:
      controller_->animateToPage(std::max(controller_->pageIndex() - 1, 0));
      return;
    case Qt::Key_Escape:
      controller_->finish();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

const QPixmap& OnboardingPage::backdrop() {
  const qreal dpr = devicePixelRatioF();
  // The picture is made in device pixels, and its ratio is set before the painter starts, so the
  // drawing below can use the page's logical coordinates.
  const QSize pixels = (QSizeF(size()) * dpr).toSize();
  if (!backdrop_.isNull() && backdrop_.size() == pixels && backdrop_.devicePixelRatio() == dpr) return backdrop_;
  backdrop_ = QPixmap(pixels);
  backdrop_.setDevicePixelRatio(dpr);
  QPainter p(&backdrop_);
  p.setRenderHint(QPainter::Antialiasing);
  const ColorScheme& s = scope_.theme().scheme();
  const QRectF r = rect();
  // Soft diagonal gradient: surface, a trace of primary, surface.
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, s.surface);
  g.setColorAt(0.5, blend(s.primary, s.surface, s.dark ? 0.07 : 0.06));
  g.setColorAt(1, s.surface);
  p.fillRect(r, g);

  // One large faint ring in the top right corner.
  const qreal ring = std::min(r.width(), r.height()) * 0.42;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(withAlpha(s.primary, s.dark ? 22 : 18), 34));
  p.drawEllipse(QPointF(r.right() - ring * 0.25, r.top() + ring * 0.15), ring, ring);
  return backdrop_;
}

void OnboardingPage::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRegion dirty = event->region();
  (void)backdrop();  // made here, on this thread
  // paintBackground reads backdrop_ directly, so the picture must be ready before either way of
  // painting. Making it beforehand also keeps the creation of a QPixmap on the GUI thread.
  if (!paintsOnPoolThread_ || !paintOnPoolThread(p, dirty, scratch_, [&](QPainter& q) { paintBackground(q, dirty); }))
    paintBackground(p, dirty);
}

void OnboardingPage::paintBackground(QPainter& p, const QRegion& dirty) {
  // Only the dirty rectangles: the idle motion repaints a few small ones.
  const QPixmap& still = backdrop_;
  const qreal dpr = still.devicePixelRatio();
  // The source rectangle is given in the picture's own pixels, so it is multiplied by the ratio,
  // while the target stays in logical coordinates.
  for (const QRect& r : dirty)
    p.drawPixmap(r, still, QRectF(r.topLeft() * dpr, QSizeF(r.size()) * dpr));
  p.setRenderHint(QPainter::Antialiasing);
  const ColorScheme& s = scope_.theme().scheme();
  const QRectF r = rect();

  // Six faint flowchart shapes on a thin line, drifting with the ambient motion.
  const double a = ambientValue_;
  QPolygonF line;
  // The same points serve as the line's corners and the shapes' centres, so the line stays
  // attached to them as they drift.
  for (int i = 0; i < kDriftShapes; ++i) line << driftCentre(i, r, a);
  p.setPen(QPen(withAlpha(s.onSurface, s.dark ? 16 : 14), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  // Drawn before the shapes, so that it passes beneath them.
  paintDriftLine(p, line, dirty);
  p.setPen(Qt::NoPen);
  for (int i = 0; i < kDriftShapes; ++i) {
    // The shapes alternate between the colours of the first two slides, whichever slide is
    // showing.
    p.setBrush(withAlpha(slideColor(i % 2), s.dark ? 34 : 26));
    const QPointF c = line.at(i);
    const qreal k = driftSize(i);
    switch (i % 3) {
      case 0: p.drawRoundedRect(driftShapeBounds(i, c), 12, 12); break;
      case 1: p.drawEllipse(c, k * 0.85, k * 0.85); break;
      default: {
        QPolygonF diamond({QPointF(c.x(), c.y() - k), QPointF(c.x() + k * 1.2, c.y()), QPointF(c.x(), c.y() + k),
                           QPointF(c.x() - k * 1.2, c.y())});
        p.drawPolygon(diamond);
      }
    }
  }

  // The sparkle beside the product name.
  if (sparkle_) {
    // The star's widget sits inside the top bar, so its corner is mapped to the page, where the
    // painting takes place.
    const QRect sr(sparkle_->mapTo(this, QPoint(0, 0)), sparkle_->size());
    paintSparkle(p, sr, s.primary);
  }
}
