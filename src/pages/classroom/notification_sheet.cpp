/*
 * Covers a host widget with a dimmed veil and a bottom panel that shows the controller's
 * notifications. The constructor builds the whole widget tree, subscribes to the controller, then
 * shows itself and takes the focus. Data flows one way: the changed signal leads to refresh, which
 * pushes the unread count and the list into the labels and the model. The mark-read button, Escape
 * and a press on the veil end in dismiss, after which the object must not be used again.
 */
#include "pages/classroom/notification_sheet.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "pages/classroom/classroom_delegates.h"
#include "services/classroom/teacher_panel_controller.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "painters/icons.h"

namespace classroom_ui {

// The host must not be null, since its events are filtered here, and it owns the sheet as its
// parent. The theme colours are read once, so a sheet that is already open keeps the colours it
// started with.
NotificationSheet::NotificationSheet(AppScope& scope, TeacherPanelController& controller, QWidget* host)
    : QWidget(host), scope_(scope), controller_(controller) {
  setObjectName(QStringLiteral("notificationSheet"));
  setFocusPolicy(Qt::StrongFocus);
  const bool dark = scope_.isDark();
  panel_ = new QWidget(this);
  panel_->setObjectName(QStringLiteral("notificationSheetPanel"));
  panel_->setProperty("sheet", true);
  panel_->setAttribute(Qt::WA_StyledBackground);
  auto* v = new QVBoxLayout(panel_);
  v->setContentsMargins(20, 12, 20, 16);
  v->setSpacing(8);
  auto* handle = new QWidget(panel_);
  handle->setFixedSize(36, 4);
  handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                            .arg(withAlpha(muted(dark), 120).name(QColor::HexArgb)));
  v->addWidget(handle, 0, Qt::AlignHCenter);
  auto* header = new QHBoxLayout();
  auto* bell = new QLabel(panel_);
  bell->setPixmap(iconPixmap(Icon::bell, amber(dark), 24));
  auto* titles = new QVBoxLayout();
  titles->setSpacing(0);
  auto* title = new QLabel(QStringLiteral("Notifikasi"), panel_);
  title->setFont(AppTheme::font(TypeScale::titleMedium, QFont::Bold));
  subtitle_ = new QLabel(panel_);
  subtitle_->setObjectName(QStringLiteral("sheetSubtitle"));
  subtitle_->setStyleSheet(QStringLiteral("color: %1;").arg(muted(dark).name(QColor::HexArgb)));
  titles->addWidget(title);
  titles->addWidget(subtitle_);
  markRead_ = new QPushButton(QStringLiteral("Tandai dibaca"), panel_);
  markRead_->setObjectName(QStringLiteral("sheetMarkRead"));
  markRead_->setProperty("variant", QStringLiteral("text"));
  markRead_->setStyleSheet(QStringLiteral("QPushButton:disabled { color: %1; }")
                               .arg(withAlpha(muted(dark), 130).name(QColor::HexArgb)));
  header->addWidget(bell);
  header->addLayout(titles, 1);
  header->addWidget(markRead_);
  v->addLayout(header);
  auto* divider = new QFrame(panel_);
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Plain);
  divider->setStyleSheet(QStringLiteral("color: %1;").arg(withAlpha(muted(dark), 70).name(QColor::HexArgb)));
  v->addWidget(divider);
  empty_ = plainLabel(
      QStringLiteral("Belum ada notifikasi. Token aktif & nilai tersimpan akan muncul di sini."), panel_);
  v->addWidget(empty_);
  auto* scroll = new QScrollArea(panel_);
  scroll->setObjectName(QStringLiteral("sheetScroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedHeight(320);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  scroll->viewport()->setAutoFillBackground(false);
  model_ = new RecordModel<AppNotification>([](const AppNotification& n) { return describe(n); }, this);
  list_ = new ContentListView();
  list_->setObjectName(QStringLiteral("sheetList"));
  list_->setModel(model_);
  list_->setRowDelegate(new NotificationDelegate(
      scope_, [this](const QString& stamp) { return controller_.relTime(stamp); }, list_));
  // The list is created without a parent; adding it to the layout makes the holder its owner, and
  // the scroll area takes the holder. The stretch below the list keeps a few rows at the top of
  // the 320 pixels.
  auto* holder = new QWidget();
  holder->setObjectName(QStringLiteral("sheetRows"));
  holder->setAutoFillBackground(false);
  holder->setStyleSheet(QStringLiteral("QWidget#sheetRows { background: transparent; }"));
  auto* hl = new QVBoxLayout(holder);
  hl->setContentsMargins(0, 0, 0, 0);
  hl->addWidget(list_);
  hl->addStretch(1);
  scroll->setWidget(holder);
  scroller_ = scroll;
  v->addWidget(scroll);

  // A changed signal sent during markAllRead still finds a live sheet, because dismiss comes
  // second and defers the deletion.
  connect(markRead_, &QPushButton::clicked, this, [this] {
    controller_.markAllRead();
    dismiss();
  });
  connect(&controller_, &TeacherPanelController::changed, this, &NotificationSheet::refresh);
  host->installEventFilter(this);
  // The order matters: refresh decides whether the empty text or the scroller is visible, and
  // place reads the panel's size hint, which depends on that.
  refresh();
  place();
  show();
  raise();
  setFocus();
}

void NotificationSheet::refresh() {
  const int unread = controller_.unreadCount();
  subtitle_->setText(unread == 0 ? QStringLiteral("Tidak ada notifikasi baru")
                                 : QString::number(unread) + QStringLiteral(" belum dibaca"));
  const QList<AppNotification>& all = controller_.notifications();
  // This follows the list, not the unread count, so the button stays enabled when everything has
  // been read.
  markRead_->setEnabled(!all.isEmpty());
  empty_->setVisible(all.isEmpty());
  scroller_->setVisible(!all.isEmpty());
  const bool modelChanged = model_->setItems(all);
  list_->refitIf(modelChanged);
}

// The sheet vanishes at once but is deleted later from the event loop, because dismiss runs inside
// the sheet's own event handlers and its button's click.
void NotificationSheet::dismiss() {
  hide();
  deleteLater();
}

QString NotificationSheet::subtitle() const { return subtitle_->text(); }
// Asking isHidden tests the flag set by refresh, so the answer doesn't depend on whether the host
// window is on screen.
int NotificationSheet::rows() const { return scroller_->isHidden() ? 0 : model_->rowCount(); }
QString NotificationSheet::emptyText() const { return empty_->isHidden() ? QString() : empty_->text(); }

// Fits the sheet to the host and the panel to the bottom centre, at most 640 wide. In a 1000 by
// 700 host with a hint of 400, the panel lands at x 180, y 300.
void NotificationSheet::place() {
  if (!parentWidget()) return;
  setGeometry(parentWidget()->rect());
  const int w = std::min(width(), 640);
  const int h = panel_->sizeHint().height();
  panel_->setGeometry((width() - w) / 2, height() - h, w, h);
}

void NotificationSheet::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, 110));
}

// Presses that the panel's children ignore travel up to here too, so the position has to be
// checked before closing.
void NotificationSheet::mousePressEvent(QMouseEvent* event) {
  if (!panel_->geometry().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) dismiss();
}

void NotificationSheet::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    dismiss();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool NotificationSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) place();
  return QWidget::eventFilter(watched, event);
}

}  // namespace classroom_ui
