/*
 * Builds a frameless dialog that stands over the window as a card with a header, five tabs and one
 * section beneath them. selectTab stores the index, restyles the tabs and has rebuildSection swap
 * the section for a newly built one, so sections keep no state of their own; what must survive a
 * swap, such as the search text, lives in the panel. Big buttons and language rows close the panel
 * before their action runs, while an example closes it only when the replacer calls back.
 * Thumbnails sit in a hash shared with whoever opened the panel, so pictures captured here can
 * serve a later panel too.
 */
#include "pages/mobile/mobile_menu_panel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "controllers/mobile/mobile_doc_replacer.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "pages/mobile/mobile_sheets.h"
#include "painters/icons.h"
#include "services/examples/example_utils.h"
#include "shell/app_theme.h"
#include "widgets/export_service.h"
#include "widgets/mini_preview.h"

namespace {

// Tint of the big buttons' icons, the same teal as the header's ground in the constructor.
const QColor kTeal(0xFF00695C);

// The Indonesian text comes first and the English second; swapping them compiles and shows the
// wrong language. The bytes are read as UTF-8.
QString pick(bool en, const char* id, const char* english) { return QString::fromUtf8(en ? english : id); }

// A clickable card with a layout of its own (tabs, big buttons, tiles).
class CardButton : public QPushButton {
 public:
  // Auto-default lets a focused card take Enter by itself; the tabs switch it off again.
  explicit CardButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setAutoDefault(true);
  }
  // A height the application's button style must not change when it polishes the card.
  void holdHeight(int h) {
    held_ = h;
    setFixedHeight(h);
  }

 protected:
  // The base class goes first, because polishing is when a style sheet's min-height is written
  // into the widget; only afterwards can the held height be compared and put back. setFixedHeight
  // sets minimum and maximum alike, so testing the minimum is enough.
  bool event(QEvent* e) override {
    const bool handled = QPushButton::event(e);
    if (held_ && (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange) && minimumHeight() != held_)
      setFixedHeight(held_);
    return handled;
  }

 private:
  // 0 means that no height is held and the style decides, as for the tabs and big buttons, which
  // never call holdHeight.
  int held_ = 0;
};

// The veil over the screen while the panel is open: black at alpha 20.
class Veil : public QWidget {
 public:
  // The veil is a child of the window, not of the panel. A child added to a window already on
  // screen stays hidden until show(), and raise() puts it over its siblings.
  explicit Veil(QWidget* window) : QWidget(window) {
    setObjectName(QStringLiteral("mobileMenuVeil"));
    // The veil only dims: mouse input goes to the widgets beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(window->rect());
    raise();
    show();
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 20)); }
};

}  // namespace

// Gives the card's rectangle in the window's own coordinates. For 390 by 844 with the ribbon
// ending at 100: top 108, width 342, left 24, and a height of 712 cut to 640.
QRect MobileMenuPanel::geometryFor(QSize screen, std::optional<int> ribbonBottom, int topInset) {
  const int top = ribbonBottom ? *ribbonBottom + 8 : topInset + 56 + 8;
  // The lower bound wins on narrow screens: 320 wide gives 272, raised to 280, so left becomes 20.
  // The upper one wins on wide screens: 1000 gives 720 and left 140.
  const int width = std::clamp(screen.width() - 48, 280, 720);
  const int left = (screen.width() - width) / 2;
  const int height = std::clamp(screen.height() - top - 24, 380, 640);
  return {left, top, width, height};
}

