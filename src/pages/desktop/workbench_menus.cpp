/*
 * Builds the application menus from one static table, puts them into a main window's menu bar or
 * takes them out again, and makes the About dialog. The constructor turns every table row into an
 * action that runs its command, then lets the translation and theme passes supply texts and
 * colours. The menus belong to the page and outlast a stay in a bar, so they can be installed
 * again later. Menu order ties the table to the list of menus, and both must stay in step.
 */
#include "pages/desktop/workbench_menus.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "controllers/app_version.h"
#include "painters/icons.h"
#include "shell/app_scope.h"
#include "widgets/fc_theme.h"

namespace {

// One menu entry. `id` holds the Indonesian text, not an identifier, and `en` the English one.
struct Item {
  WbCommand command;
  const char* id;
  const char* en;
  bool separatorBefore = false;
};

struct MenuSpec {
  const char* id;
  const char* en;
  QList<Item> items;
};

// The table is built on the first call and lives until the program ends, so the references handed
// out stay valid. Its order is the order on screen. List a command just once: action() returns the
// first match, so a second entry would get no text.
const QList<MenuSpec>& specs() {
  using C = WbCommand;
  static const QList<MenuSpec> list{
      {"File", "File",
       {{C::newDoc, "Flowchart Baru", "New Flowchart"},
        {C::open, "Buka...", "Open..."},
        {C::save, "Simpan", "Save"},
        {C::recent, "Terbaru...", "Recent..."},
        {C::codeEditor, "Editor Kode", "Code Editor", true},
        {C::exportPng, "Ekspor PNG", "Export PNG"},
        {C::exportPdf, "Ekspor PDF", "Export PDF"},
        {C::print, "Cetak", "Print"}}},
      {"Edit", "Edit",
       {{C::undo, "Batalkan", "Undo"},
        {C::redo, "Ulangi", "Redo"},
        {C::copy, "Salin", "Copy"},
        {C::paste, "Tempel", "Paste"},
        {C::duplicate, "Duplikat", "Duplicate"},
        {C::remove, "Hapus", "Delete"}}},
      {"Tampilan", "View",
       {{C::toggleGrid, "Toggle Kisi", "Toggle Grid"},
        {C::toggleSnap, "Toggle Snap", "Toggle Snap"},
        {C::toggleElbow, "Toggle Rute Siku", "Toggle Elbow Routing"},
        {C::toggleDebug, "Toggle Penanda Debug", "Toggle Debug Markers"},
        {C::fullscreen, "Toggle Layar Penuh", "Toggle Fullscreen"},
        {C::autoLayout, "Tata Letak Otomatis", "Auto-Layout"},
        {C::toggleTheme, "Ganti Tema", "Toggle Theme"}}},
      {"Belajar", "Learn",
       {{C::dailyReview, "Ulangan Harian", "Daily Review"},
        {C::quiz, "Kuis Interaktif", "Interactive Quiz"},
        {C::lessonPlan, "RPP", "Lesson Plan"},
        {C::gettingStarted, "Panduan Awal", "Getting Started"},
        {C::sumatifTest, "Tes Sumatif", "Summative Test"},
        {C::learningModules, "Modul Belajar", "Learning Modules"}}},
  };
  return list;
}

}  // namespace

// Actions are created without text; retranslate() at the end fills it in, and needs menus_ and
// actions_ to be complete by then.
WorkbenchMenus::WorkbenchMenus(WorkbenchCommands& commands, AppScope& scope, QWidget* page)
    : QObject(page), commands_(commands), scope_(scope) {
  for (const MenuSpec& spec : specs()) {
    auto* menu = new QMenu(page);
    // Object names use the English title, so they stay the same when the language changes.
    menu->setObjectName(QStringLiteral("menu_") + QString::fromUtf8(spec.en));
    for (const Item& item : spec.items) {
      if (item.separatorBefore) menu->addSeparator();
      auto* a = new QAction(menu);
      a->setObjectName(item.command == WbCommand::codeEditor ? QStringLiteral("openProjectEditor")
                                                             : QStringLiteral("menu_%1").arg(int(item.command)));
      // Shown in the menu, bound only while the menu itself has the keyboard:
      // the page's table holds each key once.
      a->setShortcut(keysOf(item.command));
      a->setShortcutContext(Qt::WidgetShortcut);
      // The command is copied into the handler, and all entries go through the same run() call.
      connect(a, &QAction::triggered, this, [this, c = item.command] { commands_.run(c); });
      menu->addAction(a);
      actions_ << qMakePair(a, item.command);
    }
    menus_ << menu;
  }
  retranslate();
  applyTheme();
}

// Searches the table-made actions in order and gives nullptr for a command that has no menu entry.
QAction* WorkbenchMenus::action(WbCommand command) const {
  for (const auto& [a, c] : actions_)
    if (c == command) return a;
  return nullptr;
}

// `menu` is the position in the table: 0 is File and 3 is Learn. With an index out of range,
// value() yields a null pointer and the opener is left untouched. Otherwise the menu becomes its
// owner and it goes last, after a separator. Openers are not recorded in actions_, so
// retranslate() does not change their text.
void WorkbenchMenus::addOpener(int menu, QAction* opener) {
  QMenu* m = menus_.value(menu);
  if (!m) return;
  opener->setParent(m);
  m->addSeparator();
  m->addAction(opener);
}

void WorkbenchMenus::install(QMainWindow* window) {
  // A null window is ignored and does not remove the menus from the present one; that takes
  // uninstall().
  if (!window || window_ == window) return;
  // Takes the menus out of the earlier window's bar first, or they would appear in both.
  uninstall();
  window_ = window;
  // QMainWindow creates a menu bar here if the window has none yet.
  bar_ = window->menuBar();
  for (QMenu* m : std::as_const(menus_)) bar_->addMenu(m);
  // Needed because uninstall() may have hidden this same bar earlier.
  bar_->show();
  // The bar gets its palette just while it is installed, so the colours are applied again now.
  applyTheme();
}

