/*
 * Shows the phase quiz as one of five views and rebuilds the whole content whenever the controller
 * reports a change. The controller holds the quiz state: buttons and keys call it, it signals, and
 * render() builds fresh widgets from what it then says. Effects outside the quiz, such as storing
 * a score, showing badges or opening the practice page, run through hooks handed over at
 * construction. Since widgets do not outlive a rebuild, the page carries over the focus and the
 * essay cursor, and remembers the last view and question to tell a refresh from a new screen.
 */
#include "pages/tutorial/phase_quiz_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "pages/classroom/class_settings_dialog.h"
#include "pages/classroom/practice_page.h"
#include "painters/icons.h"
#include "services/core/preferences.h"
#include "services/gamification/gamification_service.h"
#include "services/tutorial/phase_exam.h"
#include "services/tutorial/phase_quiz_controller.h"
#include "services/tutorial/tutorial_progress.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/app_bar.h"
#include "widgets/dark_look.h"

namespace E = PhaseExamEngine;
using View = PhaseQuizController::View;
using namespace dark_look;

namespace {

// A tappable row (an option, a column item, an item to order), keyboard
// reachable: Tab to it, Space or Enter to tap.
QPushButton* rowButton(const QString& name, const QString& badge, const QString& text, const QColor& border,
                       const QColor& fill, bool enabled, QWidget* parent) {
  // A push button does not wrap its own text, so badge and text are child labels in a layout and
  // the button's own text stays empty.
  auto* b = new QPushButton(parent);
  b->setObjectName(name);
  b->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // A row that can no longer be tapped stays enabled, so that it is not greyed out and can still
  // take the focus. The `enabled` argument sets the cursor and the "tappable" property, and clicks
  // still reach the controller.
  b->setEnabled(true);
  b->setProperty("tappable", enabled);
  auto* h = new QHBoxLayout(b);
  h->setContentsMargins(12, 10, 12, 10);
  h->setSpacing(10);
  // The badge follows the row's border colour, so it turns green or red with the row. A row with
  // the neutral border gets an amber badge instead.
  QLabel* badgeLabel = label(badge, b,
                             QStringLiteral("color: %1; background: %2; border-radius: 12px; font-weight: 700; font-size: 12px;")
                                 .arg(border == kLine ? kAmber.name() : border.name(), rgba(border == kLine ? kAmber : border, 45)),
                             QStringLiteral("rowBadge"));
  badgeLabel->setFixedSize(24, 24);
  badgeLabel->setAlignment(Qt::AlignCenter);
  badgeLabel->setWordWrap(false);
  // An empty badge loses its background but keeps its 24 by 24 space, so that the texts of a
  // column stay in line.
  if (badge.isEmpty()) badgeLabel->setStyleSheet(QStringLiteral("background: transparent;"));
  h->addWidget(badgeLabel, 0, Qt::AlignTop);
  QLabel* t = label(text, b, QStringLiteral("color: %1; font-size: 14px;").arg(kText.name()), QStringLiteral("rowText"));
  // The mouse passes through both labels, so that a press on the text or the badge lands on the
  // button.
  t->setAttribute(Qt::WA_TransparentForMouseEvents);
  badgeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  h->addWidget(t, 1);
  b->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 10px; text-align: left; }"
                                  "QPushButton:focus { border: 2px solid %3; }")
                       .arg(fill.name(QColor::HexArgb), border.name(), kAmber.name()));
  // The button's size hint looks at its own text, which is empty, and not at the layout. The
  // height is therefore taken from the text label plus 22, for the margins of 10 above and below
  // and 2 more: a label 20 high gives 42.
  b->setMinimumHeight(t->sizeHint().height() + 22);
  return b;
}

// The result ring: a track and an arc filled to the score.
class Ring : public QWidget {
 public:
  Ring(double value, QColor color, QString text, QWidget* parent)
      : QWidget(parent), value_(value), color_(color), text_(std::move(text)) {
    setFixedSize(130, 130);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is 10 wide and reaches 5 to each side of its line, so an inset of 8 keeps the ring
    // inside the widget.
    const QRectF r = QRectF(rect()).adjusted(8, 8, -8, -8);
    p.setPen(QPen(kLine, 10));
    p.drawEllipse(r);
    p.setPen(QPen(color_, 10, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, from three o'clock and anticlockwise. The
    // start of 90 * 16 is the top, and the minus sign runs the arc clockwise: 0.75 gives -4320,
    // which is 270 degrees.
    p.drawArc(r, 90 * 16, -int(360 * 16 * std::clamp(value_, 0.0, 1.0)));
    QFont f = font();
    f.setPixelSize(28);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kText);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  double value_;
  QColor color_;
  QString text_;
};

// The progress bar of the question view.
class ProgressLine : public QWidget {
 public:
  // The fraction is fixed for the life of the widget; progress moves on because a render builds a
  // new bar.
  ProgressLine(double fraction, QWidget* parent) : QWidget(parent), fraction_(fraction) {
    setObjectName(QStringLiteral("progressBar"));
    setFixedHeight(6);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kLine);
    p.drawRoundedRect(rect(), 3, 3);
    p.setBrush(kAmber);
    // The clamp keeps the bar within its track. On a width of 500, three questions out of ten fill
    // 150.
    p.drawRoundedRect(QRectF(0, 0, width() * std::clamp(fraction_, 0.0, 1.0), height()), 3, 3);
  }

 private:
  double fraction_;
};

}  // namespace

