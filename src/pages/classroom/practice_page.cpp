/*
 * Shows one practice task flow as a single page whose content follows the controller's current
 * view. User actions call the controller, its changed signal calls render, and render either
 * updates the work view in place or builds a new widget tree for another view. The work view is
 * cached by task id and version, because it holds the editor and must survive both updates and a
 * visit to the result. Its output and grade panels remember what they last showed, so they are
 * rebuilt only when that differs.
 */
#include "pages/classroom/practice_page.h"

#include <QEvent>
#include <algorithm>
#include <cmath>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include "pages/classroom/class_settings_dialog.h"
#include "pages/classroom/practice_look.h"
#include "painters/icons.h"
#include "services/classroom/practice_template.h"
#include "services/editing/editor_palette.h"
#include "services/gamification/gamification_service.h"
#include "services/runners/console_style.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/app_bar.h"
#include "widgets/console_legend.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/text_file_editor.h"
#include "widgets/snack_bar.h"

using View = PracticePageController::View;
using Tone = PracticePageController::Tone;
using namespace practice_look;

namespace {

// The neutral tone leaves the switch and gets the muted colour, as would a value outside the enum.
QColor toneColor(Tone tone) {
  switch (tone) {
    case Tone::green: return kGreen;
    case Tone::red: return kRed;
    case Tone::amber: return kAmber;
    case Tone::brighter: return kText;
    case Tone::neutral: break;
  }
  return kMuted;
}

// The ring of the result view: filled to score / total.
class ScoreRing : public QWidget {
 public:
  ScoreRing(double fraction, const QColor& color, QString percent, QString detail, QWidget* parent)
      : QWidget(parent), fraction_(fraction), color_(color), percent_(std::move(percent)), detail_(std::move(detail)) {
    setFixedSize(150, 150);
    // Reads the members, because the constructor's parameters have already been moved from.
    setAccessibleName(percent_ + QLatin1Char(' ') + detail_);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 10 pixel pen is centred on the outline, so 5 pixels fall outside it. An inset of 8
    // leaves 3 to spare within the fixed 150.
    const QRectF r = QRectF(rect()).adjusted(8, 8, -8, -8);
    p.setPen(QPen(kLine, 10));
    p.drawEllipse(r);
    // At zero the arc is skipped, since the round caps could otherwise leave a dot of colour on
    // the empty ring.
    if (fraction_ > 0) {
      p.setPen(QPen(color_, 10, Qt::SolidLine, Qt::RoundCap));
      // The arc starts at twelve o'clock and the negative span runs clockwise, in sixteenths of a
      // degree. A fraction of 0.75 gives -4320, which is 270 degrees. Clamping stops a score above
      // the total at one full turn.
      p.drawArc(r, 90 * 16, -int(std::lround(std::clamp(fraction_, 0.0, 1.0) * 360 * 16)));
    }
    p.setPen(kText);
    QFont f = font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(r.left(), r.top() + 28, r.width(), 40), Qt::AlignCenter, percent_);
    f.setPixelSize(11);
    f.setBold(false);
    p.setFont(f);
    p.setPen(kMuted);
    p.drawText(QRectF(r.left() + 10, r.top() + 70, r.width() - 20, 36), Qt::AlignCenter | Qt::TextWordWrap, detail_);
  }

 private:
  double fraction_;
  QColor color_;
  QString percent_, detail_;
};

// A legend entry whose tooltip opens after 300 ms (the platform's is slower).
class QuickTip : public QObject {
 public:
  // The target owns this object, so callers create it and keep no pointer. Entering the target
  // starts the single-shot timer and leaving stops it, so the text appears only after 300 ms of
  // uninterrupted hovering.
  QuickTip(QWidget* target, QString tip) : QObject(target), target_(target), tip_(std::move(tip)) {
    timer_.setSingleShot(true);
    timer_.setInterval(300);
    connect(&timer_, &QTimer::timeout, this, [this] {
      // The pointer is checked once more when the timer fires, in case the target has gone or the
      // mouse is no longer over it.
      if (target_ && target_->underMouse())
        QToolTip::showText(target_->mapToGlobal(QPoint(0, target_->height() + 4)), tip_, target_);
    });
    target->installEventFilter(this);
    target->setToolTip(tip_);
    target->setAttribute(Qt::WA_Hover);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Enter) timer_.start();
    else if (e->type() == QEvent::Leave) timer_.stop();
    else if (e->type() == QEvent::ToolTip) return true;  // the timer shows it
    // Enter and Leave are only observed, so the target still receives them.
    return false;
  }

 private:
  QPointer<QWidget> target_;
  QString tip_;
  QTimer timer_;
};

}  // namespace

