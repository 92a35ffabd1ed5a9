/*
 * Plays a quiz level as two scrollable pages in one stack, a question page and a result page. A
 * click or key calls QuizState, whose changed signal leads to refresh(), and refresh() compares
 * the question index with the number of questions to pick the page to fill. The widgets are built
 * once and refilled on each refresh, with answer tiles added when a question needs more of them.
 * lastQuestionIndex_ and resultShown_ remember what was shown last, so that entrance animations
 * and focus moves run once per question or result and not on a repeated refresh.
 */
#include "pages/quiz/quiz_player.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "models/quiz/quiz_records.h"
#include "pages/quiz/quiz_widgets.h"
#include "services/quiz/quiz_state.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"

namespace {

// Hands `page` to the scroll area, which owns it from setWidget on. The resizable flag makes the
// page follow the viewport's width, so texts wrap instead of needing the horizontal bar that is
// switched off here.
QScrollArea* scrollFor(QWidget* page, QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setWidget(page);
  return scroll;
}

// A column at most `maxWidth` wide, centred, inside `outer`.
QVBoxLayout* centredColumn(QWidget* outer, int margin, int maxWidth) {
  auto* row = new QHBoxLayout(outer);
  row->setContentsMargins(margin, 24, margin, 32);
  auto* holder = new QWidget(outer);
  // A maxWidth of 0 means no limit, as the narrow question page asks for.
  if (maxWidth > 0) holder->setMaximumWidth(maxWidth);
  row->addStretch(1);
  // The stretch of 100 against 1 and 1 gives the holder nearly all the width until it meets its
  // maximum, and the side stretches then share the rest. With 920 px free and a maximum of 700,
  // 110 px are left on either side.
  row->addWidget(holder, 100);
  row->addStretch(1);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  return column;
}

}  // namespace

