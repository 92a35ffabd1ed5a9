/*
 * Builds a fixed-height, sideways-scrolling row of icon buttons and paints them from the editor
 * state. The constructor leaves the tooltips to refresh(), which has to run before the row reads
 * properly and again when the mode, language or node count changes; refreshUndoRedo() is the
 * smaller part for history changes. Presses are not handled here: callers reach the buttons
 * through the header's accessors.
 */
#include "pages/mobile/mobile_ribbon.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollBar>

#include "controllers/mobile/mobile_editor_state.h"
#include "models/flowchart_model.h"
#include "pages/mobile/mobile_widgets.h"

namespace {
// Teal marks a button that can be pressed, amber a mode that is on, grey a disabled button.
const QColor kTeal(0xFF00695C);
const QColor kAmber(0xFFFFB300);
const QColor kGrey(0xFFB0BEC5);
}  // namespace

MobileRibbon::MobileRibbon(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("mobileRibbon"));
  setFixedHeight(kHeight);
  // Tab goes to the buttons, not to the row that holds them.
  setFocusPolicy(Qt::NoFocus);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The row grows to the viewport's width, where the stretch at its end takes the slack; in a
  // narrower viewport it keeps its minimum width and scrolls.
  setWidgetResizable(true);
  auto* row = new QWidget(this);
  row->setObjectName(QStringLiteral("mobileRibbonRow"));
  row->setAutoFillBackground(false);
  auto* l = new QHBoxLayout(row);
  l->setContentsMargins(8, 6, 8, 6);
  l->setSpacing(2);
  auto make = [row, l](Icon icon, const QString& name) {
    auto* b = new MobileIconButton(icon, QString(), row);
    b->setObjectName(name);
    // 44 plus the row's margins of 6 above and 6 below gives kHeight, 56.
    b->setDiameter(44);
    b->setColor(kTeal);
    l->addWidget(b);
    return b;
  };
  menu_ = make(Icon::more, QStringLiteral("ribbonMenu"));
  l->addSpacing(4);
  undo_ = make(Icon::undo, QStringLiteral("ribbonUndo"));
  redo_ = make(Icon::redo, QStringLiteral("ribbonRedo"));
  connect_ = make(Icon::linkOff, QStringLiteral("ribbonConnect"));
  mode_ = make(Icon::hand, QStringLiteral("ribbonMode"));
  layout_ = make(Icon::tree, QStringLiteral("ribbonAutoLayout"));
  about_ = make(Icon::info, QStringLiteral("ribbonAbout"));
  l->addStretch(1);
  setWidget(row);
  viewport()->setAutoFillBackground(false);
}

void MobileRibbon::paintEvent(QPaintEvent* e) {
  // A scroll area's paint events belong to its viewport, so the painter must open on that, not on
  // the ribbon itself.
  QPainter p(viewport());
  p.fillRect(viewport()->rect(), Qt::white);
  p.fillRect(QRect(0, viewport()->height() - 1, viewport()->width(), 1), QColor(0, 0, 0, 24));
  QScrollArea::paintEvent(e);
}

void MobileRibbon::refreshUndoRedo(const MobileEditorState& s) {
  undo_->setEnabled(s.canUndo);
  redo_->setEnabled(s.canRedo);
  undo_->setColor(s.canUndo ? kTeal : kGrey);
  redo_->setColor(s.canRedo ? kTeal : kGrey);
}

void MobileRibbon::refresh(const MobileEditorState& s) {
  const bool en = s.english;
  menu_->setToolTip(QStringLiteral("Menu"));
  undo_->setToolTip(en ? QStringLiteral("Undo (Ctrl+Z)") : QStringLiteral("Batalkan (Ctrl+Z)"));
  redo_->setToolTip(en ? QStringLiteral("Redo (Ctrl+Y)") : QStringLiteral("Ulangi (Ctrl+Y)"));
  connect_->setToolTip(en ? QStringLiteral("Connect") : QStringLiteral("Sambungkan"));
  mode_->setToolTip(en ? QStringLiteral("Navigate / Edit") : QStringLiteral("Navigasi / Edit"));
  layout_->setToolTip(en ? QStringLiteral("Auto-Layout") : QStringLiteral("Tata Letak Otomatis"));
  about_->setToolTip(en ? QStringLiteral("About This App") : QStringLiteral("Tentang Aplikasi"));
  refreshUndoRedo(s);
  connect_->setIcon(s.connectMode ? Icon::link : Icon::linkOff);
  connect_->setColor(s.connectMode ? kAmber : kTeal);
  mode_->setIcon(s.panEnabled ? Icon::hand : Icon::transform);
  mode_->setColor(s.panEnabled ? kAmber : kTeal);
  // Auto-layout needs at least two nodes; with 0 or 1 the button is off.
  const bool layout = s.model().nodes().size() > 1;
  layout_->setEnabled(layout);
  layout_->setColor(layout ? kTeal : kGrey);
}

void MobileRibbon::reveal(QWidget* button) {
  if (button) ensureWidgetVisible(button, 8, 0);
}