PhaseQuizPage::PhaseQuizPage(AppScope& scope, PhaseQuizArgs args, QWidget* parent)
    : DarkScreen(QStringLiteral("phaseQuizPage"), parent), scope_(scope), args_(std::move(args)) {
  PhaseQuizController::Hooks hooks;
  // Turns null when the page is destroyed. The hooks that need the page as a parent, or that open
  // something from it, test this first and then do nothing.
  QPointer<PhaseQuizPage> self(this);
  hooks.askProfile = [self](const ClassSettings& shown, std::function<void(std::optional<ClassSettings>)> done) {
    if (self) showClassSettingsDialog(self, shown, std::move(done));
  };
  // The scoring hooks capture these copies and the scope pointer rather than `this`, so they do
  // not touch the page. The scope has to outlive them.
  const QString lang = args_.lang;
  const int phase = args_.phaseIndex;
  AppScope* sc = &scope_;
  hooks.storeBestScore = [sc, lang, phase](int score, int total) {
    TutorialProgressService::setBestScore(sc->preferences(), lang, phase, score, total);
  };
  hooks.finished = args_.onFinished;
  hooks.recordQuiz = [sc](int score, int total) { return sc->gamification().recordQuiz(score, total); };
  hooks.showBadges = [self, sc](const QList<GamificationBadge>& badges) {
    if (self) sc->showBadgeRewards(self, badges);
  };
  // "Tugas Praktik (Kode)": the practice tasks of the same phase and language.
  const PracticePageArgs practiceArgs{args_.lang, args_.langLabel, args_.phaseIndex, args_.phaseTitle};
  hooks.openPractice = [self, sc, practiceArgs] {
    if (self) openPracticePage(*sc, practiceArgs);
  };
  // All hooks are filled in by now, as the controller receives them here. As a child of the page
  // it is deleted along with it.
  controller_ = new PhaseQuizController(args_.lang, args_.phaseIndex, hooks, this);

  setFrame(QStringLiteral("phaseQuiz"), Icon::quiz, QStringLiteral("Ulangan Harian: ") + args_.phaseTitle, args_.langLabel);

  // Connected and drawn once before start(), so that a first view stands on the screen and a
  // change signalled during the start already leads to a new render.
  connect(controller_, &PhaseQuizController::changed, this, &PhaseQuizPage::render);
  render();
  controller_->start();
}

void PhaseQuizPage::close() { closeScreen(scope_.router(), this); }

// Runs in a fixed order: read focus and cursor from the old widgets, build the new content, show
// it, then put focus and cursor back. Reading them later would find the new field or none.
void PhaseQuizPage::render() {
  const View view = controller_->view();
  // Keep what is typed and where the keyboard is across the rebuild.
  releaseTokenField();
  const bool essayFocus = essayField_ && essayField_->hasFocus();
  const int essayCursor = essayField_ ? essayField_->textCursor().position() : 0;
  // True when the view and the question are those of the last render, as when an answer is marked.
  // Moving from question 3 to 4 makes it false, although both use the question view.
  const bool sameScreen = int(view) == lastView_ && controller_->index() == lastIndex_;
  // Cleared before building, as the essay branch alone sets it again. Afterwards a non-null
  // pointer means that the page now shown has an essay field, which keyPressEvent() relies on too.
  essayField_ = nullptr;
  QWidget* inner = nullptr;
  switch (view) {
    case View::gate: inner = buildGate(); break;
    case View::loading: inner = loadingView(QStringLiteral("Mengunduh soal dari server...")); break;
    case View::bankError: inner = buildBankError(); break;
    case View::question: inner = buildQuestion(); break;
    case View::result: inner = buildResult(); break;
  }
  QWidget* page = contentPage(inner, QStringLiteral("phaseQuizContent"));
  showPage(page, sameScreen);
  if (essayField_) {
    // The text may be shorter than before, and a cursor cannot stand beyond its end: position 12
    // in a text of 5 characters becomes 5.
    QTextCursor c = essayField_->textCursor();
    c.setPosition(std::min(essayCursor, int(essayField_->toPlainText().size())));
    essayField_->setTextCursor(c);
    // A new essay question gets the focus at once, ready for typing. On a refresh the field gets
    // it back if it had it before, so that the keyboard is not pulled away from another widget.
    if (essayFocus || !sameScreen) essayField_->setFocus();
  } else if (!tokenField_ && (!sameScreen || !focusWidget() || !isAncestorOf(focusWidget()))) {
    // Without an input field the page itself takes the keyboard, so that keyPressEvent() gets the
    // digits and Enter. On a refresh, a focus that already lies inside the page is left alone.
    setFocus();
  }
  // Stored last, since sameScreen above has to compare with the render before this one.
  lastView_ = int(view);
  lastIndex_ = controller_->index();
}

