#include "widgets/fc_buttons.h"

#include <QPainter>
#include <QPainterPath>

#include "widgets/fc_theme.h"

void paintFcIcon(QPainter& p, FcIcon icon, const QRectF& box, const QColor& color) {
  if (icon == FcIcon::none) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double s = std::min(box.width(), box.height());
  const QPointF c = box.center();
  const double u = s / 24.0;  // icons are drawn on a 24-unit grid
  auto at = [&](double x, double y) { return QPointF(c.x() + (x - 12) * u, c.y() + (y - 12) * u); };
  QPen pen(color, std::max(1.2, 2 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  switch (icon) {
    case FcIcon::plus:
      p.drawLine(at(12, 5), at(12, 19));
      p.drawLine(at(5, 12), at(19, 12));
      break;
    case FcIcon::minus:
      p.drawLine(at(5, 12), at(19, 12));
      break;
    case FcIcon::fitScreen: {
      const double a = 4, b = 20, l = 5;
      p.drawPolyline(QPolygonF{at(a, a + l), at(a, a), at(a + l, a)});
      p.drawPolyline(QPolygonF{at(b - l, a), at(b, a), at(b, a + l)});
      p.drawPolyline(QPolygonF{at(b, b - l), at(b, b), at(b - l, b)});
      p.drawPolyline(QPolygonF{at(a + l, b), at(a, b), at(a, b - l)});
      p.drawRect(QRectF(at(8.5, 9.5), at(15.5, 14.5)));
      break;
    }
    case FcIcon::more:
      p.setPen(Qt::NoPen);
      p.setBrush(color);
      for (double y : {6.0, 12.0, 18.0}) p.drawEllipse(at(12, y), 1.9 * u, 1.9 * u);
      break;
    case FcIcon::tips: {
      QPainterPath bulb;
      bulb.addEllipse(QRectF(at(6.5, 3), at(17.5, 14)));
      p.drawPath(bulb);
      p.drawLine(at(9.5, 17), at(14.5, 17));
      p.drawLine(at(10.5, 20), at(13.5, 20));
      break;
    }
    case FcIcon::trophy: {
      QPainterPath cup;
      cup.moveTo(at(7, 4));
      cup.lineTo(at(17, 4));
      cup.lineTo(at(17, 9));
      cup.cubicTo(at(17, 13), at(14.5, 14.5), at(12, 14.5));
      cup.cubicTo(at(9.5, 14.5), at(7, 13), at(7, 9));
      cup.closeSubpath();
      p.drawPath(cup);
      p.drawArc(QRectF(at(3.5, 5), at(8, 10)), 90 * 16, 180 * 16);
      p.drawArc(QRectF(at(16, 5), at(20.5, 10)), -90 * 16, 180 * 16);
      p.drawLine(at(12, 14.5), at(12, 18));
      p.drawLine(at(8, 20), at(16, 20));
      break;
    }
    case FcIcon::addCircle:
      p.drawEllipse(QRectF(at(3, 3), at(21, 21)));
      p.drawLine(at(12, 8), at(12, 16));
      p.drawLine(at(8, 12), at(16, 12));
      break;
    case FcIcon::code:
      p.drawPolyline(QPolygonF{at(8, 7), at(3, 12), at(8, 17)});
      p.drawPolyline(QPolygonF{at(16, 7), at(21, 12), at(16, 17)});
      break;
    case FcIcon::terminal:
      p.drawRoundedRect(QRectF(at(3, 4), at(21, 20)), 2 * u, 2 * u);
      p.drawPolyline(QPolygonF{at(7, 9), at(10, 12), at(7, 15)});
      p.drawLine(at(12, 15), at(16, 15));
      break;
    case FcIcon::output:
      p.drawRoundedRect(QRectF(at(4, 4), at(20, 20)), 2 * u, 2 * u);
      p.drawLine(at(8, 9), at(16, 9));
      p.drawLine(at(8, 13), at(16, 13));
      p.drawLine(at(8, 17), at(12, 17));
      break;
    case FcIcon::palette:
      p.drawRoundedRect(QRectF(at(3, 3), at(10.5, 10.5)), 1.5 * u, 1.5 * u);
      p.drawEllipse(QRectF(at(13.5, 3), at(21, 10.5)));
      p.drawPolygon(QPolygonF{at(6.75, 13.5), at(10.5, 21), at(3, 21)});
      p.drawRect(QRectF(at(13.5, 13.5), at(21, 21)));
      break;
    case FcIcon::play:
      p.setBrush(color);
      p.drawPolygon(QPolygonF{at(8, 5), at(19, 12), at(8, 19)});
      break;
    case FcIcon::tune:
      for (double y : {6.0, 12.0, 18.0}) p.drawLine(at(4, y), at(20, y));
      p.setBrush(color);
      p.drawEllipse(at(9, 6), 2 * u, 2 * u);
      p.drawEllipse(at(15, 12), 2 * u, 2 * u);
      p.drawEllipse(at(7, 18), 2 * u, 2 * u);
      break;
    case FcIcon::none:
      break;
  }
  p.restore();
}

// ---- ToolbarBtn ----------------------------------------------------------------------------

ToolbarBtn::ToolbarBtn(FcIcon icon, const QString& tooltip, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
  setToolTip(tooltip);
  setAccessibleName(tooltip);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setEnabled(false);
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (action_) action_();
  });
}

