/*
 * Builds the teacher card once, with the login form and the logged-in view as two sibling widgets,
 * and then switches between them by visibility. Input goes one way to the controller: login,
 * logout and reloading the alerts. Results come back through refresh(), which reads the controller
 * again and sets texts, colours, rows and visibility. Only the clearing of the password and the
 * consent dialog react to controller signals directly. refresh() touches widgets from both halves,
 * so it may run only after the constructor has created them all.
 */
#include "pages/classroom/teacher_login_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pages/classroom/classroom_dialogs.h"
#include "services/classroom/teacher_panel_controller.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "painters/icons.h"

namespace classroom_ui {

TeacherLoginCard::TeacherLoginCard(AppScope& scope, TeacherPanelController& controller, QWidget* parent)
    : QFrame(parent), scope_(scope), controller_(controller) {
  setObjectName(QStringLiteral("teacherCard"));
  setProperty("card", true);
  // Icons and the field style keep the colours of this one reading; refresh() reads the mode again
  // for the colours it sets itself.
  const bool dark = scope_.isDark();
  auto* body = new QVBoxLayout(this);
  body->setContentsMargins(16, 14, 16, 16);
  body->setSpacing(10);
  auto* header = new QHBoxLayout();
  auto* icon = new QLabel(this);
  icon->setPixmap(iconPixmap(Icon::admin, amber(dark), 22));
  auto* title = new QLabel(QStringLiteral("Mode Guru"), this);
  title->setFont(AppTheme::font(TypeScale::titleMedium, QFont::Bold));
  countPill_ = new Pill(this);
  header->addWidget(icon);
  header->addWidget(title, 1);
  header->addWidget(countPill_);
  body->addLayout(header);

  // ---- the login form ----
  auto* form = new QWidget(this);
  form->setStyleSheet(fieldStyle(dark));
  form_ = form;
  auto* f = new QVBoxLayout(form);
  f->setContentsMargins(0, 0, 0, 0);
  f->setSpacing(10);
  intro_ = plainLabel(QString(), form);
  f->addWidget(intro_);
  auto* userCaption = new QLabel(QStringLiteral("Username"), form);
  userCaption->setFont(AppTheme::font(12, QFont::DemiBold));
  username_ = new QLineEdit(form);
  username_->setObjectName(QStringLiteral("teacherUsername"));
  username_->setMinimumHeight(36);
  // The buddy ties the caption to its field, which also gives assistive tools a name for the
  // field.
  userCaption->setBuddy(username_);
  auto* passCaption = new QLabel(QStringLiteral("Sandi"), form);
  passCaption->setFont(AppTheme::font(12, QFont::DemiBold));
  password_ = new QLineEdit(form);
  password_->setObjectName(QStringLiteral("teacherPassword"));
  password_->setEchoMode(QLineEdit::Password);
  password_->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226; }"));
  // This call replaces the whole set of hints, so hidden text is named again beside the requests
  // not to predict or store what is typed.
  password_->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
  password_->setMinimumHeight(36);
  passCaption->setBuddy(password_);
  // The casts give the braced list one element type; a mix of QLabel* and QLineEdit* could not be
  // deduced. The list order is the order on screen.
  for (QWidget* w : {static_cast<QWidget*>(userCaption), static_cast<QWidget*>(username_),
                     static_cast<QWidget*>(passCaption), static_cast<QWidget*>(password_)})
    f->addWidget(w);
  error_ = plainLabel(QString(), form);
  error_->setObjectName(QStringLiteral("loginError"));
  error_->hide();
  f->addWidget(error_);
  login_ = new QPushButton(QStringLiteral("Masuk"), form);
  login_->setObjectName(QStringLiteral("loginButton"));
  auto* loginRow = new QHBoxLayout();
  loginRow->addWidget(login_);
  loginRow->addStretch(1);
  f->addLayout(loginRow);
  connect(login_, &QPushButton::clicked, this, &TeacherLoginCard::submit);
  connect(password_, &QLineEdit::returnPressed, this, &TeacherLoginCard::submit);
  // Enter in the username only moves on to the password. qOverload<>() picks the setFocus without
  // arguments, since QWidget has two.
  connect(username_, &QLineEdit::returnPressed, password_, qOverload<>(&QWidget::setFocus));
  body->addWidget(form);