// ---- gate ---------------------------------------------------------------------------------------

QWidget* PhaseQuizPage::buildGate() {
  // The gate is drawn from what the controller knows about the server, the class code and the
  // token. While a check runs, the status rows say so and leave earlier results out.
  PhaseQuizController& c = *controller_;
  const QString n = QString::number(c.phaseNo());
  QFrame* box = card(nullptr, 440);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(24, 24, 24, 22);
  v->setSpacing(12);
  auto* lock = icon(Icon::lock, kAmber, 40, box);
  v->addWidget(lock, 0, Qt::AlignHCenter);
  QLabel* title = label(QStringLiteral("Ulangan Harian Fase ") + n, box,
                        QStringLiteral("color: %1; font-size: 20px; font-weight: 700;").arg(kText.name()), QStringLiteral("gateTitle"));
  title->setAlignment(Qt::AlignCenter);
  v->addWidget(title);
  QLabel* line = label(QStringLiteral("Masukkan token yang diumumkan guru saat ulangan dimulai."), box,
                       QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()));
  line->setAlignment(Qt::AlignCenter);
  v->addWidget(line);

  // Status card.
  const QString checking = QStringLiteral("Memeriksa...");
  QList<StatusLine> rows;
  const bool busy = c.checkingServer();
  const auto& token = c.tokenState();
  QString server;
  QColor serverColor = kText;
  // The first match decides the row: a running check, then a missing class code, then an absent
  // token state, which is shown as an unreachable server. Without a class code the user is thus
  // told about the code and not about the connection.
  if (busy) {
    server = checking;
  } else if (!c.classCode()) {
    server = QStringLiteral("Kode Kelas belum dipasang");
    serverColor = kOrange;
  } else if (!token) {
    server = QStringLiteral("Server tidak terjangkau");
    serverColor = kRed;
  } else {
    server = QStringLiteral("Server terhubung");
    serverColor = kGreen;
  }
  rows.append({Icon::globe, QStringLiteral("Server"), server, serverColor});
  QString klass = checking;
  QColor klassColor = kText;
  if (!busy) {
    // The class name is optional and may also be empty, so both are tested before it is used.
    // Otherwise the bare class code is shown, and without one the words "Belum dipasang".
    if (token && token->className && !token->className->isEmpty()) {
      klass = *token->className;
      klassColor = kAmber;
    } else {
      klass = c.classCode().value_or(QStringLiteral("Belum dipasang"));
    }
  }
  rows.append({Icon::school, QStringLiteral("Kelas"), klass, klassColor});
  // The school gets a row when the server names one, so the card has three or four rows.
  if (!busy && token && token->school && !token->school->isEmpty())
    rows.append({Icon::flag, QStringLiteral("Sekolah"), *token->school, kText});
  // Without a token state this is false, so an unreachable server also reads as "Belum dirilis".
  const bool released = token && token->active;
  rows.append({Icon::tune, QStringLiteral("Token Fase ") + n,
               busy ? checking : released ? QStringLiteral("Sudah dirilis") : QStringLiteral("Belum dirilis"),
               busy ? kText : released ? kGreen : kMuted});
  v->addWidget(statusCard(rows, box, ValueFit::whole));

  tokenField_ = dark_look::tokenField(QStringLiteral("Token Fase ") + n, box);
  // Reads the member when Enter is pressed and tests it for null, instead of holding on to a
  // captured pointer. The button below does the same, so both ways hand the same text to unlock().
  connect(tokenField_, &QLineEdit::returnPressed, this, [this] {
    if (tokenField_) controller_->unlock(tokenField_->text());
  });
  v->addWidget(tokenField_);

  if (c.lockMessage()) {
    auto* box2 = new QFrame(box);
    box2->setObjectName(QStringLiteral("lockBox"));
    // The rule names this one frame. QLabel derives from QFrame, so a plain QFrame rule would draw
    // the border round the icon and the message as well.
    box2->setStyleSheet(QStringLiteral("QFrame#lockBox { background: %1; border: 1px solid %2; border-radius: 10px; }")
                            .arg(rgba(kRed, 30), rgba(kRed, 120)));
    auto* lh = new QHBoxLayout(box2);
    lh->setContentsMargins(12, 10, 12, 10);
    lh->setSpacing(8);
    lh->addWidget(icon(Icon::info, kRed, 16, box2), 0, Qt::AlignTop);
    lh->addWidget(label(*c.lockMessage(), box2, QStringLiteral("color: %1; font-size: 13px;").arg(QColor(0xFF, 0xAB, 0xAB).name()),
                        QStringLiteral("lockMessage")),
                  1);
    v->addWidget(box2);
  }
  // In a button text a single ampersand marks a shortcut key; the doubled one shows as "&".
  QPushButton* enter = filled(QStringLiteral("unlockButton"), Icon::login,
                              c.verifying() ? QStringLiteral("Memeriksa...") : QStringLiteral("Masuk && Mulai Kuis"), box,
                              kAmber, FocusLook::hover);
  // The state set here lasts until the next render, which builds a new button from what the
  // controller says then.
  enter->setEnabled(!c.verifying());
  connect(enter, &QPushButton::clicked, this, [this] {
    if (tokenField_) controller_->unlock(tokenField_->text());
  });
  v->addWidget(enter);
  if (c.practiceAvailable()) {
    QPushButton* practice = outlined(QStringLiteral("practiceButton"), Icon::code, QStringLiteral("Tugas Praktik (Kode)"), box);
    connect(practice, &QPushButton::clicked, controller_, &PhaseQuizController::openPractice);
    v->addWidget(practice);
  }
  v->addWidget(linkButton(QStringLiteral("settingsButton"), Icon::settings, QStringLiteral("Pengaturan (profil, kode kelas, server)"),
                          box, [c = controller_] { c->openSettings(); }),
               0, Qt::AlignHCenter);

  return centred(box);
}

