/*
 * Holds the state behind the teacher panel and emits changed() when it is updated, while requests
 * go through NotificationService and QuizServerClient. start() installs the foreground push
 * handler and calls load(), which waits for three answers, publishes them together and then starts
 * a repeating refresh. login() and logout() replace the teacher's state, the tap card follows the
 * phase alerts, and the class management methods reload their lists after a change. Because
 * answers arrive later, several callbacks compare a load generation, session, class or phase
 * before they store anything.
 */
#include "services/classroom/teacher_panel_controller.h"

#include <QHostAddress>
#include <algorithm>
#include <memory>

#include "services/classroom/push_hooks.h"
#include "services/core/preferences.h"
#include "services/platform/notification_service.h"

namespace {

// Accepts "localhost" in any letter case and literal loopback addresses. Other host names are not
// resolved, so they count as remote even if they point to this machine.
bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  QHostAddress address;
  return address.setAddress(host) && address.isLoopback();
}

// Success needs a JSON boolean true under "ok". No reply, a missing key or a value such as 1 or
// "true" counts as a failure.
bool replyOk(const std::optional<Json>& reply) {
  if (!reply) return false;
  const auto ok = reply->find("ok");
  return ok != reply->end() && ok->is_boolean() && ok->get<bool>();
}

// A list of the reply read with its kinds checked; an empty list when there
// is no reply, no such list, or an entry of the wrong kind.
template <class T>
QList<T> listOf(const std::optional<Json>& reply, const char* key, T (*read)(const Json&)) {
  if (!reply) return {};
  try {
    return classroom::readObjects(*reply, key, read);
  } catch (const std::exception&) {
    return {};
  }
}

QString quoted(const QString& text) { return QStringLiteral("\"") + text + QStringLiteral("\""); }

}  // namespace

// The pointer refers into classes and is valid only until that list changes. It is null when
// nothing is selected and also when the selected id is not in the loaded list.
const ManagedClass* ManagementState::selectedClass() const {
  if (!selectedClassId) return nullptr;
  for (const ManagedClass& c : classes)
    if (c.id == *selectedClassId) return &c;
  return nullptr;
}

// The default endpoint stands in only until load() reads the configured one.
TeacherPanelController::TeacherPanelController(TeacherPanelArgs args, ClassroomTimers& timers, QObject* parent)
    : QObject(parent), args_(std::move(args)), timers_(timers), baseAddress_(QuizServerClient::defaultEndpoint()) {}

TeacherPanelController::~TeacherPanelController() {
  // A push message after the panel closed must not reach it.
  PushHooks::clearForegroundHandler(this);
  // Zero means that no timer is pending.
  if (refreshTimer_) timers_.cancel(refreshTimer_);
}

void TeacherPanelController::start() {
  // The pointer becomes null when the panel is destroyed. dispatchForeground() calls a copy of the
  // handler, so clearing the registered one does not by itself stop a call already under way.
  QPointer<TeacherPanelController> self(this);
  PushHooks::setForegroundHandler(this, [self](const QString& title, const QString& body) {
    if (self) self->say(title + QStringLiteral(" — ") + body, kForegroundMessageMs);
  });
  load();
}

// QUrl finds no host in text without a scheme, which it reads as a path; the whole address is
// returned then, so messages still name something.
QString TeacherPanelController::serverHost() const {
  const QString host = QUrl(baseAddress_).host();
  return host.isEmpty() ? baseAddress_ : host;
}

// ---- loading and refreshing ------------------------------------------------------------------

void TeacherPanelController::readStats() {
  // Rebuilt from scratch so that entry i belongs to phase i of args_.phases; statsFor() and
  // resettablePhases() rely on this match.
  stats_.clear();
  for (int i = 0; i < args_.phases.size(); ++i)
    stats_.append(TutorialProgressService::phaseStats(Preferences::shared(), args_.langKey, i,
                                                      int(args_.phases[i].lessons().size())));
}

// Unread means an id above the last seen one: with 10 last seen, the ids 9, 11 and 12 give 2.
// markAllRead() moves that mark.
int TeacherPanelController::countUnread(const QList<AppNotification>& list) const {
  const qint64 seen = NotificationService::lastSeenId();
  return int(std::count_if(list.begin(), list.end(), [seen](const AppNotification& n) { return n.id > seen; }));
}

