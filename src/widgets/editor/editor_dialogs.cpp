/*
 * Builds the editor's dialogs and bottom sheets and styles its menu. The functions that open one
 * return at once with the open dialog, which deletes itself on closing; what the user chooses
 * comes back through a callback, called after the dialog has been accepted. Sheets start from
 * bottomSheet, get their content appended below the grip and are then placed on the window's
 * bottom edge, by anchorBottom or, for the guide, by hand. The two list sheets share pickOnce,
 * which keeps one choice from being reported twice.
 */
#include "widgets/editor/editor_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "services/editing/editor_palette.h"
#include "services/editing/navigation.h"
#include "painters/icons.h"

namespace {

// The sheet's top strip with its handle. Dragging it moves the sheet's top
// edge between a quarter and 92 % of the window's height, the bottom edge
// staying on the window's bottom.
class SheetGrip : public QWidget {
 public:
  explicit SheetGrip(QDialog* sheet) : QWidget(sheet), sheet_(sheet) {
    setObjectName(QStringLiteral("sheetGrip"));
    setFixedHeight(20);
    setCursor(Qt::SizeVerCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9E, 0x9E, 0x9E));
    p.drawRoundedRect(QRectF((width() - 36) / 2.0, 8, 36, 4), 2, 2);
  }
  void mousePressEvent(QMouseEvent* e) override {
    // Height and pointer are remembered once, at the press, and each move is measured from there,
    // so rounding does not add up. Global coordinates are needed because the grip moves with the
    // sheet's top edge; a local y would shift under the pointer.
    pressY_ = e->globalPosition().y();
    startHeight_ = sheet_->height();
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (!(e->buttons() & Qt::LeftButton) || !resizable) return;
    QWidget* win = sheet_->parentWidget();
    // In a window 800 high the limits are 200 and 736. A sheet that was 480 high grows to 580 when
    // the pointer goes up by 100.
    const int h = std::clamp(int(startHeight_ + pressY_ - e->globalPosition().y()), int(win->height() * 0.25),
                             int(win->height() * 0.92));
    // The bottom edge is taken from the window anew, so the sheet's y is the window's bottom minus
    // the new height and the bottom stays put while the top follows the drag.
    const QPoint bottomLeft = win->mapToGlobal(QPoint((win->width() - sheet_->width()) / 2, win->height()));
    sheet_->setGeometry(bottomLeft.x(), bottomLeft.y() - h, sheet_->width(), h);
  }

 public:
  bool resizable = false;

 private:
  QDialog* sheet_;
  double pressY_ = 0;
  int startHeight_ = 0;
};

// A bottom sheet: a frameless dialog over the bottom of the window, with a
// drag handle, as wide as the window up to 640 pixels. With a height share
// it starts at that share of the window and its handle resizes it.
QDialog* bottomSheet(QWidget* parent, double heightShare = 0) {
  // The sheet's parent is the top-level window, not the widget passed in. SheetGrip and
  // anchorBottom rely on this when they measure parentWidget().
  QWidget* win = parent->window();
  auto* d = new QDialog(win, Qt::Dialog | Qt::FramelessWindowHint);
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setModal(true);
  d->setObjectName(QStringLiteral("bottomSheet"));
  d->setStyleSheet(QStringLiteral("QDialog#bottomSheet{background:palette(window);border-top-left-radius:16px;"
                                  "border-top-right-radius:16px;}"));
  // Callers cast d->layout() back to QVBoxLayout and append to it, so the layout type must stay,
  // and the grip must be added first to be on top.
  auto* l = new QVBoxLayout(d);
  l->setContentsMargins(0, 0, 0, 0);
  auto* grip = new SheetGrip(d);
  grip->resizable = heightShare > 0;
  l->addWidget(grip);
  // This sets the size alone; placing the sheet is up to the caller.
  if (heightShare > 0) d->resize(std::min(640, win->width()), int(win->height() * heightShare));
  return d;
}

