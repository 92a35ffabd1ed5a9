/*
 * Filters, lays out and paints a searchable list of entries and runs the one that is picked. Typed
 * text goes to the model's setQuery(), which rebuilds the visible indexes and row tops; the dialog
 * then sizes its panel and the list updates its scroll range and repaints. The dialog owns the
 * model and the list refers to it, so keyboard, mouse and painting share one selection. Rows are
 * positions in the filtered list, while a choice is stored as an index into the entries.
 */
#include "widgets/command_palette.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "painters/icons.h"

// ---- matching and the model -------------------------------------------------

namespace {
// The matching rule on lower-cased texts.
bool matchesLowered(const QString& title, const QString& subtitle, const QString& query) {
  return query.isEmpty() || title.contains(query) || subtitle.contains(query);
}
}  // namespace

// Lowers all three texts on each call; the model keeps lowered copies instead, so a keystroke
// lowers only the query.
bool CommandPaletteEntry::matches(const QString& query) const {
  return matchesLowered(title.toLower(), subtitle.toLower(), query.toLower());
}

// titles_ and subtitles_ run parallel to entries_: index i means the same entry in all three, so a
// change to one needs the same change in the others.
CommandPaletteModel::CommandPaletteModel(QList<CommandPaletteEntry> entries) : entries_(std::move(entries)) {
  titles_.reserve(entries_.size());
  subtitles_.reserve(entries_.size());
  for (const CommandPaletteEntry& e : entries_) {
    titles_ << e.title.toLower();
    subtitles_ << e.subtitle.toLower();
  }
  // The empty query lets all entries through, so rows and their tops exist before anything is
  // typed.
  setQuery(QString());
}

void CommandPaletteModel::setQuery(const QString& query) {
  query_ = query;
  const QString q = query.toLower();
  visible_.clear();
  for (int i = 0; i < entries_.size(); ++i)
    if (matchesLowered(titles_[i], subtitles_[i], q)) visible_ << i;
  // selected_ is a row number, so after filtering it may point at a different entry. With row 4
  // selected and 3 rows left it becomes 2.
  if (selected_ >= visible_.size()) selected_ = visible_.isEmpty() ? 0 : int(visible_.size()) - 1;
  // Needs the new visible_, because headings depend on which rows are now neighbours.
  layoutRows();
}

// Rows outside the visible list are ignored, which keeps selected_ valid for the unchecked lookups
// elsewhere.
void CommandPaletteModel::setSelected(int row) {
  if (row >= 0 && row < visible_.size()) selected_ = row;
}

void CommandPaletteModel::moveDown() {
  if (visible_.isEmpty()) return;
  selected_ = (selected_ + 1) % int(visible_.size());
}

void CommandPaletteModel::moveUp() {
  if (visible_.isEmpty()) return;
  const int n = int(visible_.size());
  // C++ gives a negative remainder for a negative left side, hence the added n: from row 0 of 5,
  // -1 % 5 is -1, plus 5 is 4, the last row.
  selected_ = ((selected_ - 1) % n + n) % n;
}

std::optional<int> CommandPaletteModel::chosenEntry() const {
  // With no rows selected_ is 0, which is not below the size 0, so the result is empty.
  if (selected_ < 0 || selected_ >= visible_.size()) return std::nullopt;
  return visible_[selected_];
}

// Looks only at the row above, so a category whose entries are not adjacent gets a heading for
// each run. A row above 0 must be a visible one.
bool CommandPaletteModel::startsGroup(int row) const {
  if (row <= 0) return row == 0 && !visible_.isEmpty();
  return entries_[visible_[row]].category != entries_[visible_[row - 1]].category;
}