// Builds header, tab row and an empty host for the section, then fills the host. state and
// replacer are kept as references and must outlive the panel; window must not be null, since the
// veil takes its size and the event filter is put on it. thumbs must not be null either, as the
// examples section dereferences it.
MobileMenuPanel::MobileMenuPanel(QWidget* window, MobileEditorState& state, MobileDocReplacer& replacer,
                                 MobileMenuActions actions, std::shared_ptr<QHash<QString, QByteArray>> thumbs,
                                 std::optional<int> ribbonBottom)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint),
      state_(state),
      replacer_(replacer),
      actions_(std::move(actions)),
      thumbs_(std::move(thumbs)),
      ribbonBottom_(ribbonBottom) {
  setObjectName(QStringLiteral("mobileMenuPanel"));
  // Closing deletes the panel through deleteLater, so members can still be used until control is
  // back in the event loop. runAfterClosing relies on this.
  setAttribute(Qt::WA_DeleteOnClose);
  auto* veil = new Veil(window);
  // As the veil belongs to the window, it would stay behind after the panel; the panel's destroyed
  // signal takes it away. If the window goes first and deletes the veil, Qt drops this connection.
  connect(this, &QObject::destroyed, veil, &QObject::deleteLater);
  closeSheetOnPressAbove(this, window);
  // Read once for the header and tabs, whose texts stay as they are for this panel's life. The
  // sections read the language again when they are built.
  const bool en = state_.english;

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  card_ = new QFrame(this);
  card_->setObjectName(QStringLiteral("mobileMenuCard"));
  // The id selector keeps ground and border to this one frame. A plain QFrame rule would also
  // reach the labels inside, because QLabel is a QFrame.
  card_->setStyleSheet(QStringLiteral("QFrame#mobileMenuCard{background:white;border-radius:10px;"
                                      "border:1px solid #CFD8DC;}"));
  outer->addWidget(card_);
  auto* col = new QVBoxLayout(card_);
  col->setContentsMargins(0, 0, 0, 8);
  col->setSpacing(0);

  // Header: "Menu" and the close button.
  auto* header = new QFrame(card_);
  header->setObjectName(QStringLiteral("mobileMenuHeader"));
  header->setStyleSheet(QStringLiteral("QFrame#mobileMenuHeader{background:#00695C;border-top-left-radius:10px;"
                                       "border-top-right-radius:10px;}"));
  auto* hl = new QHBoxLayout(header);
  hl->setContentsMargins(14, 6, 6, 6);
  auto* title = new QLabel(QStringLiteral("Menu"), header);
  title->setFont(AppTheme::font(16, QFont::Bold));
  title->setStyleSheet(QStringLiteral("color:white;"));
  auto* close = new QPushButton(header);
  close->setObjectName(QStringLiteral("mobileMenuClose"));
  close->setIcon(QIcon(iconPixmap(Icon::close, Qt::white, 20)));
  close->setToolTip(pick(en, "Tutup", "Close"));
  close->setFlat(true);
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
  // Close while the focus is elsewhere.
  close->setAutoDefault(false);
  close->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:6px;border-radius:14px;min-width:0px;background:transparent;}"
                                      "QPushButton:focus{background:rgba(255,255,255,60);}"));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  hl->addWidget(title, 1);
  hl->addWidget(close);
  col->addWidget(header);

  // The five tabs.
  auto* tabRow = new QFrame(card_);
  tabRow->setObjectName(QStringLiteral("mobileMenuTabs"));
  tabRow->setStyleSheet(QStringLiteral("QFrame#mobileMenuTabs{background:#00796B;}"));
  auto* tl = new QHBoxLayout(tabRow);
  tl->setContentsMargins(0, 0, 0, 0);
  tl->setSpacing(0);
  // The position in this table is the tab's number. The loop's 5, the clamp in selectTab, the
  // switch in rebuildSection and the test for 2 in captureThumbs all depend on it, so a new or
  // moved tab means changing them together.
  const struct {
    Icon icon;
    QString id, english;
  } tabs[] = {{Icon::addCircle, "Tambah Node", "Add node"},
              {Icon::save, "Simpan Flowchart", "Save Flowchart"},
              {Icon::insertChart, "Contoh", "Examples"},
              {Icon::videoLibrary, "Video Belajar", "Learning Videos"},
              {Icon::globe, "Bahasa", "Language"}};
  for (int i = 0; i < 5; ++i) {
    auto* b = new CardButton(tabRow);
    b->setObjectName(QStringLiteral("mobileMenuTab%1").arg(i));
    // Takes back what CardButton switched on, so that no tab becomes the dialog's default button.
    // Enter on a focused tab still works, through keyPressEvent.
    b->setAutoDefault(false);
    b->setMinimumHeight(66);
    // The visible text is in a child label and the button itself has none, so a screen reader
    // needs the name given here.
    b->setAccessibleName(en ? tabs[i].english : tabs[i].id);
    auto* bl = new QVBoxLayout(b);
    // The bottom margin keeps a second line clear of the selected tab's bar.
    bl->setContentsMargins(2, 6, 2, 9);
    bl->setSpacing(2);
    auto* icon = new QLabel(b);
    icon->setPixmap(iconPixmap(tabs[i].icon, Qt::white, 20));
    icon->setAlignment(Qt::AlignCenter);
    // The icon lies over the button; letting the mouse through makes the whole tab one press
    // target.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* label = new QLabel(b);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(AppTheme::font(10, QFont::DemiBold));
    label->setStyleSheet(QStringLiteral("color:white;"));
    // Two short lines rather than a cut word: "Simpan…" did not say what the tab holds.
    label->setWordWrap(true);
    label->setText(en ? tabs[i].english : tabs[i].id);
    // Five tabs share the narrowest panel (280): none may ask for more than its share.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    icon->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    b->setMinimumWidth(0);
    label->setToolTip(en ? tabs[i].english : tabs[i].id);
    bl->addWidget(icon);
    bl->addWidget(label);
    connect(b, &QPushButton::clicked, this, [this, i] { selectTab(i); });
    // Equal stretch, together with the ignored width hints of the labels, gives the five tabs the
    // same share.
    tl->addWidget(b, 1);
    tabs_ << b;
  }
  col->addWidget(tabRow);
  sectionHost_ = new QVBoxLayout;
  sectionHost_->setContentsMargins(10, 10, 10, 0);
  col->addLayout(sectionHost_, 1);

  // The dialog is a window of its own and does not follow its parent's resizing or moving by
  // itself; eventFilter does that.
  window->installEventFilter(this);
  place();
  // refreshTabs needs tabs_ filled, and rebuildSection needs card_ and sectionHost_, so both come
  // last.
  refreshTabs();
  rebuildSection();
}

