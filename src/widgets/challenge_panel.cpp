/*
 * Shows the running challenge, or a short prompt when there is none, as two pages of a stack.
 * build() makes the fixed widgets once, and refresh() copies the controller's state into them
 * whenever the controller reports a change. The check and hint buttons call the controller and do
 * not alter the page themselves. Hint and result rows are made anew on each refresh, while the
 * team section stays as long as the same challenge needs it. applyColours() comes after the state
 * is set, because it reads whether a check is running and whether the hint button is enabled.
 */
#include "widgets/challenge_panel.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "models/flowchart_model.h"
#include "painters/icons.h"
#include "services/challenges/challenge_session_controller.h"
#include "shell/app_theme.h"
#include "widgets/fc_buttons.h"
#include "widgets/fc_theme.h"
#include "widgets/spinner.h"
#include "widgets/team_mission_section.h"
#include "widgets/panel_parts.h"

// A rounded box with a tint and a border, or a gradient from top left to bottom right.
class ChallengePanelBox : public QFrame {
 public:
  explicit ChallengePanelBox(QWidget* parent) : QFrame(parent) {}
  // Also ends gradient mode, so the last of the two setters called decides how the box is painted.
  void setColours(const QColor& background, const QColor& border) {
    bg_ = background;
    border_ = border;
    gradient_ = false;
    update();
  }
  // bg_ doubles as the gradient's start colour, and the invalid border colour tells paintEvent()
  // to draw no outline.
  void setGradient(const QColor& from, const QColor& to) {
    bg_ = from;
    to_ = to;
    border_ = QColor();
    gradient_ = true;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the one-pixel outline from being cut off at the widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (gradient_) {
      QLinearGradient g(r.topLeft(), r.bottomRight());
      g.setColorAt(0, bg_);
      g.setColorAt(1, to_);
      p.setBrush(g);
    } else {
      p.setBrush(bg_);
    }
    p.setPen(border_.isValid() ? QPen(border_, 1) : Qt::NoPen);
    p.drawRoundedRect(r, 10, 10);
  }

 private:
  QColor bg_, border_, to_;
  bool gradient_ = false;
};

namespace {

const QColor kTeal(0x00, 0x89, 0x7B);
const QColor kRed(0xE5, 0x39, 0x35);
const QColor kPointsAmber(0xFF, 0x8F, 0x00);
const QColor kHintAmber(0xFF, 0xB3, 0x00);

const char* const kNote =
    "Cek Jawaban menguji FLOWCHART-mu (bukan kode di tab Code) dengan beberapa input. Susun di kanvas: mulailah dari "
    "node Start, akhiri di Stop. Untuk soal ber-input, baca nilainya dari node Masukan. Teks output ditulis dalam tanda "
    "kutip (mis. 'Halo').";

using panelparts::plainLabel;
using panelparts::setInk;
using panelparts::withAlpha;

// Derives the whole chip from one colour: full strength for the text, 12% for the fill and 40% for
// the border. HexArgb is needed to carry those alphas into the style sheet.
void styleChip(QLabel* chip, const QColor& c) {
  chip->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: 9px;"
                                     " padding: 2px 8px; }")
                          .arg(c.name(QColor::HexArgb), withAlpha(c, 0.12).name(QColor::HexArgb),
                               withAlpha(c, 0.40).name(QColor::HexArgb)));
}

QLabel* chip(QWidget* parent, const QString& name) {
  QLabel* l = plainLabel(QString(), parent, 11, QFont::DemiBold, false);
  l->setObjectName(name);
  return l;
}

// Empties a layout but keeps it for reuse. Widgets are hidden at once, since they live on until
// the event loop deletes them. Only widgets placed directly in the layout are handled, which suits
// the plain label rows used here.
void clearLayout(QVBoxLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
}

}  // namespace

// The controller and the model are held by reference, so both must outlive the panel. build() has
// to run before anything that touches the widgets.
ChallengePanel::ChallengePanel(ChallengeSessionController& controller, FlowchartModel& model, BadgesCallback onBadges,
                               std::function<void()> onExit, QWidget* parent)
    : QWidget(parent), controller_(controller), model_(model), onBadges_(std::move(onBadges)), onExit_(std::move(onExit)) {
  setObjectName(QStringLiteral("challengePanel"));
  build();
  connect(&controller_, &ChallengeSessionController::changed, this, &ChallengePanel::refresh);
  // Needed in its own right: with no challenge running, refresh() returns before it reaches its
  // own call, and the empty page would stay uncoloured.
  applyColours();
  refresh();
}