// A top is where the row itself begins; its heading lies in the 26 px above. Two rows of one
// category get tops 32 (6 + 26) and 72, and a content height of 118 (112 + 6).
void CommandPaletteModel::layoutRows() {
  tops_.clear();
  tops_.reserve(visible_.size());
  int y = kTopSpace;
  for (int row = 0; row < visible_.size(); ++row) {
    if (startsGroup(row)) y += kHeadingHeight;
    tops_ << y;
    y += kRowHeight;
  }
  height_ = visible_.isEmpty() ? 0 : y + kTopSpace;
}

int CommandPaletteModel::rowAt(int y) const {
  // tops_ ascends: the last row starting at or above y, if y falls in it.
  const auto it = std::upper_bound(tops_.cbegin(), tops_.cend(), y);
  // No top at or above y means the point is in the top space or the first heading.
  if (it == tops_.cbegin()) return -1;
  const int row = int(it - tops_.cbegin()) - 1;
  // A y between two rows is on a heading. With tops 32 and 98, y = 80 finds row 0, which ends at
  // 72, so the answer is -1.
  return y < tops_[row] + kRowHeight ? row : -1;
}

int CommandPaletteModel::scrollFor(int offset, int viewport) const {
  if (visible_.isEmpty()) return offset;
  const int top = rowTop(selected_);
  // A row that starts a group brings its heading along when scrolling up.
  const int shownTop = startsGroup(selected_) ? top - kHeadingHeight : top;
  // Row 0 scrolls to 0 rather than to its heading at 6, so the top space shows as well.
  if (shownTop < offset) return std::max(0, selected_ == 0 ? 0 : shownTop);
  // Moves just far enough to put the row's bottom on the lower edge: top 392 in a 300 px viewport
  // gives 392 + 40 - 300 = 132.
  if (top + kRowHeight > offset + viewport) return top + kRowHeight - viewport;
  return offset;
}

// ---- the result list --------------------------------------------------------