void TeacherPanelController::load() {
  classCode_ = QuizServerClient::classCode();
  baseAddress_ = QuizServerClient::endpoint();
  readStats();
  // The three fetches run side by side; the screen is set once all answered.
  struct Pending {
    // Must equal the number of fetches started below. A larger number would leave the screen
    // loading for good, a smaller one would publish before all answers are in.
    int left = 3;
    std::optional<QList<AppNotification>> notes;
    std::optional<TeacherInfo> info;
    std::optional<TeacherAlerts> alerts;
  };
  auto pending = std::make_shared<Pending>();
  // If resetPhase() starts a second load while the first is waiting, the first holds generation 1
  // and the member is 2, so the first one's answers are discarded.
  const quint64 generation = ++loadGeneration_;
  auto finish = [this, pending, generation] {
    // The first two answers leave 2 and 1 and return; the third reaches 0 and publishes. A failed
    // fetch arrives as nullopt and counts as an answer too, so one failure does not block the
    // others.
    if (--pending->left > 0) return;
    if (generation != loadGeneration_) return;  // a newer load decides
    notifications_ = pending->notes.value_or(QList<AppNotification>());
    unread_ = countUnread(notifications_);
    teacherName_ = pending->info ? std::optional<QString>(pending->info->name) : std::nullopt;
    teacherSchool_ = pending->info ? pending->info->school : std::nullopt;
    sessionOnly_ = pending->info && pending->info->sessionOnly;
    // Alerts belong to a login; without one there are none to show.
    setAlerts(pending->info ? pending->alerts : std::nullopt);
    loading_ = false;
    Q_EMIT changed();
    // Asked only after the screen is published, because the name is an extra that arrives with its
    // own changed().
    loadSchoolName();
    // Runs after setAlerts(), since the tap status also reads phaseAlerts_. Without a teacher or
    // without alerts the status becomes unknown rather than resolved.
    updateTapStatus(pending->info && pending->alerts ? std::optional(pending->alerts->phaseAlerts) : std::nullopt);
    startRefreshTimer();
  };
  NotificationService::fetchStudentNotifications(classCode_, QuizServerClient::studentNis(), this,
                                                 [pending, finish](std::optional<QList<AppNotification>> list) {
                                                   pending->notes = std::move(list);
                                                   finish();
                                                 });
  NotificationService::teacherInfo(this, [pending, finish](std::optional<TeacherInfo> info) {
    pending->info = std::move(info);
    finish();
  });
  NotificationService::fetchTeacherAlerts(this, [pending, finish](std::optional<TeacherAlerts> alerts) {
    pending->alerts = std::move(alerts);
    finish();
  });
}

// Replaces the list, the count and the phase alerts together so that they describe the same reply;
// nullopt empties all three. It emits nothing, so the caller has to emit changed().
void TeacherPanelController::setAlerts(const std::optional<TeacherAlerts>& alerts) {
  alerts_ = alerts ? alerts->alerts : QList<TeacherAlert>();
  alertCount_ = alerts ? alerts->count : 0;
  phaseAlerts_ = alerts ? alerts->phaseAlerts : QList<TeacherPhaseAlert>();
}

void TeacherPanelController::startRefreshTimer() {
  // load() can run again while a tick is pending. Cancelling first keeps a single chain of ticks
  // instead of adding one with each load.
  if (refreshTimer_) timers_.cancel(refreshTimer_);
  refreshTimer_ = timers_.after(kRefreshMs, this, [this] {
    // This timer has just fired, so its id is forgotten before startRefreshTimer() would try to
    // cancel it.
    refreshTimer_ = 0;
    // Armed again before refresh(), which may return early when there is nothing to ask; the next
    // tick comes anyway.
    startRefreshTimer();
    refresh();
  });
}