PracticePage::PracticePage(AppScope& scope, PracticePageArgs args, PracticeRunner* runner, QWidget* parent)
    : DarkScreen(QStringLiteral("practicePage"), parent), scope_(scope), args_(std::move(args)) {
  PracticePageController::Hooks hooks;
  // The hooks may be called after the page has been destroyed, for instance when slow work
  // finishes. Those that need the page test this guarded pointer first and then do nothing.
  QPointer<PracticePage> self(this);
  // If the page is gone, no dialog opens and the done callback isn't called.
  hooks.askSettings = [self](const ClassSettings& shown, std::function<void(std::optional<ClassSettings>)> done) {
    if (self) showClassSettingsDialog(self, shown, std::move(done));
  };
  hooks.toast = [self](const QString& message, int ms) {
    if (!self) return;
    SnackOptions o;
    o.durationMs = ms;
    SnackBar::showOn(self, message, o);
  };
  // This pointer has no guard, and recordEvent uses it without testing the page, so the scope must
  // outlive every hook.
  AppScope* sc = &scope_;
  hooks.recordEvent = [sc](const QString& type) { return sc->gamification().recordEvent(type); };
  hooks.showBadges = [self, sc](const QList<GamificationBadge>& badges) {
    if (self) sc->showBadgeRewards(self, badges);
  };
  hooks.close = [self] {
    if (self) self->close();
  };
  // A null runner selects the real one; passing another replaces how programs are run. The
  // controller is a child of the page and goes with it.
  controller_ = new PracticePageController(args_, hooks, runner ? *runner : PracticeRunner::real(), this);

  setFrame(QStringLiteral("practice"), Icon::code, QStringLiteral("Tugas Praktik: ") + args_.title, args_.langLabel);

  connect(controller_, &PracticePageController::changed, this, &PracticePage::render);
  // The page is drawn before the server state is requested, and the signal is already connected,
  // so whatever that request changes reaches a page that exists.
  render();
  controller_->refreshServerState();
}

// Escape is tested first and closes the page from any view. Enter closes it only on the result,
// and all other keys go on to the base class.
void PracticePage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  // The key counts as handled even when its button is disabled, so Alt+J during a run neither
  // starts a second one nor travels further.
  if (QPushButton* target = altButton(event)) {
    if (target->isEnabled()) target->click();
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && controller_->view() == View::result) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// Watches the code field, which would otherwise consume the Alt keys. One keystroke arrives twice:
// first as ShortcutOverride, whose acceptance makes Qt deliver an ordinary key press instead of
// firing the button's mnemonic, then as KeyPress. Clicking only on the second gives one click per
// stroke. Returning true keeps both from the editor.
bool PracticePage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
    return QWidget::eventFilter(watched, event);
  QPushButton* target = altButton(static_cast<QKeyEvent*>(event));
  if (!target) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::KeyPress && target->isEnabled()) target->click();
  event->accept();
  return true;
}