void ToolbarBtn::setLabel(const QString& label) {
  label_ = label;
  updateGeometry();
  update();
}

void ToolbarBtn::setAction(std::function<void()> action) {
  action_ = std::move(action);
  setEnabled(bool(action_));
  update();
}

void ToolbarBtn::setActive(bool on) {
  active_ = on;
  update();
}

void ToolbarBtn::setColor(std::optional<QColor> color) {
  color_ = color;
  update();
}

void ToolbarBtn::setDark(bool dark) {
  dark_ = dark;
  update();
}

QSize ToolbarBtn::sizeHint() const {
  if (label_.isEmpty()) return {28, 28};
  QFont f = font();
  f.setPixelSize(11);
  return {std::max(28, QFontMetrics(f).horizontalAdvance(label_) + 12), 44};
}

void ToolbarBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (active_) {
    QColor a = FcTheme::accent(dark_);
    a.setAlpha(0x33);
    p.setPen(Qt::NoPen);
    p.setBrush(a);
    p.drawRoundedRect(r, 4, 4);
  }
  if (hasFocus()) {
    p.setPen(QPen(FcTheme::accent(dark_), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 4, 4);
  }
  const QColor c = !isEnabled() ? FcTheme::textFaint(dark_) : color_ ? *color_ : FcTheme::textMuted(dark_);
  if (label_.isEmpty()) {
    paintFcIcon(p, icon_, QRectF(0, 0, 18, 18).translated(r.center() - QPointF(9, 9)), c);
    return;
  }
  paintFcIcon(p, icon_, QRectF(r.center().x() - 9, 4, 18, 18), c);
  QFont f = font();
  f.setPixelSize(11);
  p.setFont(f);
  p.setPen(c);
  const QRectF textBox(2, 24, width() - 4, 16);
  p.drawText(textBox, Qt::AlignHCenter | Qt::AlignVCenter,
             QFontMetrics(f).elidedText(label_, Qt::ElideRight, int(textBox.width())));
}

// ---- TabBtn -------------------------------------------------------------------------------------

TabBtn::TabBtn(FcIcon icon, const QString& label, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
  setText(label);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void TabBtn::setSelected(bool on) {
  selected_ = on;
  update();
}

void TabBtn::setDark(bool dark) {
  dark_ = dark;
  update();
}

QSize TabBtn::sizeHint() const {
  QFont f = font();
  f.setPixelSize(11);
  // Measured as drawn when selected, so the bolder label always fits.
  f.setWeight(QFont::DemiBold);
  return {QFontMetrics(f).horizontalAdvance(text()) + 14 + 6 + 20, 28};
}

void TabBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  if (selected_) {
    p.setPen(Qt::NoPen);
    p.setBrush(FcTheme::tabBg(dark_));
    p.drawRoundedRect(r, 6, 6);
  }
  if (hasFocus()) {
    p.setPen(QPen(FcTheme::accent(dark_), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 6, 6);
  }
  const QColor iconColour = selected_ ? FcTheme::accent(dark_) : FcTheme::textFaint(dark_);
  const QColor textColour = selected_ ? FcTheme::text(dark_) : FcTheme::textFaint(dark_);
  paintFcIcon(p, icon_, QRectF(10, (height() - 14) / 2.0, 14, 14), iconColour);
  QFont f = font();
  f.setPixelSize(11);
  if (selected_) f.setWeight(QFont::DemiBold);
  p.setFont(f);
  p.setPen(textColour);
  p.drawText(QRectF(30, 0, width() - 36, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

// ---- ZoomBtn ---------------------------------------------------------------------------------------

ZoomBtn::ZoomBtn(FcIcon icon, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
  setFixedSize(32, 32);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void ZoomBtn::setDark(bool dark) {
  dark_ = dark;
  update();
}

void ZoomBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (underMouse() || hasFocus()) {
    p.setPen(hasFocus() ? QPen(FcTheme::accent(dark_), 1) : Qt::NoPen);
    p.setBrush(FcTheme::overlaySoft(dark_));
    p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
  }
  paintFcIcon(p, icon_, QRectF(8, 8, 16, 16), FcTheme::textMuted(dark_));
}