QuizPlayer::QuizPlayer(AppScope& scope, QuizState& quiz, bool wide, QWidget* parent)
    : QWidget(parent), scope_(scope), quiz_(quiz), wide_(wide) {
  setObjectName(QStringLiteral("quizPlayer"));
  // Focus by click but not by Tab: the player is no stop in the Tab order, yet showQuestion() can
  // park the focus on it.
  setFocusPolicy(Qt::ClickFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  stack_ = new QStackedWidget(this);
  layout->addWidget(stack_);
  buildQuestionView();
  buildResultView();
  connect(&quiz_, &QuizState::changed, this, &QuizPlayer::refresh);
  // Both pages must be built by now, as applyTheme() and refresh() use their widgets without null
  // checks.
  applyTheme();
  refresh();
}

void QuizPlayer::buildQuestionView() {
  questionPage_ = new QWidget;
  questionPage_->setObjectName(QStringLiteral("quizQuestionPage"));
  QVBoxLayout* column = centredColumn(questionPage_, wide_ ? 40 : 20, wide_ ? 700 : 0);
  // In the narrow layout backToList_ and chip_ stay null, so other methods test them before use.
  if (wide_) {
    auto* header = new QHBoxLayout;
    backToList_ = new QPushButton(QStringLiteral("Kembali ke Daftar"), questionPage_);
    backToList_->setObjectName(QStringLiteral("backToList"));
    backToList_->setCursor(Qt::PointingHandCursor);
    backToList_->setFlat(true);
    // The button resets the state and leaves it to the page to take the player away.
    connect(backToList_, &QPushButton::clicked, this, [this] { quiz_.reset(); });
    chip_ = new LevelChip(questionPage_);
    header->addWidget(backToList_);
    header->addStretch(1);
    header->addWidget(chip_);
    column->addLayout(header);
  }
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  progress_ = new ProgressStrip(8, questionPage_);
  progress_->setObjectName(QStringLiteral("quizProgress"));
  scorePill_ = new QLabel(questionPage_);
  scorePill_->setObjectName(QStringLiteral("scorePill"));
  scorePill_->setFont(AppTheme::font(14, QFont::Bold));
  // The strip takes the spare width and the pill keeps the width of its text.
  top->addWidget(progress_, 1, Qt::AlignVCenter);
  top->addWidget(scorePill_);
  column->addLayout(top);
  progressLabel_ = new QLabel(questionPage_);
  progressLabel_->setObjectName(QStringLiteral("progressLabel"));
  progressLabel_->setFont(AppTheme::font(13, QFont::DemiBold));
  column->addWidget(progressLabel_);
  question_ = new TextCard(questionPage_);
  question_->setObjectName(QStringLiteral("questionCard"));
  column->addWidget(question_);
  // Empty for now: showQuestion() adds the tiles. The layout holds their place between the
  // question and the feedback.
  optionColumn_ = new QVBoxLayout;
  optionColumn_->setSpacing(4);
  column->addLayout(optionColumn_);
  feedback_ = new TextCard(questionPage_);
  feedback_->setObjectName(QStringLiteral("feedback"));
  feedback_->setTextPixelSize(15);
  column->addWidget(feedback_);
  next_ = new QuizBigButton(questionPage_);
  next_->setObjectName(QStringLiteral("nextButton"));
  connect(next_, &QAbstractButton::clicked, this, [this] { quiz_.nextQuestion(); });
  column->addWidget(next_);
  // Takes up the spare height, so a short question stays at the top of a tall page.
  column->addStretch(1);
  questionScroll_ = scrollFor(questionPage_, stack_);
  stack_->addWidget(questionScroll_);
}

void QuizPlayer::buildResultView() {
  resultPage_ = new QWidget;
  resultPage_->setObjectName(QStringLiteral("quizResultPage"));
  // The result keeps its limit of 520 in both layouts, unlike the question page.
  QVBoxLayout* column = centredColumn(resultPage_, wide_ ? 40 : 20, 520);
  column->setSpacing(10);
  confetti_ = new ConfettiBand(resultPage_);
  column->addWidget(confetti_);
  circle_ = new ScoreCircle(resultPage_);
  circle_->setObjectName(QStringLiteral("scoreCircle"));
  column->addWidget(circle_, 0, Qt::AlignHCenter);
  column->addSpacing(8);
  // Adds the label to the column at once, so the order of the calls below is the order on screen.
  auto label = [this, column](const char* name, int px, int weight) {
    auto* l = new QLabel(resultPage_);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(AppTheme::font(px, weight));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    column->addWidget(l);
    return l;
  };
  resultTitle_ = label("resultTitle", 26, QFont::Bold);
  resultCount_ = label("resultCount", 17, QFont::DemiBold);
  resultMessage_ = label("resultMessage", 15, QFont::Normal);
  column->addSpacing(16);
  resultButton_ = new QuizBigButton(resultPage_);
  resultButton_->setObjectName(QStringLiteral("resultButton"));
  // pressOn() runs the same step, so a click and the Enter key do the same thing.
  connect(resultButton_, &QAbstractButton::clicked, this, &QuizPlayer::runResultStep);
  column->addWidget(resultButton_);
  column->addStretch(1);
  resultScroll_ = scrollFor(resultPage_, stack_);
  stack_->addWidget(resultScroll_);
}

// The page on top of the stack is the record of the mode; there is no separate flag to keep in
// step.
bool QuizPlayer::showsResult() const { return stack_->currentWidget() == resultScroll_; }
QString QuizPlayer::progressText() const { return progressLabel_->text(); }
QString QuizPlayer::scoreText() const { return scorePill_->text(); }
QString QuizPlayer::resultTitle() const { return resultTitle_->text(); }
QString QuizPlayer::resultCount() const { return resultCount_->text(); }
QString QuizPlayer::resultMessage() const { return resultMessage_->text(); }
// isHidden() tells what showResult() asked for even while the player itself is not on screen,
// where isVisible() would be false.
bool QuizPlayer::confettiShown() const { return !confetti_->isHidden(); }

void QuizPlayer::refresh() {
  if (!quiz_.currentModule()) return;  // the page drops the player
  // An index equal to the count means the level is over: with five questions, 0 to 4 show a
  // question and 5 shows the result. The test also keeps showQuestion() from reading past the list
  // or dividing by a count of zero.
  if (quiz_.currentIndex() >= quiz_.currentQuestions().size()) {
    showResult();
    return;
  }
  // Back on a question, so the next result may play its entrance again.
  resultShown_ = false;
  showQuestion();
}

// Refills the question page from the state. It relies on refresh() having checked that a module is
// set and that the index is inside the list.
void QuizPlayer::showQuestion() {
  const bool dark = scope_.isDark();
  const QuizColors c = QuizColors::of(dark);
  const bool reduce = scope_.reduceMotion();
  const int n = int(quiz_.currentQuestions().size());
  const int i = quiz_.currentIndex();
  const QuizQuestion& q = quiz_.currentQuestions()[i];
  stack_->setCurrentWidget(questionScroll_);
  if (chip_) chip_->setLevel(quiz_.currentLevel());
  // Counts the question on screen as reached: the first of five fills 0.2 of the strip, and the
  // last fills it before it is answered.
  progress_->setValue(double(i + 1) / n, QuizColors::teal(), withAlpha(QuizColors::teal(), 40));
  scorePill_->setText(QStringLiteral("★ %1/%2").arg(quiz_.score()).arg(n));
  progressLabel_->setText(QStringLiteral("Soal %1 dari %2").arg(i + 1).arg(n));
  question_->setContent(QStringLiteral("Pertanyaan"), q.question, dark ? QColor(0x4D, 0xB6, 0xAC) : QuizColors::teal(), c.card, c.text);
  // refresh() also comes here after an answer or a theme change. The index is then the same as
  // last time, so the card does not slide in again and the page does not jump to the top.
  const bool newQuestion = i != lastQuestionIndex_;
  if (newQuestion) {
    lastQuestionIndex_ = i;
    question_->slideIn(reduce);
    questionScroll_->ensureVisible(0, 0);
    // Off any button: a stray Enter must not press "Kembali ke Daftar".
    if (isVisible()) setFocus();
  }

  // Tiles are added when a question has more options than any before it, and kept afterwards.
  // After a question with four options, one with three hides the fourth tile. A tile's index never
  // changes, so its click connection stays right for later questions.
  while (options_.size() < q.options.size()) {
    auto* tile = new OptionTile(int(options_.size()), questionPage_);
    connect(tile, &QAbstractButton::clicked, this, [this, tile] { choose(tile->index()); });
    optionColumn_->addWidget(tile);
    options_ << tile;
  }
  const bool answered = quiz_.isAnswered();
  for (int k = 0; k < options_.size(); ++k) {
    OptionTile* tile = options_[k];
    tile->setVisible(k < q.options.size());
    if (k >= q.options.size()) continue;
    OptionTile::Mark mark = OptionTile::Mark::neutral;
    if (answered) {
      // The right option is tested first, so a right choice is not marked wrong. With option 2
      // right and option 0 chosen, tile 2 is marked correct, tile 0 wrong and the others muted.
      if (k == q.correctIndex) mark = OptionTile::Mark::correct;
      else if (quiz_.selectedAnswer() == k) mark = OptionTile::Mark::wrong;
      else mark = OptionTile::Mark::muted;
    }
    tile->setOption(q.options[k], mark, dark);
  }

  // The feedback and the button come and go together, and keep their old content while hidden.
  feedback_->setVisible(answered);
  next_->setVisible(answered);
  if (answered) {
    const bool right = quiz_.selectedAnswer() == q.correctIndex;
    if (right)
      feedback_->setContent(QStringLiteral("Benar! Hebat!"), q.explanation, QColor(0x2E, 0x7D, 0x32),
                            QuizColors::mix(c.card, QuizColors::green(), dark ? 0.18 : 0.14), c.text, Icon::sparkle, true);
    else
      feedback_->setContent(QStringLiteral("Kurang Tepat"), q.explanation, QuizColors::orangeInk(),
                            QuizColors::mix(c.card, QuizColors::orange(), dark ? 0.18 : 0.18), c.text, Icon::lightbulb, true);
    // For the last question the same button leads to the result: nextQuestion() is called either
    // way and only the look differs.
    const bool last = i + 1 >= n;
    next_->setLook(last ? scope_.tr2(QStringLiteral("Lihat Hasil"), QStringLiteral("View Result"))
                        : scope_.tr2(QStringLiteral("Soal Selanjutnya"), QStringLiteral("Next Question")),
                   last ? Icon::trophy : Icon::forward, QuizColors::teal());
  }
}

// The one way in for an answer, by click or through answerKey(). A second click on an answered
// question is dropped here, as the tiles stay enabled.
void QuizPlayer::choose(int index) {
  if (quiz_.isAnswered() || !quiz_.currentModule()) return;
  const int i = quiz_.currentIndex();
  if (i >= quiz_.currentQuestions().size()) return;
  // Judged before selectAnswer(), while the state is still the one the user answered.
  const bool right = index == quiz_.currentQuestions()[i].correctIndex;
  // Comes before the animations and setFocus(), because the refresh that follows the state's
  // change is what unhides the feedback and the next button.
  quiz_.selectAnswer(index);
  const bool reduce = scope_.reduceMotion();
  // value() gives null for an index without a tile, and then no tile moves.
  if (OptionTile* tile = options_.value(index)) right ? tile->pulse(reduce) : tile->shake(reduce);
  feedback_->riseIn(reduce);
  next_->enter(reduce);
  // Space or Enter can now move on without a trip to the mouse.
  next_->setFocus();
}

void QuizPlayer::showResult() {
  const int n = int(quiz_.currentQuestions().size());
  const int score = quiz_.score();
  // Passing takes every answer right: 4 of 5 is a fail.
  const bool passed = score >= n;
  const int p = roundedPercent(score, n);
  const int level = quiz_.currentLevel();
  const bool reduce = scope_.reduceMotion();
  stack_->setCurrentWidget(resultScroll_);
  const QColor tint = passed ? QuizColors::green() : QuizColors::orange();
  const QuizColors c = QuizColors::of(scope_.isDark());
  // The id selector limits the tint to the page itself; a bare background rule would pass on to
  // the labels and the button.
  resultPage_->setStyleSheet(QStringLiteral("#quizResultPage { background: %1; }").arg(QuizColors::mix(c.ground, tint, scope_.isDark() ? 0.10 : 0.14).name()));
  resultTitle_->setText(passed ? QStringLiteral("Level Selesai!") : QStringLiteral("Belum Lulus"));
  resultTitle_->setStyleSheet(QStringLiteral("color: %1;").arg(passed ? QColor(0x2E, 0x7D, 0x32).name() : QuizColors::orangeInk().name()));
  resultCount_->setText(scope_.tr2(QStringLiteral("%1 dari %2 benar"), QStringLiteral("%1 of %2 correct")).arg(score).arg(n));
  resultCount_->setStyleSheet(QStringLiteral("color: %1;").arg(c.text.name()));
  // Level 5 is treated as the last one. The same bound stands in the button's look below and in
  // runResultStep(), and the three must agree: after passing level 3, the text, the button and the
  // step all speak of level 4.
  resultMessage_->setText(!passed      ? QStringLiteral("Jawab semua soal dengan benar untuk lulus!")
                          : level < 5 ? QStringLiteral("Level %1 sudah terbuka!").arg(level + 1)
                                      : QStringLiteral("Semua level selesai!"));
  resultMessage_->setStyleSheet(QStringLiteral("color: %1;").arg(c.muted.name()));
  if (!passed)
    resultButton_->setLook(QStringLiteral("Coba Lagi"), Icon::refresh, QuizColors::orangeInk());
  else if (level < 5)
    resultButton_->setLook(QStringLiteral("Level %1").arg(level + 1), Icon::forward, QColor(0x2E, 0x7D, 0x32));
  else
    resultButton_->setLook(scope_.tr2(QStringLiteral("Kembali ke Daftar Kuis"), QStringLiteral("Back to Quiz List")), Icon::grid,
                           QColor(0x2E, 0x7D, 0x32));
  confetti_->setVisible(passed);
  // A theme change runs this method again on the same result. Colours and texts are then renewed,
  // but the confetti and the circle do not restart and the focus stays where the user put it.
  if (!resultShown_) {
    resultShown_ = true;
    lastQuestionIndex_ = -1;  // the next run's first card enters again
    if (passed) confetti_->start(reduce);
    circle_->show(p, passed ? QColor(0x81, 0xC7, 0x84) : QColor(0xFF, 0xCC, 0x80), passed ? QColor(0x2E, 0x7D, 0x32) : QuizColors::orangeInk(),
                  QStringLiteral("Skor"), reduce);
    resultButton_->setFocus();
  }
}

void QuizPlayer::runResultStep() {
  if (!quiz_.currentModule()) return;
  // Copied before startQuiz() changes the state they are read from.
  const int module = *quiz_.currentModule();
  const int level = quiz_.currentLevel();
  // The same rule as in showResult(), so the step taken is the one the button names.
  const bool passed = quiz_.score() >= quiz_.currentQuestions().size();
  if (!passed) quiz_.startQuiz(module, level);
  else if (level < 5) quiz_.startQuiz(module, level + 1);
  else quiz_.reset();
}

// Returns whether the key was used. The bounds are checked here because choose() passes its index
// straight on to the state: the fourth key on a question with three options gives false and
// changes nothing.
bool QuizPlayer::answerKey(int index) {
  if (showsResult() || quiz_.isAnswered() || !quiz_.currentModule()) return false;
  const int i = quiz_.currentIndex();
  if (i >= quiz_.currentQuestions().size() || index < 0 || index >= quiz_.currentQuestions()[i].options.size()) return false;
  choose(index);
  return true;
}

bool QuizPlayer::pressOn() {
  if (!quiz_.currentModule()) return false;
  if (showsResult()) {
    runResultStep();
    return true;
  }
  // An unanswered question cannot be skipped; false tells the caller that the key is still free.
  if (!quiz_.isAnswered()) return false;
  quiz_.nextQuestion();
  return true;
}

void QuizPlayer::applyTheme() {
  const QuizColors c = QuizColors::of(scope_.isDark());
  // The result page is left out, as its background depends on pass or fail and is set in
  // showResult().
  setStyleSheet(QStringLiteral("QScrollArea { background: %1; border: none; } #quizQuestionPage { background: %1; }").arg(c.ground.name()));
  progressLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(c.muted.name()));
  // css() keeps the alpha of the orange, which QColor::name() would drop.
  scorePill_->setStyleSheet(QStringLiteral("color: %1; background: %2; border: 1px solid %2; border-radius: 10px; padding: 4px 12px;")
                                .arg(QColor(0xE6, 0x8A, 0x00).name(), QuizColors::css(withAlpha(QuizColors::orange(), 50))));
  if (backToList_)
    backToList_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 6px 8px; font-weight: 600; text-align: left; }"
                                              "QPushButton:hover, QPushButton:focus { background: %2; border-radius: 8px; }")
                                   .arg(QuizColors::teal().name(), QuizColors::css(withAlpha(QuizColors::teal(), 30))));
  if (backToList_) backToList_->setIcon(iconSet(Icon::back, QuizColors::teal(), 18, IconSetKind::doubleOnly));
  // Cards, tiles and result texts get their colours while being filled, so a new theme needs a
  // refill.
  if (quiz_.currentModule()) refresh();
}