// Maps Alt+J, Alt+U and Alt+K to run, test and send. The view is checked first because workView
// creates these buttons. Alt has to be the only modifier apart from the keypad flag, so
// Alt+Shift+J returns null and is left to the editor.
QPushButton* PracticePage::altButton(const QKeyEvent* key) const {
  if (controller_->view() != View::work || (key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier) return nullptr;
  switch (key->key()) {
    case Qt::Key_J: return runButton_;
    case Qt::Key_U: return testButton_;
    case Qt::Key_K: return sendButton_;
    default: return nullptr;
  }
}

void PracticePage::close() { closeScreen(scope_.router(), this); }

// Runs on every changed signal and has two paths. The work view is reused and updated, which keeps
// the editor, its cursor and its focus; the other views are built again from the controller's
// state on each call.
void PracticePage::render() {
  const View view = controller_->view();
  if (view == View::work) {
    QWidget* w = workView();
    // On most updates of an open task the same widget is already in place, and the scroll area
    // isn't touched.
    if (content_ != w) {
      // Calling setWidget alone would delete the previous widget at once. Taking it out first
      // passes it to this function, which defers the deletion, since render may be running inside
      // a signal from one of that widget's children.
      QWidget* old = scroll_->takeWidget();
      if (old && old != w) {
        old->hide();
        old->deleteLater();
      }
      content_ = w;
      scroll_->setWidget(w);
    }
    updateWork();
    // A task just opened: the keyboard goes to the code.
    if (lastView_ != int(view) && (!focusWidget() || !w->isAncestorOf(focusWidget()))) editor_->codeField()->setFocus();
    lastView_ = int(view);
    return;
  }
  releaseTokenField();
  // Must be computed before lastView_ is overwritten at the end. It tells a rebuild of the same
  // view from a move to another one.
  const bool sameScreen = int(view) == lastView_;
  QWidget* inner = nullptr;
  switch (view) {
    case View::gate: inner = buildGate(); break;
    case View::loading: inner = loadingView(QStringLiteral("Mengunduh tugas...")); break;
    case View::loadFailed:
      inner = buildCentered(QStringLiteral("loadFailed"), int(Icon::linkOff), QStringLiteral("Tugas tidak bisa diunduh."),
                            QStringLiteral("Periksa koneksi internet atau coba lagi. Tugas baru dirilis server saat token "
                                           "fase aktif."),
                            true);
      break;
    case View::notReleased:
      inner = buildCentered(QStringLiteral("notReleased"), int(Icon::lock), QStringLiteral("Tugas belum dirilis."),
                            QStringLiteral("Guru belum membuka sesi praktik fase ini. Tunggu guru mengumumkan token saat "
                                           "dimulai."),
                            false);
      break;
    case View::empty:
      inner = buildCentered(QStringLiteral("empty"), int(Icon::clipboard), QStringLiteral("Belum ada tugas praktik."),
                            QStringLiteral("Guru belum membuat assignment untuk fase ini."), false);
      break;
    case View::list: inner = buildList(); break;
    case View::result: inner = buildResult(); break;
    // Handled by the early return above; the case only completes the switch.
    case View::work: break;
  }
  QWidget* page = contentPage(inner, QStringLiteral("practiceContent"));
  // The work view outlives other views of its task (the result follows it).
  showPage(page, sameScreen, work_);
  // The focus moves only on a change of view or when the rebuild has lost it. The first task is
  // preferred, then the done button, and failing both the page itself, so that Escape still
  // reaches keyPressEvent. With a token field present the focus is left alone.
  if (!tokenField_ && (!sameScreen || !focusWidget() || !isAncestorOf(focusWidget()))) {
    if (QPushButton* first = page->findChild<QPushButton*>(QStringLiteral("task:0"))) first->setFocus();
    else if (QPushButton* done = page->findChild<QPushButton*>(QStringLiteral("doneButton"))) done->setFocus();
    else setFocus();
  }
  lastView_ = int(view);
}

// ---- gate -------------------------------------------------------------------------------------------

QWidget* PracticePage::buildGate() {
  // The gate is built anew on each render, so the lock message and the unlocking state are read
  // once here and need no later update.
  PracticePageController& c = *controller_;
  const QString n = QString::number(c.phaseNo());
  QFrame* box = card(nullptr, 460);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(24, 24, 24, 22);
  v->setSpacing(12);
  v->addWidget(icon(Icon::code, kAmber, 40, box), 0, Qt::AlignHCenter);
  QLabel* title = label(QStringLiteral("Tugas Praktik Fase ") + n, box,
                        QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(kText.name()),
                        QStringLiteral("gateTitle"));
  title->setAlignment(Qt::AlignCenter);
  v->addWidget(title);
  QLabel* line = label(QStringLiteral("Masukkan token yang diumumkan guru saat sesi praktik dimulai untuk mengunduh tugas."),
                       box, QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()));
  line->setAlignment(Qt::AlignCenter);
  v->addWidget(line);

  QList<StatusLine> rows;
  for (const PracticePageController::StatusRow& r : c.statusRows()) {
    // The icon is chosen by comparing the label text, so these strings have to match the ones the
    // controller puts in its rows. An unmatched label keeps the tune icon.
    Icon i = Icon::tune;
    if (r.label == u"Server") i = Icon::globe;
    else if (r.label == u"Kelas") i = Icon::school;
    else if (r.label == u"Sekolah") i = Icon::flag;
    rows.append({i, r.label, r.value, toneColor(r.tone)});
  }
  v->addWidget(statusCard(rows, box, ValueFit::elide));

  tokenField_ = dark_look::tokenField(QStringLiteral("Token Fase ") + n, box);
  // The field is looked up when Enter is pressed and tested for null, since the page releases it
  // when it draws another view.
  connect(tokenField_, &QLineEdit::returnPressed, this, [this] {
    if (tokenField_) controller_->unlock(tokenField_->text());
  });
  v->addWidget(tokenField_);

  if (c.lockMessage()) v->addWidget(messageBox(QStringLiteral("lockBox"), Icon::info, *c.lockMessage(), kRed, box));

  // The doubled ampersand shows as a single one; alone it would mark a keyboard mnemonic.
  QPushButton* enter = filled(QStringLiteral("unlockButton"), Icon::download,
                              c.unlocking() ? QStringLiteral("Memeriksa...") : QStringLiteral("Masuk && Unduh Tugas"), box);
  enter->setEnabled(!c.unlocking());
  connect(enter, &QPushButton::clicked, this, [this] {
    if (tokenField_) controller_->unlock(tokenField_->text());
  });
  v->addWidget(enter);
  v->addWidget(linkButton(QStringLiteral("settingsButton"), Icon::settings,
                          QStringLiteral("Pengaturan (profil, kode kelas, server)"), box,
                          [this] { controller_->openSettings(); }),
               0, Qt::AlignHCenter);
  return centred(box);
}

