#pragma once
// The pieces the classroom screens share: the colours that carry a meaning
// (green: done or found, orange: needs attention, amber: unread, red: error
// or blocked, light blue: taken), the card frame, small pills, the bell with
// its unread badge, lists that grow with their rows instead of scrolling
// inside the page, and the card that opens and closes with an animation.

#include <QAbstractListModel>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVariantAnimation>
#include <functional>

class AppScope;
class QVBoxLayout;
class QHBoxLayout;

namespace classroom_ui {

QColor green(bool dark);
QColor orange(bool dark);
QColor amber(bool dark);
QColor red(bool dark);
QColor lightBlue(bool dark);
QColor text(bool dark);
// The red of count badges, strong enough for white text in both themes.
QColor badgeRed();
QColor muted(bool dark);
// A soft tint of `c` for boxes and badges.
QColor tint(const QColor& c, bool dark);

// A card of the panel: a padded, rounded, bordered frame whose contents fill
// its width. `body` is where the card's rows go.
struct Card {
  QFrame* frame;
  QVBoxLayout* body;
  QHBoxLayout* header;  // icon, title, then whatever the card adds at the right
  QLabel* title;
};
Card makeCard(QWidget* parent, const QString& title, const QPixmap& icon, const QString& objectName);

// The look of the classroom screens' text fields (padding, border, focus ring).
QString fieldStyle(bool dark);
// Sets a style sheet only when it differs: every setStyleSheet polishes the
// widget and its children again and lays out their wrapped texts anew, which
// the panel's refreshes would otherwise pay on every reply.
void restyle(QWidget* widget, const QString& sheet);

// A label for server and user texts: plain text, wrapped.
QLabel* plainLabel(const QString& text, QWidget* parent, bool wrap = true);

// A rounded pill with a short text ("3 baru", a class code, "Fase 2").
class Pill : public QWidget {
 public:
  explicit Pill(QWidget* parent = nullptr);
  void set(const QString& text, const QColor& background, const QColor& foreground);
  QString text() const { return text_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  QColor bg_, fg_;
};
// Paints a pill at `topLeft`; gives its width.
int paintPill(QPainter& p, const QPoint& topLeft, const QString& text, const QColor& background,
              const QColor& foreground, const QFont& font);
QSize pillSize(const QString& text, const QFont& font);

// A value in a tinted box, cut with an ellipsis when too long (the info rows
// of the profile card).
class ValueBox : public QWidget {
 public:
  explicit ValueBox(QWidget* parent = nullptr);
  void set(const QString& text, const QColor& foreground, const QColor& background, bool spaced = false);
  QString text() const { return text_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString text_;
  QColor fg_, bg_;
};

// The app bar's bell: muted without unread notifications, amber with them,
// then carrying a red circle with the count at its top right.
class BellButton : public QToolButton {
 public:
  explicit BellButton(QWidget* parent = nullptr);
  void setUnread(int count);
  int unread() const { return unread_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int unread_ = 0;
};

// A list model over a list of records; the delegate reads the record.
template <class T>
class RecordModel : public QAbstractListModel {
 public:
  using Describe = std::function<QString(const T&)>;
  explicit RecordModel(Describe describe, QObject* parent = nullptr)
      : QAbstractListModel(parent), describe_(std::move(describe)) {}
  // Replaces the rows; false, and no reset, when they are the ones shown.
  bool setItems(const QList<T>& items) {
    if (items == items_) return false;
    beginResetModel();
    items_ = items;
    endResetModel();
    return true;
  }
  const QList<T>& items() const { return items_; }
  const T& item(int row) const { return items_[row]; }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(items_.size()); }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= items_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole)
      return describe_(items_[index.row()]);
    return {};
  }

 private:
  Describe describe_;
  QList<T> items_;
};

// The delegates of these lists draw a whole row and know its height for a
// width (their text wraps).
class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(AppScope& scope, QObject* parent = nullptr) : QStyledItemDelegate(parent), scope_(scope) {}
  virtual int heightFor(const QModelIndex& index, int width) const = 0;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 protected:
  bool dark() const;
  AppScope& scope_;
};

// A list that is as tall as its rows, so it scrolls with the page around it.
// Rows are separated by `spacing` pixels.
class ContentListView : public QListView {
 public:
  explicit ContentListView(QWidget* parent = nullptr);
  void setRowDelegate(RowDelegate* delegate);
  // Recomputes the height after the model or the width changed.
  void refit();
  // refit() when the rows changed (RecordModel::setItems tells), else a repaint.
  void refitIf(bool rowsChanged);
  int contentHeight(int width) const;
  // Rows that act: the list takes keyboard focus, the arrows move the
  // current row and other keys go to `handler` with it (true: handled).
  using KeyHandler = std::function<bool(QKeyEvent* event, const QModelIndex& current)>;
  void setKeyHandler(KeyHandler handler);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  RowDelegate* delegate_ = nullptr;
  int fittedWidth_ = -1;
  KeyHandler keyHandler_;
};

// Shows its child fully open or not at all; a change of `visible` reveals the
// child from the top over 220 ms (ease-out) or hides it toward the top over
// 260 ms (ease-in), clipping it while it moves. With reduced motion the
// change is immediate.
class CollapsibleCard : public QWidget {
  Q_OBJECT
 public:
  CollapsibleCard(QWidget* child, bool visible, bool reduceMotion, QWidget* parent = nullptr);
  void setCardVisible(bool visible);
  bool cardVisible() const { return visible_; }
  bool animating() const { return animation_.state() == QAbstractAnimation::Running; }
  QWidget* child() const { return child_; }
  // The child's contents changed height.
  void refresh();

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  static constexpr int kOpenMs = 220;
  static constexpr int kCloseMs = 260;

 private:
  int childHeight(int width) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* child_;
  bool visible_;
  bool reduceMotion_;
  QVariantAnimation animation_;
};

}  // namespace classroom_ui