void MobileMenuPanel::place() {
  QWidget* win = parentWidget();
  if (!win) return;
  const QRect g = geometryFor(win->size(), ribbonBottom_);
  resize(g.size());
  // geometryFor works in window coordinates, but a top-level dialog is moved in global ones.
  move(win->mapToGlobal(g.topLeft()));
}

bool MobileMenuPanel::eventFilter(QObject* watched, QEvent* event) {
  // The window's events are only observed: the base class decides the result, so the window still
  // handles them itself.
  if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) place();
  return QDialog::eventFilter(watched, event);
}

void MobileMenuPanel::paintEvent(QPaintEvent*) {}

void MobileMenuPanel::mousePressEvent(QMouseEvent* e) { QDialog::mousePressEvent(e); }

void MobileMenuPanel::keyPressEvent(QKeyEvent* e) {
  // Enter presses the focused button or tab; a radio row takes it as a choice.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter))
    if (auto* button = qobject_cast<QAbstractButton*>(focusWidget())) {
      // Serves the buttons without auto-default: tabs, the close button and the language rows. The
      // click may already close the panel, and the return keeps the same Enter from QDialog, which
      // would press its default button as well.
      button->click();
      return;
    }
  // Other keys keep the dialog's usual meaning; Escape, for one, rejects and so closes the panel.
  QDialog::keyPressEvent(e);
}

void MobileMenuPanel::refreshTabs() {
  // Both states have a bottom border of 3px, transparent when not selected, so a tab's content
  // does not jump when the selection changes.
  for (int i = 0; i < tabs_.size(); ++i)
    tabs_[i]->setStyleSheet(i == tab_ ? QStringLiteral("QPushButton{background:#004D40;border:none;min-width:0px;min-height:54px;padding:0px;"
                                                       "border-bottom:3px solid white;}"
                                                       "QPushButton:focus{background:#00332B;}")
                                      : QStringLiteral("QPushButton{background:transparent;border:none;min-width:0px;min-height:54px;padding:0px;"
                                                       "border-bottom:3px solid transparent;}"
                                                       "QPushButton:focus{background:#00897B;}"));
}

