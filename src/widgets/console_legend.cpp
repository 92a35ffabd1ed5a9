/*
 * Shows one chip per line kind found in a console text, flowing the chips over as many rows as the
 * width needs. setText() derives the kinds; layoutChips() places them and serves both the height
 * calculation and the painting, so the two agree. Changes to chips or font size must call
 * updateGeometry(), since they alter the size.
 */
#include "widgets/console_legend.h"

#include <QFontMetrics>
#include <QPainter>

namespace {
constexpr int kPadX = 8;
constexpr int kPadY = 4;
constexpr int kDot = 8;
constexpr int kDotGap = 5;
constexpr int kChipGap = 12;
constexpr int kRowGap = 4;
}  // namespace

ConsoleColorLegend::ConsoleColorLegend(QWidget* parent) : QWidget(parent) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Makes layouts ask heightForWidth(), so the strip grows when chips wrap.
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  setVisible(false);
}

void ConsoleColorLegend::setText(const QString& text) {
  const QList<ConsoleKind> chips = consoleLegendKinds(text);
  // Text with the same kinds as before causes no new layout or repaint, which keeps frequent calls
  // cheap.
  if (chips == chips_) return;
  chips_ = chips;
  setVisible(!chips_.isEmpty());
  updateGeometry();
  update();
}

void ConsoleColorLegend::setDark(bool dark) {
  dark_ = dark;
  update();
}

void ConsoleColorLegend::setFontSize(qreal pointSize) {
  fontSize_ = pointSize;
  updateGeometry();
  update();
}

QFont ConsoleColorLegend::labelFont() const {
  QFont f = font();
  f.setPointSizeF(fontSize_);
  return f;
}

int ConsoleColorLegend::chipWidth(ConsoleKind kind) const {
  return kDot + kDotGap + QFontMetrics(labelFont()).horizontalAdvance(consoleLegendLabel(kind));
}

QList<ConsoleColorLegend::Placed> ConsoleColorLegend::layoutChips(int width) const {
  QList<Placed> placed;
  const int rowHeight = std::max(kDot, QFontMetrics(labelFont()).height());
  // Keeps the limit to the right of the start even at width 0.
  const int right = std::max(width - kPadX, kPadX + 1);
  int x = kPadX;
  int y = kPadY;
  for (ConsoleKind kind : chips_) {
    const int w = chipWidth(kind);
    // The first chip of a row never wraps, so one wider than the strip does not leave an empty
    // row.
    if (x > kPadX && x + w > right) {
      x = kPadX;
      y += rowHeight + kRowGap;
    }
    placed.append({kind, QRect(x, y, w, rowHeight)});
    x += w + kChipGap;
  }
  return placed;
}

QSize ConsoleColorLegend::sizeHint() const {
  if (chips_.isEmpty()) return {0, 0};
  int w = 2 * kPadX;
  for (ConsoleKind kind : chips_) w += chipWidth(kind);
  // One gap fewer than chips. At this width the last chip ends exactly on the right limit, so all
  // fit in one row.
  w += kChipGap * int(chips_.size() - 1);
  return {w, heightForWidth(w)};
}

QSize ConsoleColorLegend::minimumSizeHint() const {
  if (chips_.isEmpty()) return {0, 0};
  int w = 0;
  // The widest single chip sets the minimum, with the others wrapped below it.
  for (ConsoleKind kind : chips_) w = std::max(w, chipWidth(kind));
  return {w + 2 * kPadX, heightForWidth(w + 2 * kPadX)};
}

int ConsoleColorLegend::heightForWidth(int width) const {
  if (chips_.isEmpty()) return 0;
  const auto placed = layoutChips(width);
  // QRect::bottom() is top + height - 1, hence the + 1: one 15 px row at y = 4 gives 18 + 1 + 4 =
  // 23.
  return placed.last().rect.bottom() + 1 + kPadY;
}

void ConsoleColorLegend::paintEvent(QPaintEvent*) {
  if (chips_.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor tint = dark_ ? QColor(255, 255, 255, 10) : QColor(0, 0, 0, 10);
  const QColor outline = dark_ ? QColor(255, 255, 255, 26) : QColor(0, 0, 0, 26);
  p.setPen(QPen(outline, 1));
  p.setBrush(tint);
  // Half a pixel inwards centres the 1 px outline on whole pixels.
  p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

  const QColor labelColor = dark_ ? QColor(255, 255, 255, 128) : QColor(0, 0, 0, 128);
  p.setFont(labelFont());
  for (const Placed& chip : layoutChips(width())) {
    const int cy = chip.rect.center().y();
    p.setPen(Qt::NoPen);
    // The dark-background colour for every dot, the suggestion dot included.
    p.setBrush(consoleKindColor(chip.kind, true));
    p.drawEllipse(QRectF(chip.rect.left(), cy - kDot / 2.0, kDot, kDot));
    p.setPen(labelColor);
    p.drawText(QRect(chip.rect.left() + kDot + kDotGap, chip.rect.top(), chip.rect.width() - kDot - kDotGap,
                     chip.rect.height()),
               Qt::AlignVCenter | Qt::AlignLeft, consoleLegendLabel(chip.kind));
  }
}
