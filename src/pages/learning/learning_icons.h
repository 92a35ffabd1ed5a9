#pragma once
// The line icons of the learning screens (modules, lesson plan, manual),
// drawn with the painter on a 24 x 24 grid like the shared glyphs.

#include <QColor>
#include <QIcon>
#include <QPixmap>

enum class LearnIcon {
  pdf, check, bulb, wrench, cycle, trophy, quiz, target, head, tools, clipboard, info, flag,
  download, book, list, article, clock, back, chevronLeft, chevronRight, chevronDown, checkOutline, checkFilled,
};

QPixmap learnPixmap(LearnIcon icon, const QColor& color, int size = 20, qreal devicePixelRatio = 2.0);
QIcon learnIcon(LearnIcon icon, const QColor& color, int size = 20);