// An index out of range goes to the nearest tab: -1 gives 0 and 7 gives 4. Choosing the current
// tab again still rebuilds its section.
void MobileMenuPanel::selectTab(int index) {
  tab_ = std::clamp(index, 0, 4);
  refreshTabs();
  rebuildSection();
}

// With the examples section open the text goes through its field, so that field, search_ and grid
// agree. Otherwise it is only stored, and contohSection starts its field with it.
void MobileMenuPanel::setSearchText(const QString& text) {
  if (auto* field = card_->findChild<QLineEdit*>(QStringLiteral("mobileExamplesSearch")); field && field->text() != text)
    field->setText(text);  // the field's own change handler rebuilds the grid
  else
    search_ = text;
}

// Replaces the section under the tabs. The old one goes with deleteLater, so a handler of one of
// its widgets could still be running. Both hashes point into the old section and are emptied
// first; contohSection fills them again.
void MobileMenuPanel::rebuildSection() {
  if (section_) section_->deleteLater();
  tiles_.clear();
  previews_.clear();
  QWidget* s = nullptr;
  switch (tab_) {
    case 0: s = tambahSection(); break;
    case 1: s = simpanSection(); break;
    case 2: s = contohSection(); break;
    case 3:
      // The factory may be unset or may return null; an empty widget then stands in, so that the
      // layout always gets a section.
      s = actions_.makeVideoPanel ? actions_.makeVideoPanel(card_) : nullptr;
      if (!s) s = new QWidget(card_);
      break;
    default: s = bahasaSection(); break;
  }
  section_ = s;
  sectionHost_->addWidget(s, 1);
}

// The action runs in the same call, after the panel is hidden but before it is deleted, so it can
// open a dialog of its own without the panel in the way. An empty action just closes the panel.
void MobileMenuPanel::runAfterClosing(std::function<void()> action) {
  close();
  if (action) action();
}

