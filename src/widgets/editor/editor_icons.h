#pragma once
// The code editor's line icons, drawn with the painter so they look the same
// on every desktop (and offscreen).

#include <QColor>
#include <QIcon>

enum class EditorIcon {
  undo, redo, save, play, format, school, comment, minus, plus, tab, palette, numberedList, bulletedList,
  mapFilled, mapOutline, search, findReplace, close, arrowUp, arrowDown, function, textFields, more,
  check, copy, paste, selectAll, arrowForward, rename, lightbulb, errorOutline, sort, transform, split,
  document, klass, autoFix, warning, info,
};

QIcon editorIcon(EditorIcon icon, const QColor& color, int size = 20);
QPixmap editorPixmap(EditorIcon icon, const QColor& color, int size, qreal dpr = 2.0);