void TeacherPanelController::refresh() {
  // The class's notifications and the teacher's alerts are refreshed each on
  // its own: a teacher's device without a student class code still gets its
  // alerts on every tick.
  const std::optional<QString> code = QuizServerClient::classCode();
  const bool wantNotes = code.has_value();
  const bool wantAlerts = loggedIn();
  if (!wantNotes && !wantAlerts) return;
  struct Pending {
    int left = 0;
    bool notesAsked = false, alertsAsked = false;
    std::optional<QList<AppNotification>> notes;
    std::optional<TeacherAlerts> alerts;
  };
  auto pending = std::make_shared<Pending>();
  // 1 or 2, set before either request goes out, so that an answer arriving at once cannot be taken
  // for the last one.
  pending->left = int(wantNotes) + int(wantAlerts);
  pending->notesAsked = wantNotes;
  pending->alertsAsked = wantAlerts;
  auto finish = [this, pending] {
    if (--pending->left > 0) return;
    // Both old values are taken before the new answers overwrite them; the messages at the end
    // depend on the difference.
    const int unreadBefore = unread_;
    const qsizetype phaseAlertsBefore = phaseAlerts_.size();
    // The teacher may have logged out while the request was out; alerts that arrive after that are
    // not put back on the screen.
    if (pending->alertsAsked && loggedIn()) {
      // A failed fetch keeps the alerts already shown, but the tap status below becomes unknown
      // because nothing current confirms it.
      if (pending->alerts) setAlerts(pending->alerts);
      updateTapStatus(pending->alerts ? std::optional(pending->alerts->phaseAlerts) : std::nullopt);
    }
    bool unreadGrew = false;
    if (pending->notes) {
      notifications_ = *pending->notes;
      unread_ = countUnread(notifications_);
      unreadGrew = unread_ > unreadBefore && unread_ > 0;
    }
    Q_EMIT changed();
    // At most one message per tick, with unread notifications first. Unread going from 2 to 5 is
    // announced with the total, 5. Phase alerts are announced only when none were held before, so
    // the same alerts are not repeated on every tick.
    if (unreadGrew) {
      say(QStringLiteral("🔔 %1 notifikasi baru — token aktif / nilai tersimpan").arg(unread_));
    } else if (pending->alerts && loggedIn() && !pending->alerts->phaseAlerts.isEmpty() && phaseAlertsBefore == 0) {
      say(QStringLiteral("⚠ %1 fase dibuka tapi belum ada yang mengerjakan").arg(pending->alerts->phaseAlerts.size()));
    }
  };
  if (wantNotes)
    NotificationService::fetchStudentNotifications(code, QuizServerClient::studentNis(), this,
                                                   [pending, finish](std::optional<QList<AppNotification>> list) {
                                                     pending->notes = std::move(list);
                                                     finish();
                                                   });
  if (wantAlerts)
    NotificationService::fetchTeacherAlerts(this, [pending, finish](std::optional<TeacherAlerts> alerts) {
      pending->alerts = std::move(alerts);
      finish();
    });
}

void TeacherPanelController::markAllRead() {
  if (notifications_.isEmpty()) return;
  // The list is not assumed to be sorted, so the highest id is searched for. Taking the first
  // entry could leave newer notifications unread.
  qint64 highest = notifications_.first().id;
  for (const AppNotification& n : notifications_) highest = std::max(highest, n.id);
  NotificationService::setLastSeenId(highest);
  unread_ = 0;
  Q_EMIT changed();
}

void TeacherPanelController::applySettings(const ClassSettings& settings) {
  QuizServerClient::applySettings(settings);
  classCode_ = QuizServerClient::classCode();
  baseAddress_ = QuizServerClient::endpoint();
  // The old name belongs to the previous settings and is removed at once, not left standing until
  // the new lookup answers.
  schoolName_.reset();
  Q_EMIT changed();
  loadSchoolName();
}

void TeacherPanelController::loadSchoolName() {
  // Without a class code there is nothing to look up. A name left from before is removed, and
  // changed() is emitted only if there was one.
  if (!classCode_ || classCode_->isEmpty()) {
    if (schoolName_) {
      schoolName_.reset();
      Q_EMIT changed();
    }
    return;
  }
  // The code is copied because classCode_ can change before the answer arrives; the callback
  // compares the two.
  const QString asked = *classCode_;
  QuizServerClient::fetchClassInfo(asked, this, [this, asked](std::optional<ClassInfo> info) {
    if (classCode_ != asked) return;  // the class changed meanwhile
    schoolName_ = info ? info->schoolName : std::nullopt;
    Q_EMIT changed();
  });
}

// ---- teacher -------------------------------------------------------------------------------------

std::optional<QString> TeacherPanelController::passwordNeedsConsent() const {
  // Returns the host that would receive the password unencrypted, or nullopt when the endpoint
  // uses https or is on this machine. An endpoint without a readable host is returned whole, so
  // consent is still asked for.
  const QUrl url(QuizServerClient::endpoint());
  if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) return std::nullopt;
  if (isLoopbackHost(url.host())) return std::nullopt;
  return url.host().isEmpty() ? QuizServerClient::endpoint() : url.host();
}