// The header declares the icon as an int, so buttonSection casts the Icon to int and it is cast
// back here.
QWidget* MobileMenuPanel::bigButton(QWidget* parent, const QString& title, const QString& description, int icon,
                                    std::function<void()> action) {
  auto* b = new CardButton(parent);
  // A push button reckons its size from its own text and icon, not from the layout put inside it,
  // so the room for the labels is set by hand.
  b->setMinimumHeight(75);
  // A widget's own sheet wins over the application's, so the min-width and min-height here replace
  // whatever that one sets for push buttons.
  b->setStyleSheet(QStringLiteral("QPushButton{background:#F5F7F8;border:1px solid #E0E6E8;border-radius:10px;"
                                  "text-align:left;min-width:0px;min-height:60px;}QPushButton:focus{border:2px solid #FFB300;}"
                                  "QPushButton:pressed{background:#E0F2F1;}"));
  b->setAccessibleName(title);
  auto* row = new QHBoxLayout(b);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(12);
  auto* pic = new QLabel(b);
  pic->setPixmap(iconPixmap(Icon(icon), kTeal, 28));
  pic->setAttribute(Qt::WA_TransparentForMouseEvents);
  row->addWidget(pic);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  auto* t = new QLabel(title, b);
  t->setFont(AppTheme::font(14, QFont::Bold));
  t->setStyleSheet(QStringLiteral("color:#263238;"));
  auto* d = new QLabel(description, b);
  d->setFont(AppTheme::font(10));
  d->setStyleSheet(QStringLiteral("color:#546E7A;"));
  d->setWordWrap(true);
  for (QLabel* l : {t, d}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
  texts->addWidget(t);
  texts->addWidget(d);
  row->addLayout(texts, 1);
  connect(b, &QPushButton::clicked, this, [this, action] { runAfterClosing(action); });
  return b;
}

// One big button as data. name is kept as a bare pointer, so it must be a literal or outlive the
// row; it becomes the button's object name.
struct MobileMenuPanel::BigButtonRow {
  const char* name;
  QString title, description;
  Icon icon;
  std::function<void()> action;
};

QWidget* MobileMenuPanel::buttonSection(int index, const QList<BigButtonRow>& rows) {
  auto* scroll = new QScrollArea(card_);
  scroll->setObjectName(QStringLiteral("mobileMenuSection%1").arg(index));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* body = new QWidget(scroll);
  auto* col = new QVBoxLayout(body);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  for (const BigButtonRow& r : rows) {
    QWidget* b = bigButton(body, r.title, r.description, int(r.icon), r.action);
    b->setObjectName(QString::fromLatin1(r.name));
    col->addWidget(b);
  }
  // Takes the spare height, so that few buttons stay together at the top.
  col->addStretch(1);
  // The body has its layout before it is handed over, as QScrollArea requires; from here on the
  // scroll area owns it.
  scroll->setWidget(body);
  return scroll;
}

QWidget* MobileMenuPanel::tambahSection() {
  const bool en = state_.english;
  QWidget* section = buttonSection(
      0, {{"menuAddNode", pick(en, "Tambah Node", "Add node"),
           pick(en, "Tambah node baru ke flowchart.", "Add a new node to the flowchart."), Icon::addCircle, actions_.addNode},
          {"menuNewFlowchart", QStringLiteral("New Flowchart"),
           pick(en, "New flowchart dengan node start dan stop.", "New flowchart with start and stop nodes."), Icon::newFile,
           actions_.newFlowchart}});
  QWidget* add = section->findChild<QWidget*>(QStringLiteral("menuAddNode"));
  // The section is not in the layout yet, so the focus waits for the next turn of the event loop.
  // With the button as context, the call is dropped if the section is gone by then.
  QTimer::singleShot(0, add, [add] { add->setFocus(); });
  return section;
}

QWidget* MobileMenuPanel::simpanSection() {
  const bool en = state_.english;
  return buttonSection(
      1, {{"menuOpen", pick(en, "Buka Flowchart (*.quorvane)", "Open Flowchart (*.quorvane)"),
           pick(en, "Buka flowchart dari file .quorvane.", "Open a flowchart from a .quorvane file."), Icon::open,
           actions_.open},
          {"menuRecent", pick(en, "File Terbaru", "Recent Files"),
           pick(en, "Buka flowchart yang baru saja disimpan/dibuka.", "Open a flowchart that was just saved or opened."),
           Icon::history, actions_.recent},
          {"menuSave", pick(en, "Simpan Flowchart", "Save Flowchart"),
           pick(en, "Simpan flowchart agar bisa dibuka dilain waktu.", "Save the flowchart so it can be opened later."),
           Icon::save, actions_.save},
          {"menuViewCode", pick(en, "Lihat Kode", "View Code"),
           pick(en, "Generate kode dari flowchart: salin, simpan, atau buka editor.",
                "Generate code from the flowchart: copy, save, or open in editor."),
           Icon::code, actions_.viewCode},
          {"menuExportPng", pick(en, "Ekspor PNG", "Export PNG"),
           pick(en, "Export flowchart dengan resolusi tinggi.", "Export the flowchart in high resolution."), Icon::image,
           actions_.exportPng}});
}

// Builds the search field, the grid and the footer once. Typing replaces only the grid's body, so
// the field keeps its focus and cursor.
QWidget* MobileMenuPanel::contohSection() {
  const bool en = state_.english;
  auto* s = new QWidget(card_);
  s->setObjectName(QStringLiteral("mobileMenuSection2"));
  auto* col = new QVBoxLayout(s);
  col->setContentsMargins(0, 0, 0, 0);
  col->setSpacing(8);
  auto* field = new QLineEdit(search_, s);
  field->setObjectName(QStringLiteral("mobileExamplesSearch"));
  field->setPlaceholderText(pick(en, "Cari contoh...", "Search examples..."));
  field->setClearButtonEnabled(true);
  field->addAction(QIcon(iconPixmap(Icon::search, QColor(0xFF78909C), 18)), QLineEdit::LeadingPosition);
  field->setStyleSheet(QStringLiteral("QLineEdit{border:1px solid #B0BEC5;border-radius:8px;padding:6px;}"
                                      "QLineEdit:focus{border:2px solid #00897B;}"));
  col->addWidget(field);

  auto* scroll = new QScrollArea(s);
  scroll->setObjectName(QStringLiteral("mobileExamplesGrid"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setStyleSheet(QStringLiteral("QScrollArea{background:#ECEFF1;border-radius:8px;}"));
  col->addWidget(scroll, 1);

  auto* footer = new QHBoxLayout;
  auto* count = new QLabel(s);
  count->setObjectName(QStringLiteral("mobileExamplesCount"));
  // Counts all built-in examples, not the matches, so it does not change while searching.
  count->setText(QStringLiteral("%1%2").arg(exampleKeys().size()).arg(en ? QStringLiteral(" examples available")
                                                                         : QStringLiteral(" contoh tersedia")));
  count->setStyleSheet(QStringLiteral("color:#546E7A;"));
  auto* cancel = new QPushButton(pick(en, "Batal", "Cancel"), s);
  cancel->setObjectName(QStringLiteral("mobileExamplesCancel"));
  cancel->setAutoDefault(true);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  footer->addWidget(count, 1);
  footer->addWidget(cancel);
  col->addLayout(footer);

  // fill lives on in the field's connection; the guarded pointer turns it into a no-op once the
  // grid is destroyed.
  QPointer<QScrollArea> grid(scroll);
  auto fill = [this, grid, en] {
    if (!grid) return;
    tiles_.clear();
    previews_.clear();
    shown_ = replacer_.filterExamples(search_);
    // Made without a parent, because setWidget below takes it over and deletes the body shown
    // before.
    auto* body = new QWidget;
    if (shown_.isEmpty()) {
      auto* l = new QVBoxLayout(body);
      auto* none = new QLabel(pick(en, "Tidak ada contoh yang cocok", "No matching examples"), body);
      none->setObjectName(QStringLiteral("mobileExamplesNone"));
      none->setAlignment(Qt::AlignCenter);
      none->setStyleSheet(QStringLiteral("color:#546E7A;"));
      l->addWidget(none);
    } else {
      auto* g = new QGridLayout(body);
      g->setContentsMargins(8, 8, 8, 8);
      g->setSpacing(10);
      // Reckoned from the window's width rather than the panel's. The result must be at least 1,
      // since the tile's row and column are found by dividing by it.
      const int cols = MobileDocReplacer::gridColumns(parentWidget() ? parentWidget()->width() : width());
      int i = 0;
      for (const QString& key : shown_) {
        auto* tile = new CardButton(body);
        tile->setObjectName(QStringLiteral("exampleTile:") + key);
        tile->setAccessibleName(replacer_.label(key));
        tile->setStyleSheet(QStringLiteral("QPushButton{background:white;border:1px solid #E0E6E8;border-radius:10px;}"
                                           "QPushButton:focus{border:2px solid #FFB300;}"));
        auto* tl = new QVBoxLayout(tile);
        tl->setContentsMargins(6, 8, 6, 6);
        tl->setSpacing(4);
        QWidget* thumb;
        // A stored picture is only decoded; without one the tile draws a live MiniPreview, which
        // is noted in previews_ for captureThumbs.
        if (const auto it = thumbs_->constFind(key); it != thumbs_->constEnd()) {
          auto* pic = new QLabel(tile);
          QPixmap pm;
          pm.loadFromData(*it, "PNG");
          // Fits the picture into 72 by 56 and keeps its proportions: 144 by 84 becomes 72 by 42.
          pic->setPixmap(pm.scaled(QSize(72, 56) * pm.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
          thumb = pic;
        } else {
          auto* mini = new MiniPreview(key, tile);
          mini->setFixedSize(72, 56);
          previews_.insert(key, mini);
          thumb = mini;
        }
        thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(thumb, 0, Qt::AlignHCenter);
        auto* label = new QLabel(replacer_.label(key), tile);
        label->setFont(AppTheme::font(12, QFont::Bold));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setStyleSheet(QStringLiteral("color:#263238;"));
        auto* view = new QLabel(pick(en, "Lihat Flowchart", "View Flowchart"), tile);
        view->setFont(AppTheme::font(10));
        view->setAlignment(Qt::AlignCenter);
        view->setStyleSheet(QStringLiteral("color:#00796B;"));
        for (QLabel* l : {label, view}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(label);
        tl->addWidget(view);
        // One held height keeps the rows even, whether a label takes one line or two.
        tile->holdHeight(150);
        connect(tile, &QPushButton::clicked, this, [this, key] { chooseExample(key); });
        // Fills row by row: with 3 columns, tile 4 goes to row 1, column 1.
        g->addWidget(tile, i / cols, i % cols);
        tiles_.insert(key, tile);
        ++i;
      }
      for (int c = 0; c < cols; ++c) g->setColumnStretch(c, 1);
      // rowCount() is the index of the first unused row; giving that row the stretch keeps a few
      // tiles at the top.
      g->setRowStretch(g->rowCount(), 1);
    }
    grid->setWidget(body);
    // One capture at most is waiting. Several letters typed before it runs lead to a single
    // capture, which reads the shown_ and previews_ of the last fill. It is deferred because the
    // new previews are not laid out yet.
    if (!captureQueued_ && !previews_.isEmpty()) {
      captureQueued_ = true;
      QTimer::singleShot(0, this, &MobileMenuPanel::captureThumbs);
    }
  };
  connect(field, &QLineEdit::textChanged, this, [this, fill](const QString& text) {
    // Must come before fill, which filters by search_ and not by an argument.
    search_ = text;
    fill();
  });
  fill();
  QTimer::singleShot(0, field, [field] { field->setFocus(); });
  return s;
}

void MobileMenuPanel::captureThumbs() {
  // Cleared first, so that a later fill can queue the next capture even when this one ends early.
  captureQueued_ = false;
  // The tab may have changed between queuing and running; the previews are then gone.
  if (tab_ != 2) return;
  bool stored = false;
  for (const QString& key : shown_) {
    // Null for keys already shown from a stored picture, so nothing is captured twice.
    QWidget* preview = previews_.value(key);
    if (!preview) continue;
    const std::optional<QByteArray> png = ExportService::captureRepaintBoundary(preview);
    // One failed capture ends the round. Pictures stored so far stay, and the next fill queues
    // another try for the rest.
    if (!png) break;
    thumbs_->insert(key, *png);
    stored = true;
  }
  Q_UNUSED(stored);
}

// Also null on the other tabs, where rebuildSection has emptied the hash.
QWidget* MobileMenuPanel::exampleTile(const QString& key) const { return tiles_.value(key); }

// The panel stays open until the replacer calls back. The guarded pointer covers a callback that
// comes after the panel has been closed and deleted.
void MobileMenuPanel::chooseExample(const QString& key) {
  QPointer<MobileMenuPanel> self(this);
  replacer_.chooseExample(key, [self] {
    if (self) self->close();
  });
}

QWidget* MobileMenuPanel::bahasaSection() {
  const bool en = state_.english;
  auto* s = new QWidget(card_);
  s->setObjectName(QStringLiteral("mobileMenuSection4"));
  auto* col = new QVBoxLayout(s);
  col->setContentsMargins(4, 4, 4, 4);
  col->setSpacing(10);
  auto* group = new QButtonGroup(s);
  const struct {
    QString code, id, english;
  } rows[] = {{"id", "Bahasa Indonesia", "Indonesian"}, {"en", "English", "English"}};
  for (const auto& r : rows) {
    auto* radio = new QRadioButton(en ? r.english : r.id, s);
    radio->setObjectName(QStringLiteral("menuLanguage:") + r.code);
    radio->setFont(AppTheme::font(14));
    // Checks the row that matches the current language: in Indonesian, the "id" row compares false
    // with false and is checked, while "en" compares true with false.
    radio->setChecked((r.code == u"en") == en);
    group->addButton(radio);
    const QString code = r.code;
    // clicked, unlike toggled, comes once for a press and not from setChecked above. It also comes
    // for the language already set, so that choice closes the panel too.
    connect(radio, &QRadioButton::clicked, this, [this, code] {
      // A copy of the actions goes into the closure, so what runs after closing does not reach
      // into the panel.
      MobileMenuActions a = actions_;
      runAfterClosing([a, code] {
        if (a.setLanguage) a.setLanguage(code);
      });
    });
    col->addWidget(radio);
  }
  col->addStretch(1);
  return s;
}