QWidget* PracticePage::buildCentered(const QString& name, int iconId, const QString& title, const QString& text,
                                     bool retry) {
  // The retry flag sets the tone of the whole card: with it the icon is orange and a button
  // repeats the download, without it the icon is muted and the pupil can only wait or leave.
  QFrame* box = card(nullptr, 460);
  box->setObjectName(name);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(24, 28, 24, 24);
  v->setSpacing(12);
  v->addWidget(icon(Icon(iconId), retry ? kOrange : kMuted, 44, box), 0, Qt::AlignHCenter);
  QLabel* t = label(title, box, QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(kText.name()),
                    QStringLiteral("centeredTitle"));
  t->setAlignment(Qt::AlignCenter);
  v->addWidget(t);
  QLabel* d = label(text, box, QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()), QStringLiteral("centeredText"));
  d->setAlignment(Qt::AlignCenter);
  v->addWidget(d);
  if (retry) {
    QPushButton* again = filled(QStringLiteral("retryButton"), Icon::refresh, QStringLiteral("Coba Lagi"), box);
    connect(again, &QPushButton::clicked, controller_, &PracticePageController::loadAssignments);
    v->addWidget(again);
    // The card isn't on the page yet, and render moves the focus after building it, so the button
    // asks for the focus on the next pass of the event loop. If the button is deleted before that,
    // the call is dropped.
    QTimer::singleShot(0, again, [again] { again->setFocus(); });
  }
  return centred(box, 40);
}

// ---- task list ----------------------------------------------------------------------------------------

QWidget* PracticePage::buildList() {
  auto* w = new QWidget;
  w->setMaximumWidth(760);
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(10);
  QFrame* head = card(w, 760);
  auto* hh = new QHBoxLayout(head);
  hh->setContentsMargins(16, 12, 16, 12);
  hh->setSpacing(10);
  hh->addWidget(icon(Icon::school, kAmber, 20, head));
  hh->addWidget(label(controller_->listHeader(), head,
                      QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(kText.name()),
                      QStringLiteral("listHeader")),
                1);
  v->addWidget(head);
  // The task set is read without a check, so this view may be built only once the controller holds
  // one.
  const QList<PracticeAssignment>& tasks = controller_->tasks()->assignments;
  for (qsizetype i = 0; i < tasks.size(); ++i) {
    // A copy, because the click comes later and the controller's list may have been replaced by
    // then.
    const PracticeAssignment task = tasks[i];
    // The name carries the index, and render finds the first row by "task:0" to give it the focus.
    QPushButton* row = taskRow(QStringLiteral("task:") + QString::number(i), task.title,
                               PracticePageController::taskLine(task), w);
    connect(row, &QPushButton::clicked, this, [this, task] { controller_->startAssignment(task); });
    v->addWidget(row);
  }
  v->addStretch(1);
  return w;
}

// ---- work ----------------------------------------------------------------------------------------------

