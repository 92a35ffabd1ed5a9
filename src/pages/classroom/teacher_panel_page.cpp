/*
 * Lays out the teacher panel as a bar above either a spinner or a scrolling column of cards, and
 * keeps it in step with the one controller it owns. The build methods run once in the constructor
 * and store the widgets; after that the controller's changed signal drives refresh(), which hands
 * each part its current state. Clicks go back to the controller, and resets pass through a
 * confirmation dialog first. Two replaceable makers can supply the team card and the practice
 * preview. The practice card is created only on the first refresh with a login and then follows
 * the class code.
 */
#include "pages/classroom/teacher_panel_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/classroom/class_settings_dialog.h"
#include "pages/classroom/classroom_delegates.h"
#include "pages/classroom/classroom_dialogs.h"
#include "pages/classroom/management_card.h"
#include "pages/classroom/notification_sheet.h"
#include "pages/classroom/practice_preview_card.h"
#include "pages/classroom/teacher_login_card.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/platform_plugins.h"
#include "shell/router.h"
#include "widgets/app_bar.h"
#include "widgets/fc_theme.h"
#include "painters/icons.h"
#include "widgets/snack_bar.h"
#include "widgets/spinner.h"

using namespace classroom_ui;

namespace {

// A static inside a function is created on first use, so a maker can be set at any point of
// startup. The reference lets the setter assign to it; until then the maker is empty and tests
// false.
TeacherPanelPage::CardMaker& teamCardMaker() {
  static TeacherPanelPage::CardMaker maker;
  return maker;
}

// Empty means refreshPractice() builds its own TeacherPracticePreviewCard.
TeacherPanelPage::PracticePreviewMaker& practicePreviewMaker() {
  static TeacherPanelPage::PracticePreviewMaker maker;
  return maker;
}

// A label in a fixed column and the value in a tinted box, cut with an
// ellipsis when too long.
ValueBox* infoRow(QVBoxLayout* into, QWidget* parent, const QString& label, QWidget** rowOut = nullptr) {
  // Caption and value share one wrapper widget, so a caller that asks for it through rowOut can
  // hide both together.
  auto* row = new QWidget(parent);
  auto* h = new QHBoxLayout(row);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(10);
  auto* caption = new QLabel(label, row);
  caption->setTextFormat(Qt::PlainText);
  // The fixed width lines up the value boxes of separate rows, which have no common grid.
  caption->setFixedWidth(96);
  caption->setFont(AppTheme::font(13, QFont::DemiBold));
  auto* value = new ValueBox(row);
  h->addWidget(caption);
  h->addWidget(value, 1);
  into->addWidget(row);
  if (rowOut) *rowOut = row;
  return value;
}

}  // namespace

// The maker is read once, in the page's constructor, so a later change reaches only pages built
// afterwards.
void TeacherPanelPage::setTeamCardMaker(CardMaker maker) { teamCardMaker() = std::move(maker); }
// Unlike the team card's maker, this one is read each time refreshPractice() has to build a card.
void TeacherPanelPage::setPracticePreviewMaker(PracticePreviewMaker maker) {
  practicePreviewMaker() = std::move(maker);
}

