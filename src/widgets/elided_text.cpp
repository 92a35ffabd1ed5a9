/*
 * Wraps plain text into a limited number of lines and draws them, eliding the last line when text
 * is left over. Painting, height for width and the shown text all go through the one wrapping
 * function with the same font and line limit, so what is measured matches what is drawn. No lines
 * are kept between calls, so changing the text or colour needs just a repaint, plus a new layout
 * pass for the text.
 */
#include "widgets/elided_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

QStringList elidedLines(const QString& text, const QFont& font, qreal width, int maxLines) {
  QStringList lines;
  if (text.isEmpty() || maxLines <= 0) return lines;
  // Each newline becomes one space, so a break written in the text does not start a line of its
  // own.
  const QString flat = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
  QTextLayout layout(flat, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (;;) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(std::max<qreal>(1, width));
    // With maxLines 1 this already holds for the first line, and the whole text goes to the
    // eliding call.
    if (lines.size() == maxLines - 1) {
      // The last allowed line takes the rest, cut with an ellipsis.
      const QString rest = flat.mid(line.textStart()).trimmed();
      lines << QFontMetricsF(font).elidedText(rest, Qt::ElideRight, std::max<qreal>(1, width));
      break;
    }
    lines << flat.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();
  return lines;
}

ElidedLabel::ElidedLabel(int maxLines, QWidget* parent) : QWidget(parent), maxLines_(maxLines) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text) {
  text_ = text;
  updateGeometry();
  update();
}

void ElidedLabel::setColor(const QColor& color) {
  color_ = color;
  update();
}

QString ElidedLabel::shownText() const { return elidedLines(text_, font(), width(), maxLines_).join('\n'); }

int ElidedLabel::heightForWidth(int width) const {
  // Empty text yields no lines but still takes the height of one.
  const int lines = std::max<qsizetype>(1, elidedLines(text_, font(), width, maxLines_).size());
  return int(std::ceil(QFontMetricsF(font()).lineSpacing() * lines));
}

QSize ElidedLabel::sizeHint() const {
  // A text 1000 wide gives a hint 400 wide, and the height is then worked out for 400, not for
  // 1001.
  const int w = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(text_))) + 1;
  return QSize(std::min(w, 400), heightForWidth(std::min(w, 400)));
}

QSize ElidedLabel::minimumSizeHint() const { return QSize(20, QFontMetrics(font()).lineSpacing()); }

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(color_.isValid() ? color_ : palette().color(QPalette::WindowText));
  const qreal spacing = QFontMetricsF(font()).lineSpacing();
  const QStringList lines = elidedLines(text_, font(), width(), maxLines_);
  // Centred in a taller box.
  qreal y = std::max(0.0, (height() - spacing * lines.size()) / 2);
  for (const QString& line : lines) {
    p.drawText(QRectF(0, y, width(), spacing), Qt::AlignLeft | Qt::AlignVCenter, line);
    y += spacing;
  }
}