QWidget* PhaseQuizPage::buildBankError() {
  QFrame* box = card(nullptr, 440);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(24, 28, 24, 24);
  v->setSpacing(12);
  v->addWidget(icon(Icon::linkOff, kOrange, 44, box), 0, Qt::AlignHCenter);
  QLabel* t = label(QStringLiteral("Soal tidak bisa diunduh."), box,
                    QStringLiteral("color: %1; font-size: 18px; font-weight: 700;").arg(kText.name()), QStringLiteral("bankErrorTitle"));
  t->setAlignment(Qt::AlignCenter);
  v->addWidget(t);
  QLabel* d = label(QStringLiteral("Periksa koneksi internet atau coba lagi. Soal baru dirilis server saat token fase aktif."), box,
                    QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()));
  d->setAlignment(Qt::AlignCenter);
  v->addWidget(d);
  QPushButton* again = filled(QStringLiteral("retryButton"), Icon::download, QStringLiteral("Coba Lagi"), box, kAmber,
                              FocusLook::hover);
  // The retry goes straight to the controller; this page switches no view itself and follows the
  // next changed() signal.
  connect(again, &QPushButton::clicked, controller_, &PhaseQuizController::loadBank);
  v->addWidget(again);
  return centred(box, 40);
}

// ---- question -----------------------------------------------------------------------------------