// Call this once the content is complete, because the height comes from adjustSize(). In a window
// of 1000 by 800 the sheet becomes 640 wide, starts 180 from the window's left edge and is at most
// 736 high, so some of the window stays visible above it.
void anchorBottom(QDialog* d) {
  QWidget* win = d->parentWidget();
  d->adjustSize();
  const int w = std::min(640, win->width());
  const int h = std::min(d->height(), int(win->height() * 0.92));
  d->resize(w, h);
  const QPoint topLeft = win->mapToGlobal(QPoint((win->width() - w) / 2, win->height() - h));
  d->move(topLeft);
}

}  // namespace

void styleEditorMenu(QMenu* menu, const EditorPalette& p) {
  // A translucent card colour would not give the menu a solid ground, so the toolbar colour stands
  // in for it.
  const QColor bg = p.cardBackground.alpha() == 255 ? p.cardBackground : p.toolbarBackground;
  // A border with an alpha below 30 would hardly show as a menu outline. It is replaced by the
  // chrome text colour at 20 % opacity.
  QColor border = p.border.alpha() < 30 ? p.chromeText : p.border;
  if (p.border.alpha() < 30) border.setAlphaF(0.2);
  QColor selected = p.accent;
  selected.setAlphaF(p.isDark ? 0.3 : 0.16);
  // The alpha has to be written out, since the selection and possibly the border are translucent;
  // plain name() would make them solid.
  auto css = [](const QColor& c) { return c.name(QColor::HexArgb); };
  // 15 px above and below an 18 px line: 48 px entries.
  menu->setStyleSheet(QStringLiteral("QMenu{background:%1;border:1px solid %2;padding:4px 0;}"
                                     "QMenu::item{color:%3;padding:15px 28px 15px 12px;font-size:13px;}"
                                     "QMenu::item:selected{background:%4;}"
                                     "QMenu::item:disabled{color:%5;}"
                                     "QMenu::icon{padding-left:14px;}"
                                     "QMenu::separator{height:1px;background:%2;margin:4px 0;}")
                          .arg(css(bg), css(border), css(p.text), css(selected), css(p.textMuted)));
}

QIcon paletteSwatchIcon(const EditorPalette& p) {
  // The pixmap has 60 by 36 real pixels at a ratio of 2, so the drawing below works in units of 30
  // by 18 and stays sharp on dense screens.
  QPixmap pm(QSize(30, 18) * 2);
  pm.setDevicePixelRatio(2);
  pm.fill(Qt::transparent);
  QPainter painter(&pm);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  // The outline is inset by half a unit so that the pen, one unit wide and centred on the path,
  // fits wholly inside the pixmap.
  clip.addRoundedRect(QRectF(0.5, 0.5, 29, 17), 4, 4);
  painter.fillPath(clip, p.background);
  const auto stripes = swatchStripes(p);
  painter.setClipPath(clip);
  // The stripes start at 6, 12.5 and 19 and are 4.5 wide, so the last one ends at 23.5.
  for (int i = 0; i < 3; ++i) painter.fillRect(QRectF(6 + i * 6.5, 4, 4.5, 10), stripes[i]);
  // Clipping must end before the border is drawn, or the outer half of its line would be cut off.
  painter.setClipping(false);
  painter.setPen(QPen(p.border, 1));
  painter.drawPath(clip);
  return QIcon(pm);
}

// `text` serves the field's hint; the range is not checked against it here. The dialog opens
// without blocking, and onLine receives the parsed number.
QDialog* openGoToLineDialog(QWidget* parent, const QString& text, int currentLine,
                            std::function<void(int line)> onLine) {
  auto* d = new QDialog(parent->window());
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setObjectName(QStringLiteral("goToLineDialog"));
  d->setWindowTitle(editor_texts::goToLineTitle);
  auto* l = new QVBoxLayout(d);
  auto* title = new QLabel(editor_texts::goToLineTitle, d);
  QFont tf = title->font();
  tf.setPixelSize(18);
  tf.setBold(true);
  title->setFont(tf);
  l->addWidget(title);
  // The field is never prefilled with less than 1, so a currentLine of 0 shows as 1.
  auto* field = new QLineEdit(QString::number(std::max(1, currentLine)), d);
  field->setObjectName(QStringLiteral("goToLineField"));
  field->setFixedWidth(260);
  field->setPlaceholderText(goToLineHint(text));
  field->selectAll();
  l->addWidget(field);
  auto* buttons = new QDialogButtonBox(d);
  auto* cancel = buttons->addButton(editor_texts::cancel, QDialogButtonBox::RejectRole);
  auto* go = buttons->addButton(editor_texts::goToLineTitle, QDialogButtonBox::AcceptRole);
  go->setDefault(true);
  l->addWidget(buttons);
  // Input that does not parse leaves the dialog open for another try. On success the dialog is
  // accepted before onLine runs, so the callback can move the focus to the editor without a modal
  // dialog in the way. The dialog's deletion is deferred, which keeps the captured callback alive
  // during the call.
  auto accept = [d, field, onLine] {
    if (auto n = parseGoToLine(field->text())) {
      d->accept();
      onLine(*n);
    }
  };
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(go, &QPushButton::clicked, d, accept);
  QObject::connect(field, &QLineEdit::returnPressed, d, accept);
  d->open();
  field->setFocus();
  return d;
}