class CommandPaletteList : public QAbstractScrollArea {
 public:
  // The model is borrowed, not copied, and does not announce changes, so whoever alters it has to
  // call refresh() or scrollToSelected().
  CommandPaletteList(CommandPaletteDialog* dialog, CommandPaletteModel& model)
      : QAbstractScrollArea(dialog), dialog_(dialog), model_(model) {
    setFrameShape(QFrame::NoFrame);
    // Focus stays in the search field when the list is clicked, and the dialog's key handling
    // depends on that.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Without tracking, move events arrive only while a button is held and the highlight would not
    // follow the pointer.
    viewport()->setMouseTracking(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel's rounded background shows through, so the rows never cover
    // its corners.
    viewport()->setAutoFillBackground(false);
    mono_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  }

  // The range is what does not fit: 592 px of content in a 400 px viewport gives a maximum of 192,
  // and content that fits gives 0.
  void refresh() {
    verticalScrollBar()->setRange(0, std::max(0, model_.contentHeight() - viewport()->height()));
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(CommandPaletteModel::kRowHeight);
    viewport()->update();
  }
  void scrollToSelected() {
    verticalScrollBar()->setValue(model_.scrollFor(verticalScrollBar()->value(), viewport()->height()));
    // Repaints even when the offset stays the same, since the highlight may have moved within the
    // visible part.
    viewport()->update();
  }
  QSize sizeHint() const override { return QSize(600, model_.contentHeight()); }
  // The panel gives the list exactly the height of its rows; a scroll area's
  // usual minimum (room for a scroll bar) would make a single row scroll.
  QSize minimumSizeHint() const override { return QSize(100, 0); }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    refresh();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(viewport());
    const int offset = verticalScrollBar()->value();
    const int w = viewport()->width();
    const QPalette pal = palette();
    const QColor text = pal.color(QPalette::Text);
    const QColor muted = pal.color(QPalette::PlaceholderText);
    QColor selectedBg = pal.color(QPalette::Highlight);
    selectedBg.setAlphaF(0.14);
    QFont headingFont = font();
    // pointSizeF() is -1 for a font sized in pixels; the lower bound of 7 covers that case too.
    headingFont.setPointSizeF(std::max(7.0, font().pointSizeF() * 0.75));
    headingFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    headingFont.setWeight(QFont::DemiBold);
    QFont titleFont = mono_;
    titleFont.setPointSizeF(11);
    QFont boldTitle = titleFont;
    boldTitle.setBold(true);
    QFont subFont = mono_;
    subFont.setPointSizeF(9);
    // Starts one row early. When the offset falls on a heading rowAt() gives -1 and painting
    // starts at row 0, which costs time but leaves no gap.
    const int first = std::max(0, model_.rowAt(offset) - 1);
    for (int row = first; row < model_.visible().size(); ++row) {
      const int top = model_.rowTop(row) - offset;
      // Tests the heading's top, not the row's, as a heading can still show when its row is below
      // the edge.
      if (top - CommandPaletteModel::kHeadingHeight > viewport()->height()) break;
      const CommandPaletteEntry& e = model_.visibleEntry(row);
      if (model_.startsGroup(row)) {
        p.setFont(headingFont);
        p.setPen(muted);
        p.drawText(QRect(14, top - CommandPaletteModel::kHeadingHeight, w - 28, CommandPaletteModel::kHeadingHeight),
                   Qt::AlignLeft | Qt::AlignBottom, e.category.toUpper());
      }
      const QRect rowRect(6, top, w - 12, CommandPaletteModel::kRowHeight);
      const bool selected = row == model_.selected();
      if (selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(selectedBg);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawRoundedRect(rowRect, 6, 6);
      }
      int x = rowRect.left() + 10;
      if (!e.icon.isNull()) {
        e.icon.paint(&p, QRect(x, top + 11, 18, 18));
      }
      // Moves on by the icon's 18 px and a 10 px gap even without an icon, so all titles line up.
      x += 28;
      int right = rowRect.right() - 10;
      if (!e.subtitle.isEmpty()) {
        p.setFont(subFont);
        const QFontMetrics fm(subFont);
        // The subtitle gets at most half the room between icon and right edge, but 40 px at least:
        // in a 600 px list that is (583 - 44) / 2 = 269.
        const QString sub = fm.elidedText(e.subtitle, Qt::ElideRight, std::max(40, (right - x) / 2));
        const int sw = fm.horizontalAdvance(sub);
        p.setPen(muted);
        p.drawText(QRect(right - sw, top, sw, CommandPaletteModel::kRowHeight), Qt::AlignVCenter, sub);
        right -= sw + 12;
      }
      const QFont& tf = selected ? boldTitle : titleFont;
      p.setFont(tf);
      p.setPen(text);
      // Measured with the font it is drawn in, since the bold title of the selected row can need
      // more width.
      const QString title = QFontMetrics(tf).elidedText(e.title, Qt::ElideRight, std::max(0, right - x));
      p.drawText(QRect(x, top, right - x, CommandPaletteModel::kRowHeight), Qt::AlignVCenter, title);
    }
  }
  // Hovering moves the shared selection without scrolling, so rows do not slide under the pointer.
  // Headings give -1 and leave it alone.
  void mouseMoveEvent(QMouseEvent* e) override {
    const int row = model_.rowAt(int(e->position().y()) + verticalScrollBar()->value());
    if (row >= 0 && row != model_.selected()) {
      model_.setSelected(row);
      viewport()->update();
    }
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    const int row = model_.rowAt(int(e->position().y()) + verticalScrollBar()->value());
    if (row >= 0) dialog_->choose(row);
  }

 private:
  CommandPaletteDialog* dialog_;
  CommandPaletteModel& model_;
  QFont mono_;
};

// ---- the dialog -------------------------------------------------------------

namespace {
constexpr int kPanelWidth = 600;
constexpr int kPanelMaxHeight = 460;
constexpr int kPanelTop = 56;
constexpr int kSideMargin = 24;
}  // namespace

