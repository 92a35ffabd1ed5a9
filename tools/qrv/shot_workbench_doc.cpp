// The workbench states of its commands, documents and sidebar: the ribbon
// with labels, the open File menu, a hovered palette item, the examples, a
// node's properties, and the document dialogs drawn over the window (a
// dialog is a window of its own, so it is placed into the picture here).
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>

#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/sidebar_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/desktop/qt_workbench_dialogs.h"
#include "pages/desktop/workbench_menus.h"
#include "services/examples/example_utils.h"
#include "shell/app_scope.h"
#include "shot_workbench_doc.h"

namespace {

// Covers its own rect with black at alpha 110 of 255, about 43 percent, so the window beneath
// stays visible but dimmed. In showOver() it is also the parent of the dialog, which is therefore
// painted on top of it.
class Scrim : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 110));
  }
};

// Turns a dialog into part of the window's own widget tree: the scrim is a child of the window and
// the dialog a child of the scrim. A grab of the window then includes both, and the window's
// destruction deletes both. The function returns at once, since nothing here runs the dialog
// modally.
void showOver(QMainWindow& window, QDialog* dialog) {
  auto* scrim = new Scrim(&window);
  scrim->setGeometry(window.rect());
  dialog->setParent(scrim, Qt::Widget);
  // The scrim owns the dialog from here on, so closing it must not delete it.
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  // The size has to be settled before the next line, which centres the dialog by it.
  dialog->adjustSize();
  // Centred, then lifted by 40 pixels. The scrim starts at the window's origin, so window
  // coordinates hold inside it: a 400x200 dialog in a 1200x800 window lands at (400, 260).
  dialog->move((window.width() - dialog->width()) / 2, (window.height() - dialog->height()) / 2 - 40);
  scrim->show();
  scrim->raise();
  dialog->show();
}

}  // namespace

// The key doubles as the lookup key for findExample() below, so the number of properties states
// follows the chart it names. The static makes the returned reference valid for the whole process.
const QString& workbenchPropertiesChart() {
  static const QString key = QStringLiteral("Jumlah 1..n");
  return key;
}

QStringList workbenchDocStates() {
  QStringList s{QStringLiteral("ribbon-labels"), QStringLiteral("menu-file"), QStringLiteral("examples"),
                QStringLiteral("unsaved"),       QStringLiteral("recovery"),  QStringLiteral("recent"),
                QStringLiteral("print-choice")};
  // One state per palette item, named by its title, so the list follows the palette without an
  // edit here.
  for (const PalettePayload& p : paletteItems()) s << QStringLiteral("palette-hover:") + p.title;
  // Node ids as a fresh document numbers them: 1 to the chart's size.
  if (const ExampleChart* chart = findExample(workbenchPropertiesChart()))
    for (int i = 1; i <= chart->nodes.size(); ++i) s << QStringLiteral("properties:%1").arg(i);
  return s;
}

// A new state needs both an entry in workbenchDocStates() and a branch here. Parametrised states
// carry their argument after the colon.
QString applyWorkbenchDocState(qrv::ShotContext& ctx, DesktopFlowchartPage* page, const QString& state) {
  WorkbenchController& c = page->controller();
  const bool dark = ctx.scope.isDark();
  if (state == QLatin1String("ribbon-labels")) {
    c.updateLayout([](WorkbenchLayout& l) { l.ribbonStyle = RibbonStyle::labels; });
  } else if (state == QLatin1String("examples")) {
    c.updateLayout([](WorkbenchLayout& l) { l.sidebarTab = SidebarTab::examples; });
  } else if (state.startsWith(QLatin1String("palette-hover:"))) {
    // 14 is the length of "palette-hover:", and 11 below that of "properties:"; changing a prefix
    // means changing its number too.
    const QString title = state.mid(14);
    c.updateLayout([](WorkbenchLayout& l) { l.sidebarTab = SidebarTab::palette; });
    for (int i = 0; i < paletteItems().size(); ++i)
      if (paletteItems()[i].title == title) page->sidebarController().setHoveredPalette(i);
  } else if (state.startsWith(QLatin1String("properties:"))) {
    // Text that is no number becomes 0 and goes through the same lookup as any other id, so the
    // check below covers it.
    const NodeId id = state.mid(11).toLongLong();
    if (!c.model().findNode(id)) return QStringLiteral("no node %1 in the chart").arg(id);
    c.selectNodes({id}, id);
    c.showPropertiesTab();
  } else if (state == QLatin1String("menu-file")) {
    QMenu* file = page->menus()->menus().first();
    QMenuBar* bar = ctx.window.menuBar();
    // popup() returns immediately, unlike exec(), so the open menu can be grabbed in the lines
    // that follow.
    file->popup(bar->mapToGlobal(bar->actionGeometry(file->menuAction()).bottomLeft()));
    file->adjustSize();
    const QPixmap shot = file->grab();
    file->hide();
    // The menu is a window of its own, so its picture is put into a label that is a child of the
    // main window, at the place where the menu opened.
    auto* copy = new QLabel(&ctx.window);
    copy->setPixmap(shot);
    // A pixmap's size counts device pixels and a widget's logical ones: at a ratio of 2, a 400x600
    // grab needs a 200x300 label.
    copy->resize(shot.size() / shot.devicePixelRatio());
    // actionGeometry() is relative to the menu bar; adding the bar's position translates it to its
    // parent's coordinates.
    copy->move(bar->actionGeometry(file->menuAction()).bottomLeft() + bar->pos());
    copy->show();
    copy->raise();
  } else if (state == QLatin1String("unsaved")) {
    c.model().addNodeAt({1200, 600}, 0xFF42A5F5, FlowNodeShape::rectangle, QStringLiteral("total = total + x"));
    showOver(ctx.window, QtWorkbenchDialogs::makeChoice(
                             nullptr, dark, QStringLiteral("Unsaved Changes"), QStringLiteral("Save changes before continuing?"),
                             {{QStringLiteral("Cancel")},
                              {QStringLiteral("Discard"), DialogButton::Role::destructive},
                              {QStringLiteral("Save"), DialogButton::Role::raised}},
                             {}));
  } else if (state == QLatin1String("recovery")) {
    showOver(ctx.window, QtWorkbenchDialogs::makeChoice(
                             nullptr, dark, QStringLiteral("Recovery"),
                             QStringLiteral("An autosave from a previous session was found. Restore it?"),
                             {{QStringLiteral("Discard")}, {QStringLiteral("Restore"), DialogButton::Role::raised}}, {}));
  } else if (state == QLatin1String("recent")) {
    const QStringList paths{QStringLiteral("/home/siswa/Dokumen/flowchart/luas_persegi.quorvane"),
                            QStringLiteral("/home/siswa/Dokumen/flowchart/bilangan_prima.quorvane"),
                            QStringLiteral("/home/siswa/Dokumen/tugas/plan.quorvane")};
    // Added from last to first, which makes the first path the latest addition. The dialog gets
    // its own copy of the order through `paths`.
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) page->documentController().addRecentFile(*it);
    showOver(ctx.window, QtWorkbenchDialogs::makeRecent(nullptr, dark, paths, {}));
  } else if (state == QLatin1String("print-choice")) {
    showOver(ctx.window, QtWorkbenchDialogs::makeChoice(
                             nullptr, dark, QStringLiteral("Print Flowchart"), QStringLiteral("Pilih cara menyimpan PDF:"),
                             {{QStringLiteral("Buka & Hapus Otomatis"), DialogButton::Role::accent},
                              {QStringLiteral("Simpan ke File"), DialogButton::Role::raised}},
                             {}));
  }
  return {};
}
