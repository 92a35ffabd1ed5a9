#include "pages/desktop/sim_widgets.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <array>
#include <cmath>

#include "widgets/fc_theme.h"

void paintSimIcon(QPainter& p, SimIcon icon, const QRectF& box, const QColor& color) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double s = std::min(box.width(), box.height());
  const QRectF b(box.center().x() - s / 2, box.center().y() - s / 2, s, s);
  const double u = s / 24.0;  // drawn on a 24-unit grid
  auto at = [&](double x, double y) { return QPointF(b.left() + x * u, b.top() + y * u); };
  QPen pen(color, std::max(1.2, 2 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  auto fillPoly = [&](std::initializer_list<QPointF> pts) {
    QPainterPath path;
    bool first = true;
    for (const QPointF& q : pts) {
      if (first) path.moveTo(q);
      else path.lineTo(q);
      first = false;
    }
    path.closeSubpath();
    p.fillPath(path, color);
  };
  switch (icon) {
    case SimIcon::play: fillPoly({at(7, 5), at(19, 12), at(7, 19)}); break;
    case SimIcon::stop: p.fillRect(QRectF(at(6, 6), at(18, 18)), color); break;
    case SimIcon::pause:
      p.fillRect(QRectF(at(6, 5), at(10, 19)), color);
      p.fillRect(QRectF(at(14, 5), at(18, 19)), color);
      break;
    case SimIcon::skipBack:
      p.fillRect(QRectF(at(5, 6), at(7.5, 18)), color);
      fillPoly({at(19, 6), at(9, 12), at(19, 18)});
      break;
    case SimIcon::skipNext:
      p.fillRect(QRectF(at(16.5, 6), at(19, 18)), color);
      fillPoly({at(5, 6), at(15, 12), at(5, 18)});
      break;
    case SimIcon::debugOn:
    case SimIcon::debugOff: {
      const QRectF body(at(7, 8), at(17, 20));
      if (icon == SimIcon::debugOn) {
        QPainterPath path;
        path.addRoundedRect(body, 5 * u, 5 * u);
        p.fillPath(path, color);
      } else {
        p.drawRoundedRect(body, 5 * u, 5 * u);
      }
      p.drawLine(at(9, 5), at(10.5, 8));
      p.drawLine(at(15, 5), at(13.5, 8));
      for (double y : {11.0, 14.5, 18.0}) {
        p.drawLine(at(3.5, y), at(7, y));
        p.drawLine(at(17, y), at(20.5, y));
      }
      break;
    }
    case SimIcon::fullscreen:
      for (auto [x, y, dx, dy] : {std::array<double, 4>{4, 4, 1, 1}, {20, 4, -1, 1}, {4, 20, 1, -1}, {20, 20, -1, -1}}) {
        p.drawLine(at(x, y), at(x + 5 * dx, y));
        p.drawLine(at(x, y), at(x, y + 5 * dy));
      }
      break;
    case SimIcon::fullscreenExit:
      for (auto [x, y, dx, dy] : {std::array<double, 4>{9, 9, -1, -1}, {15, 9, 1, -1}, {9, 15, -1, 1}, {15, 15, 1, 1}}) {
        p.drawLine(at(x, y), at(x + 5 * dx, y));
        p.drawLine(at(x, y), at(x, y + 5 * dy));
      }
      break;
    case SimIcon::lightMode:
      p.setBrush(color);
      p.drawEllipse(QRectF(at(8, 8), at(16, 16)));
      for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        p.drawLine(at(12 + 6.5 * std::cos(a), 12 + 6.5 * std::sin(a)), at(12 + 9.5 * std::cos(a), 12 + 9.5 * std::sin(a)));
      }
      break;
    case SimIcon::darkMode: {
      QPainterPath moon;
      moon.addEllipse(QRectF(at(4, 4), at(20, 20)));
      QPainterPath cut;
      cut.addEllipse(QRectF(at(9, 1), at(24, 16)));
      p.fillPath(moon.subtracted(cut), color);
      break;
    }
    case SimIcon::labels:
      p.drawLine(at(4, 7), at(20, 7));
      p.drawLine(at(4, 12), at(16, 12));
      p.drawLine(at(4, 17), at(18, 17));
      break;
    case SimIcon::globe:
      p.drawEllipse(QRectF(at(3, 3), at(21, 21)));
      p.drawEllipse(QRectF(at(8, 3), at(16, 21)));
      p.drawLine(at(3, 12), at(21, 12));
      break;
    case SimIcon::timer:
      p.drawEllipse(QRectF(at(4, 6), at(20, 22)));
      p.drawLine(at(12, 14), at(12, 9.5));
      p.drawLine(at(9.5, 2.5), at(14.5, 2.5));
      break;
    case SimIcon::code:
      p.drawPolyline(QPolygonF{at(8, 6), at(3, 12), at(8, 18)});
      p.drawPolyline(QPolygonF{at(16, 6), at(21, 12), at(16, 18)});
      break;
    case SimIcon::quiz:
      p.drawEllipse(QRectF(at(3, 3), at(21, 21)));
      p.drawArc(QRectF(at(9, 7), at(15, 13)), 180 * 16, -240 * 16);
      p.drawLine(at(12, 13), at(12, 14.5));
      p.drawPoint(at(12, 17.5));
      break;
    case SimIcon::lessonPlan:
      p.drawRoundedRect(QRectF(at(5, 3), at(19, 21)), 2 * u, 2 * u);
      p.drawLine(at(8, 8), at(16, 8));
      p.drawLine(at(8, 12), at(16, 12));
      p.drawLine(at(8, 16), at(13, 16));
      break;
    case SimIcon::progress:
      p.fillRect(QRectF(at(4, 13), at(8, 20)), color);
      p.fillRect(QRectF(at(10, 8), at(14, 20)), color);
      p.fillRect(QRectF(at(16, 4), at(20, 20)), color);
      break;
    case SimIcon::checkCircle: {
      QPainterPath c;
      c.addEllipse(QRectF(at(2, 2), at(22, 22)));
      p.fillPath(c, color);
      QPen white(QColor(255, 255, 255), std::max(1.5, 2.4 * u), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
      p.setPen(white);
      p.drawPolyline(QPolygonF{at(7, 12.5), at(10.5, 16), at(17, 8.5)});
      break;
    }
    case SimIcon::copy:
      p.drawRoundedRect(QRectF(at(8, 8), at(20, 21)), 2 * u, 2 * u);
      p.drawPolyline(QPolygonF{at(16, 5), at(16, 3), at(4, 3), at(4, 16), at(6, 16)});
      break;
    case SimIcon::unfold:
      p.drawPolyline(QPolygonF{at(7, 8), at(12, 3), at(17, 8)});
      p.drawPolyline(QPolygonF{at(7, 16), at(12, 21), at(17, 16)});
      break;
    case SimIcon::minus: p.drawLine(at(6, 12), at(18, 12)); break;
    case SimIcon::plus:
      p.drawLine(at(6, 12), at(18, 12));
      p.drawLine(at(12, 6), at(12, 18));
      break;
    case SimIcon::chevronLeft: p.drawPolyline(QPolygonF{at(15, 6), at(9, 12), at(15, 18)}); break;
    case SimIcon::chevronRight: p.drawPolyline(QPolygonF{at(9, 6), at(15, 12), at(9, 18)}); break;
  }
  p.restore();
}

// ---- SimCtrlBtn -------------------------------------------------------------------------------------

SimCtrlBtn::SimCtrlBtn(SimIcon icon, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  accent_ = FcTheme::accent(true);
}

void SimCtrlBtn::setIcon(SimIcon icon) {
  icon_ = icon;
  update();
}

void SimCtrlBtn::setLabel(const QString& label) {
  label_ = label;
  setAccessibleName(label.isEmpty() ? toolTip() : label);
  updateGeometry();
  update();
}

void SimCtrlBtn::setActive(bool on) {
  active_ = on;
  update();
}

void SimCtrlBtn::setAccent(const QColor& accent) {
  accent_ = accent;
  update();
}

void SimCtrlBtn::setDark(bool dark) {
  dark_ = dark;
  update();
}

void SimCtrlBtn::setGlow(bool on) {
  if (on == glow_) return;
  glow_ = on;
  if (on) {
    glowAnim_ = new QVariantAnimation(this);
    glowAnim_->setStartValue(0.0);
    glowAnim_->setEndValue(1.0);
    glowAnim_->setDuration(4000);
    glowAnim_->setLoopCount(-1);
    connect(glowAnim_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      const double before = glowValue_;
      glowValue_ = v.toDouble();
      // Only the first second of a cycle changes the look.
      if (glowValue_ < 0.25 || before < 0.25) update();
    });
    glowAnim_->start();
  } else {
    delete glowAnim_;
    glowAnim_ = nullptr;
    glowValue_ = 0;
    update();
  }
}