QWidget* PhaseQuizPage::buildQuestion() {
  // Builds one question for both phases, before and after answering. An answered question keeps
  // its layout and gains colours, a feedback box and the button to go on. The branches below test
  // for a question that must be skipped first, then for choice, matching and sorting; what is left
  // is an essay.
  PhaseQuizController& c = *controller_;
  const PhaseQuizQuestion& q = c.question();
  const int n = c.count();
  const bool answered = c.answered();
  auto* w = new QWidget;
  w->setMaximumWidth(600);
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(14);

  // Progress row.
  const int a = answered ? c.index() + 1 : c.index();
  auto* pr = new QHBoxLayout;
  pr->setSpacing(10);
  // An empty bank would divide by zero, so the bar then stays at 0.
  pr->addWidget(new ProgressLine(n > 0 ? double(a) / n : 0.0, w), 1);
  QLabel* counter = label(QString::number(a) + u'/' + QString::number(n) + QStringLiteral(" \u00B7 ") +
                              QString::number(E::percent(a, n)) + u'%',
                          w, QStringLiteral("color: %1; font-size: 12px; font-family: monospace;").arg(kMuted.name()),
                          QStringLiteral("progressText"));
  counter->setWordWrap(false);
  pr->addWidget(counter);
  v->addLayout(pr);

  QFrame* qc = card(w, 600);
  auto* qv = new QVBoxLayout(qc);
  qv->setContentsMargins(18, 16, 18, 16);
  qv->setSpacing(8);
  qv->addWidget(label(QStringLiteral("Soal ") + QString::number(c.index() + 1) + QStringLiteral(" dari ") + QString::number(n) +
                          QStringLiteral(" \u00B7 ") + E::typeLabel(q),
                      qc, QStringLiteral("color: %1; font-size: 12px; font-weight: 600;").arg(kAmber.name()), QStringLiteral("questionLabel")));
  qv->addWidget(label(q.question(), qc, QStringLiteral("color: %1; font-size: 17px; font-weight: 600;").arg(kText.name()),
                      QStringLiteral("questionText")));
  v->addWidget(qc);

  // Points at the stored answer once there is one; otherwise it is null and the branches below
  // show the controller's live input. The pointer serves this build alone and must not be captured
  // by a button's lambda.
  const Json* answer = answered && c.index() < c.answers().size() ? &c.answers()[c.index()] : nullptr;
  // Tested before the question types, so that a question without choices offers a way on instead
  // of an empty list. Once it is skipped the hint stays and the button goes.
  if (c.mustSkip()) {
    v->addWidget(label(QStringLiteral("Soal ini tidak punya pilihan jawaban."), w,
                       QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()), QStringLiteral("skipHint")));
    if (!answered) {
      QPushButton* skip = outlined(QStringLiteral("skipButton"), Icon::skipNext, QStringLiteral("Lewati"), w);
      connect(skip, &QPushButton::clicked, controller_, &PhaseQuizController::skip);
      v->addWidget(skip);
    }
  } else if (q.isPg()) {
    for (int i = 0; i < q.options().size(); ++i) {
      QColor border = kLine, bg = kCard;
      // The right option turns green whatever was picked, and a wrong pick turns red. With option
      // 1 right and 3 picked, 1 is green, 3 is red and the others stay neutral; a right pick meets
      // the first test and shows green alone.
      if (answered) {
        if (i == q.answerIndex()) border = kGreen, bg = QColor(kGreen.red(), kGreen.green(), kGreen.blue(), 40);
        else if (c.selectedOption() == i) border = kRed, bg = QColor(kRed.red(), kRed.green(), kRed.blue(), 40);
      }
      QPushButton* b = rowButton(QStringLiteral("option:%1").arg(i), E::letter(i), q.options()[i], border, bg, !answered, w);
      // Added to the row's own layout, so the icon stands at the end after the text. The tests are
      // those of the colours above and have to change with them.
      if (answered && i == q.answerIndex()) b->layout()->addWidget(icon(Icon::checkCircle, kGreen, 18, b));
      else if (answered && c.selectedOption() == i) b->layout()->addWidget(icon(Icon::blocked, kRed, 18, b));
      // The index is captured by value, so each row keeps its own number after the loop has moved
      // on.
      connect(b, &QPushButton::clicked, controller_, [this, i] { controller_->answerPg(i); });
      v->addWidget(b);
    }
  } else if (q.isMatching()) {
    v->addWidget(label(QStringLiteral("Ketuk item kiri, lalu ketuk pasangannya di kolom kanan."), w,
                       QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()), QStringLiteral("hint")));
    // Entry i holds the index of the right-hand item paired with left item i, or nothing while it
    // is unpaired.
    QList<std::optional<int>> holds = c.matchAssignment();
    if (answer && answer->is_array()) {
      // The stored answer takes the place of the live pairs. The list is as long as the left
      // column, so a short answer leaves gaps and a long one is cut: [2, 0] for three items gives
      // 2, 0 and nothing.
      holds = QList<std::optional<int>>(q.left().size());
      for (int i = 0; i < holds.size() && i < int(answer->size()); ++i) holds[i] = int((*answer)[size_t(i)].get<qint64>());
    }
    const QList<qint64> expected = E::expectedMatchingPairs(q);
    auto* cols = new QHBoxLayout;
    cols->setSpacing(12);
    auto* left = new QVBoxLayout;
    left->setSpacing(8);
    auto* right = new QVBoxLayout;
    right->setSpacing(8);
    for (int i = 0; i < q.left().size(); ++i) {
      QColor border = kLine, bg = kCard;
      if (answered) {
        // value() returns an empty pair or -1 past the end of its list instead of failing. A left
        // item without a partner therefore counts as wrong and turns red.
        const bool ok = holds.value(i) && *holds.value(i) == expected.value(i, -1);
        border = ok ? kGreen : kRed;
        bg = ok ? QColor(kGreen.red(), kGreen.green(), kGreen.blue(), 40) : QColor(kRed.red(), kRed.green(), kRed.blue(), 40);
      } else if (c.selectedLeft() == i) {
        border = kAmber;
        bg = QColor(kAmber.red(), kAmber.green(), kAmber.blue(), 40);
      }
      QPushButton* b = rowButton(QStringLiteral("left:%1").arg(i), E::letter(i), q.left()[i], border, bg, !answered, w);
      connect(b, &QPushButton::clicked, controller_, [this, i] { controller_->tapLeft(i); });
      left->addWidget(b);
    }
    for (int j = 0; j < q.right().size(); ++j) {
      // The badge names the left item that holds this one. With pairs 1, nothing, 0 the first
      // right item shows the letter of the third left item, the second that of the first, and the
      // third has no badge.
      QString holder;
      for (int i = 0; i < holds.size(); ++i)
        if (holds[i] == j) holder = E::letter(i);
      QPushButton* b = rowButton(QStringLiteral("right:%1").arg(j), holder, q.right()[j], kLine, kCard, !answered, w);
      connect(b, &QPushButton::clicked, controller_, [this, j] { controller_->tapRight(j); });
      right->addWidget(b);
    }
    // The stretches take up the spare height, so that columns of different length both start at
    // the top.
    left->addStretch(1);
    right->addStretch(1);
    cols->addLayout(left, 1);
    cols->addLayout(right, 1);
    v->addLayout(cols);
  } else if (q.isSorting()) {
    v->addWidget(label(QStringLiteral("Ketuk langkah-langkah sesuai urutan yang benar. Ketuk lagi untuk membatalkan."), w,
                       QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()), QStringLiteral("hint")));
    // Item indices in the order they were tapped. A stored answer replaces them below, so that the
    // marks show what was handed in.
    QList<int> picks = c.sortPicks();
    if (answer && answer->is_array()) {
      picks.clear();
      for (const Json& k : *answer) picks.append(int(k.get<qint64>()));
    }
    // value() yields an empty text for an index outside the items, so an odd stored answer does
    // not stop the page from being built.
    QStringList picked;
    for (int k : picks) picked << q.items().value(k);
    QLabel* yours = label(QStringLiteral("Urutan Anda: ") + (picked.isEmpty() ? QStringLiteral("(belum ada)") : picked.join(QStringLiteral(" \u2192 "))),
                          w,
                          QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 8px 12px; font-size: 13px;")
                              .arg(kText.name(), rgba(QColor(255, 255, 255), 12)),
                          QStringLiteral("sortLine"));
    v->addWidget(yours);
    for (int i = 0; i < q.items().size(); ++i) {
      // The item's place among the picks, or -1 if it is not picked. After picks 2, 0 item 2
      // carries the badge 1, item 0 the badge 2, and item 1 keeps its letter.
      const int at = int(picks.indexOf(i));
      QColor border = kLine, bg = kCard;
      if (answered) {
        // The place the item should have. With order 2, 1, 0 and picks 2, 0, 1 only item 2 stands
        // where it belongs and turns green; the other two turn red. An item left out stays
        // neutral.
        const int want = int(q.order().indexOf(i));
        if (at >= 0 && at == want) border = kGreen, bg = QColor(kGreen.red(), kGreen.green(), kGreen.blue(), 40);
        else if (at >= 0) border = kRed, bg = QColor(kRed.red(), kRed.green(), kRed.blue(), 40);
      } else if (at >= 0) {
        border = kAmber;
      }
      QPushButton* b = rowButton(QStringLiteral("item:%1").arg(i), at >= 0 ? QString::number(at + 1) : E::letter(i), q.items()[i],
                                 border, bg, !answered, w);
      connect(b, &QPushButton::clicked, controller_, [this, i] { controller_->tapSortItem(i); });
      v->addWidget(b);
    }
  } else {
    essayField_ = new QPlainTextEdit(w);
    essayField_->setObjectName(QStringLiteral("essayField"));
    essayField_->setPlaceholderText(QStringLiteral("Ketik jawabanmu di sini..."));
    // Tab moves on to the next widget instead of typing a tab, so the check button can be reached
    // from the keyboard.
    essayField_->setTabChangesFocus(true);
    // Filled before textChanged is connected further down, so that restoring the text does not
    // count as typing and call the controller in the middle of a render.
    essayField_->setPlainText(answer && answer->is_string() ? qv::toQString(answer->get<std::string>()) : c.essayInput());
    essayField_->setEnabled(!answered);
    const int lineH = essayField_->fontMetrics().lineSpacing();
    // Room for five lines plus 24 for padding and border: a line spacing of 18 gives a height of
    // 114.
    essayField_->setFixedHeight(lineH * 5 + 24);
    essayField_->setStyleSheet(QStringLiteral("QPlainTextEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 10px; padding: 8px; font-size: 14px; }"
                                              "QPlainTextEdit:focus { border: 2px solid %4; }")
                                   .arg(kText.name(), kCard.name(), kLine.name(), kAmber.name()));
    // The lambda takes this field itself, because the member is cleared or pointed at a new field
    // by the next render.
    QPlainTextEdit* field = essayField_;
    connect(field, &QPlainTextEdit::textChanged, controller_, [this, field] { controller_->setEssayInput(field->toPlainText()); });
    v->addWidget(essayField_);
    if (!answered) {
      QPushButton* check = filled(QStringLiteral("checkEssay"), Icon::check, QStringLiteral("Periksa Jawaban"), w, kAmber,
                                  FocusLook::hover);
      // Blank text, spaces included, keeps the button off. This is decided when the page is built,
      // so the button follows the typing through a new render.
      check->setEnabled(!c.essayInput().trimmed().isEmpty());
      connect(check, &QPushButton::clicked, controller_, &PhaseQuizController::answerEssay);
      v->addWidget(check);
    }
  }

  if (answered) {
    // An answer without a verdict is shown as not correct.
    const bool right = c.currentCorrect().value_or(false);
    auto* fb = new QFrame(w);
    fb->setObjectName(QStringLiteral("feedback"));
    const QColor col = right ? kGreen : kRed;
    fb->setStyleSheet(QStringLiteral("QFrame#feedback { background: %1; border: 1px solid %2; border-radius: 10px; }").arg(rgba(col, 35), rgba(col, 140)));
    auto* fh = new QHBoxLayout(fb);
    fh->setContentsMargins(14, 12, 14, 12);
    fh->setSpacing(10);
    fh->addWidget(icon(right ? Icon::checkCircle : Icon::blocked, col, 20, fb), 0, Qt::AlignTop);
    fh->addWidget(label(right ? QStringLiteral("Benar! \U0001F389") : QStringLiteral("Belum tepat. Jawaban benar:\n") + E::correctAnswerText(q),
                        fb, QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(kText.name()), QStringLiteral("feedbackText")),
                  1);
    v->addWidget(fb);
    // With ten questions, index 9 is the last. The flag changes icon and label alone: both forms
    // call next(), and the controller decides what follows.
    const bool last = c.index() + 1 >= n;
    QPushButton* next = filled(QStringLiteral("nextButton"), last ? Icon::flag : Icon::forward,
                               last ? QStringLiteral("Selesai") : QStringLiteral("Lanjut"), w, kAmber, FocusLook::hover);
    connect(next, &QPushButton::clicked, controller_, &PhaseQuizController::next);
    v->addWidget(next);
  }
  v->addStretch(1);
  auto* outer = new QWidget;
  auto* oh = new QHBoxLayout(outer);
  oh->setContentsMargins(0, 0, 0, 0);
  oh->addStretch(1);
  // The stretch of 100 against 1 and 1 gives the column nearly all the width up to its limit of
  // 600; what is left goes to both sides evenly. On a page 1000 wide that leaves 200 at each side.
  oh->addWidget(w, 100);
  oh->addStretch(1);
  return outer;
}