// The controller is created before any widget because the build methods already read its arguments
// and state. As a child of the page it is deleted with it.
TeacherPanelPage::TeacherPanelPage(AppScope& scope, TeacherPanelArgs args, ClassroomTimers& timers, QWidget* parent)
    : QWidget(parent), scope_(scope), controller_(new TeacherPanelController(std::move(args), timers, this)) {
  setObjectName(QStringLiteral("teacherPanelPage"));
  // Lets the page itself take the focus by Tab or click, so keyPressEvent() gets keys even when no
  // control inside has the focus.
  setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const bool dark = scope_.isDark();

  bar_ = new AppBar(this);
  bar_->setTitle(QStringLiteral("Panel Guru"));
  // The bar's foreground is onSurface in dark mode and onPrimary in light mode; refresh() makes
  // the same choice for the bell, so change both together.
  const QColor onBar = dark ? AppTheme::dark().scheme().onSurface : AppTheme::light().scheme().onPrimary;
  bar_->setLeadingIcon(iconPixmap(Icon::admin, onBar, 22));
  bell_ = new BellButton(bar_);
  bar_->addTrailing(bell_);
  auto* chip = new QLabel(controller_->args().langLabel, bar_);
  chip->setObjectName(QStringLiteral("languageChip"));
  chip->setTextFormat(Qt::PlainText);
  // The radius of 13 is half the fixed height of 26 set below, which makes the ends round; the two
  // numbers belong together.
  chip->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 13px;"
                                     " padding: 0px 12px; font-weight: 600; }")
                          .arg(onBar.name(QColor::HexArgb), withAlpha(onBar, 120).name(QColor::HexArgb)));
  chip->setFixedHeight(26);
  chip->setAlignment(Qt::AlignCenter);
  bar_->addTrailing(chip);
  // Done after addTrailing() because setAlignment() only finds a widget that is already in the
  // layout.
  bar_->layout()->setAlignment(chip, Qt::AlignVCenter);
  layout->addWidget(bar_);
  connect(bar_, &AppBar::backRequested, this, [this] {
    if (Router* router = scope_.router()) router->pop();
  });
  connect(bell_, &QToolButton::clicked, this, &TeacherPanelPage::openNotificationSheet);

  // The spinner area and the scroll area both sit in the layout with stretch 1. refresh() shows
  // exactly one of them, so each gets the whole space under the bar.
  loading_ = new QWidget(this);
  auto* loadingLayout = new QVBoxLayout(loading_);
  auto* spinner = new SpinnerWidget(36, loading_);
  spinner->setColor(AppTheme::forDark(dark).scheme().primary);
  loadingLayout->addStretch(1);
  loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
  loadingLayout->addStretch(1);
  layout->addWidget(loading_, 1);

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName(QStringLiteral("teacherPanelScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Neither the viewport nor the content fills its background, so the colour painted by
  // paintEvent() shows between the cards.
  scroll_->viewport()->setAutoFillBackground(false);
  // Created without a parent: setWidget() further down hands it to the scroll area, which then
  // owns it.
  content_ = new QWidget();
  content_->setObjectName(QStringLiteral("teacherPanelContent"));
  content_->setAutoFillBackground(false);
  auto* outer = new QHBoxLayout(content_);
  outer->setContentsMargins(16, 16, 16, 32);
  // A readable column, centred on wide windows.
  columnWidget_ = new QWidget(content_);
  columnWidget_->setObjectName(QStringLiteral("teacherPanelColumn"));
  columnWidget_->setMaximumWidth(kColumnWidth);
  auto* column = new QVBoxLayout(columnWidget_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  // The stretches are 1:100:1, so the column takes about 98 % of the free width (100 of 102 parts)
  // until it reaches kColumnWidth; beyond that the two sides share the rest and centre it.
  outer->addStretch(1);
  outer->addWidget(columnWidget_, 100);
  outer->addStretch(1);
  // The order of these calls is the order on screen, and cardOrder() reports it. Cards are created
  // under content_, but adding them to the column's layout moves them to columnWidget_.
  buildProfileCard(column);
  buildTapCard(column);
  buildNotificationsCard(column);
  teacherCard_ = new TeacherLoginCard(scope_, *controller_, content_);
  column->addWidget(teacherCard_);
  managementCard_ = new ManagementCard(scope_, *controller_, content_);
  column->addWidget(managementCard_);
  // No card appears without a maker, and a maker may also decline by returning null.
  if (teamCardMaker()) {
    teamCard_ = teamCardMaker()(content_);
    if (teamCard_) column->addWidget(teamCard_);
  }
  // An empty holder keeps the preview's place above the progress cards, because the card itself is
  // only made after a login, when the column is long finished.
  practiceSlot_ = new QWidget(content_);
  practiceSlot_->setObjectName(QStringLiteral("practicePreviewSlot"));
  auto* practiceLayout = new QVBoxLayout(practiceSlot_);
  practiceLayout->setContentsMargins(0, 0, 0, 0);
  practiceSlot_->hide();
  column->addWidget(practiceSlot_);
  buildProgressCards(column);
  column->addStretch(1);
  scroll_->setWidget(content_);
  layout->addWidget(scroll_, 1);
  scroll_->hide();

  // Connected before start(), so a change or message sent while the controller starts is not lost.
  connect(controller_, &TeacherPanelController::changed, this, &TeacherPanelPage::refresh);
  connect(controller_, &TeacherPanelController::message, this, [this](const QString& text, int ms) {
    SnackOptions options;
    options.durationMs = ms;
    SnackBar::showOn(this, text, options);
  });
  // The first refresh comes before start(), so the page already shows the controller's initial
  // state, either spinner or cards, when work begins.
  refresh();
  controller_->start();
}

TeacherPanelPage::~TeacherPanelPage() = default;

// ---- cards ------------------------------------------------------------------------------------

void TeacherPanelPage::buildProfileCard(QVBoxLayout* column) {
  const bool dark = scope_.isDark();
  Card card = makeCard(content_, QStringLiteral("Profil, Kelas & Server"),
                       iconPixmap(Icon::school, AppTheme::forDark(dark).scheme().primary, 22),
                       QStringLiteral("profileCard"));
  card.body->addWidget(plainLabel(
      QStringLiteral("Token dikelola guru di website — tidak ada yang perlu disetel per perangkat. Siswa mengisi "
                     "nama/NIS sekali (untuk rekap guru), memasang Kode Kelas, dan kode ulangan per fase dirilis "
                     "server tepat waktu."),
      card.frame));
  classCode_ = infoRow(card.body, card.frame, QStringLiteral("Kode Kelas"));
  classCode_->setObjectName(QStringLiteral("classCodeValue"));
  // The row is kept so that refreshProfile() can hide caption and value together when no class
  // code is set.
  school_ = infoRow(card.body, card.frame, QStringLiteral("Sekolah"), &schoolRow_);
  school_->setObjectName(QStringLiteral("schoolValue"));
  endpoint_ = infoRow(card.body, card.frame, QStringLiteral("Endpoint"));
  endpoint_->setObjectName(QStringLiteral("endpointValue"));
  // "&&": a single ampersand would mark a shortcut letter instead.
  settingsButton_ = new QPushButton(QStringLiteral("Atur Profil, Kelas && Server"), card.frame);
  // Set by hand so that assistive tools get the name with a single ampersand.
  settingsButton_->setAccessibleName(QStringLiteral("Atur Profil, Kelas & Server"));
  settingsButton_->setObjectName(QStringLiteral("openSettings"));
  settingsButton_->setIcon(iconSet(Icon::settings, AppTheme::forDark(dark).scheme().onPrimary, 18, IconSetKind::sharp));
  auto* row = new QHBoxLayout();
  row->addWidget(settingsButton_);
  row->addStretch(1);
  card.body->addLayout(row);
  connect(settingsButton_, &QPushButton::clicked, this, &TeacherPanelPage::openSettings);
  column->addWidget(card.frame);
}

void TeacherPanelPage::buildTapCard(QVBoxLayout* column) {
  const bool dark = scope_.isDark();
  // The frame gets no parent here because the CollapsibleCard below takes it. The header is made
  // without an icon, as refreshTap() recolours the icon to match the status.
  Card card = makeCard(nullptr, QStringLiteral("Dari notifikasi push"), QPixmap(), QStringLiteral("tapCard"));
  tapIcon_ = new QLabel(card.frame);
  // Index 0 puts the icon left of the title that makeCard() has already added.
  card.header->insertWidget(0, tapIcon_);
  auto* close = new QToolButton(card.frame);
  close->setObjectName(QStringLiteral("tapCardClose"));
  close->setToolTip(QStringLiteral("Tutup"));
  close->setAccessibleName(QStringLiteral("Tutup"));
  close->setAutoRaise(true);
  close->setIcon(iconSet(Icon::close, muted(dark), 18, IconSetKind::sharp));
  card.header->addWidget(close);
  tapLine_ = plainLabel(QString(), card.frame);
  tapLine_->setObjectName(QStringLiteral("tapLine"));
  tapLine_->setFont(AppTheme::font(TypeScale::bodyMedium, QFont::DemiBold));
  tapStatus_ = plainLabel(QString(), card.frame);
  tapStatus_->setObjectName(QStringLiteral("tapStatus"));
  tapOther_ = plainLabel(QString(), card.frame);
  tapOther_->setObjectName(QStringLiteral("tapOther"));
  openResults_ = new QPushButton(QStringLiteral("Buka Rekap Nilai di Website"), card.frame);
  openResults_->setObjectName(QStringLiteral("openResults"));
  openResults_->setProperty("variant", QStringLiteral("outlined"));
  auto* row = new QHBoxLayout();
  row->addWidget(openResults_);
  row->addStretch(1);
  card.body->addWidget(tapLine_);
  card.body->addWidget(tapStatus_);
  card.body->addWidget(tapOther_);
  card.body->addLayout(row);
  // The button only tells the controller; the card closes when refreshTap() next reads
  // tapCardShown().
  connect(close, &QToolButton::clicked, controller_, &TeacherPanelController::dismissTapCard);
  connect(openResults_, &QPushButton::clicked, this, [this] {
    // Only an http(s) address reaches the browser; the outcome is not awaited.
    if (const std::optional<QUrl> url = controller_->tapResultsUrl())
      PlatformPlugins::instance().urlLauncher().launch(*url);
  });
  // The wrapper starts in the controller's current state, so a card that is already due is there
  // from the beginning. The reduced-motion setting is read once, here.
  tapCollapse_ = new CollapsibleCard(card.frame, controller_->tapCardShown(), scope_.reduceMotion(), content_);
  tapCollapse_->setObjectName(QStringLiteral("tapCardFrame"));
  column->addWidget(tapCollapse_);
}

void TeacherPanelPage::buildNotificationsCard(QVBoxLayout* column) {
  const bool dark = scope_.isDark();
  Card card = makeCard(content_, QStringLiteral("Notifikasi"), iconPixmap(Icon::bell, amber(dark), 22),
                       QStringLiteral("notificationsCard"));
  unreadPill_ = new Pill(card.frame);
  unreadPill_->setObjectName(QStringLiteral("unreadPill"));
  markRead_ = new QPushButton(QStringLiteral("Tandai dibaca"), card.frame);
  markRead_->setObjectName(QStringLiteral("markRead"));
  markRead_->setProperty("variant", QStringLiteral("text"));
  // Only the disabled state gets a colour here, the muted one at alpha 130 of 255; the enabled
  // look stays with the "text" variant.
  markRead_->setStyleSheet(QStringLiteral("QPushButton:disabled { color: %1; }")
                               .arg(withAlpha(muted(dark), 130).name(QColor::HexArgb)));
  card.header->addWidget(unreadPill_);
  card.header->addWidget(markRead_);
  // Stands in for the list: refreshNotifications() shows either this label or the rows, never
  // both.
  emptyNotes_ = plainLabel(QStringLiteral("Belum ada notifikasi. Saat guru membuka token fase atau nilai kamu "
                                          "tersimpan di server, pemberitahuan muncul di sini."),
                           card.frame);
  card.body->addWidget(emptyNotes_);
  noteModel_ = new RecordModel<AppNotification>([](const AppNotification& n) { return describe(n); }, this);
  noteList_ = new ContentListView(card.frame);
  noteList_->setObjectName(QStringLiteral("notificationList"));
  noteList_->setModel(noteModel_);
  // The delegate asks the controller for the relative time through this callback instead of
  // storing a finished text. It belongs to noteList_ inside this page, so the captured page
  // outlives its painting.
  noteList_->setRowDelegate(new NotificationDelegate(
      scope_, [this](const QString& stamp) { return controller_->relTime(stamp); }, noteList_));
  card.body->addWidget(noteList_);
  showAll_ = new QPushButton(QStringLiteral("Lihat semua notifikasi"), card.frame);
  showAll_->setObjectName(QStringLiteral("showAllNotifications"));
  showAll_->setProperty("variant", QStringLiteral("text"));
  auto* row = new QHBoxLayout();
  row->addWidget(showAll_);
  row->addStretch(1);
  card.body->addLayout(row);
  connect(markRead_, &QPushButton::clicked, controller_, &TeacherPanelController::markAllRead);
  connect(showAll_, &QPushButton::clicked, this, &TeacherPanelPage::openNotificationSheet);
  column->addWidget(card.frame);
}

// Without phases neither card is made; refreshProgress() and resetButtonLabels() test for that
// before they use the widgets.
void TeacherPanelPage::buildProgressCards(QVBoxLayout* column) {
  if (controller_->args().phases.isEmpty()) return;
  const bool dark = scope_.isDark();
  Card report = makeCard(content_, QStringLiteral("Laporan Progres Siswa"),
                         iconPixmap(Icon::checkCircle, green(dark), 22), QStringLiteral("reportCard"));
  reportModel_ = new RecordModel<ReportRow>([](const ReportRow& r) { return describe(r); }, this);
  reportList_ = new ContentListView(report.frame);
  reportList_->setObjectName(QStringLiteral("reportList"));
  reportList_->setModel(reportModel_);
  reportList_->setRowDelegate(new ReportRowDelegate(scope_, reportList_));
  report.body->addWidget(reportList_);
  reportCard_ = report.frame;
  column->addWidget(report.frame);

  Card reset = makeCard(content_, QStringLiteral("Reset Progres"), iconPixmap(Icon::refresh, red(dark), 22),
                        QStringLiteral("resetCard"));
  reset.body->addWidget(plainLabel(QStringLiteral("Hapus kunjungan lesson dan nilai kuis. Berguna saat kelas "
                                                  "berganti atau siswa mengulang dari awal."),
                                   reset.frame));
  // The buttons get a holder of their own because refreshProgress() throws them away and makes
  // them again on each refresh, which must not disturb the text above.
  resetButtons_ = new QWidget(reset.frame);
  resetButtons_->setObjectName(QStringLiteral("resetButtons"));
  // Passing the widget to the constructor installs the layout on it, so no pointer is kept;
  // refreshProgress() fetches it with layout() and relies on it being a QHBoxLayout.
  new QHBoxLayout(resetButtons_);
  resetButtons_->layout()->setContentsMargins(0, 0, 0, 0);
  reset.body->addWidget(resetButtons_);
  resetCard_ = reset.frame;
  column->addWidget(reset.frame);
}

// ---- refreshing --------------------------------------------------------------------------------

void TeacherPanelPage::refresh() {
  // The cards below are refreshed even while the spinner shows, so they are current at the moment
  // loading ends.
  const bool loading = controller_->loading();
  loading_->setVisible(loading);
  scroll_->setVisible(!loading);
  const int unread = controller_->unreadCount();
  bell_->setUnread(unread);
  // 0 unread gives "Notifikasi", 3 give "3 notifikasi baru". The same text becomes the accessible
  // name, as the button shows only an icon.
  bell_->setToolTip(unread == 0 ? QStringLiteral("Notifikasi") : QString::number(unread) +
                                                                    QStringLiteral(" notifikasi baru"));
  bell_->setAccessibleName(bell_->toolTip());
  const bool dark = scope_.isDark();
  const QColor onBar = dark ? AppTheme::dark().scheme().onSurface : AppTheme::light().scheme().onPrimary;
  bell_->setIcon(iconSet(Icon::bell, unread == 0 ? withAlpha(onBar, 150) : QColor(0xFFFFC107), 22, IconSetKind::sharp));
  refreshProfile();
  refreshTap();
  refreshNotifications();
  teacherCard_->refresh();
  // Without a login the management card is hidden and not refreshed; it catches up on the first
  // refresh after the login.
  managementCard_->setVisible(controller_->loggedIn());
  if (controller_->loggedIn()) managementCard_->refresh();
  refreshPractice();
  refreshProgress();
}

void TeacherPanelPage::refreshProfile() {
  const bool dark = scope_.isDark();
  // The tint is stronger in dark mode: alpha 40 of 255 is about 16 %, 22 about 9 %.
  const QColor box = withAlpha(AppTheme::forDark(dark).scheme().primary, dark ? 40 : 22);
  const std::optional<QString> code = controller_->classCode();
  // Without a code the box shows a muted placeholder, and the last argument tells it that this is
  // not a real value.
  classCode_->set(code.value_or(QStringLiteral("Belum dipasang")), code ? text(dark) : muted(dark), box,
                  code.has_value());
  schoolRow_->setVisible(code.has_value());
  // A missing name and an empty one both show as a dash.
  school_->set(controller_->schoolName() && !controller_->schoolName()->isEmpty() ? *controller_->schoolName()
                                                                                 : QStringLiteral("—"),
               text(dark), box);
  endpoint_->set(controller_->baseAddress(), text(dark), box);
}

void TeacherPanelPage::refreshTap() {
  // Without a tap the whole card goes at once and its labels keep their last texts, so
  // tapLineText() and tapStatusText() say nothing about visibility.
  if (!controller_->hasTapContext()) {
    tapCollapse_->hide();
    return;
  }
  const bool dark = scope_.isDark();
  // The status has three states: true, false and not known. An empty optional equals neither true
  // nor false, so an unknown status gives an orange icon, as true does, but a muted status text.
  const std::optional<bool> status = controller_->tapStatus();
  tapIcon_->setPixmap(iconPixmap(Icon::bell, status == false ? green(dark) : orange(dark), 22));
  tapLine_->setText(controller_->tapLine());
  tapStatus_->setText(controller_->tapStatusLine());
  const QColor statusColor = status == true ? orange(dark) : status == false ? green(dark) : muted(dark);
  restyle(tapStatus_, QStringLiteral("color: %1;").arg(statusColor.name(QColor::HexArgb)));
  const int others = controller_->otherPhaseAlertCount();
  // Other phases are mentioned only once this one has status false. With 2 others the line starts
  // "2 fase lain"; with 0 or an unknown status it is hidden.
  tapOther_->setVisible(status == false && others > 0);
  tapOther_->setText(QString::number(others) + QStringLiteral(" fase lain masih kosong — lihat kartu Mode Guru."));
  const PushTapContext& tap = controller_->args().tap;
  // Both ids must be present and at least 1. The tests for presence come first, so an empty
  // optional is never read.
  openResults_->setVisible(tap.classId && tap.phase && *tap.classId >= 1 && *tap.phase >= 1);
  tapCollapse_->refresh();
  tapCollapse_->setCardVisible(controller_->tapCardShown());
}

void TeacherPanelPage::refreshNotifications() {
  const QList<AppNotification>& all = controller_->notifications();
  const int unread = controller_->unreadCount();
  unreadPill_->setVisible(unread > 0);
  unreadPill_->set(QString::number(unread) + QStringLiteral(" baru"), badgeRed(), Qt::white);
  // Follows the list and not the unread count, so the button stays enabled when everything has
  // been read.
  markRead_->setEnabled(!all.isEmpty());
  emptyNotes_->setVisible(all.isEmpty());
  const bool noteModelChanged = noteModel_->setItems(all.mid(0, TeacherPanelController::kNotificationRows));
  noteList_->setVisible(!all.isEmpty());
  noteList_->refitIf(noteModelChanged);
  // The button appears only when rows were cut off: exactly kNotificationRows entries fit without
  // it, one more brings it up.
  showAll_->setVisible(all.size() > TeacherPanelController::kNotificationRows);
}

void TeacherPanelPage::refreshPractice() {
  const bool show = controller_->loggedIn();
  // A logout only hides the card. It is not deleted, so its phase, language and tasks are back
  // after the next login.
  practiceSlot_->setVisible(show && practiceCard_);
  if (!show) return;
  const QString code = controller_->classCode().value_or(QString());
  // refresh() runs on every change of the controller, so an unchanged class code ends here and
  // leaves the card alone.
  if (practiceCard_ && practiceClass_ == code) return;
  practiceClass_ = code;
  // The card keeps its phase, language and tasks; only the summary follows the class.
  if (auto* card = qobject_cast<TeacherPracticePreviewCard*>(practiceCard_)) {
    card->setClassCode(code);
    return;
  }
  // Reached on the first login, or when the class changes under a card that is not a
  // TeacherPracticePreviewCard, since only that type takes a new code. Deleting null is harmless,
  // and a deleted card leaves the slot's layout by itself.
  delete practiceCard_;
  // A maker gets the plain code, which is empty when no class is set; the built-in card gets
  // nullopt in that case.
  practiceCard_ = practicePreviewMaker()
                      ? practicePreviewMaker()(code, practiceSlot_)
                      : new TeacherPracticePreviewCard(scope_, code.isEmpty() ? std::nullopt : std::optional<QString>(code),
                                                       practiceSlot_);
  if (practiceCard_) practiceSlot_->layout()->addWidget(practiceCard_);
  // If a maker returns null the slot stays hidden, and as practiceCard_ is null the next refresh
  // asks the maker again.
  practiceSlot_->setVisible(practiceCard_ != nullptr);
}

void TeacherPanelPage::refreshProgress() {
  if (!reportCard_) return;
  QList<ReportRow> rows;
  const QList<DartPhase>& phases = controller_->args().phases;
  for (int i = 0; i < phases.size(); ++i) {
    const TutorialPhaseStats stats = controller_->statsFor(i);
    // Rows count from 1 while phases and statsFor() count from 0: index 0 becomes row 1.
    rows.append({i + 1, phases[i].title(), TeacherPanelController::reportLine(phases[i], stats), stats.complete});
  }
  const bool reportModelChanged = reportModel_->setItems(rows);
  reportList_->refitIf(reportModelChanged);

  // The reset buttons: one per phase with progress, then "Reset Semua Progres".
  QLayout* layout = resetButtons_->layout();
  // Taking item 0 until none is left also removes the closing stretch, whose widget() is null.
  // Widgets are deleted at once rather than later, so resetButtonLabels() cannot find old buttons
  // beside the new ones.
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // The index is captured by value, so each button keeps its own: index 2 is labelled "Fase 3" and
  // calls confirmReset(2).
  for (int index : controller_->resettablePhases()) {
    auto* b = new QPushButton(QStringLiteral("Fase %1").arg(index + 1), resetButtons_);
    b->setProperty("variant", QStringLiteral("outlined"));
    connect(b, &QPushButton::clicked, this, [this, index] { confirmReset(index); });
    layout->addWidget(b);
  }
  auto* all = new QPushButton(QStringLiteral("Reset Semua Progres"), resetButtons_);
  all->setObjectName(QStringLiteral("resetAll"));
  // Uses the light theme's red in both modes, as the white text is fixed too.
  all->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; }").arg(red(false).name()));
  connect(all, &QPushButton::clicked, this, &TeacherPanelPage::confirmResetAll);
  layout->addWidget(all);
  // QLayout has no addStretch(), hence the cast; it holds because buildProgressCards() installs a
  // QHBoxLayout. The stretch keeps the buttons to the left.
  static_cast<QHBoxLayout*>(layout)->addStretch(1);
}

void TeacherPanelPage::confirmReset(int index) {
  const QList<DartPhase>& phases = controller_->args().phases;
  // The range check must come before phases[index] below; an index outside the list opens no
  // dialog.
  if (index < 0 || index >= phases.size()) return;
  // The answer may come after the page and its controller are gone; the QPointer is null then and
  // the reset is dropped.
  QPointer<TeacherPanelController> c(controller_);
  confirmDialog(this, QStringLiteral("Reset Fase %1?").arg(index + 1),
                QStringLiteral("Hapus progres fase \"") + phases[index].title() + QStringLiteral("\" (") +
                    QString::number(controller_->statsFor(index).visitedCount) +
                    QStringLiteral(" lesson + nilai kuis)?"),
                QStringLiteral("Reset"), [c, index] {
                  if (c) c->resetPhase(index);
                });
}

// Follows confirmReset(), but without an index to check, as it covers all phases and languages.
void TeacherPanelPage::confirmResetAll() {
  QPointer<TeacherPanelController> c(controller_);
  confirmDialog(this, QStringLiteral("Reset SEMUA Progres?"),
                QStringLiteral("Hapus seluruh progres tutorial semua bahasa (kunjungan lesson + nilai kuis). "
                               "Tindakan ini tidak bisa dibatalkan."),
                QStringLiteral("Reset Semua"), [c] {
                  if (c) c->resetAll();
                });
}

// ---- actions ---------------------------------------------------------------------------------

void TeacherPanelPage::openSettings() {
  // Guards the callback in the same way as in the reset dialogs.
  QPointer<TeacherPanelController> c(controller_);
  showClassSettingsDialog(this, controller_->classCode(), controller_->baseAddress(), QuizServerClient::studentName(),
                          QuizServerClient::studentNis(), [c](std::optional<ClassSettings> settings) {
                            // An empty optional means there are no settings to apply, so the
                            // controller is left as it is.
                            if (settings && c) c->applySettings(*settings);
                          });
}

void TeacherPanelPage::openNotificationSheet() {
  // The bell and "Lihat semua notifikasi" both lead here; while a sheet is set, a further click
  // opens no second one.
  if (sheet_) return;
  sheet_ = new NotificationSheet(scope_, *controller_, this);
}

NotificationSheet* TeacherPanelPage::notificationSheet() const { return sheet_; }

// ---- reading ---------------------------------------------------------------------------------

bool TeacherPanelPage::loadingShown() const { return !loading_->isHidden(); }

// Reads the column from top to bottom and leaves out the stretch, which has no widget, and hidden
// cards. Because isHidden() looks at a card's own flag, the result is the same while the spinner
// covers the column.
QStringList TeacherPanelPage::cardOrder() const {
  QStringList out;
  const QLayout* column = columnWidget_->layout();
  for (int i = 0; i < column->count(); ++i) {
    QWidget* w = column->itemAt(i)->widget();
    if (!w || w->isHidden()) continue;
    // Two entries are only wrappers, so the name of the card inside is reported: "tapCard" rather
    // than "tapCardFrame".
    if (auto* collapse = qobject_cast<CollapsibleCard*>(w)) {
      out << collapse->child()->objectName();
    } else if (w == practiceSlot_ && practiceCard_) {
      out << practiceCard_->objectName();
    } else {
      out << w->objectName();
    }
  }
  return out;
}

QString TeacherPanelPage::classCodeText() const { return classCode_->text(); }
// refreshProfile() hides the whole row and not the value box, so the row is what is tested.
QString TeacherPanelPage::schoolText() const { return schoolRow_->isHidden() ? QString() : school_->text(); }
QString TeacherPanelPage::endpointText() const { return endpoint_->text(); }
int TeacherPanelPage::notificationRows() const { return noteList_->isHidden() ? 0 : noteModel_->rowCount(); }
QString TeacherPanelPage::unreadPillText() const { return unreadPill_->isHidden() ? QString() : unreadPill_->text(); }
QString TeacherPanelPage::emptyNotificationsText() const {
  return emptyNotes_->isHidden() ? QString() : emptyNotes_->text();
}
QString TeacherPanelPage::tapLineText() const { return tapLine_->text(); }
QString TeacherPanelPage::tapStatusText() const { return tapStatus_->text(); }
QString TeacherPanelPage::tapOtherText() const { return tapOther_->isHidden() ? QString() : tapOther_->text(); }

QStringList TeacherPanelPage::resetButtonLabels() const {
  QStringList out;
  if (!resetButtons_) return out;
  // findChildren() returns children in the order they were created, which is the order on screen,
  // so the button for all progress comes last.
  for (const QPushButton* b : resetButtons_->findChildren<QPushButton*>()) out << b->text();
  return out;
}

// ---- events ----------------------------------------------------------------------------------

void TeacherPanelPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), FcTheme::pageBg(scope_.isDark()));
}

void TeacherPanelPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  const Router* router = scope_.router();
  // Set on each show because the depth can differ from one visit to the next: at depth 1 there is
  // nothing to go back to, and a page that is not the current screen offers no way back either.
  bar_->setBackVisible(router && router->depth() > 1 && router->currentScreen() == this);
}

// Keys arrive here when the page has the focus or when the focused control left them unhandled. A
// Back key ends here even without a router; every other key goes on to QWidget.
void TeacherPanelPage::keyPressEvent(QKeyEvent* event) {
  // Alt+Left goes back, as in a browser.
  if (event->matches(QKeySequence::Back)) {
    if (Router* router = scope_.router()) router->pop();
    return;
  }
  QWidget::keyPressEvent(event);
}