  // ---- the logged-in view ----
  auto* view = new QWidget(this);
  view_ = view;
  auto* l = new QVBoxLayout(view);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(10);
  auto* whoRow = new QHBoxLayout();
  auto* check = new QLabel(view);
  check->setPixmap(iconPixmap(Icon::checkCircle, green(dark), 20));
  who_ = new QLabel(view);
  who_->setObjectName(QStringLiteral("teacherName"));
  who_->setTextFormat(Qt::PlainText);
  who_->setFont(AppTheme::font(TypeScale::bodyMedium, QFont::DemiBold));
  // Ignored keeps a long name from widening the card: the label takes the space left over and cuts
  // the rest, and refresh() puts the full text in the tooltip.
  who_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  logout_ = new QPushButton(QStringLiteral("Keluar"), view);
  logout_->setObjectName(QStringLiteral("logoutButton"));
  logout_->setProperty("variant", QStringLiteral("outlined"));
  whoRow->addWidget(check);
  whoRow->addWidget(who_, 1);
  whoRow->addWidget(logout_);
  l->addLayout(whoRow);
  sessionNote_ = plainLabel(QStringLiteral("Login ini hanya berlaku selama aplikasi terbuka: komputer ini tidak punya "
                                           "penyimpanan kunci (keyring), jadi token tidak disimpan."),
                            view);
  sessionNote_->setObjectName(QStringLiteral("sessionOnlyNote"));
  sessionNote_->hide();
  l->addWidget(sessionNote_);
  summary_ = plainLabel(QString(), view);
  summary_->setObjectName(QStringLiteral("alertSummary"));
  l->addWidget(summary_);

  phaseBox_ = new QFrame(view);
  phaseBox_->setObjectName(QStringLiteral("phaseAlertBox"));
  auto* pb = new QVBoxLayout(phaseBox_);
  pb->setContentsMargins(12, 10, 12, 10);
  pb->setSpacing(4);
  auto* phaseHeading = plainLabel(QStringLiteral("⚠ Fase dibuka tapi belum ada yang mengerjakan"), phaseBox_);
  phaseHeading->setFont(AppTheme::font(TypeScale::bodyMedium, QFont::Bold));
  pb->addWidget(phaseHeading);
  // The lambda selects the describe() that fits this record type by its argument.
  phaseModel_ = new PhaseAlertModel([](const TeacherPhaseAlert& a) { return describe(a); }, this);
  phaseList_ = new ContentListView(phaseBox_);
  phaseList_->setObjectName(QStringLiteral("phaseAlertList"));
  phaseList_->setModel(phaseModel_);
  phaseList_->setRowDelegate(new PhaseAlertDelegate(scope_, phaseList_));
  pb->addWidget(phaseList_);
  l->addWidget(phaseBox_);

  alertModel_ = new AlertModel([](const TeacherAlert& a) { return describe(a); }, this);
  alertList_ = new ContentListView(view);
  alertList_->setObjectName(QStringLiteral("alertList"));
  alertList_->setModel(alertModel_);
  alertList_->setRowDelegate(new AlertDelegate(scope_, alertList_));
  l->addWidget(alertList_);
  reload_ = new QPushButton(QStringLiteral("Muat ulang"), view);
  reload_->setObjectName(QStringLiteral("reloadAlerts"));
  reload_->setProperty("variant", QStringLiteral("outlined"));
  auto* reloadRow = new QHBoxLayout();
  reloadRow->addWidget(reload_);
  reloadRow->addStretch(1);
  l->addLayout(reloadRow);
  body->addWidget(view);

  connect(logout_, &QPushButton::clicked, &controller_, &TeacherPanelController::logout);
  connect(reload_, &QPushButton::clicked, &controller_, &TeacherPanelController::refreshTeacherAlerts);
  // After a failed login both fields stay as typed, so a slip can be corrected in place.
  connect(&controller_, &TeacherPanelController::loginFinished, this, [this](bool ok) {
    // The password goes as soon as it served; the username stays.
    if (ok) password_->clear();
  });
  // Second half of the login path: submit() calls login() without the third argument, the
  // controller may answer with this signal, and confirming calls login() again with true. The
  // fields are read when the user confirms, not when the dialog opens. The QPointer covers a card
  // that is gone by then.
  connect(&controller_, &TeacherPanelController::consentNeeded, this, [this](const QString& host) {
    confirmDialog(this, QStringLiteral("Kirim sandi tanpa enkripsi?"),
                  QStringLiteral("Endpoint ini memakai http biasa, jadi sandi akan dikirim tanpa enkripsi ke ") +
                      host +
                      QStringLiteral(". Lanjutkan hanya bila Anda mempercayai jaringan dan server ini; "
                                     "endpoint https lebih aman."),
                  QStringLiteral("Kirim"), [self = QPointer<TeacherLoginCard>(this)] {
                    if (self) self->controller_.login(self->username_->text(), self->password_->text(), true);
                  });
  });
  refresh();
}

