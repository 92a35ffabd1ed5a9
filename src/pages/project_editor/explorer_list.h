#pragma once
// The explorer's rows (projects and, under the current one, its files) drawn
// by one widget. A project can hold hundreds of files; a widget per row with
// its labels, badges and menu button made every refresh cost seconds, while
// this list rebuilds plain records and paints only the rows in view.
//
// Mouse: a tap on a row opens it, the "⋯" button at its right end opens the
// row's menu. Keyboard: Up/Down/Home/End move the focus row, Enter or Space
// opens it, the menu key or Shift+F10 opens its menu.

#include <QColor>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>

#include "painters/icons.h"

class QMenu;

struct ExplorerRow {
  enum class Kind { project, file };
  Kind kind = Kind::file;
  QString name;
  bool current = false;
  // Project: the language badge; file: the short language label (may be empty).
  QString badge;
  QColor badgeColour;
  Icon icon = Icon::file;
  QColor iconColour;
  bool dirty = false;
  bool entry = false;
  // The row's menu entries: shown text and the key reported with `menuChosen`.
  QList<QPair<QString, QString>> menu;

  // "project:NAME" or "file:NAME".
  QString key() const { return (kind == Kind::project ? QStringLiteral("project:") : QStringLiteral("file:")) + name; }
};

struct ExplorerListColours {
  QColor text, chromeText, muted, accent, hover, icon;
};

class ExplorerList : public QWidget {
  Q_OBJECT
 public:
  static constexpr int rowHeight = 28;
  static constexpr int verticalMargin = 4;

  explicit ExplorerList(QWidget* parent = nullptr);

  void setRows(QList<ExplorerRow> rows, const ExplorerListColours& colours);
  const QList<ExplorerRow>& rows() const { return rows_; }
  int indexOf(const QString& key) const;
  QRect rowRect(int index) const;
  // Where a row's menu button sits.
  QRect moreRect(int index) const;
  int focusRow() const { return focus_; }
  int hoverRow() const { return hover_; }
  // The menu of the last row whose menu was opened (tests choose from it).
  QMenu* lastMenu() const { return lastMenu_; }

  QSize sizeHint() const override;
  // Off when the user asked for less motion.
  void setAnimated(bool on) { animated_ = on; }

 Q_SIGNALS:
  void rowActivated(int index);
  void menuChosen(int index, const QString& action);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int rowAt(int y) const;
  void setHover(int row);
  void openMenu(int row);
  void ensureVisible(int row);
  const QPixmap& pixmap(Icon icon, const QColor& colour, int size, int rotation = 0);
  // Right-hand pieces of a row, laid out from the menu button leftwards.
  struct Pieces {
    QRect name, badge, dirty, entry, more;
  };
  Pieces layoutRow(int index) const;
  int badgeWidth(const QString& text) const;

  QList<ExplorerRow> rows_;
  ExplorerListColours colours_;
  int hover_ = -1;
  int focus_ = -1;
  QHash<QString, QPixmap> pixmaps_;
  // The arrow of the project that became current turns down (and the one of
  // the project left turns back) over 150 ms.
  QVariantAnimation turn_;
  bool animated_ = true;
  QString turningDown_, turningUp_;
  double chevronAngle(const ExplorerRow& row) const;
  QMenu* lastMenu_ = nullptr;
};
