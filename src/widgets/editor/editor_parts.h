/*
 * Declares widgets that are fed through setters such as setItems, setState and setContent, and
 * that keep their own copies of the colours and data they paint. Apart from the hover card, they
 * report input through public std::function members, which the owner assigns after construction.
 * The owner thus decides what a click or a keystroke does and pushes the result back through the
 * setters.
 */
#pragma once
// The smaller views of the code editor: the find and replace bar, the
// completion popup (a child list: the editor keeps the focus), the hover card
// (a child of the window that lets the pointer through), the breadcrumb and
// the minimap.

#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QSet>
#include <QStaticText>
#include <QWidget>
#include <functional>

#include "services/editing/editor_menu.h"
#include "services/editing/minimap_state.h"
#include "services/intel/completion.h"

class QLabel;
class QToolButton;
class QPushButton;
class QScrollBar;
struct EditorPalette;

class EditorFindBar : public QWidget {
  Q_OBJECT
 public:
  explicit EditorFindBar(QWidget* parent = nullptr);
  QLineEdit* findField() const { return find_; }
  QLineEdit* replaceField() const { return replace_; }
  QLabel* countLabel() const { return count_; }
  void setReplaceVisible(bool on);
  // isVisibleTo asks whether the row would show if the bar were shown, so the answer is right
  // while the whole bar is hidden. isVisible would say false then.
  bool replaceVisible() const { return replaceRow_->isVisibleTo(this); }
  void setState(const QString& countText, bool hasMatches, bool matchCase);
  void setPalette(const EditorPalette& palette);

  // These callbacks stay empty until the owner sets them, and calling an empty std::function
  // throws, so a caller has to test one first or rely on the owner having set it.
  std::function<void(const QString&)> onQueryEdited;
  // The editor hands the step straight to jumpMatch; its key handling uses 1 for the next match
  // and -1 for the previous one.
  std::function<void(int step)> onStep;
  std::function<void()> onToggleCase;
  std::function<void()> onToggleReplace;
  std::function<void()> onReplace;
  std::function<void()> onReplaceAll;
  std::function<void()> onClose;
  std::function<void(const QString&)> onReplacementEdited;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QLineEdit* find_;
  QLineEdit* replace_;
  QLabel* count_;
  QLabel* icon_;
  QToolButton* prev_;
  QToolButton* next_;
  QToolButton* caseBtn_;
  QToolButton* replaceToggle_;
  QWidget* replaceRow_;
  QPushButton* replaceBtn_;
  QPushButton* replaceAllBtn_;
  bool hasMatches_ = false;
  bool matchCase_ = false;
  QColor text_;
  QColor background_;
  QColor border_;
  QColor accent_;
};

class CompletionPopup : public QWidget {
  Q_OBJECT
 public:
  explicit CompletionPopup(QWidget* parent = nullptr);
  void setItems(const QList<CompletionItem>& items, int selected);
  void setSelected(int row);
  void setPalette(const EditorPalette& palette, double fontSize);
  int rowAt(const QPoint& pos) const;
  double scrollTop() const { return scrollTop_; }
  QSize sizeHint() const override;

  // The editor answers a hover by moving its own suggestion index and a click by applying that
  // row, so the choice belongs to the editor and selected_ only mirrors it.
  std::function<void(int row)> onHoverRow;
  std::function<void(int row)> onActivate;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void keepSelectedVisible();
  QList<CompletionItem> items_;
  // -1 means that no row is selected.
  int selected_ = -1;
  double scrollTop_ = 0;
  bool dark_ = true;
  double fontSize_ = 12;
  QColor background_, border_, text_, muted_;
};

// The hover card's content.
struct HoverRow {
  QColor color;
  int severity = 0;  // 0 error, 1 warning, 2 info
  QString message;
  QString explanation;  // empty: no second line
};
struct HoverSymbol {
  QString title;
  QString kindLine;
  QString doc;
};

class HoverCard : public QWidget {
 public:
  explicit HoverCard(QWidget* window);
  void setContent(const QList<HoverRow>& rows, const std::optional<HoverSymbol>& symbol,
                  const EditorPalette& palette);
  const QList<HoverRow>& rows() const { return rows_; }
  const std::optional<HoverSymbol>& symbol() const { return symbol_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<HoverRow> rows_;
  std::optional<HoverSymbol> symbol_;
  QColor background_, border_, text_, muted_, accent_;
};

class EditorBreadcrumb : public QWidget {
 public:
  explicit EditorBreadcrumb(QWidget* parent = nullptr);
  void setItems(const QList<BreadcrumbItem>& items);
  void setColors(const QColor& background, const QColor& text, const QColor& primary, const QColor& tertiary,
                 const QColor& outline, const QColor& hover);
  const QList<BreadcrumbItem>& items() const { return items_; }
  std::function<void(int line)> onJump;
  QSize sizeHint() const override { return {200, 28}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // Worked out on each call. The class stores no rectangles, so new items or a new width leave
  // nothing stale behind.
  QList<QRectF> chipRects() const;
  QList<BreadcrumbItem> items_;
  int hovered_ = -1;
  QColor background_, text_, primary_, tertiary_, outline_, hover_;
};

class EditorMinimap : public QWidget {
 public:
  explicit EditorMinimap(QWidget* parent = nullptr);
  void setContent(const QString& text, const QSet<int>& errorLines, const QSet<int>& warningLines,
                  const EditorPalette& palette, double lineHeight);
  // The editor passes pixels here: it multiplies the field's scroll value, which counts lines, by
  // the line height.
  void setScrollState(const MinimapState& state);
  const MinimapState& scrollState() const { return state_; }
  double scale() const { return scale_; }
  int glyphCount() const { return int(glyphs_.size()); }
  int layoutsMade() const { return layoutsMade_; }
  std::function<void(double fraction)> onSeek;
  QSize sizeHint() const override { return {128, 100}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ensureGlyphs();
  struct Glyph {
    QList<QStaticText> pieces;
    QList<QColor> colors;
    QList<double> xs;
  };
  QStringList lines_;  // the first 2500 lines
  int lineCount_ = 1;
  QSet<int> errors_, warnings_;
  MinimapColors colors_;
  bool dark_ = true;
  double lineHeight_ = 16;
  MinimapState state_;
  double scale_ = 1;
  double lastHeight_ = 0;
  bool dirty_ = true;
  std::vector<Glyph> glyphs_;
  // Laid-out lines by text and colour, kept across edits so a keystroke
  // lays out only the line it changed.
  QHash<QString, Glyph> cache_;
  int layoutsMade_ = 0;
};
