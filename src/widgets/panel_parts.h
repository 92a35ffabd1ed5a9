#pragma once
// Small parts the challenge panel, the team mission and the team card share:
// plain (never rich) text in the application's font and its ink, the title
// row, the filled and outlined button sheets, the rounded frame, messages,
// and the texts a card shows.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QStringList>

class QHBoxLayout;

#include "shell/app_theme.h"

namespace panelparts {

inline QColor withAlpha(QColor c, double a) {
  c.setAlphaF(float(a));
  return c;
}

inline void setInk(QLabel* l, const QColor& c) {
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, c);
  l->setPalette(pal);
}

inline QLabel* plainLabel(const QString& s, QWidget* parent, int size, int weight = QFont::Normal, bool wrap = true) {
  auto* l = new QLabel(s, parent);
  l->setTextFormat(Qt::PlainText);
  l->setFont(AppTheme::font(size, weight));
  l->setWordWrap(wrap);
  return l;
}

// The title row of a team card: the handshake and `title` (`titleSize`
// points, bold), then a stretch; more may follow at the right end.
QHBoxLayout* teamTitleRow(QWidget* card, const QString& title, int titleSize, QLabel*& icon, QLabel*& titleLabel);
// A message of the card's model as a snack over `card`'s window for `ms`.
void showMessage(QWidget* card, const QString& text, int ms);
// The ink on the accent colour.
QColor onAccent(bool dark);
// A push button filled with the accent; `inkWhenDisabled` keeps its text
// colour when disabled (otherwise the style's own).
QString filledButtonSheet(bool dark, bool inkWhenDisabled);
// A push button outlined in the accent, padded by `padding` ("6px 12px").
QString outlinedButtonSheet(bool dark, const QString& padding);
// The rounded frame of a card over all of `w`, filled with `fill`.
void paintCardFrame(QWidget* w, const QColor& fill, bool dark);
// The non-empty texts of the labels and buttons shown below `root`, labels
// first; labels marked "stale" are left out.
QStringList shownTexts(const QWidget* root);

}  // namespace panelparts