// The host appears only in the text for wrong credentials. A code that matches none of the cases
// gets the general text at the end.
QString TeacherPanelController::loginErrorMessage(const QString& code, const QString& host) {
  if (code == QLatin1String("invalid_credentials"))
    return QStringLiteral("Username atau sandi salah. Gunakan akun yang sama seperti login di website ") + host +
           QStringLiteral(".");
  if (code == QLatin1String("not_allowed"))
    return QStringLiteral("Akun aktif tetapi belum diizinkan masuk Panel Guru. Hubungi admin sekolah.");
  if (code == QLatin1String("rate_limited"))
    return QStringLiteral("Terlalu banyak percobaan. Tunggu ±5 menit lalu coba lagi.");
  if (code == QLatin1String("missing_fields")) return QStringLiteral("Isi username dan sandi.");
  if (code == NotificationService::kNetwork || code == NotificationService::kHttpError)
    return QStringLiteral(
        "Tidak bisa terhubung ke server. Periksa koneksi internet atau endpoint di \"Profil, Kelas & Server\".");
  if (code == NotificationService::kCredentialStore)
    return QStringLiteral(
        "Sandi diterima server, tetapi token tidak bisa disimpan di penyimpanan kunci sistem. Buka kunci "
        "penyimpanan kunci (keyring) desktop lalu coba lagi.");
  return QStringLiteral("Login gagal — periksa username/sandi atau server.");
}

void TeacherPanelController::login(const QString& username, const QString& password, bool plainHttpConsented) {
  // Only the user name is trimmed. Blanks in a password may be part of it, so it is sent as typed.
  const QString user = username.trimmed();
  if (user.isEmpty() || password.isEmpty()) {
    loginError_ = QStringLiteral("Isi username dan sandi.");
    Q_EMIT changed();
    return;
  }
  if (loginBusy_) return;
  // Nothing is sent yet and loginBusy_ is still false, so the screen can ask the user and call
  // login() again with plainHttpConsented set.
  if (const std::optional<QString> host = passwordNeedsConsent(); host && !plainHttpConsented) {
    Q_EMIT consentNeeded(*host);
    return;
  }
  // Stays set until finishLogin runs, which includes the alert fetch after a successful login;
  // further login calls are ignored for that time.
  loginBusy_ = true;
  loginError_.reset();
  Q_EMIT changed();
  NotificationService::loginTeacherDetailed(user, password, this, [this](TeacherLoginResult result) {
    // Common end of both outcomes. A failed login calls it directly with nullopt; a successful one
    // passes it as the callback of the alert fetch. If only that fetch fails, the login still
    // succeeds, with an empty alert list and an unknown tap status.
    auto finishLogin = [this, result](std::optional<TeacherAlerts> alerts) {
      loginBusy_ = false;
      if (!result.session) {
        loginError_ = loginErrorMessage(result.error.value_or(NotificationService::kBadResponse), serverHost());
        Q_EMIT changed();
        Q_EMIT loginFinished(false);
        updateTapStatus(std::nullopt);
        return;
      }
      teacherName_ = result.session->name.trimmed();
      teacherSchool_ = result.session->school;
      sessionOnly_ = result.sessionOnly;
      setAlerts(alerts);
      PushHooks::registerWithTeacher(result.session->token);
      Q_EMIT changed();
      Q_EMIT loginFinished(true);
      updateTapStatus(alerts ? std::optional(alerts->phaseAlerts) : std::nullopt);
    };
    if (!result.session) {
      finishLogin(std::nullopt);
      return;
    }
    // Success is reported only after this answer, so the panel gets the teacher's name and alerts
    // in one update.
    NotificationService::fetchTeacherAlerts(this, finishLogin);
  });
}

void TeacherPanelController::refreshTeacherAlerts() {
  NotificationService::fetchTeacherAlerts(this, [this](std::optional<TeacherAlerts> alerts) {
    if (!alerts || !loggedIn()) return;  // a failed refresh keeps what is shown
    setAlerts(alerts);
    Q_EMIT changed();
  });
}

void TeacherPanelController::logout() {
  PushHooks::unregisterTeacher();
  NotificationService::logoutTeacher(this);
  teacherName_.reset();
  teacherSchool_.reset();
  sessionOnly_ = false;
  setAlerts(std::nullopt);
  loginError_.reset();
  // The next teacher on this panel sees nothing of this one's classes, and
  // answers still on their way for this one are dropped.
  const int loads = mgmt_.loads;
  mgmt_ = ManagementState{};
  mgmt_.loads = loads;
  // Management list callbacks carry the session number from when they were sent, so their answers
  // no longer match and are not stored.
  ++session_;
  if (hasTapContext()) tapStatus_.reset();
  Q_EMIT changed();
}

// ---- tap card ------------------------------------------------------------------------------------