void WorkbenchMenus::uninstall() {
  if (bar_) {
    // Removes just these menus and leaves any others in the bar. The QMenu objects stay alive for
    // the next install().
    for (QMenu* m : std::as_const(menus_)) bar_->removeAction(m->menuAction());
    if (bar_->actions().isEmpty()) bar_->hide();
  }
  bar_.clear();
  window_.clear();
}

void WorkbenchMenus::retranslate() {
  int mi = 0;
  for (const MenuSpec& spec : specs()) {
    // The counter walks menus_ alongside the table, which works because the constructor filled the
    // list in table order.
    menus_[mi++]->setTitle(scope_.tr2(QString::fromUtf8(spec.id), QString::fromUtf8(spec.en)));
    for (const Item& item : spec.items)
      if (QAction* a = action(item.command)) a->setText(scope_.tr2(QString::fromUtf8(item.id), QString::fromUtf8(item.en)));
  }
}

// Reads the theme at the moment of the call, so it has to be called again after a theme change.
void WorkbenchMenus::applyTheme() {
  const bool dark = scope_.isDark();
  QPalette pal;
  pal.setColor(QPalette::Window, FcTheme::panelBg(dark));
  pal.setColor(QPalette::Base, FcTheme::panelBg(dark));
  pal.setColor(QPalette::WindowText, FcTheme::text(dark));
  pal.setColor(QPalette::Text, FcTheme::text(dark));
  pal.setColor(QPalette::ButtonText, FcTheme::text(dark));
  pal.setColor(QPalette::Highlight, FcTheme::accent(dark));
  pal.setColor(QPalette::HighlightedText, dark ? QColor(0xFF10241F) : QColor(Qt::white));
  // Setting a role without a group changes all groups, so the disabled colours must come after the
  // general ones or they would be overwritten.
  pal.setColor(QPalette::Disabled, QPalette::Text, FcTheme::textFaint(dark));
  pal.setColor(QPalette::Disabled, QPalette::WindowText, FcTheme::textFaint(dark));
  for (QMenu* m : std::as_const(menus_)) m->setPalette(pal);
  if (bar_) bar_->setPalette(pal);
}

// ---- About ----------------------------------------------------------------------------------------

namespace {
// Paints the sparkle at a fixed 22 by 22 pixels, in the colour it was given when made.
class SparkleIcon : public QWidget {
 public:
  SparkleIcon(QColor c, QWidget* parent) : QWidget(parent), colour(c) { setFixedSize(22, 22); }
  QColor colour;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, Icon::sparkle, QRectF(rect()), colour, kIconLight);
  }
};
}  // namespace

// Returns the dialog without showing it; the caller does that, and the dialog deletes itself when
// closed. Colours are taken from `dark` once, so an open dialog does not follow a theme change.
QDialog* makeAboutQuorvane(QWidget* parent, bool dark) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(QStringLiteral("aboutDialog"));
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(QStringLiteral("Quorvane"));
  dialog->setModal(true);
  // The selector names the dialog's object name, so the background and corners do not spread to
  // the widgets inside. Both names must match.
  dialog->setStyleSheet(QStringLiteral("QDialog#aboutDialog{background:%1;border-radius:12px;}").arg(FcTheme::panelBg(dark).name()));
  auto* col = new QVBoxLayout(dialog);
  col->setContentsMargins(24, 20, 24, 16);
  col->setSpacing(14);
  auto* head = new QHBoxLayout();
  head->setSpacing(8);
  head->addWidget(new SparkleIcon(FcTheme::accent(dark), dialog));
  auto* name = new QLabel(dialog);
  name->setTextFormat(Qt::RichText);
  // Both values go into one arg() call, so a percent sign in the second is not taken for a
  // placeholder.
  name->setText(QStringLiteral("<span style='color:%1;font-weight:700;font-size:17px'>Quorvane </span>"
                               "<span style='color:#00D0FF;font-weight:700;font-size:17px'>%2</span>")
                    .arg(FcTheme::text(dark).name(), appEdition()));
  head->addWidget(name);
  head->addStretch(1);
  col->addLayout(head);
  auto* body = new QLabel(QStringLiteral(
      "Belajar Logika dengan Quorvane\n\nQuorvane adalah aplikasi pembelajaran logika dan algoritma berbasis flowchart.\n"
      "Aplikasi ini dirancang untuk membantu pengguna memahami konsep logika,\nalur program, dan pemrograman secara "
      "visual melalui flowchart interaktif."), dialog);
  body->setStyleSheet(QStringLiteral("color:%1;font-size:13px;").arg(FcTheme::textMuted(dark).name(QColor::HexArgb)));
  auto* scroll = new QScrollArea(dialog);
  scroll->setWidget(body);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(QStringLiteral("background:transparent;"));
  // The label does not wrap, so its size hint covers the longest line. With 8 pixels added each
  // way, the text fits without scroll bars. The label's style must be set first, since its font
  // size affects the hint.
  scroll->setMinimumSize(body->sizeHint() + QSize(8, 8));
  col->addWidget(scroll);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  auto* close = new QPushButton(QStringLiteral("Tutup"), dialog);
  close->setObjectName(QStringLiteral("aboutClose"));
  close->setCursor(Qt::PointingHandCursor);
  close->setStyleSheet(QStringLiteral("QPushButton{color:%1;background:transparent;border:none;font-weight:600;padding:6px 12px;}")
                           .arg(FcTheme::accent(dark).name()));
  row->addWidget(close);
  col->addLayout(row);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  return dialog;
}