QWidget* PracticePage::workView() {
  // A task must have been chosen before this is called, as the value is read without a check.
  const PracticeAssignment& task = *controller_->chosen();
  // The version is part of the key, so a revised task gets a new editor with its new template. Id
  // 12 at version 3 gives "practice-editor-12-3".
  const QString key = QStringLiteral("practice-editor-%1-%2").arg(task.id).arg(task.version);
  if (work_ && workKey_ == key) return work_;
  // Deferred because the old page can still be in the scroll area; render takes it out after this
  // method returns.
  if (work_) work_->deleteLater();
  workKey_ = key;
  // The new panels start empty, so the memory of what the old ones showed must go too. Otherwise a
  // grade equal to the last one would be taken as already shown and the new panel would stay
  // blank.
  shownOutput_.reset();
  shownGrade_.reset();
  shownTests_.reset();

  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("practiceContent"));
  page->setStyleSheet(QStringLiteral("#practiceContent { background: transparent; }"));
  auto* outer = new QHBoxLayout(page);
  outer->setContentsMargins(20, 20, 20, 24);
  auto* column = new QWidget(page);
  column->setMaximumWidth(980);
  // The stretches of 1, 100 and 1 give the column nearly all the width until it reaches its limit
  // of 980, after which the sides share the rest. On a page 1280 wide, 1240 remain within the
  // margins, leaving 130 on each side.
  outer->addStretch(1);
  outer->addWidget(column, 100);
  outer->addStretch(1);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(12);

  // 1. The task.
  QFrame* taskCard = card(column, 980);
  auto* tv = new QVBoxLayout(taskCard);
  tv->setContentsMargins(16, 14, 16, 14);
  tv->setSpacing(8);
  auto* titleRow = new QHBoxLayout;
  titleRow->setSpacing(8);
  titleRow->addWidget(label(task.title, taskCard, QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(kText.name()),
                            QStringLiteral("taskTitle")),
                      1);
  titleRow->addWidget(badge(QStringLiteral("v") + QString::number(task.version), kAmber, taskCard), 0, Qt::AlignTop);
  tv->addLayout(titleRow);
  if (!task.instructions.isEmpty())
    tv->addWidget(label(task.instructions, taskCard, QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()),
                        QStringLiteral("taskInstructions")));
  v->addWidget(taskCard);

  // 2. The lock strip.
  lockStrip_ = new QFrame(column);
  lockStrip_->setObjectName(QStringLiteral("lockStrip"));
  auto* lh = new QHBoxLayout(lockStrip_);
  lh->setContentsMargins(12, 9, 12, 9);
  lh->setSpacing(8);
  lockIcon_ = new QLabel(lockStrip_);
  lockIcon_->setFixedSize(16, 16);
  lh->addWidget(lockIcon_, 0, Qt::AlignTop);
  // Created without text or colour; updateWork fills both according to the state of the code.
  lockText_ = label(QString(), lockStrip_, QString(), QStringLiteral("lockStripText"));
  lh->addWidget(lockText_, 1);
  v->addWidget(lockStrip_);

  // 3. The sample tests.
  QList<PracticeTestCase> samples;
  // Only tests marked as samples are listed before a run, and with none the card is left out
  // altogether.
  for (const PracticeTestCase& t : task.tests)
    if (t.sample) samples.append(t);
  if (!samples.isEmpty()) {
    QFrame* box = card(column, 980);
    box->setObjectName(QStringLiteral("samplesCard"));
    auto* sv = new QVBoxLayout(box);
    sv->setContentsMargins(16, 12, 16, 12);
    sv->setSpacing(6);
    sv->addWidget(label(QStringLiteral("Contoh test case"), box,
                        QStringLiteral("color: %1; font-size: 13px; font-weight: 700;").arg(kText.name())));
    for (const PracticeTestCase& t : samples) {
      auto* row = new QHBoxLayout;
      row->setSpacing(8);
      row->addWidget(icon(Icon::inputArrow, kMuted, 14, box), 0, Qt::AlignTop);
      row->addWidget(label(PracticePageController::sampleLine(t), box,
                           QStringLiteral("color: %1; font-family: 'DejaVu Sans Mono'; font-size: 12px;").arg(kText.name()),
                           QStringLiteral("sampleLine")),
                     1);
      sv->addLayout(row);
    }
    v->addWidget(box);
  }

  // 4. and 5. The editor.
  v->addWidget(label(QStringLiteral("Kode Anda (isi di antara penanda):"), column,
                     QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(kText.name())));
  editor_ = new TextFileEditor(column, &scope_.preferences());
  editor_->setObjectName(key);
  editor_->setFileName(controller_->editorFileName());
  editor_->setPalette(editor_palettes::darkPlus());
  editor_->setUiLanguage(QStringLiteral("id"));
  // The text is loaded before textChanged is connected, so filling the editor isn't reported to
  // the controller as an edit by the pupil.
  editor_->setInitialText(controller_->code());
  editor_->setMinimumHeight(380);
  const QString lang = args_.lang;
  // The ranges mark what is locked, and the function judges an edit by its outcome: the skeleton
  // of the text must be equal before and after. It captures the language by value and needs
  // nothing from the page.
  editor_->setLockedRanges(PracticeTemplate::lockedRanges(controller_->code(), lang),
                           [lang](const QString& oldText, const QString& newText) {
                             return PracticeTemplate::skeleton(oldText, lang) == PracticeTemplate::skeleton(newText, lang);
                           });
  connect(editor_, &TextFileEditor::textChanged, controller_, &PracticePageController::setCode);
  connect(editor_, &TextFileEditor::runRequested, controller_, &PracticePageController::run);
  // The editor takes every key it is given, so the buttons' Alt keys are
  // caught before it while it has the focus.
  editor_->codeField()->installEventFilter(this);
  v->addWidget(editor_);

  // 6. The legend.
  legend_ = new QWidget(column);
  auto* lg = new QHBoxLayout(legend_);
  lg->setContentsMargins(2, 0, 2, 0);
  lg->setSpacing(16);
  const auto entry = [&](Icon i, const QString& text, const QString& tip, const QString& name) {
    auto* e = new QWidget(legend_);
    e->setObjectName(name);
    auto* eh = new QHBoxLayout(e);
    eh->setContentsMargins(0, 0, 0, 0);
    eh->setSpacing(5);
    eh->addWidget(icon(i, kMuted, 14, e));
    eh->addWidget(label(text, e, QStringLiteral("color: %1; font-size: 12px;").arg(kMuted.name())));
    new QuickTip(e, tip);
    lg->addWidget(e);
  };
  entry(Icon::lock, QStringLiteral("Terkunci"),
        QStringLiteral("Baris dengan gembok tidak bisa diedit — kode template dari guru. Kursor tidak bisa masuk ke area "
                       "ini dan ubah apa pun akan ditolak editor."),
        QStringLiteral("legendLocked"));
  entry(Icon::pencil, QStringLiteral("Bisa diedit"),
        QStringLiteral("Baris tanpa gembok adalah bagian yang harus kamu lengkapi — hanya di sinilah kamu boleh mengetik."),
        QStringLiteral("legendEditable"));
  lg->addStretch(1);
  v->addWidget(legend_);

  // 7. The buttons.
  auto* buttons = new FlowRow(column, 10);
  // The three buttons have no text yet, because it changes with the state and updateWork sets it.
  runButton_ = filled(QStringLiteral("runButton"), Icon::play, QString(), buttons, kBlue);
  testButton_ = filled(QStringLiteral("testButton"), Icon::checkCircle, QString(), buttons, kAmber);
  sendButton_ = filled(QStringLiteral("sendButton"), Icon::download, QString(), buttons, kGreen);
  sendButton_->setIcon(iconSet(Icon::arrowUp, QColor(0x1A, 0x1A, 0x1A), 16, IconSetKind::doubleOnly, kIconLight));
  connect(runButton_, &QPushButton::clicked, controller_, &PracticePageController::run);
  // The clicked signal carries a bool, and the lambda keeps it from being passed to grade as an
  // argument.
  connect(testButton_, &QPushButton::clicked, controller_, [this] { controller_->grade(); });
  connect(sendButton_, &QPushButton::clicked, controller_, &PracticePageController::submit);
  buttons->addWidget(runButton_);
  buttons->addWidget(testButton_);
  buttons->addWidget(sendButton_);
  v->addWidget(buttons);

  // 8.–10. Output, tests, upload error.
  outputPanel_ = new QWidget(column);
  outputPanel_->setObjectName(QStringLiteral("outputPanel"));
  new QVBoxLayout(outputPanel_);
  outputPanel_->layout()->setContentsMargins(0, 0, 0, 0);
  v->addWidget(outputPanel_);
  gradePanel_ = new QWidget(column);
  gradePanel_->setObjectName(QStringLiteral("gradePanel"));
  new QVBoxLayout(gradePanel_);
  gradePanel_->layout()->setContentsMargins(0, 0, 0, 0);
  v->addWidget(gradePanel_);
  errorBox_ = messageBox(QStringLiteral("submitErrorBox"), Icon::error, QString(), kRed, column);
  // The label is found by its object name inside the finished box. That name must stay as
  // messageBox sets it, since updateWork writes through this pointer.
  errorText_ = errorBox_->findChild<QLabel*>(QStringLiteral("messageText"));
  v->addWidget(errorBox_);
  v->addStretch(1);

  work_ = page;
  return page;
}