bool TeacherPanelController::hasTapContext() const {
  // A class id, a phase, a non-empty class name or a non-empty class code is enough on its own to
  // count as a tap.
  const PushTapContext& t = args_.tap;
  return t.classId || t.phase || (t.className && !t.className->isEmpty()) || (t.classCode && !t.classCode->isEmpty());
}

// A detail missing from the tap matches everything: a tap with phase 3 and no class id matches
// phase 3 alerts of any class.
bool TeacherPanelController::isTappedAlert(const TeacherPhaseAlert& alert) const {
  return (!args_.tap.classId || *args_.tap.classId == alert.classId) &&
         (!args_.tap.phase || *args_.tap.phase == alert.phase);
}

// Counts in phaseAlerts_, the stored list, so setAlerts() has to run before the tap status is
// computed.
int TeacherPanelController::otherPhaseAlertCount() const {
  return int(std::count_if(phaseAlerts_.begin(), phaseAlerts_.end(),
                           [this](const TeacherPhaseAlert& a) { return !isTappedAlert(a); }));
}

// tapStatus_ has three values: true while the tapped phase is still among the alerts, false once
// it is gone, empty when unknown. For a tap on class 7, phase 3, an alert for (7, 3) gives true.
// With only (7, 4) it is false, and the card stays because another alert remains. With no alerts
// it is false and the card is dismissed.
void TeacherPanelController::updateTapStatus(const std::optional<QList<TeacherPhaseAlert>>& phaseAlerts) {
  if (!hasTapContext()) return;
  const std::optional<bool> before = tapStatus_;
  const bool dismissedBefore = tapDismissed_;
  if (!loggedIn() || !phaseAlerts) {
    tapStatus_.reset();
  } else {
    tapStatus_ = std::any_of(phaseAlerts->begin(), phaseAlerts->end(),
                             [this](const TeacherPhaseAlert& a) { return isTappedAlert(a); });
    if (!*tapStatus_ && otherPhaseAlertCount() == 0) tapDismissed_ = true;
  }
  // Emitted only on a real change, since most callers have already emitted changed() for the same
  // answer.
  if (before != tapStatus_ || dismissedBefore != tapDismissed_) Q_EMIT changed();
}

bool TeacherPanelController::tapCardShown() const {
  // An empty optional does not equal false, so an unknown status keeps the card visible. Only a
  // known false with no other alerts hides it.
  return hasTapContext() && !tapDismissed_ && !(tapStatus_ == false && otherPhaseAlertCount() == 0);
}

void TeacherPanelController::dismissTapCard() {
  if (tapDismissed_) return;
  tapDismissed_ = true;
  Q_EMIT changed();
}

QString TeacherPanelController::tapLine() const {
  const PushTapContext& t = args_.tap;
  QString line = QStringLiteral("Fase ") + (t.phase ? QString::number(*t.phase) : QStringLiteral("—")) +
                 QStringLiteral(" — ") +
                 (t.className && !t.className->isEmpty() ? *t.className : QStringLiteral("kelas tidak diketahui"));
  if (t.classCode && !t.classCode->isEmpty()) line += QStringLiteral(" (") + *t.classCode + QStringLiteral(")");
  return line;
}

QString TeacherPanelController::tapStatusLine() const {
  // Comparing the optional with true and then false leaves the last text for the empty, unknown
  // state.
  if (tapStatus_ == true) return QStringLiteral("Masih belum ada yang mengerjakan — status terkini dari polling.");
  if (tapStatus_ == false) return QStringLiteral("Sudah ada yang mengerjakan — ketukan sebelumnya sudah teratasi.");
  return QStringLiteral("Status belum diketahui — masuk Mode Guru untuk kondisi terkini.");
}