// Shows `body` in a scroll area, so a long explanation does not stretch the dialog, with
// `emphasised` in red above it. An empty `emphasised` adds neither a label nor its gap.
QDialog* showExplainDialog(QWidget* parent, const QString& title, const QString& emphasised, const QString& body) {
  auto* d = new QDialog(parent->window());
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setObjectName(QStringLiteral("explainDialog"));
  d->setWindowTitle(title);
  d->resize(460, 300);
  auto* l = new QVBoxLayout(d);
  auto* t = new QLabel(title, d);
  QFont tf = t->font();
  tf.setPixelSize(18);
  tf.setBold(true);
  t->setFont(tf);
  l->addWidget(t);
  auto* area = new QScrollArea(d);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(area);
  auto* il = new QVBoxLayout(inner);
  if (!emphasised.isEmpty()) {
    auto* e = new QLabel(emphasised, inner);
    e->setWordWrap(true);
    e->setStyleSheet(QStringLiteral("color:#F14C4C;font-weight:bold;"));
    il->addWidget(e);
    il->addSpacing(10);
  }
  auto* b = new QLabel(body, inner);
  b->setWordWrap(true);
  // Lets the user mark the explanation with the mouse and copy it.
  b->setTextInteractionFlags(Qt::TextSelectableByMouse);
  il->addWidget(b);
  // Takes up the spare height, so a short text stays at the top instead of spreading over the
  // area.
  il->addStretch(1);
  area->setWidget(inner);
  // The stretch factor gives the scroll area the height left over, while the title and the button
  // row keep theirs.
  l->addWidget(area, 1);
  auto* buttons = new QDialogButtonBox(d);
  auto* close = buttons->addButton(QStringLiteral("Tutup"), QDialogButtonBox::AcceptRole);
  QObject::connect(close, &QPushButton::clicked, d, &QDialog::accept);
  l->addWidget(buttons);
  d->open();
  return d;
}

namespace {

// A reference row: the 1-based line number in grey, then the line's text,
// both monospace, the text cut with an ellipsis.
class ReferenceDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    // The text is taken out of the option's copy before the style draws the item. The style then
    // paints just the row's ground and selection, and the text is drawn once, by the code below,
    // beside its number.
    const QString text = o.text;
    o.text.clear();
    o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
    const QRect r = o.rect.adjusted(16, 0, -16, 0);
    const QFontMetrics fm(o.font);
    // The number column is always five digits wide. Numbers are right-aligned in it, so the line
    // texts of rows 7 and 1234 begin at the same x.
    const int numberWidth = fm.horizontalAdvance(QStringLiteral("00000"));
    p->save();
    p->setFont(o.font);
    p->setPen(QColor(0x9E, 0x9E, 0x9E));
    p->drawText(QRect(r.left(), r.top(), numberWidth, r.height()), Qt::AlignRight | Qt::AlignVCenter,
                index.data(Qt::UserRole + 1).toString());
    p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    // What remains after the number column and a 16 pixel gap; the same width decides where the
    // text is cut.
    const QRect textRect(r.left() + numberWidth + 16, r.top(), r.width() - numberWidth - 16, r.height());
    p->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(text, Qt::ElideRight, textRect.width()));
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The height of 36 is also used by showReferencesSheet to size its list, so the two must
    // change together.
    return {QStyledItemDelegate::sizeHint(option, index).width(), 36};
  }
};

