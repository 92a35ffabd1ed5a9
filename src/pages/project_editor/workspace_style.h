#pragma once
// Restyling the workspace's widgets.

#include <QString>
#include <QWidget>

// Setting a style sheet re-polishes the widget and all its children, even when
// the sheet is the same; the workspace re-applies its colours on every state
// change, so it only sets what changed.
inline void setStyleSheetIfChanged(QWidget* widget, const QString& sheet) {
  if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}