// The widgets and the model have to exist before refresh() runs at the end, because it uses them
// all.
CommandPaletteDialog::CommandPaletteDialog(QList<CommandPaletteEntry> entries, QWidget* parent)
    : QDialog(parent ? parent->window() : nullptr, Qt::FramelessWindowHint | Qt::Dialog),
      model_(std::move(entries)) {
  // Lets the half-transparent black of paintEvent() show what lies behind the dialog.
  setAttribute(Qt::WA_TranslucentBackground);
  setModal(true);
  setAccessibleName(QStringLiteral("Command Palette"));
  panel_ = new QFrame(this);
  panel_->setObjectName(QStringLiteral("commandPalettePanel"));
  auto* column = new QVBoxLayout(panel_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(14, 8, 14, 8);
  auto* icon = new QLabel(panel_);
  icon->setPixmap(iconPixmap(Icon::search, palette().color(QPalette::PlaceholderText), 20));
  searchRow->addWidget(icon);
  search_ = new QLineEdit(panel_);
  search_->setPlaceholderText(QStringLiteral("Ketik perintah atau nama file/fungsi…"));
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setPointSizeF(14);
  search_->setFont(mono);
  search_->setFrame(false);
  search_->setAccessibleName(QStringLiteral("Cari perintah"));
  // The field has the focus, so the dialog must see its keys first to use the arrows for the list.
  search_->installEventFilter(this);
  searchRow->addWidget(search_, 1);
  column->addLayout(searchRow);

  auto* divider = new QFrame(panel_);
  divider->setFrameShape(QFrame::HLine);
  divider->setObjectName(QStringLiteral("commandPaletteDivider"));
  column->addWidget(divider);

  empty_ = new QLabel(QStringLiteral("Tidak ada hasil"), panel_);
  empty_->setAlignment(Qt::AlignCenter);
  empty_->setFixedHeight(CommandPaletteModel::kEmptyHeight);
  column->addWidget(empty_);
  // Shares the place below the divider with empty_; refresh() shows one of the two.
  list_ = new CommandPaletteList(this, model_);
  column->addWidget(list_, 1);

  connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
    model_.setQuery(text);
    refresh();
  });
  applyColours();
  refresh();
}

QAbstractScrollArea* CommandPaletteDialog::list() const { return list_; }
int CommandPaletteDialog::listScroll() const { return list_->verticalScrollBar()->value(); }
int CommandPaletteDialog::listViewport() const { return list_->viewport()->height(); }

// The order matters: visibility decides what the layout counts, placePanel() then gives the list
// its height, the scroll range uses that height, and the scroll position has to fit the range.
void CommandPaletteDialog::refresh() {
  const bool none = model_.visible().isEmpty();
  empty_->setVisible(none);
  list_->setVisible(!none);
  placePanel();
  list_->refresh();
  list_->scrollToSelected();
}

int CommandPaletteDialog::chromeHeight() const {
  // Everything the column stacks around the body, at the heights the layout
  // gives it (each item's hint): the frame, the search row and the divider.
  const QLayout* column = panel_->layout();
  const QMargins frame = panel_->contentsMargins() + column->contentsMargins();
  int height = frame.top() + frame.bottom();
  int items = 0;
  for (int i = 0; i < column->count(); ++i) {
    QLayoutItem* item = column->itemAt(i);
    // The list and the empty label are the body, which panelHeight() adds itself. Hidden items are
    // empty and take no room.
    if (item->widget() == list_ || item->widget() == empty_ || item->isEmpty()) continue;
    height += item->sizeHint().height();
    ++items;
  }
  // The spacing between the items and the body.
  return height + std::max(0, column->spacing()) * items;
}