// ---- result -------------------------------------------------------------------------------------

QWidget* PhaseQuizPage::buildResult() {
  PhaseQuizController& c = *controller_;
  // Read without a test, so the controller must have set the final score before it reports the
  // result view.
  const int score = *c.finalScore();
  const int n = c.count();
  const bool passed = c.passed();
  QFrame* box = card(nullptr, 440);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(24, 26, 24, 22);
  v->setSpacing(10);
  // The arc takes the exact fraction and the text the whole percentage: 7 of 10 gives an arc of
  // 0.7 and "70%". The colour follows the controller's verdict, which is not worked out again
  // here.
  auto* ring = new Ring(n > 0 ? double(score) / n : 0, passed ? kAmber : kOrange, QString::number(E::percent(score, n)) + u'%', box);
  ring->setObjectName(QStringLiteral("resultRing"));
  v->addWidget(ring, 0, Qt::AlignHCenter);
  QLabel* of = label(QString::number(score) + QStringLiteral(" dari ") + QString::number(n) + QStringLiteral(" soal"), box,
                     QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()), QStringLiteral("resultCount"));
  of->setAlignment(Qt::AlignCenter);
  v->addWidget(of);
  QLabel* verdict = label(passed ? QStringLiteral("Lulus! \U0001F389") : QStringLiteral("Belum Lulus"), box,
                          QStringLiteral("color: %1; font-size: 22px; font-weight: 800;").arg((passed ? kAmber : kText).name()),
                          QStringLiteral("resultVerdict"));
  verdict->setAlignment(Qt::AlignCenter);
  v->addWidget(verdict);
  QLabel* note = label(passed ? QStringLiteral("Nilai tersimpan. Lanjut ke fase berikutnya!") : QStringLiteral("KKM 70%. Coba lagi ya!"), box,
                       QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()), QStringLiteral("resultNote"));
  note->setAlignment(Qt::AlignCenter);
  v->addWidget(note);
  // An outcome that is known goes before "still sending". With neither, no line is shown, so the
  // card makes no claim about an upload. The resend button comes with a failed outcome.
  if (c.uploaded()) {
    const bool ok = *c.uploaded();
    auto* r = new QHBoxLayout;
    r->setSpacing(8);
    r->addStretch(1);
    r->addWidget(icon(ok ? Icon::check : Icon::linkOff, ok ? kGreen : kOrange, 18, box));
    QLabel* up = label(ok ? QStringLiteral("Nilai terkirim ke guru")
                          : QStringLiteral("Nilai belum terkirim ke server \u2014 coba kirim ulang saat koneksi pulih"),
                       box, QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg((ok ? kGreen : kOrange).name()),
                       QStringLiteral("uploadLine"));
    r->addWidget(up, 10);
    r->addStretch(1);
    v->addLayout(r);
    if (!ok) {
      QPushButton* resend = outlined(QStringLiteral("resendButton"), Icon::refresh, QStringLiteral("Kirim Ulang"), box);
      connect(resend, &QPushButton::clicked, controller_, &PhaseQuizController::resend);
      v->addWidget(resend);
    }
  } else if (c.uploading()) {
    QLabel* up = label(QStringLiteral("Mengirim nilai..."), box, QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()),
                       QStringLiteral("uploadLine"));
    up->setAlignment(Qt::AlignCenter);
    v->addWidget(up);
  }
  v->addSpacing(6);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  QPushButton* again = outlined(QStringLiteral("restartButton"), Icon::refresh, QStringLiteral("Coba Lagi"), box);
  // A restart goes to the controller and keeps this page open, while the other button closes the
  // page.
  connect(again, &QPushButton::clicked, controller_, &PhaseQuizController::restart);
  QPushButton* done = filled(QStringLiteral("doneButton"), Icon::check, QStringLiteral("Selesai"), box, kAmber,
                             FocusLook::hover);
  connect(done, &QPushButton::clicked, this, &PhaseQuizPage::close);
  buttons->addWidget(again, 1);
  buttons->addWidget(done, 1);
  v->addLayout(buttons);
  return centred(box, 20);
}

