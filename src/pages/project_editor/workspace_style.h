#pragma once
// Restyling the workspace's widgets, and the colours and pictures they share.

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "painters/icons.h"
#include "services/projects/project_rules.h"

// A colour at `alpha` (0 to 1) as a style sheet writes it.
inline QString rgba(const QColor& c, double alpha) {
  return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(qRound(alpha * 255));
}

// The icon of a workspace file, by its name.
inline Icon fileIcon(const QString& name) {
  switch (projects::fileIconFor(name)) {
    case projects::FileIcon::document: return Icon::document;
    case projects::FileIcon::code: return Icon::sourceFile;
    case projects::FileIcon::terminal: return Icon::terminal;
    case projects::FileIcon::article: return Icon::article;
    case projects::FileIcon::generic: break;
  }
  return Icon::file;
}

// Setting a style sheet re-polishes the widget and all its children, even when
// the sheet is the same; the workspace re-applies its colours on every state
// change, so it only sets what changed.
inline void setStyleSheetIfChanged(QWidget* widget, const QString& sheet) {
  if (widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}

// The dot in a language's colour before its name (the language chips, the
// language menu).
inline QIcon languageDot(const QString& lang) {
  QPixmap dot(20, 20);
  dot.setDevicePixelRatio(2);
  dot.fill(Qt::transparent);
  QPainter p(&dot);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgba(projects::langColor(lang)));
  p.drawEllipse(QRectF(1, 1, 8, 8));
  p.end();
  return QIcon(dot);
}

// A list that scrolls up and down (never sideways): the rows go into `list`,
// a column on `host` (named `hostName`) without margins or spacing of its own.
struct ScrollList {
  QScrollArea* scroll;
  QWidget* host;
  QVBoxLayout* list;
};
inline ScrollList scrollList(QWidget* parent, const QString& hostName) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* host = new QWidget(scroll);
  host->setObjectName(hostName);
  auto* list = new QVBoxLayout(host);
  scroll->setWidget(host);
  return {scroll, host, list};
}