void CommandPaletteDialog::placePanel() {
  // A dialog 1000 px wide gives 600 and a left edge of 200; one of 400 px gives 352 and a left
  // edge of 24.
  const int width = std::min(kPanelWidth, std::max(200, this->width() - 2 * kSideMargin));
  // At a dialog height of 500 the limit is 500 - 56 - 24 = 420; from 540 on it stays at 460.
  const int maxHeight = std::min(kPanelMaxHeight, std::max(120, this->height() - kPanelTop - kSideMargin));
  panel_->setGeometry((this->width() - width) / 2, kPanelTop, width, model_.panelHeight(chromeHeight(), maxHeight));
  // The body gets its height now, not at the next layout pass, so the list's
  // scroll range is right for the rows just filtered.
  panel_->layout()->activate();
}

void CommandPaletteDialog::choose(int row) {
  if (row < 0 || row >= model_.visible().size()) return;
  // Stored before accept(), so chosen() is ready when exec() returns. A row number would lose its
  // meaning with the next query.
  chosen_ = model_.visible()[row];
  accept();
}

bool CommandPaletteDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == search_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Held keys move one row only; repeats fall through to the field.
    if (key->isAutoRepeat()) return QDialog::eventFilter(watched, event);
    switch (key->key()) {
      case Qt::Key_Down:
        model_.moveDown();
        list_->scrollToSelected();
        // Returning true keeps the key from the search field, here and in the cases below.
        return true;
      case Qt::Key_Up:
        model_.moveUp();
        list_->scrollToSelected();
        return true;
      case Qt::Key_Return:
        // With no rows choose() does nothing, so the dialog stays open.
        choose(model_.selected());
        return true;
      case Qt::Key_Escape:
        reject();
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void CommandPaletteDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, int(0.54 * 255)));
}

void CommandPaletteDialog::mousePressEvent(QMouseEvent* event) {
  // The panel's geometry is in dialog coordinates, as is the event position, so the two compare
  // directly.
  if (!panel_->geometry().contains(event->position().toPoint())) reject();
}

void CommandPaletteDialog::resizeEvent(QResizeEvent*) { refresh(); }

void CommandPaletteDialog::applyColours() {
  const QPalette pal = palette();
  // The handle is written as HexArgb below because the plain name() drops the alpha.
  QColor handle = pal.color(QPalette::Text);
  handle.setAlphaF(0.28);
  // The frame's border is part of the panel's height (contentsMargins), so
  // the colours are set before the panel is first measured.
  panel_->setStyleSheet(
      QStringLiteral("QFrame#commandPalettePanel{background:%1;border:1px solid %2;border-radius:10px;}"
                     "QFrame#commandPaletteDivider{color:%2;}"
                     "QLabel{color:%3;}"
                     "QScrollBar:vertical{background:transparent;width:8px;margin:4px 2px 4px 0;}"
                     "QScrollBar::handle:vertical{background:%4;border-radius:3px;min-height:24px;}"
                     "QScrollBar::add-line:vertical,QScrollBar::sub-line:vertical{height:0;}"
                     "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:transparent;}")
          .arg(pal.color(QPalette::Base).name(), pal.color(QPalette::Mid).name(),
               pal.color(QPalette::PlaceholderText).name(), handle.name(QColor::HexArgb)));
}

void CommandPaletteDialog::showEvent(QShowEvent*) {
  // Covers the host window exactly, so the dimming matches it; without a parent the dialog keeps
  // its own geometry.
  if (QWidget* host = parentWidget()) setGeometry(host->window()->geometry());
  // Read again here, as the palette may have changed since construction.
  applyColours();
  search_->setFocus(Qt::PopupFocusReason);
  refresh();
}

void showCommandPalette(QWidget* parent, const QList<CommandPaletteEntry>& entries) {
  CommandPaletteDialog dialog(entries, parent);
  dialog.exec();
  if (const auto chosen = dialog.chosen()) {
    // The action runs after the modal loop has ended, though the dialog object still exists until
    // this function returns. An entry without an action just closes the palette.
    const auto action = dialog.model().entries()[*chosen].action;
    if (action) action();
  }
}