// ---- keys ---------------------------------------------------------------------------------------

void PhaseQuizPage::keyPressEvent(QKeyEvent* e) {
  // Keys arrive here when the focused widget has not used them, so digits typed into the essay or
  // token field do not pick an option.
  PhaseQuizController& c = *controller_;
  const View view = c.view();
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  if (view == View::question) {
    const PhaseQuizQuestion& q = c.question();
    // The digit key codes follow one another, so key 3 becomes option index 2. Options beyond the
    // ninth have no key and are reached with Tab or the mouse.
    if (!c.answered() && q.isPg() && e->key() >= Qt::Key_1 && e->key() <= Qt::Key_9) {
      c.answerPg(e->key() - Qt::Key_1);
      return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      // Enter goes on from an answered question, or checks an essay. The essay field uses Enter
      // for a new line while it has the focus, so the check needs the focus elsewhere. On other
      // open questions the key is taken without effect.
      if (c.answered()) c.next();
      else if (essayField_) c.answerEssay();
      return;
    }
  }
  // Enter does here what the "Selesai" button does.
  if (view == View::result && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    close();
    return;
  }
  // The remaining keys go to QWidget's handler, which leaves them unaccepted, so that they can
  // pass on to the parent.
  QWidget::keyPressEvent(e);
}