// Brings the cached work view in line with the controller. It runs on every render while a task is
// open, so it never sets the editor's text, which would disturb the pupil's typing.
void PracticePage::updateWork() {
  PracticePageController& c = *controller_;
  const bool intact = c.codeIntact();
  const QColor stripColor = intact ? kGreen : kRed;
  lockStrip_->setStyleSheet(QStringLiteral("QFrame#lockStrip { background: %1; border: 1px solid %2; border-radius: 10px; }")
                                .arg(rgba(stripColor, 28), rgba(stripColor, 120)));
  lockIcon_->setPixmap(iconPixmap(intact ? Icon::lock : Icon::lockOpen, stripColor, 16, 2.0, kIconLight));
  lockText_->setStyleSheet(QStringLiteral("QLabel { background: transparent; color: %1; font-size: 12px; }")
                               .arg((intact ? kGreen.lighter(130) : QColor(0xFF, 0xAB, 0xAB)).name()));
  lockText_->setText(intact ? QStringLiteral("Area terkunci (abu-abu) tidak bisa diedit — isi hanya bagian di antara penanda "
                                             "KERJAKAN DI SINI … SELESAI.")
                            : QStringLiteral("Bagian di luar penanda KERJAKAN DI SINI berubah! Kembalikan dulu, jawaban "
                                             "tidak akan diterima server."));

  // Computed again each time, because edits move the locked text: five characters typed between
  // the markers push everything after them five positions on.
  const QList<TextRange> ranges = PracticeTemplate::lockedRanges(c.code(), args_.lang);
  const QString lang = args_.lang;
  editor_->setLockedRanges(ranges, [lang](const QString& oldText, const QString& newText) {
    return PracticeTemplate::skeleton(oldText, lang) == PracticeTemplate::skeleton(newText, lang);
  });
  legend_->setVisible(!ranges.isEmpty());

  // The ampersand marks the Alt key of the idle text. The same keys are mapped in altButton, so
  // the letter and the mapping have to change together.
  runButton_->setText(c.running() ? QStringLiteral("Menjalankan...") : QStringLiteral("&Jalankan"));
  runButton_->setEnabled(!c.running());
  testButton_->setText(c.testing() ? QStringLiteral("Menguji...") : QStringLiteral("&Uji Semua Test"));
  testButton_->setEnabled(!c.testing());
  sendButton_->setText(c.submitting() ? QStringLiteral("Mengirim...") : QStringLiteral("&Kirim Jawaban"));
  // No upload while a test run is going: its detail must be this code's.
  sendButton_->setEnabled(c.canSubmit());
  setBusy(runButton_, c.running());
  setBusy(testButton_, c.testing());
  setBusy(sendButton_, c.submitting());

  fillOutputPanel();
  fillGradePanel();

  // No result yet counts as no failure, so the box stays hidden until an upload has been answered
  // with an error.
  const bool failed = c.submitResult() && !c.submitResult()->ok;
  errorBox_->setVisible(failed);
  if (failed) errorText_->setText(PracticePageController::submitMessage(*c.submitResult()));
}