std::optional<QUrl> TeacherPanelController::tapResultsUrl() const {
  const PushTapContext& t = args_.tap;
  // The results page needs both numbers, and each must be at least 1. A tap that carries only a
  // class name or code gives no link.
  if (!t.classId || !t.phase || *t.classId < 1 || *t.phase < 1) return std::nullopt;
  // Only a web address goes to the browser, whatever the stored endpoint holds.
  const QUrl url(baseAddress_ + QStringLiteral("/admin/results.php?class=") + QString::number(*t.classId) +
                     QStringLiteral("&phase=") + QString::number(*t.phase),
                 QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // StrictMode leaves a malformed address invalid instead of repairing it, so it is refused here
  // along with a missing host.
  if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return std::nullopt;
  return url;
}

// ---- tutorial progress ---------------------------------------------------------------------------

TutorialPhaseStats TeacherPanelController::statsFor(int index) const {
  // An index outside the loaded range gives default statistics, so callers need not check whether
  // readStats() has run.
  return index >= 0 && index < stats_.size() ? stats_[index] : TutorialPhaseStats{};
}

QList<int> TeacherPanelController::resettablePhases() const {
  QList<int> out;
  for (int i = 0; i < args_.phases.size(); ++i) {
    const TutorialPhaseStats s = statsFor(i);
    // Either trace is enough: a quiz score without a visited lesson still makes the phase
    // resettable.
    if (s.visitedCount > 0 || s.bestScore > 0) out.append(i);
  }
  return out;
}

void TeacherPanelController::resetPhase(int index) {
  TutorialProgressService::resetPhase(Preferences::shared(), args_.langKey, index);
  // Reads the statistics again, and fetches the notifications and teacher data again as well.
  load();
}

void TeacherPanelController::resetAll() {
  TutorialProgressService::resetAll(Preferences::shared());
  load();
}

// With 3 of 5 lessons visited and a best score of 8 out of 10 questions the line is "Lesson 3/5 ·
// Kuis: 8/10". A best score of 0, or a phase without questions, reads "Belum dikerjakan".
QString TeacherPanelController::reportLine(const DartPhase& phase, const TutorialPhaseStats& stats) {
  const qsizetype questions = phase.quiz().questions().size();
  const QString quiz = questions == 0 || stats.bestScore < 1
                           ? QStringLiteral("Belum dikerjakan")
                           : QString::number(stats.bestScore) + QStringLiteral("/") + QString::number(questions);
  return QStringLiteral("Lesson %1/%2 · Kuis: ").arg(stats.visitedCount).arg(phase.lessons().size()) + quiz;
}

// ---- management ----------------------------------------------------------------------------------

void TeacherPanelController::mgmtLoadClasses() {
  // A count and not a flag, because class, result and question requests can overlap. Each adds one
  // before it is sent, and its callback subtracts one before any check, so a dropped answer is
  // counted off too.
  ++mgmt_.loads;
  mgmt_.showQuestions = false;
  Q_EMIT changed();
  NotificationService::fetchManagedClasses(this, [this, session = session_](std::optional<QList<ManagedClass>> classes) {
    --mgmt_.loads;
    if (session != session_) {  // logged out meanwhile: nothing to show
      Q_EMIT changed();
      return;
    }
    mgmt_.classes = classes.value_or(QList<ManagedClass>());
    // Only fills an empty selection, so a reload keeps the class the teacher is working on. A
    // failed fetch gives an empty list and selects nothing.
    if (!mgmt_.selectedClassId && !mgmt_.classes.isEmpty()) mgmt_.selectedClassId = mgmt_.classes.first().id;
    Q_EMIT changed();
    if (mgmt_.selectedClassId) mgmtLoadResults();
  });
}

void TeacherPanelController::mgmtShowResults(qint64 classId) {
  mgmt_.selectedClassId = classId;
  // The two flags are set as a pair so that results and questions are not both open;
  // mgmtShowQuestions() does the reverse.
  mgmt_.showResults = true;
  mgmt_.showQuestions = false;
  mgmtLoadResults();
}

void TeacherPanelController::mgmtShowQuestions(qint64 classId) {
  mgmt_.selectedClassId = classId;
  mgmt_.showQuestions = true;
  mgmt_.showResults = false;
  mgmtLoadQuestions();
}

void TeacherPanelController::mgmtLoadResults() {
  if (!mgmt_.selectedClassId) return;
  // The id is captured for the callback, which compares it with the selection at that time.
  // Results for class 4 arriving after a switch to class 5 are dropped.
  const qint64 classId = *mgmt_.selectedClassId;
  ++mgmt_.loads;
  Q_EMIT changed();
  NotificationService::fetchManagedResults(classId, this, [this, classId, session = session_](std::optional<Json> reply) {
    --mgmt_.loads;
    // Results of a class that is no longer selected are not shown under another.
    if (session == session_ && mgmt_.selectedClassId == classId)
      mgmt_.results = listOf(reply, "results", &classroom::readManagedResult);
    Q_EMIT changed();
  });
}

void TeacherPanelController::mgmtLoadQuestions() {
  if (!mgmt_.selectedClassId) return;
  const qint64 classId = *mgmt_.selectedClassId;
  // The phase is captured along with the class. When the teacher steps quickly from phase 1 to 3,
  // the answer for phase 2 no longer matches and is dropped, whichever answer comes first.
  const qint64 phase = mgmt_.phase;
  ++mgmt_.loads;
  Q_EMIT changed();
  NotificationService::fetchManagedQuestions(classId, phase, this, [this, classId, phase, session = session_](
                                                                       std::optional<Json> reply) {
    --mgmt_.loads;
    if (session == session_ && mgmt_.selectedClassId == classId && mgmt_.phase == phase) {
      mgmt_.questions = listOf(reply, "questions", &classroom::readManagedQuestion);
      mgmt_.showQuestions = true;
    }
    Q_EMIT changed();
  });
}

void TeacherPanelController::mgmtPreviousPhase() {
  // Phases are counted from 1, so there is nothing before the first. mgmtNextPhase() sets no upper
  // limit.
  if (mgmt_.phase <= 1) return;
  --mgmt_.phase;
  mgmtLoadQuestions();
}

void TeacherPanelController::mgmtNextPhase() {
  ++mgmt_.phase;
  mgmtLoadQuestions();
}

void TeacherPanelController::mgmtCreateClass(const QString& nameIn) {
  const QString name = nameIn.trimmed();
  if (name.isEmpty()) return;
  NotificationService::createManagedClass(name, this, [this, name](std::optional<Json> reply) {
    if (replyOk(reply)) {
      QString code;
      // The class already exists at this point. A code of the wrong kind must not turn that into
      // an error, so the message is shown with an empty code instead.
      try {
        code = qv::optionalString(*reply, "class_code").value_or(QString());
      } catch (const std::exception&) {
      }
      say(QStringLiteral("Kelas ") + quoted(name) + QStringLiteral(" dibuat. Kode: ") + code);
    } else {
      say(QStringLiteral("Gagal membuat kelas."));
    }
    // Reloaded after a failure as well, so the list shows what the server actually holds.
    mgmtLoadClasses();
  });
}

void TeacherPanelController::mgmtDeleteClass(qint64 classId) {
  NotificationService::deleteManagedClass(classId, this, [this](std::optional<Json> reply) {
    // A refused delete is said so; the class list stays as it was.
    if (!replyOk(reply)) {
      say(QStringLiteral("Gagal menghapus kelas."));
      mgmtLoadClasses();
      return;
    }
    // With the selection cleared, mgmtLoadClasses() picks the first class of the new list and
    // loads its results. Otherwise the deleted id would stay selected.
    mgmt_.selectedClassId.reset();
    mgmt_.results.clear();
    mgmt_.questions.clear();
    mgmt_.showQuestions = false;
    mgmtLoadClasses();
  });
}

std::optional<QString> TeacherPanelController::questionProblem(const QString& question, const QStringList& options,
                                                               int chosenRow) {
  // Options of blanks only do not count: "A", " " and "B" are two options, while "A" and " " are
  // one and are refused.
  const auto kept = std::count_if(options.begin(), options.end(), [](const QString& o) { return !o.trimmed().isEmpty(); });
  if (question.trimmed().isEmpty() || kept < 2) return QStringLiteral("Isi pertanyaan dan minimal 2 opsi jawaban.");
  // A marked empty option would store another option as the correct answer.
  if (chosenRow < 0 || chosenRow >= options.size() || options[chosenRow].trimmed().isEmpty())
    return QStringLiteral("Opsi yang ditandai sebagai jawaban benar masih kosong.");
  return std::nullopt;
}

void TeacherPanelController::mgmtAddQuestion(const QString& questionIn, const QStringList& options, int chosenRow) {
  if (!mgmt_.selectedClassId) return;
  // Rules out a blank chosen row, so the loop below is sure to meet that row and set answerIndex.
  if (const std::optional<QString> problem = questionProblem(questionIn, options, chosenRow)) {
    say(*problem);
    return;
  }
  QStringList kept;
  // Dropping blank options shifts the rows, so the answer is counted in the kept list. For "A",
  // "", "B", "C" with row 2 chosen, "A" is the only option kept before "B", so the index is 1.
  int answerIndex = 0;
  for (int i = 0; i < options.size(); ++i) {
    const QString option = options[i].trimmed();
    if (option.isEmpty()) continue;
    if (i == chosenRow) answerIndex = int(kept.size());
    kept.append(option);
  }
  // Captured for the message, because the teacher may have moved to another phase before the
  // answer. The reload that follows uses the phase shown by then.
  const qint64 phase = mgmt_.phase;
  NotificationService::saveManagedQuestion(*mgmt_.selectedClassId, phase, questionIn.trimmed(), kept, answerIndex,
                                           this, [this, phase](std::optional<Json> reply) {
                                             say(replyOk(reply) ? QStringLiteral("Soal ditambahkan ke fase %1.").arg(phase)
                                                                : QStringLiteral("Gagal menyimpan soal."));
                                             mgmtLoadQuestions();
                                           });
}

void TeacherPanelController::mgmtDeleteQuestion(qint64 questionId) {
  NotificationService::deleteManagedQuestion(questionId, this, [this](std::optional<Json> reply) {
    if (!reply) return;
    if (replyOk(reply)) {
      mgmtLoadQuestions();
      return;
    }
    // The error may be text or another JSON value. Reading a non-string as text would throw, so
    // anything else is shown as its JSON form, and a missing or null error as nothing.
    const auto error = reply->find("error");
    const QString why = error == reply->end() || error->is_null()
                            ? QString()
                            : error->is_string() ? QString::fromStdString(error->get<std::string>())
                                                 : QString::fromStdString(error->dump());
    say(QStringLiteral("Gagal: ") + why);
  });
}

void TeacherPanelController::mgmtDeleteResult(const ManagedResult& result) {
  // Without an id there is nothing to name in the request, so no message and no reload follow.
  if (!result.id) return;
  NotificationService::deleteManagedResult(*result.id, this, [this](std::optional<Json> reply) {
    say(replyOk(reply) ? QStringLiteral("Nilai dihapus.") : QStringLiteral("Gagal menghapus nilai."));
    // Runs after success and failure alike, so the table matches the server again.
    mgmtLoadResults();
  });
}

// A result without a name is called "Siswa" and one without a phase shows "-", so the question
// stays readable for incomplete entries.
QString TeacherPanelController::deleteResultPrompt(const ManagedResult& r) {
  return QStringLiteral("Nilai ") + quoted(r.name.value_or(QStringLiteral("Siswa"))) + QStringLiteral(" fase ") +
         (r.phase ? QString::number(*r.phase) : QStringLiteral("-")) + QStringLiteral(" akan dihapus permanen.");
}

// ---- texts ---------------------------------------------------------------------------------------

QString TeacherPanelController::relTime(const QString& stamp, const QDateTime& nowUtc) {
  // The stamp is taken as UTC with a blank between date and time. Putting "T" there and "Z" at the
  // end makes it ISO text, which Qt then reads as UTC and not as local time.
  QString iso = stamp;
  const qsizetype blank = iso.indexOf(QLatin1Char(' '));
  if (blank >= 0) iso[blank] = QLatin1Char('T');
  iso += QLatin1Char('Z');
  const QDateTime at = QDateTime::fromString(iso, Qt::ISODate);
  // An empty or unreadable stamp gives an empty text, so no wrong age is shown.
  if (stamp.isEmpty() || !at.isValid()) return {};
  const qint64 seconds = at.secsTo(nowUtc);
  // A stamp slightly in the future, as when the clocks differ, gives a negative number and also
  // reads as just now.
  if (seconds < 60) return QStringLiteral("baru saja");
  // The divisions round down: 3599 seconds are 59 minutes and 90000 seconds are 1 day. From
  // exactly seven days on, the local date and time are shown instead.
  if (seconds < 3600) return QStringLiteral("%1 mnt lalu").arg(seconds / 60);
  if (seconds < 86400) return QStringLiteral("%1 jam lalu").arg(seconds / 3600);
  if (seconds < 7 * 86400) return QStringLiteral("%1 hari lalu").arg(seconds / 86400);
  return at.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString TeacherPanelController::alertSummary(int alertCount, int phaseAlertCount) {
  // The all-clear needs both counts at zero. With no question alerts but 2 open phases the text is
  // "0 soal perlu perhatian · 2 fase dibuka tanpa pengumpulan."
  if (alertCount <= 0 && phaseAlertCount <= 0) return QStringLiteral("Tidak ada yang perlu perhatian. 🎉");
  QString line = QStringLiteral("%1 soal perlu perhatian").arg(alertCount);
  if (phaseAlertCount > 0) line += QStringLiteral(" · %1 fase dibuka tanpa pengumpulan").arg(phaseAlertCount);
  return line + QStringLiteral(".");
}

// With arg() a class name containing "%1" could be filled in by a later argument; joining the
// pieces keeps the name as the server sent it.
QString TeacherPanelController::phaseAlertLine(const TeacherPhaseAlert& a) {
  // Server texts are joined, never used as a format.
  return QStringLiteral("Fase ") + QString::number(a.phase) + QStringLiteral(" — ") + a.className +
         QStringLiteral(" (") + a.classCode + QStringLiteral("): dibuka ") + QString::number(a.minutesOpen) +
         QStringLiteral(" mnt, belum ada yang mengerjakan");
}