// The two words are matched exactly; another level, or an empty one, gets the green.
QColor ChallengePanel::levelColour(const QString& level) {
  if (level == u"sedang") return QColor(0xF5, 0x7C, 0x00);
  if (level == u"sulit") return QColor(0xE5, 0x39, 0x35);
  return QColor(0x38, 0x8E, 0x3C);
}

// With passed false, 2 and 3 give "❌ 2/3 test case lulus". With passed true the count is ignored
// and only the total is named.
QString ChallengePanel::resultHeading(bool passed, int passedCount, int total) {
  if (passed) return QStringLiteral("✅ Semua %1 test case lulus!").arg(total);
  return QStringLiteral("❌ %1/%2 test case lulus").arg(passedCount).arg(total);
}

// Runs once, from the constructor. The order of the additions is the order down the page, and
// texts that depend on the challenge stay empty until refresh().
void ChallengePanel::build() {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  outer->addWidget(stack_);

  // No challenge.
  empty_ = new QWidget(stack_);
  empty_->setObjectName(QStringLiteral("challengePanelEmpty"));
  auto* ecol = new QVBoxLayout(empty_);
  ecol->setContentsMargins(24, 24, 24, 24);
  ecol->addStretch(1);
  emptyIcon_ = new QLabel(empty_);
  emptyIcon_->setAlignment(Qt::AlignCenter);
  ecol->addWidget(emptyIcon_);
  emptyText_ = plainLabel(QStringLiteral("Pilih tantangan dari daftar untuk mulai."), empty_, 13);
  emptyText_->setAlignment(Qt::AlignCenter);
  ecol->addWidget(emptyText_);
  // Stretch 1 above and 2 below put a third of the free height over the prompt, so it sits
  // somewhat above the middle.
  ecol->addStretch(2);
  stack_->addWidget(empty_);

  // A challenge: everything scrolls.
  scroll_ = new QScrollArea(stack_);
  scroll_->setObjectName(QStringLiteral("challengePanelScroll"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);
  // Made without a parent; setWidget() at the end of this function hands it to the scroll area,
  // which then owns it.
  body_ = new QWidget;
  body_->setObjectName(QStringLiteral("challengePanelBody"));
  body_->setAutoFillBackground(false);
  // As wide as the column, never wider: the texts wrap instead.
  body_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* col = new QVBoxLayout(body_);
  col->setContentsMargins(12, 12, 12, 16);
  col->setSpacing(10);

  // 1. Header.
  auto* header = new QHBoxLayout;
  header->setSpacing(10);
  emoji_ = plainLabel(QString(), body_, 30, QFont::Normal, false);
  emoji_->setObjectName(QStringLiteral("challengeEmoji"));
  emoji_->setAlignment(Qt::AlignTop);
  header->addWidget(emoji_, 0, Qt::AlignTop);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  title_ = plainLabel(QString(), body_, 15, QFont::Bold);
  title_->setObjectName(QStringLiteral("challengeTitle"));
  phase_ = plainLabel(QString(), body_, 12);
  phase_->setObjectName(QStringLiteral("challengePhase"));
  names->addWidget(title_);
  names->addWidget(phase_);
  header->addLayout(names, 1);
  col->addLayout(header);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(6);
  levelChip_ = chip(body_, QStringLiteral("levelChip"));
  pointsChip_ = chip(body_, QStringLiteral("pointsChip"));
  doneChip_ = chip(body_, QStringLiteral("doneChip"));
  // The text never changes; refresh() only shows or hides this chip.
  doneChip_->setText(QStringLiteral("✓"));
  chips->addWidget(levelChip_);
  chips->addWidget(pointsChip_);
  chips->addWidget(doneChip_);
  chips->addStretch(1);
  col->addLayout(chips);

  // 2. Task.
  task_ = new ChallengePanelBox(body_);
  task_->setObjectName(QStringLiteral("taskBox"));
  auto* tcol = new QVBoxLayout(task_);
  tcol->setContentsMargins(12, 10, 12, 12);
  tcol->setSpacing(6);
  taskTitle_ = plainLabel(QStringLiteral("📋 Tugas"), task_, 13, QFont::Bold);
  instruction_ = plainLabel(QString(), task_, 13);
  instruction_->setObjectName(QStringLiteral("challengeInstruction"));
  instruction_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  note_ = plainLabel(QString::fromUtf8(kNote), task_, 11);
  note_->setObjectName(QStringLiteral("challengeNote"));
  tcol->addWidget(taskTitle_);
  tcol->addWidget(instruction_);
  tcol->addWidget(note_);
  col->addWidget(task_);

  // 3. Buttons.
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  check_ = new EnterPushButton(QStringLiteral("Cek Jawaban"), body_);
  check_->setObjectName(QStringLiteral("challengeCheck"));
  check_->setCursor(Qt::PointingHandCursor);
  check_->setFont(AppTheme::font(13, QFont::DemiBold));
  check_->setIconSize(QSize(16, 16));
  check_->setMinimumHeight(36);
  // A child of the button but in no layout, so refresh() has to position it by hand.
  checkSpinner_ = new SpinnerWidget(14, check_);
  checkSpinner_->setColor(Qt::white);
  checkSpinner_->hide();
  connect(check_, &QPushButton::clicked, this, &ChallengePanel::pressCheck);
  hint_ = new EnterPushButton(QStringLiteral("Bantuan"), body_);
  hint_->setObjectName(QStringLiteral("challengeHint"));
  hint_->setCursor(Qt::PointingHandCursor);
  hint_->setFont(AppTheme::font(13, QFont::DemiBold));
  hint_->setIconSize(QSize(16, 16));
  hint_->setMinimumHeight(36);
  connect(hint_, &QPushButton::clicked, &controller_, &ChallengeSessionController::nextHint);
  buttons->addWidget(check_, 3);
  buttons->addWidget(hint_, 2);
  col->addLayout(buttons);

  // 4. Leaving.
  exit_ = new EnterPushButton(QStringLiteral("Keluar Tantangan"), body_);
  exit_->setObjectName(QStringLiteral("challengeExit"));
  exit_->setCursor(Qt::PointingHandCursor);
  exit_->setFont(AppTheme::font(12, QFont::DemiBold));
  exit_->setFlat(true);
  connect(exit_, &QPushButton::clicked, this, [this] {
    // The callback may be empty, and calling an empty std::function throws.
    if (onExit_) onExit_();
  });
  col->addWidget(exit_, 0, Qt::AlignRight);

  // 5. Hints.
  hints_ = new ChallengePanelBox(body_);
  hints_->setObjectName(QStringLiteral("hintBox"));
  auto* hcol = new QVBoxLayout(hints_);
  hcol->setContentsMargins(12, 10, 12, 12);
  hcol->setSpacing(6);
  // This heading must remain the first item of the box's layout, because applyColours() finds it
  // by position.
  hcol->addWidget(plainLabel(QStringLiteral("💡 Petunjuk"), hints_, 13, QFont::Bold));
  // The rows have a layout of their own, so clearing them leaves the heading above in place.
  hintRows_ = new QVBoxLayout;
  hintRows_->setSpacing(4);
  hcol->addLayout(hintRows_);
  col->addWidget(hints_);

  // 6. Results.
  results_ = new ChallengePanelBox(body_);
  results_->setObjectName(QStringLiteral("resultBox"));
  // Unlike the hint box, the whole layout is cleared on a refresh, so refreshResults() makes the
  // heading again too.
  resultRows_ = new QVBoxLayout(results_);
  resultRows_->setContentsMargins(12, 10, 12, 12);
  resultRows_->setSpacing(5);
  col->addWidget(results_);

  // 7. Success.
  success_ = new ChallengePanelBox(body_);
  success_->setObjectName(QStringLiteral("successBox"));
  // Set once and not touched by applyColours(): the gradient, and the white text on it, are the
  // same in both themes.
  success_->setGradient(QColor(0x00, 0x4D, 0x40), QColor(0x26, 0xA6, 0x9A));
  auto* scol = new QVBoxLayout(success_);
  scol->setContentsMargins(14, 12, 14, 14);
  scol->setSpacing(4);
  QLabel* party = plainLabel(QStringLiteral("🎉"), success_, 28, QFont::Normal, false);
  QLabel* done = plainLabel(QStringLiteral("Tantangan Selesai!"), success_, 16, QFont::Bold);
  successPoints_ = plainLabel(QString(), success_, 13, QFont::DemiBold);
  successPoints_->setObjectName(QStringLiteral("successPoints"));
  QLabel* onward = plainLabel(
      QStringLiteral("Logikamu benar di semua kasus. Lanjutkan ke tantangan berikutnya atau coba perbaiki lagi!"), success_, 12);
  for (QLabel* l : {party, done, successPoints_, onward}) {
    setInk(l, Qt::white);
    scol->addWidget(l);
  }
  col->addWidget(success_);

  // 8. Team mission.
  teamSlot_ = new QVBoxLayout;
  teamSlot_->setContentsMargins(0, 0, 0, 0);
  col->addLayout(teamSlot_);
  col->addStretch(1);

  scroll_->setWidget(body_);
  stack_->addWidget(scroll_);
}

// A section from the earlier factory is dropped at once, and refresh() asks the new factory for
// one if the running challenge needs it. An empty factory leaves the panel without a section.
void ChallengePanel::setTeamSectionFactory(TeamSectionFactory factory) {
  teamFactory_ = std::move(factory);
  if (team_) delete team_;
  teamFor_.clear();
  refresh();
}

void ChallengePanel::pressCheck() {
  QPointer<ChallengePanel> self(this);
  // The guarded pointer covers an answer that comes after the panel is gone. It is tested first,
  // before onBadges_ is read, and an empty badge list is not reported.
  controller_.runCheck(model_, [self](const QList<GamificationBadge>& badges) {
    if (self && !badges.isEmpty() && self->onBadges_) self->onBadges_(badges);
  });
}

// Brings the page in line with the controller and may run at any time, also when nothing visible
// changed. The old values in shownHints_ and wasChecking_ are what let it tell a new hint or a
// finished check from a plain repeat.
void ChallengePanel::refresh() {
  const auto& running = controller_.challenge();
  if (!running) {
    stack_->setCurrentWidget(empty_);
    // The team section belongs to one challenge, so it goes when that challenge ends, and clearing
    // the id forgets whom it was for.
    if (team_) delete team_;
    teamFor_.clear();
    return;
  }
  const FlowchartChallenge& c = *running;
  // True when the empty page was showing or the title carries another id. It must be worked out
  // before the next two lines, which overwrite both things it compares.
  const bool switched = stack_->currentWidget() != scroll_ || title_->property("challengeId").toString() != c.id;
  stack_->setCurrentWidget(scroll_);
  title_->setProperty("challengeId", c.id);
  emoji_->setText(c.emoji);
  title_->setText(c.title);
  phase_->setText(challengePhaseTitle(c.phase));
  levelChip_->setText(c.level);
  pointsChip_->setText(QStringLiteral("+%1 Poin Jago").arg(c.xp));
  doneChip_->setVisible(controller_.completed());
  instruction_->setText(c.instruction);

  const bool checking = controller_.checking();
  check_->setText(checking ? QStringLiteral("Memeriksa…") : QStringLiteral("Cek Jawaban"));
  check_->setEnabled(!checking);
  checkSpinner_->setVisible(checking);
  // Centres the spinner by height: in a button 36 high, a spinner 14 high goes to (36 - 14) / 2 =
  // 11 from the top.
  if (checking) checkSpinner_->move(12, (check_->height() - checkSpinner_->height()) / 2);
  // With three hints the button stays enabled at 0, 1 and 2 shown and is disabled at 3.
  hint_->setEnabled(controller_.hintsShown() < c.hints.size());

  // A new hint or a check's result is brought into view once laid out.
  QWidget* reveal = nullptr;
  // Going from one hint to two reveals the box. On a switch nothing is revealed, since the count
  // kept is from the other challenge.
  if (!switched && controller_.hintsShown() > shownHints_) reveal = hints_;
  // Holds only on the refresh where a check has just ended with a result, so later refreshes do
  // not scroll again. It comes second and so wins over a new hint.
  if (!switched && wasChecking_ && !checking && controller_.lastResult())
    reveal = controller_.lastResult()->passed ? success_ : results_;
  // Stored on a switch as well, so the next refresh compares with the counts of the new challenge.
  shownHints_ = controller_.hintsShown();
  wasChecking_ = checking;
  refreshHints();
  refreshResults();
  if (reveal) {
    QPointer<QScrollArea> scroll(scroll_);
    QPointer<QWidget> target(reveal);
    // The rows were made a moment ago and have no final geometry, so scrolling waits for the event
    // loop. Visibility is tested then, because another refresh may have hidden the box in between.
    QTimer::singleShot(0, this, [scroll, target] {
      if (scroll && target && target->isVisible()) scroll->ensureWidgetVisible(target, 0, 8);
    });
  }

  // A team challenge has its own section, made anew for each challenge.
  const bool wantTeam = c.teamMode && teamFactory_;
  // For the same challenge the section is left alone, so it keeps its own state through hints and
  // checks. After the deletion team_ must read as null, or the next test would not make a new one.
  if (team_ && (!wantTeam || teamFor_ != c.id)) {
    delete team_;
    teamFor_.clear();
  }
  if (wantTeam && !team_) {
    team_ = teamFactory_(controller_, body_);
    teamFor_ = c.id;
    // The factory may give nothing; team_ then stays null and the next refresh asks again.
    if (team_) {
      team_->setDark(dark_);
      teamSlot_->addWidget(team_);
      team_->show();
    }
  }
  // Has to follow the setEnabled() calls and the checking state above, which decide the hint
  // icon's ink and the check icon.
  applyColours();
  // A newly opened challenge starts at the top instead of at the scroll position of the one
  // before.
  if (switched) scroll_->ensureVisible(0, 0);
}

void ChallengePanel::refreshHints() {
  clearLayout(hintRows_);
  const auto& c = controller_.challenge();
  // Limited to the hints that exist, so a count of 5 with three hints shows 3 and the index below
  // stays in range. No challenge gives 0 and hides the box.
  const int shown = c ? std::min<int>(controller_.hintsShown(), int(c->hints.size())) : 0;
  hints_->setVisible(shown > 0);
  const QColor ink = FcTheme::text(dark_);
  for (int i = 0; i < shown; ++i) {
    // The hint's text goes in last, so a "%1" inside it is left as it is. The rows count from 1
    // for the reader, while their object names count from 0.
    QLabel* row = plainLabel(QStringLiteral("%1. %2").arg(i + 1).arg(c->hints[i]), hints_, 12);
    row->setObjectName(QStringLiteral("hintRow%1").arg(i));
    setInk(row, ink);
    hintRows_->addWidget(row);
    // A child added to a parent already on screen starts hidden and has to be shown.
    row->show();
  }
}

// Clears the rows before looking at the result, so with no result nothing remains of an earlier
// check. A pass shows both the result box and the success box, a failure only the first.
void ChallengePanel::refreshResults() {
  clearLayout(resultRows_);
  const auto& result = controller_.lastResult();
  results_->setVisible(result.has_value());
  success_->setVisible(result && result->passed);
  if (!result) return;
  const QColor tone = result->passed ? kTeal : kRed;
  // The tint is twice as strong on the dark theme, 16% against 8%.
  results_->setColours(withAlpha(tone, dark_ ? 0.16 : 0.08), withAlpha(tone, 0.45));
  QLabel* heading = plainLabel(resultHeading(result->passed, result->passedCount(), int(result->tests.size())), results_, 13, QFont::Bold);
  heading->setObjectName(QStringLiteral("resultHeading"));
  setInk(heading, FcTheme::text(dark_));
  resultRows_->addWidget(heading);
  heading->show();
  const QColor ink = FcTheme::textMuted(dark_);
  for (const ChallengeTestResult& t : result->tests) {
    // Stands in for empty output, so that the line does not simply end after its label.
    const QString actual = t.actual.isEmpty() ? QStringLiteral("(kosong)") : t.actual;
    // Both branches are made into QString, because joining with + can yield differing builder
    // types that the conditional operator would not accept together.
    const QString line = t.passed ? QString(QStringLiteral("✅ Output: ") + actual)
                                  : QString(QStringLiteral("❌ Diharapkan: ") + t.expected + QStringLiteral(" · Didapat: ") + actual);
    QLabel* row = plainLabel(line, results_, 12);
    row->setObjectName(QStringLiteral("resultRow"));
    setInk(row, ink);
    resultRows_->addWidget(row);
    row->show();
  }
  // An orange that reads on both grounds.
  const QColor warn = dark_ ? QColor(0xFF, 0xB7, 0x4D) : QColor(0xB2, 0x4A, 0x00);
  // Feedback is listed whether or not the tests passed.
  for (const QString& message : result->feedback) {
    QLabel* row = plainLabel(QStringLiteral("⚠️ ") + message, results_, 12);
    row->setObjectName(QStringLiteral("feedbackRow"));
    setInk(row, warn);
    resultRows_->addWidget(row);
    row->show();
  }
  if (const auto& c = controller_.challenge()) successPoints_->setText(QStringLiteral("Kamu mendapat +%1 Poin Jago").arg(c->xp));
}

void ChallengePanel::setDark(bool dark) {
  if (dark_ == dark) return;
  dark_ = dark;
  refresh();
  // Repeated for the case without a challenge, where refresh() returns before colouring anything.
  applyColours();
}

// Recolours the lasting widgets. Hint and result rows get their ink when they are made, so a
// change of theme also needs refresh().
void ChallengePanel::applyColours() {
  const bool d = dark_;
  const QColor ink = FcTheme::text(d), muted = FcTheme::textMuted(d), faint = FcTheme::textFaint(d), accent = FcTheme::accent(d);
  emptyIcon_->setPixmap(iconPixmap(Icon::flag, faint, 44, devicePixelRatioF(), kIconLight));
  setInk(emptyText_, muted);
  setInk(title_, ink);
  setInk(phase_, muted);
  setInk(emoji_, ink);
  // The level's colour depends on the challenge, so this chip is left alone while none is running.
  if (const auto& c = controller_.challenge()) styleChip(levelChip_, levelColour(c->level));
  styleChip(pointsChip_, kPointsAmber);
  styleChip(doneChip_, kTeal);
  task_->setColours(FcTheme::overlaySoft(d), FcTheme::border(d));
  setInk(taskTitle_, ink);
  setInk(instruction_, ink);
  setInk(note_, FcTheme::textDim(d));
  hints_->setColours(withAlpha(kHintAmber, d ? 0.14 : 0.10), withAlpha(kHintAmber, 0.45));
  if (QLayoutItem* first = hints_->layout()->itemAt(0))
    if (auto* l = qobject_cast<QLabel*>(first->widget())) setInk(l, ink);

  // The filled check button in the accent; its text dark on the light accent of the dark theme.
  const QColor onAccent = d ? QColor(0x00, 0x2B, 0x24) : QColor(Qt::white);
  // No icon while checking, since the spinner takes its place at the left of the button.
  check_->setIcon(controller_.checking() ? QIcon() : iconSet(Icon::check, onAccent, 16, IconSetKind::doubleOnly, kIconPanel));
  check_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; padding: 6px 12px; }"
                                       "QPushButton:hover { background: %3; }"
                                       "QPushButton:focus { border: 2px solid %4; }"
                                       "QPushButton:disabled { background: %5; color: %6; }")
                            .arg(accent.name(), onAccent.name(), accent.lighter(110).name(), ink.name(QColor::HexArgb),
                                 withAlpha(accent, 0.55).name(QColor::HexArgb), onAccent.name()));
  checkSpinner_->setColor(onAccent);
  // The style sheet dims the disabled button's text, but the icon is drawn in a fixed ink, so it
  // has to be chosen here from the enabled state.
  const QColor hintInk = hint_->isEnabled() ? accent : faint;
  hint_->setIcon(iconSet(Icon::lightbulb, hintInk, 16, IconSetKind::doubleOnly, kIconPanel));
  hint_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2; border-radius: 8px;"
                                      " padding: 6px 12px; }"
                                      "QPushButton:hover, QPushButton:focus { background: %3; border-color: %1; }"
                                      "QPushButton:disabled { color: %4; border-color: %5; }")
                           .arg(accent.name(QColor::HexArgb), withAlpha(accent, 0.6).name(QColor::HexArgb),
                                withAlpha(accent, 0.12).name(QColor::HexArgb), faint.name(QColor::HexArgb),
                                FcTheme::border(d).name(QColor::HexArgb)));
  if (team_) team_->setDark(d);
  // The transparent border takes the same one pixel as the hover and focus border, so the button
  // does not shift when that appears.
  exit_->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid transparent; border-radius: 6px;"
                                      " padding: 4px 8px; }"
                                      "QPushButton:hover, QPushButton:focus { background: %2; border-color: %3; }")
                           .arg(muted.name(QColor::HexArgb), FcTheme::tabBg(d).name(QColor::HexArgb),
                                FcTheme::border(d).name(QColor::HexArgb)));
}

// Lists the label texts of the current page, in the order of the widget tree, which need not be
// the order on screen. Button texts are not included.
QStringList ChallengePanel::shownTexts() const {
  QStringList out;
  const QWidget* root = stack_->currentWidget();
  for (const QLabel* l : root->findChildren<QLabel*>()) {
    // Visibility is judged relative to the page, so the answer holds even when the window is not
    // on screen. Rows that were hidden and await deletion are left out.
    if (!l->isVisibleTo(root) || l->text().isEmpty()) continue;
    out << l->text();
  }
  return out;
}