// Shows the last run, or hides the panel when there is none. The text and the failure flag are
// compared together, so equal text with another outcome is still drawn again.
void PracticePage::fillOutputPanel() {
  const std::optional<RunnerResult>& out = controller_->output();
  std::optional<std::pair<QString, bool>> now;
  if (out) now = std::make_pair(out->text, out->isFailure());
  // Leaving an unchanged card alone keeps the text the pupil has selected in it when something
  // else triggers a render.
  if (now == shownOutput_) return;
  shownOutput_ = now;
  clearLayout(outputPanel_->layout());
  outputPanel_->setVisible(now.has_value());
  if (!now) return;
  outputPanel_->layout()->addWidget(outputCard(now->first, now->second, outputPanel_));
}

// Works like the output panel, but compares the tests as well as the grade, because the rows show
// both. After a new work view the remembered tests are unset, which equals no list, so the first
// call always runs through.
void PracticePage::fillGradePanel() {
  const std::optional<PracticeGrade>& grade = controller_->gradeResult();
  const QList<PracticeTestCase> tests = controller_->chosen() ? controller_->chosen()->tests : QList<PracticeTestCase>();
  if (grade == shownGrade_ && tests == shownTests_) return;
  shownGrade_ = grade;
  shownTests_ = tests;
  clearLayout(gradePanel_->layout());
  gradePanel_->setVisible(grade.has_value());
  if (!grade) return;
  QFrame* box = card(gradePanel_, 980);
  box->setObjectName(QStringLiteral("gradeCard"));
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(16, 12, 16, 14);
  v->setSpacing(8);
  v->addWidget(label(PracticePageController::gradeHeading(*grade), box,
                     QStringLiteral("color: %1; font-size: 15px; font-weight: 700;").arg(kText.name()),
                     QStringLiteral("gradeHeading")));
  // Weight from hidden tests gets a line of its own, since those tests have no row here that would
  // explain it.
  if (grade->hiddenWeight > 0)
    v->addWidget(label(PracticePageController::hiddenLine(grade->hiddenWeight), box,
                       QStringLiteral("color: %1; font-size: 12px;").arg(kMuted.name()), QStringLiteral("hiddenLine")));
  // Tests and outcomes are paired by position and the shorter list sets the end: five tests with
  // three outcomes give three rows.
  for (qsizetype i = 0; i < tests.size() && i < grade->outcomes.size(); ++i)
    v->addWidget(caseRowWidget(PracticePageController::caseRow(int(i), tests[i], grade->outcomes[i]), box));
  gradePanel_->layout()->addWidget(box);
}

