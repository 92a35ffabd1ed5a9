#pragma once
// Small label helpers the challenge panel, the team mission and the team card
// share: plain (never rich) text in the application's font, and its ink.

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

#include "shell/app_theme.h"

namespace panellabels {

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

}  // namespace panellabels