// Calls pick once for the row chosen by a click or by Enter, then closes d.
void pickOnce(QDialog* d, QListWidget* list, std::function<void(QListWidgetItem*)> pick) {
  // The lambda is copied into both connections, so the flag has to be shared; a plain bool would
  // exist once per copy. On platforms where a single click also activates an item, both signals
  // arrive for one click, and the second then finds the flag set.
  auto done = std::make_shared<bool>(false);
  auto choose = [d, done, pick](QListWidgetItem* item) {
    if (*done || !item) return;
    *done = true;
    // The sheet closes first, so the callback acts on the editor rather than behind a modal sheet.
    // The item is still valid in pick, because closing merely schedules the deletion of the dialog
    // and its list.
    d->accept();
    pick(item);
  };
  QObject::connect(list, &QListWidget::itemClicked, d, choose);
  QObject::connect(list, &QListWidget::itemActivated, d, choose);
}

}  // namespace

// Lists the references and reports the offset of the chosen one. The palette argument is unnamed
// and has no effect.
QDialog* showReferencesSheet(QWidget* parent, const QString& name, const QList<ReferenceRow>& rows,
                             const EditorPalette&, std::function<void(int offset)> onPick) {
  QDialog* d = bottomSheet(parent);
  d->setObjectName(QStringLiteral("referencesSheet"));
  auto* l = static_cast<QVBoxLayout*>(d->layout());
  auto* header = new QLabel(QStringLiteral("Referensi: %1 — %2 kemunculan").arg(name).arg(rows.size()), d);
  header->setStyleSheet(QStringLiteral("font-weight:800;font-size:15px;padding:8px 16px;"));
  l->addWidget(header);
  auto* list = new QListWidget(d);
  list->setObjectName(QStringLiteral("referencesList"));
  list->setFrameShape(QFrame::NoFrame);
  list->setItemDelegate(new ReferenceDelegate(list));
  QFont mono(QStringLiteral("monospace"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPixelSize(13);
  list->setFont(mono);
  for (const ReferenceRow& r : rows) {
    auto* item = new QListWidgetItem(r.text, list);
    // The two roles serve different readers: the offset goes to onPick, the line number is read by
    // ReferenceDelegate for display.
    item->setData(Qt::UserRole, r.offset);
    item->setData(Qt::UserRole + 1, QString::number(r.line));
  }
  // Five rows ask for 5 * 36 + 8 = 188 pixels. From ten rows on the limit of 360 applies and the
  // list scrolls.
  list->setMinimumHeight(std::min(360, int(rows.size()) * 36 + 8));
  // Arrow keys choose a row and Enter jumps there, as a click does.
  if (!rows.isEmpty()) list->setCurrentRow(0);
  pickOnce(d, list, [onPick](QListWidgetItem* item) { onPick(item->data(Qt::UserRole).toInt()); });
  l->addWidget(list);
  // Comes after the list was added and given its minimum height, since the sheet's height is
  // computed from its content.
  anchorBottom(d);
  d->open();
  list->setFocus();
  return d;
}

namespace {
// Enter in the rename field must not submit.
class NoEnterFilter : public QObject {
 public:
  using QObject::QObject;
  // Returning true ends the event here, so neither the line edit nor the dialog behind it sees
  // Enter, from the main block or the keypad. Other keys go on as usual.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return true;
    }
    return QObject::eventFilter(o, e);
  }
};
}  // namespace