// ---- result -----------------------------------------------------------------------------------------------

QWidget* PracticePage::buildResult() {
  PracticePageController& c = *controller_;
  const qint64 score = c.resultScore(), total = c.resultTotal();
  const qint64 pct = PracticePageController::percent(score, total);
  QFrame* box = card(nullptr, 460);
  box->setObjectName(QStringLiteral("resultCard"));
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(24, 28, 24, 24);
  v->setSpacing(14);
  // A total below 1 gives an empty ring instead of a division by zero. With 3 of 4 the fraction is
  // 0.75. The colour comes from the percentage, and exactly 70 is already green.
  auto* ring = new ScoreRing(total < 1 ? 0.0 : double(score) / double(total), pct < 70 ? kAmber : kGreen,
                             QString::number(pct) + QLatin1Char('%'),
                             QStringLiteral("%1 dari %2 bobot test").arg(score).arg(total), box);
  ring->setObjectName(QStringLiteral("scoreRing"));
  v->addWidget(ring, 0, Qt::AlignHCenter);
  QLabel* heading = label(QStringLiteral("Jawaban terkirim ke guru 🎉"), box,
                          QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(kText.name()),
                          QStringLiteral("resultHeading"));
  heading->setAlignment(Qt::AlignCenter);
  v->addWidget(heading);
  // Only a stored result marked as locked gets the muted note; anything else, including no result,
  // is shown in orange.
  const bool locked = c.submitResult() && c.submitResult()->locked;
  QLabel* note = label(c.resultNote(), box,
                       QStringLiteral("color: %1; font-size: 13px;").arg((locked ? kMuted : kOrange).name()),
                       QStringLiteral("resultNote"));
  note->setAlignment(Qt::AlignCenter);
  v->addWidget(note);
  QPushButton* done = filled(QStringLiteral("doneButton"), Icon::check, QStringLiteral("Selesai"), box, kGreen);
  connect(done, &QPushButton::clicked, this, &PracticePage::close);
  v->addWidget(done);
  return centred(box, 30);
}

// Returns null without a router. The test comes before the page is created, so no page is left
// without an owner. No runner is passed on to the constructor.
QWidget* openPracticePage(AppScope& scope, const PracticePageArgs& args) {
  Router* router = scope.router();
  if (!router) return nullptr;
  auto* page = new PracticePage(scope, args);
  router->push(page, QStringLiteral("practice"));
  return page;
}
