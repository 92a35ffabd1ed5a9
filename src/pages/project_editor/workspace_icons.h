#pragma once
// The workspace's line icons, drawn with the painter on a 24-unit grid so the
// screen looks the same on every desktop (and offscreen).

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <QPixmap>

enum class WsIcon {
  folder, folderOpen, document, code, terminal, article, file,
  book, save, importFile, bulb, play, searchList, newFolder, newFile, refresh,
  chevronLeft, admin, tree, back, more, close, textDecrease, textIncrease,
  dockBottom, dockRight, copy, flag, plus, check, function, menu, chevronRight,
  unfoldMore, unfoldLess, report, openInNew, lock, lockOpen, expandMore, expandLess, chart, category,
  saveAll, autoFix, playCircle, flask, trophy, download,
};

QPixmap wsPixmap(WsIcon icon, const QColor& color, int size = 18, qreal dpr = 2.0);
QIcon wsIcon(WsIcon icon, const QColor& color, int size = 18);

// Setting a style sheet re-polishes the widget and all its children, even when
// the sheet is the same; the workspace re-applies its colours on every state
// change, so it only sets what changed.
inline void setStyleSheetIfChanged(QWidget* widget, const QString& sheet) {
  if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}