void TeacherLoginCard::submit() { controller_.login(username_->text(), password_->text()); }

// Sets both halves whichever one is showing, so a switch between them never reveals old texts. It
// can be called any number of times, as it keeps no state of its own.
void TeacherLoginCard::refresh() {
  const bool dark = scope_.isDark();
  const bool in = controller_.loggedIn();
  form_->setVisible(!in);
  view_->setVisible(in);

  // With 3 alerts and a login the pill shows "3". At 0 or without a login it is hidden and keeps
  // its last text, which is why countPillText() checks isHidden() first.
  const bool showCount = in && controller_.alertCount() > 0;
  countPill_->setVisible(showCount);
  if (showCount) countPill_->set(QString::number(controller_.alertCount()), badgeRed(), Qt::white);

  // Login form: the texts name the host the password goes to.
  intro_->setText(QStringLiteral("Masuk dengan akun guru atau admin — username & sandi sama dengan login di website ") +
                  controller_.serverHost() +
                  QStringLiteral(" — untuk melihat soal yang diblokir owner atau diambil guru lain. Sandi tidak "
                                 "disimpan di perangkat."));
  const std::optional<QString> error = controller_.loginError();
  error_->setVisible(error.has_value());
  error_->setText(error.value_or(QString()));
  // HexArgb writes #AARRGGBB, which Qt style sheets accept, so an alpha value is kept.
  restyle(error_, QStringLiteral("color: %1;").arg(red(dark).name(QColor::HexArgb)));
  // Disabled while a login is being checked, so a second click cannot start another one.
  login_->setEnabled(!controller_.loginBusy());
  login_->setText(controller_.loginBusy() ? QStringLiteral("Memeriksa...") : QStringLiteral("Masuk"));
  login_->setIcon(iconSet(Icon::login, AppTheme::forDark(dark).scheme().onPrimary, 18, IconSetKind::sharp));

  // Logged-in view.
  QString who = controller_.teacherName().value_or(QString());
  // Name N and school S give "N — S"; without a school the line is just N.
  if (controller_.teacherSchool()) who += QStringLiteral(" — ") + *controller_.teacherSchool();
  who_->setText(who);
  who_->setToolTip(who);
  sessionNote_->setVisible(in && controller_.sessionOnlyLogin());
  restyle(sessionNote_, QStringLiteral("color: %1;").arg(orange(dark).name(QColor::HexArgb)));
  // The summary gets the full counts, although the lists below are cut to kAlertRows.
  summary_->setText(
      TeacherPanelController::alertSummary(controller_.alertCount(), int(controller_.phaseAlerts().size())));
  phaseBox_->setVisible(!controller_.phaseAlerts().isEmpty());
  // The selector names this one frame, so the background does not spread to the labels and the
  // list inside it.
  restyle(phaseBox_, QStringLiteral("QFrame#phaseAlertBox { background: %1; border-radius: 10px; }")
                          .arg(tint(orange(dark), dark).name(QColor::HexArgb)));
  // mid() returns a shorter list whole: with a cap of 8, 12 phase alerts give 8 rows and 3 give 3.
  // The result of setItems() decides whether the list is fitted again.
  const bool phaseModelChanged = phaseModel_->setItems(controller_.phaseAlerts().mid(0, TeacherPanelController::kAlertRows));
  phaseList_->refitIf(phaseModelChanged);
  const bool alertModelChanged = alertModel_->setItems(controller_.alerts().mid(0, TeacherPanelController::kAlertRows));
  alertList_->setVisible(!controller_.alerts().isEmpty());
  alertList_->refitIf(alertModelChanged);
  reload_->setVisible(!controller_.alerts().isEmpty());
  // Rows and hidden parts change the height the card wants, so the surrounding layout is told to
  // ask again.
  updateGeometry();
}

// isHidden() reads the widget's own flag, not that of its parents, so these readers also work
// before the window is on screen.
QString TeacherLoginCard::errorText() const { return error_->isHidden() ? QString() : error_->text(); }
QString TeacherLoginCard::summaryText() const { return summary_->text(); }
QString TeacherLoginCard::countPillText() const { return countPill_->isHidden() ? QString() : countPill_->text(); }
int TeacherLoginCard::alertRows() const { return alertList_->isHidden() ? 0 : alertModel_->rowCount(); }
// Tests the box rather than the list, because refresh() hides the box with everything in it.
int TeacherLoginCard::phaseAlertRows() const { return phaseBox_->isHidden() ? 0 : phaseModel_->rowCount(); }
bool TeacherLoginCard::showsLoginForm() const { return !form_->isHidden(); }

}  // namespace classroom_ui