// Asks for a new symbol name. The text is trimmed but not checked here, so onName can receive an
// empty string or the old name and has to handle both. Cancelling calls nothing.
QDialog* showRenameDialog(QWidget* parent, const QString& currentName, std::function<void(const QString&)> onName) {
  auto* d = new QDialog(parent->window());
  d->setAttribute(Qt::WA_DeleteOnClose);
  d->setObjectName(QStringLiteral("renameDialog"));
  d->setWindowTitle(QStringLiteral("Ganti Nama Simbol"));
  auto* l = new QVBoxLayout(d);
  auto* t = new QLabel(QStringLiteral("Ganti Nama Simbol"), d);
  QFont tf = t->font();
  tf.setPixelSize(18);
  tf.setBold(true);
  t->setFont(tf);
  l->addWidget(t);
  l->addWidget(new QLabel(QStringLiteral("Nama baru"), d));
  auto* field = new QLineEdit(currentName, d);
  field->setObjectName(QStringLiteral("renameField"));
  // The field is the filter's parent and so deletes it along with itself.
  field->installEventFilter(new NoEnterFilter(field));
  l->addWidget(field);
  auto* hint = new QLabel(QStringLiteral("Semua referensi di file ini ikut berubah"), d);
  hint->setStyleSheet(QStringLiteral("color:gray;font-size:12px;"));
  l->addWidget(hint);
  auto* buttons = new QDialogButtonBox(d);
  auto* cancel = buttons->addButton(QStringLiteral("Batal"), QDialogButtonBox::RejectRole);
  auto* ok = buttons->addButton(QStringLiteral("Ganti"), QDialogButtonBox::AcceptRole);
  // Enter on a focused button presses it; Enter in the field does nothing.
  ok->setAutoDefault(true);
  cancel->setAutoDefault(true);
  l->addWidget(buttons);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  QObject::connect(ok, &QPushButton::clicked, d, [d, field, onName] {
    // The name is read before the dialog closes, and onName runs after it, as in the go-to-line
    // dialog.
    const QString name = field->text().trimmed();
    d->accept();
    onName(name);
  });
  d->open();
  field->setFocus();
  // With the old name selected, typing replaces it at once.
  field->selectAll();
  return d;
}

// `wide` chooses between texts about keyboard and mouse and texts about toolbar buttons; the
// titles and the indentation topic are the same for both. The order matters, as showGuideSheet
// pairs topics with icons by position.
QList<GuideTopic> guideTopics(bool wide) {
  return {
      {QStringLiteral("Saran kode (auto-complete)"),
       wide ? QStringLiteral("Mulai mengetik, atau tekan Ctrl+Space. Panah Atas/Bawah memilih, Enter/Tab memakai, "
                             "Esc menutup.")
            : QStringLiteral("Tekan tombol T (melayang di kanan bawah) untuk membuka saran, lalu ketuk saran untuk "
                             "memakainya. (Di HP tidak ada Ctrl+Space.)")},
      {QStringLiteral("Indentasi otomatis"),
       QStringLiteral("Tab menambah indentasi, Shift+Tab menguranginya. Enter menyalin indentasi baris di atas dan "
                      "menambah satu level setelah { ( [.")},
      {QStringLiteral("Menu aksi"),
       wide ? QStringLiteral("Klik kanan di kode: salin, tempel, pilih semua, format, quick fix, dan aksi "
                             "inteligensi.")
            : QStringLiteral("Gunakan tombol di toolbar: format, komentar, cari, ukuran font, dan panduan ini.")},
      {QStringLiteral("Undo / Redo"),
       wide ? QStringLiteral("Ctrl+Z untuk undo, Ctrl+Y atau Ctrl+Shift+Z untuk redo (Cmd+Z / Cmd+Shift+Z di "
                             "macOS).")
            : QStringLiteral("Tombol undo/redo ada di toolbar editor.")},
      {QStringLiteral("Cari & ganti"), wide ? QStringLiteral("Ctrl+F mencari, Ctrl+H cari & ganti, F12 melompat ke "
                                                             "definisi.")
                                            : QStringLiteral("Buka menu ⋮ di toolbar: Cari atau Cari & ganti.")},
  };
}