QSize SimCtrlBtn::sizeHint() const {
  if (label_.isEmpty()) return {30, 26};
  QFont f = font();
  f.setPixelSize(10);
  const int w = QFontMetrics(f).horizontalAdvance(label_);
  return {8 + 14 + 4 + w + 8, 26};
}

void SimCtrlBtn::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  auto alpha = [](QColor c, double a) {
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
  };
  QColor bg = active_ ? alpha(accent_, 0.2) : FcTheme::overlaySoft(dark_);
  QColor border = active_ ? alpha(accent_, 0.4) : FcTheme::border(dark_);
  QColor fg = active_ ? accent_ : FcTheme::textDim(dark_);
  QPainterPath path;
  path.addRoundedRect(r, 6, 6);
  if (glow_ && glowValue_ < 0.25) {
    const double t = glowValue_ / 0.25;
    const double s = 0.5 + 0.5 * std::sin(2 * M_PI * t);
    border = alpha(accent_, 0.35 + 0.35 * s);
    // A band of light sweeping from left to right.
    const double cx = r.center().x(), hw = r.width() / 2, cy = r.center().y(), hh = r.height() / 2;
    QLinearGradient g(QPointF(cx + (2 * t - 1) * hw, cy - hh), QPointF(cx + (2 * t + 1) * hw, cy + hh));
    g.setColorAt(0, bg);
    g.setColorAt(0.35, alpha(accent_, 0.05 + 0.3 * s));
    g.setColorAt(0.6, alpha(QColor::fromRgba(0xFFB388FF), 0.05 + 0.3 * s));
    g.setColorAt(1, bg);
    p.fillPath(path, bg);
    p.fillPath(path, g);
    if (!active_) {
      const QColor a = FcTheme::textDim(dark_);
      fg = QColor::fromRgbF(float(a.redF() + (accent_.redF() - a.redF()) * s),
                            float(a.greenF() + (accent_.greenF() - a.greenF()) * s),
                            float(a.blueF() + (accent_.blueF() - a.blueF()) * s),
                            float(a.alphaF() + (accent_.alphaF() - a.alphaF()) * s));
    }
  } else {
    p.fillPath(path, bg);
  }
  p.setPen(QPen(hasFocus() ? accent_ : border, 1));
  p.drawPath(path);
  if (label_.isEmpty()) {
    paintSimIcon(p, icon_, QRectF((width() - 14) / 2.0, (height() - 14) / 2.0, 14, 14), fg);
    return;
  }
  paintSimIcon(p, icon_, QRectF(8, (height() - 14) / 2.0, 14, 14), fg);
  QFont f = font();
  f.setPixelSize(10);
  p.setFont(f);
  p.setPen(fg);
  p.drawText(QRectF(26, 0, width() - 26 - 6, height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
}

// ---- RunButton ----------------------------------------------------------------------------------------

RunButton::RunButton(SimIcon icon, const QColor& accent, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), accent_(accent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumHeight(36);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RunButton::setIcon(SimIcon icon) {
  icon_ = icon;
  update();
}

void RunButton::setAccent(const QColor& accent) {
  accent_ = accent;
  update();
}

void RunButton::setDark(bool dark) {
  dark_ = dark;
  update();
}

void RunButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor tile = accent_;
  QColor fg = accent_;
  if (isEnabled()) {
    tile.setAlphaF(isDown() ? 0.32f : underMouse() ? 0.24f : 0.16f);
  } else {
    tile = FcTheme::overlaySoft(dark_);
    fg = FcTheme::textFaint(dark_);
    fg.setAlphaF(fg.alphaF() * 0.6f);
  }
  QPainterPath path;
  path.addRoundedRect(r, 8, 8);
  p.fillPath(path, tile);
  QColor edge = isEnabled() ? accent_ : FcTheme::border(dark_);
  if (isEnabled()) edge.setAlphaF(hasFocus() ? 0.9f : 0.35f);
  p.setPen(QPen(edge, 1));
  p.drawPath(path);
  paintSimIcon(p, icon_, QRectF((width() - 18) / 2.0, (height() - 18) / 2.0, 18, 18), fg);
}

// ---- progress --------------------------------------------------------------------------------------------

ProgressBarLook progressBarFor(int best) {
  if (best <= 0) return {QColor(), 4, false};
  const double h = best / 100.0 * 40;
  if (best >= 80) return {QColor::fromRgba(0xFF43E97B), h, true};
  if (best >= 50) return {QColor::fromRgba(0xFFFFB74D), h, true};
  return {QColor::fromRgba(0xFFEF5350), h, true};
}