// Shows the guide topics in a scroll area on a sheet whose handle can resize it, as a height share
// is passed to bottomSheet. The content scrolls when the user makes the sheet smaller than the
// text.
QDialog* showGuideSheet(QWidget* parent, bool wide, const EditorPalette& palette) {
  QDialog* d = bottomSheet(parent, 0.6);
  d->setObjectName(QStringLiteral("guideSheet"));
  auto* l = static_cast<QVBoxLayout*>(d->layout());
  auto* area = new QScrollArea(d);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(area);
  auto* il = new QVBoxLayout(inner);
  il->setContentsMargins(20, 8, 20, 24);
  auto* headerRow = new QHBoxLayout;
  headerRow->setSpacing(8);
  auto* school = new QLabel(inner);
  school->setPixmap(iconPixmap(Icon::school, palette.accent, 20));
  headerRow->addWidget(school);
  auto* header = new QLabel(QStringLiteral("Cara pakai editor"), inner);
  header->setStyleSheet(QStringLiteral("font-size:16px;font-weight:700;"));
  headerRow->addWidget(header, 1);
  il->addLayout(headerRow);
  il->addSpacing(16);
  // Indexed with the topic's position in the loop below. A sixth topic needs a sixth icon here, or
  // the loop reads past the end of the array.
  static const Icon icons[] = {Icon::textFields, Icon::tab, Icon::autoFix, Icon::undo,
                                     Icon::search};
  const QList<GuideTopic> topics = guideTopics(wide);
  for (int i = 0; i < topics.size(); ++i) {
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel(inner);
    icon->setPixmap(iconPixmap(icons[i], palette.accent, 18));
    icon->setAlignment(Qt::AlignTop);
    row->addWidget(icon);
    row->addSpacing(12);
    auto* col = new QVBoxLayout;
    col->setSpacing(2);
    auto* title = new QLabel(topics[i].title, inner);
    title->setStyleSheet(QStringLiteral("font-size:13px;font-weight:600;"));
    auto* body = new QLabel(topics[i].body, inner);
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("font-size:12px;color:gray;"));
    col->addWidget(title);
    col->addWidget(body);
    // The text column takes the width beside the icon, which gives the wrapping body label its
    // line length.
    row->addLayout(col, 1);
    il->addLayout(row);
    il->addSpacing(16);
  }
  il->addStretch(1);
  area->setWidget(inner);
  l->addWidget(area, 1);
  // anchorBottom is not used here, because it would fit the height to the content and lose the 60
  // % share. In a window of 1000 by 800 the sheet is 640 by 480 and sits at (180, 320) within it.
  QWidget* win = d->parentWidget();
  const int w = std::min(640, win->width());
  const int h = int(win->height() * 0.6);
  d->resize(w, h);
  d->move(win->mapToGlobal(QPoint((win->width() - w) / 2, win->height() - h)));
  d->open();
  return d;
}

// Offers the selectable palettes and reports the one picked. `current` is recognised by its
// address, so it must be the registered palette object itself; an equal copy gets neither the tick
// nor the preselected row.
QDialog* showThemeSheet(QWidget* parent, const EditorPalette& current,
                        std::function<void(const EditorPalette&)> onPick) {
  QDialog* d = bottomSheet(parent);
  d->setObjectName(QStringLiteral("themeSheet"));
  auto* l = static_cast<QVBoxLayout*>(d->layout());
  auto* list = new QListWidget(d);
  list->setFrameShape(QFrame::NoFrame);
  list->setIconSize(QSize(30, 18));
  for (const EditorPalette* p : editor_palettes::selectable()) {
    auto* item = new QListWidgetItem(paletteSwatchIcon(*p), p->name + (p == &current ? QStringLiteral("   ✓") : QString()),
                                     list);
    // The item carries the palette's index rather than its row, so the pick still finds the right
    // palette if the selectable ones are listed in another order.
    item->setData(Qt::UserRole, editor_palettes::indexOf(*p));
    item->setSizeHint(QSize(0, 48));
  }
  // Room for five rows of 48 pixels plus 8, which is 248; further palettes are reached by
  // scrolling.
  list->setMinimumHeight(5 * 48 + 8);
  // Selecting the current palette's row lets the arrow keys start from it. If none matches, this
  // loop selects nothing.
  for (int i = 0; i < list->count(); ++i)
    if (editor_palettes::fromIndex(list->item(i)->data(Qt::UserRole).toInt()) == &current) list->setCurrentRow(i);
  pickOnce(d, list, [onPick](QListWidgetItem* item) {
    // pickOnce has already closed the sheet at this point, so an index without a palette ends in
    // no change and no call.
    if (const EditorPalette* p = editor_palettes::fromIndex(item->data(Qt::UserRole).toInt())) onPick(*p);
  });
  l->addWidget(list);
  anchorBottom(d);
  d->open();
  list->setFocus();
  return d;
}
