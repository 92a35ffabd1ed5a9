/*
 * Shows a summative test as one page with four views in a stack: locked, start, running test and
 * result. The constructor builds the four views once, and after that refresh() reads the shared
 * SumatifTestState, picks the view and fills its widgets. Buttons, option tiles and keys don't
 * switch views themselves; they call startTest() or answerCurrent() on the state, and its changed
 * signal brings control back to refresh(). The views must therefore exist before the first
 * refresh(), because the show methods write to their widgets without null checks.
 */
#include "pages/quiz/sumatif_test_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "models/rewards.h"
#include "pages/quiz/quiz_widgets.h"
#include "services/core/clock.h"
#include "painters/icons.h"
#include "services/quiz/sumatif_state.h"
#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/platform_plugins.h"
#include "shell/router.h"
#include "widgets/snack_bar.h"

namespace {

// Any letter other than A, B or C, an empty one included, falls through to the red at the end.
QColor gradeColor(const QString& letter) {
  if (letter == u"A") return QColor(0x43, 0xA0, 0x47);
  if (letter == u"B") return QColor(0x7C, 0xB3, 0x42);
  if (letter == u"C") return QColor(0xFB, 0x8C, 0x00);
  return QColor(0xE5, 0x39, 0x35);
}

// A circular badge with an icon, or the result's percentage and grade.
class RoundBadge : public QWidget {
 public:
  // The fixed square size keeps the ellipse in paintEvent() a true circle, whatever room the
  // layout offers.
  RoundBadge(int size, QWidget* parent) : QWidget(parent) { setFixedSize(size, size); }
  void setIcon(Icon icon, const QColor& color) {
    icon_ = icon;
    color_ = color;
    update();
  }
  // Clearing the icon is what switches paintEvent() from the icon to the two lines of text. The
  // text is painted rather than held in a label, so the accessible name has to carry it for screen
  // readers.
  void setGrade(const QString& percent, const QString& grade, const QColor& color) {
    icon_ = Icon::none;
    percent_ = percent;
    grade_ = grade;
    color_ = color;
    setAccessibleName(percent + u' ' + grade);
    update();
  }
  // Public because the page's percentText() and gradeText() read them back. Both stay empty until
  // the first setGrade().
  QString percent_, grade_;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The grade ring's 4 px pen is centred on the outline, so 2 px of it falls outside r. This
    // inset keeps that half within the widget instead of letting it be clipped.
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(QPen(color_, icon_ == Icon::none ? 4 : 0));
    p.setBrush(withAlpha(color_, icon_ == Icon::none ? 38 : 40));
    // Needed because a pen of width 0 still draws a one-pixel line in Qt; the icon badge is meant
    // to have a fill and no ring.
    if (icon_ != Icon::none) p.setPen(Qt::NoPen);
    p.drawEllipse(r);
    if (icon_ != Icon::none) {
      // Insetting 27 % on each side leaves the icon 46 % of the circle: a 96 px badge has a 92 px
      // circle and an icon of about 42 px.
      paintIcon(p, icon_, r.adjusted(r.width() * 0.27, r.height() * 0.27, -r.width() * 0.27, -r.height() * 0.27), color_);
      return;
    }
    p.setPen(color_);
    p.setFont(AppTheme::font(34, QFont::Bold));
    // The two text bands meet at 58 % of the height, so they don't overlap. In a 140 px badge the
    // percentage takes about 28 to 81 px and the grade about 81 to 116 px.
    p.drawText(QRectF(0, height() * 0.2, width(), height() * 0.38), Qt::AlignCenter, percent_);
    p.setFont(AppTheme::font(22, QFont::Bold));
    p.drawText(QRectF(0, height() * 0.58, width(), height() * 0.25), Qt::AlignCenter, grade_);
  }

 private:
  Icon icon_ = Icon::none;
  QColor color_;
};

// Makes a wrapping, centred label owned by `parent`; the caller still has to add it to a layout.
// Color.name() drops alpha, so `color` should be opaque. Without `name` the label gets no object
// name.
QLabel* centred(QWidget* parent, const QString& text, int px, int weight, const QColor& color, const char* name = nullptr) {
  auto* l = new QLabel(text, parent);
  if (name) l->setObjectName(QString::fromLatin1(name));
  l->setFont(AppTheme::font(px, weight));
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
  return l;
}

}  // namespace

SumatifTestPage::SumatifTestPage(AppScope& scope, QWidget* parent)
    : QWidget(parent), scope_(scope), state_(scope.sumatifState()) {
  setObjectName(QStringLiteral("sumatifPage"));
  setFocusPolicy(Qt::StrongFocus);
  const QuizColors c = QuizColors::of(scope.isDark());
  // A QWidget subclass doesn't paint a style sheet background by itself; without this attribute
  // the ground colour set below would not show.
  setAttribute(Qt::WA_StyledBackground);
  // The id selector limits the first rule to the page itself. A bare background declaration would
  // be inherited by the child widgets as well.
  setStyleSheet(QStringLiteral("#sumatifPage { background: %1; } QScrollArea { background: %1; border: none; }").arg(c.ground.name()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("sumatifBar"));
  bar->setAttribute(Qt::WA_StyledBackground);
  bar->setFixedHeight(56);
  bar->setStyleSheet(QStringLiteral("#sumatifBar { background: %1; border-bottom: 1px solid %2; }").arg(c.card.name(), c.border.name()));
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(8, 0, 8, 0);
  auto* back = new QToolButton(bar);
  back->setObjectName(QStringLiteral("sumatifBack"));
  back->setIcon(iconSet(Icon::back, c.text, 22, IconSetKind::doubleOnly));
  back->setIconSize(QSize(22, 22));
  back->setFixedSize(40, 40);
  back->setAutoRaise(true);
  back->setToolTip(QStringLiteral("Kembali"));
  back->setAccessibleName(QStringLiteral("Kembali"));
  // The 20 px radius is half of the 40 px button, which makes the highlight a circle. The
  // translucent colour goes through css() because name() would lose its alpha.
  back->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 20px; } QToolButton:hover, QToolButton:focus { background: %1; }")
                          .arg(QuizColors::css(withAlpha(c.text, 30))));
  connect(back, &QToolButton::clicked, this, &SumatifTestPage::closePage);
  auto* title = new QLabel(QStringLiteral("Tes Sumatif"), bar);
  title->setFont(AppTheme::font(19, QFont::Bold));
  title->setAlignment(Qt::AlignCenter);
  title->setStyleSheet(QStringLiteral("color: %1;").arg(c.text.name()));
  barRow->addWidget(back);
  barRow->addWidget(title, 1);
  // Matches the width of the back button on the left, so the title is centred on the whole bar and
  // not just on the space beside the button.
  barRow->addSpacing(40);
  column->addWidget(bar);
  stack_ = new QStackedWidget(this);
  column->addWidget(stack_, 1);
  // Each build method appends its own scroll area to stack_ and stores the pointer, so their order
  // among themselves is free, but stack_ must exist before them and refresh() must come after
  // them.
  buildLocked();
  buildStart();
  buildTest();
  buildResult();

  installPageKeys(this, kOptionKeys + QList<int>{Qt::Key_Return, Qt::Key_Escape}, [this](int key) { onKey(key); });
  connect(&state_, &SumatifTestState::changed, this, &SumatifTestPage::refresh);
  // The connection above reports later changes only, so the state as it stands now has to be drawn
  // once by hand. It may already hold a running or finished test.
  refresh();
  // Loaded once the page stands; on later openings only the lock is read again.
  QTimer::singleShot(0, this, [this] { state_.load(); });
}

// Appends a scrollable view to stack_ and returns the inner holder, which is the parent for the
// view's widgets; `*column` receives the holder's layout. The scroll area itself isn't returned,
// so callers fetch it as the last widget of the stack.
QWidget* SumatifTestPage::page(const char* name, QVBoxLayout** column, int maxWidth) {
  auto* outer = new QWidget;
  outer->setObjectName(QString::fromLatin1(name));
  outer->setStyleSheet(QStringLiteral("#%1 { background: transparent; }").arg(QString::fromLatin1(name)));
  auto* row = new QHBoxLayout(outer);
  row->setContentsMargins(20, 28, 20, 32);
  auto* holder = new QWidget(outer);
  holder->setMaximumWidth(maxWidth);
  row->addStretch(1);
  // The 1:100:1 stretch gives the holder nearly all the width until it reaches maxWidth, and the
  // side stretches then share the rest. With a 1000 px view, 960 px remain inside the margins, so
  // a 520 px holder gets about 220 px on each side.
  row->addWidget(holder, 100);
  row->addStretch(1);
  *column = new QVBoxLayout(holder);
  (*column)->setContentsMargins(0, 0, 0, 0);
  (*column)->setSpacing(14);
  auto* scroll = new QScrollArea(stack_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The scroll area takes ownership of `outer`, which was created without a parent.
  scroll->setWidget(outer);
  stack_->addWidget(scroll);
  return holder;
}

void SumatifTestPage::buildLocked() {
  const QuizColors c = QuizColors::of(scope_.isDark());
  QVBoxLayout* column = nullptr;
  QWidget* holder = page("sumatifLocked", &column, 520);
  // Must follow page() directly: the last widget in the stack is then the scroll area it has just
  // added, which also makes the cast valid. The other build methods rely on the same order.
  lockedView_ = static_cast<QScrollArea*>(stack_->widget(stack_->count() - 1));
  column->addStretch(1);
  auto* badge = new RoundBadge(96, holder);
  badge->setIcon(Icon::lock, QuizColors::orangeInk());
  column->addWidget(badge, 0, Qt::AlignHCenter);
  column->addWidget(centred(holder, QStringLiteral("Terkunci"), 28, QFont::Bold, QuizColors::orangeInk(), "lockedTitle"));
  column->addWidget(centred(holder,
                            QStringLiteral("Selesaikan semua level kuis interaktif\n(6 modul × 5 level) dengan nilai 100%\nuntuk membuka Tes Sumatif."),
                            16, QFont::Normal, c.text, "lockedText"));
  column->addWidget(centred(holder, QStringLiteral("Butuh 30 level tuntas."), 13, QFont::Normal, c.muted));
  column->addSpacing(10);
  auto* back = new QPushButton(QStringLiteral("Kembali"), holder);
  back->setObjectName(QStringLiteral("lockedBack"));
  back->setCursor(Qt::PointingHandCursor);
  back->setFixedSize(180, 44);
  back->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1.5px solid %1; border-radius: 12px; font-weight: 600; background: transparent; }"
                                     "QPushButton:hover, QPushButton:focus { background: %2; }")
                          .arg(QuizColors::purple().name(), QuizColors::css(withAlpha(QuizColors::purple(), 30))));
  connect(back, &QPushButton::clicked, this, &SumatifTestPage::closePage);
  column->addWidget(back, 0, Qt::AlignHCenter);
  // With one part of stretch above and two below, the content sits a third of the way down the
  // spare height rather than in the middle.
  column->addStretch(2);
}

void SumatifTestPage::buildStart() {
  const QuizColors c = QuizColors::of(scope_.isDark());
  QVBoxLayout* column = nullptr;
  QWidget* holder = page("sumatifStart", &column, 520);
  startView_ = static_cast<QScrollArea*>(stack_->widget(stack_->count() - 1));
  column->addStretch(1);
  auto* badge = new RoundBadge(96, holder);
  badge->setIcon(Icon::lessonPlan, QuizColors::purple());
  column->addWidget(badge, 0, Qt::AlignHCenter);
  column->addWidget(centred(holder, QStringLiteral("Tes Sumatif"), 28, QFont::Bold, QuizColors::purple()));
  column->addWidget(centred(holder, QStringLiteral("30 soal acak dari seluruh materi.\nHasil digunakan sebagai rujukan penilaian guru."), 15,
                            QFont::Normal, c.text));
  // Built once with an empty result line; showStart() fills it, or hides the whole card while
  // there are no attempts.
  lastCard_ = new QWidget(holder);
  lastCard_->setObjectName(QStringLiteral("lastResultCard"));
  lastCard_->setAttribute(Qt::WA_StyledBackground);
  lastCard_->setStyleSheet(QStringLiteral("#lastResultCard { background: %1; border: 1px solid %2; border-radius: 16px; }")
                               .arg(c.card.name(), c.border.name()));
  auto* lastColumn = new QVBoxLayout(lastCard_);
  lastColumn->setContentsMargins(20, 14, 20, 14);
  lastColumn->addWidget(centred(lastCard_, QStringLiteral("Hasil Terakhir"), 13, QFont::DemiBold, c.muted));
  lastResult_ = centred(lastCard_, QString(), 22, QFont::Bold, QuizColors::purple(), "lastResult");
  lastColumn->addWidget(lastResult_);
  column->addWidget(lastCard_);
  column->addSpacing(8);
  start_ = new QuizBigButton(holder);
  start_->setObjectName(QStringLiteral("startTest"));
  // Overrides the button's own size hint of 240 x 56, making it 52 px high here.
  start_->setFixedSize(240, 52);
  start_->setLook(QStringLiteral("Mulai Tes"), Icon::play, QuizColors::purple());
  connect(start_, &QAbstractButton::clicked, this, [this] { state_.startTest(); });
  column->addWidget(start_, 0, Qt::AlignHCenter);
  column->addStretch(2);
}

void SumatifTestPage::buildTest() {
  const QuizColors c = QuizColors::of(scope_.isDark());
  QVBoxLayout* column = nullptr;
  // The holder is kept in a member because showTest() creates option tiles later and needs it as
  // their parent.
  testPage_ = page("sumatifTest", &column, 720);
  testView_ = static_cast<QScrollArea*>(stack_->widget(stack_->count() - 1));
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  progress_ = new ProgressStrip(8, testPage_);
  progressLabel_ = new QLabel(testPage_);
  progressLabel_->setObjectName(QStringLiteral("sumatifProgress"));
  progressLabel_->setFont(AppTheme::font(15, QFont::Bold));
  progressLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(QuizColors::purple().name()));
  top->addWidget(progress_, 1, Qt::AlignVCenter);
  top->addWidget(progressLabel_);
  column->addLayout(top);
  question_ = new TextCard(testPage_);
  question_->setObjectName(QStringLiteral("sumatifQuestion"));
  column->addWidget(question_);
  // The tiles get a layout of their own so that those added later still land between the question
  // and the closing stretch. Added to `column` directly they would end up below the stretch.
  optionColumn_ = new QVBoxLayout;
  optionColumn_->setSpacing(4);
  column->addLayout(optionColumn_);
  column->addStretch(1);
  Q_UNUSED(c);
}

void SumatifTestPage::buildResult() {
  const QuizColors c = QuizColors::of(scope_.isDark());
  QVBoxLayout* column = nullptr;
  QWidget* holder = page("sumatifResult", &column, 520);
  resultView_ = static_cast<QScrollArea*>(stack_->widget(stack_->count() - 1));
  column->setSpacing(10);
  gradeBadge_ = new RoundBadge(140, holder);
  gradeBadge_->setObjectName(QStringLiteral("gradeBadge"));
  column->addWidget(gradeBadge_, 0, Qt::AlignHCenter);
  column->addSpacing(6);
  column->addWidget(centred(holder, QStringLiteral("Tes Sumatif Selesai"), 24, QFont::Bold, QuizColors::purple()));
  scoreLine_ = centred(holder, QString(), 17, QFont::DemiBold, c.text, "scoreLine");
  column->addWidget(scoreLine_);
  message_ = centred(holder, QString(), 15, QFont::Normal, c.muted, "gradeMessage");
  column->addWidget(message_);
  // Text and look are fixed here; showResult() only decides whether the banner is visible.
  banner_ = new QLabel(QStringLiteral("✨  Gold Hero Sempurna!"), holder);
  banner_->setObjectName(QStringLiteral("goldBanner"));
  banner_->setAlignment(Qt::AlignCenter);
  banner_->setFont(AppTheme::font(16, QFont::Bold));
  banner_->setStyleSheet(QStringLiteral("#goldBanner { color: #5D4037; border-radius: 14px; padding: 12px; "
                                        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #FFE082, stop:1 #FFB300); }"));
  column->addWidget(banner_);
  column->addSpacing(6);
  share_ = new QuizBigButton(holder);
  share_->setObjectName(QStringLiteral("shareResult"));
  share_->setLook(QStringLiteral("Salin Hasil untuk Guru"), Icon::copy, QColor(0x2E, 0x7D, 0x32));
  connect(share_, &QAbstractButton::clicked, this, &SumatifTestPage::shareResult);
  column->addWidget(share_);
  retry_ = new QPushButton(QStringLiteral("Ulangi Tes"), holder);
  retry_->setObjectName(QStringLiteral("retryTest"));
  retry_->setCursor(Qt::PointingHandCursor);
  retry_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 8px 16px; font-weight: 600; font-size: 15px; }"
                                       "QPushButton:hover, QPushButton:focus { background: %2; border-radius: 10px; }")
                            .arg(QuizColors::purple().name(), QuizColors::css(withAlpha(QuizColors::purple(), 30))));
  connect(retry_, &QPushButton::clicked, this, [this] { state_.startTest(); });
  column->addWidget(retry_, 0, Qt::AlignHCenter);
  historyBox_ = new QWidget(holder);
  historyColumn_ = new QVBoxLayout(historyBox_);
  historyColumn_->setContentsMargins(0, 8, 0, 0);
  historyColumn_->setSpacing(6);
  // This line and the heading below stay for the life of the page. They are not put in
  // historyLabels_, so showResult() can delete the rows without touching them.
  auto* rule = new QFrame(historyBox_);
  rule->setFixedHeight(1);
  rule->setStyleSheet(QStringLiteral("background: %1;").arg(c.border.name()));
  historyColumn_->addWidget(rule);
  historyColumn_->addWidget(centred(historyBox_, QStringLiteral("Riwayat Nilai"), 16, QFont::Bold, c.text));
  column->addWidget(historyBox_);
  column->addStretch(1);
}

// Chooses the view from the state alone, and the order of the tests matters. The lock wins over
// everything else, and the empty check comes before the last two branches because showTest()
// indexes the question list. view_ is kept in step since onKey() decides by it.
void SumatifTestPage::refresh() {
  if (state_.isLocked()) {
    view_ = View::locked;
    stack_->setCurrentWidget(lockedView_);
  } else if (state_.currentQuestions().isEmpty()) {
    view_ = View::start;
    showStart();
  } else if (state_.isFinished()) {
    view_ = View::result;
    showResult();
  } else {
    view_ = View::test;
    showTest();
  }
}

void SumatifTestPage::showStart() {
  stack_->setCurrentWidget(startView_);
  const QList<SumatifAttempt>& attempts = state_.attempts();
  lastCard_->setVisible(!attempts.isEmpty());
  // last() on an empty list is invalid, hence the second check. The end of the list is taken as
  // the latest attempt; 24 right out of 30 reads "24/30 (80%)".
  if (!attempts.isEmpty()) {
    const SumatifAttempt& a = attempts.last();
    lastResult_->setText(QStringLiteral("%1/%2 (%3%)").arg(a.score).arg(a.total).arg(roundedPercent(a.score, a.total)));
  }
}

// Needs a non-empty question list and a valid current index; refresh() has ruled out the empty
// list before calling it.
void SumatifTestPage::showTest() {
  stack_->setCurrentWidget(testView_);
  const bool dark = scope_.isDark();
  const QuizColors c = QuizColors::of(dark);
  const int n = int(state_.currentQuestions().size());
  const int i = state_.currentIndex();
  const QuizQuestion& q = state_.currentQuestions()[i];
  // Counts the question on screen as reached, so the first of 30 gives 1/30 and the last one fills
  // the strip before it is answered.
  progress_->setValue(double(i + 1) / n, QuizColors::purple(), withAlpha(QuizColors::purple(), 40));
  progressLabel_->setText(QStringLiteral("%1/%2").arg(i + 1).arg(n));
  question_->setContent(QStringLiteral("Soal %1").arg(i + 1), q.question, dark ? QColor(0xB3, 0x9D, 0xDB) : QuizColors::purple(), c.card, c.text);
  // Tiles are reused and their number only grows. A tile's index equals its place in options_, so
  // the click handler can pass it on for whatever question is showing.
  while (options_.size() < q.options.size()) {
    auto* tile = new OptionTile(int(options_.size()), testPage_);
    connect(tile, &QAbstractButton::clicked, this, [this, tile] { state_.answerCurrent(tile->index()); });
    optionColumn_->addWidget(tile);
    options_ << tile;
  }
  for (int k = 0; k < options_.size(); ++k) {
    // Surplus tiles are hidden, not deleted: after a question with five options, one with four
    // hides the fifth. The size check below also keeps q.options[k] within its range.
    options_[k]->setVisible(k < q.options.size());
    if (k < q.options.size()) options_[k]->setOption(q.options[k], OptionTile::Mark::neutral, dark);
  }
  // Returns to the top, as the previous question may have been left scrolled down.
  testView_->ensureVisible(0, 0);
  if (isVisible()) setFocus();  // off the last answer's tile: A-D answer, Enter does not
}

void SumatifTestPage::showResult() {
  stack_->setCurrentWidget(resultView_);
  const int p = state_.roundedPercentage();
  const SumatifGrade grade = sumatifGrade(p);
  // The cast is needed to reach setGrade(), as RoundBadge is local to this source file and the
  // member has a more general type.
  static_cast<RoundBadge*>(gradeBadge_)->setGrade(QStringLiteral("%1%").arg(p), grade.letter, gradeColor(grade.letter));
  scoreLine_->setText(QStringLiteral("%1 dari %2 soal benar").arg(state_.score()).arg(state_.currentQuestions().size()));
  message_->setText(grade.message);
  // Both conditions count: someone who already holds the reward doesn't see the banner after a run
  // below 100.
  banner_->setVisible(p == 100 && scope_.rewards().has(RewardManager::kGoldHero));
  const QuizColors c = QuizColors::of(scope_.isDark());
  // The rows are rebuilt on every call, so the old labels go first. Deleting a widget also takes
  // it out of its layout, and the lists must be cleared because qDeleteAll() leaves dangling
  // pointers in them.
  qDeleteAll(historyLabels_);
  historyLabels_.clear();
  historyRows_.clear();
  const QList<SumatifAttempt>& attempts = state_.attempts();
  historyBox_->setVisible(attempts.size() > 1);
  // Walks back from the latest attempt and stops after five rows. With seven attempts k runs from
  // 6 down to 2; with a single one the box is hidden and no rows are made.
  for (int k = int(attempts.size()) - 1; attempts.size() > 1 && k >= 0 && historyRows_.size() < 5; --k) {
    const QString row = sumatifHistoryRow(attempts[k]);
    historyRows_ << row;
    auto* label = centred(historyBox_, row, 14, QFont::Normal, c.text);
    historyColumn_->addWidget(label);
    historyLabels_ << label;
  }
  // Puts Enter on the copy button, since onKey() clicks whichever button has the focus.
  share_->setFocus();
}

void SumatifTestPage::shareResult() {
  const int p = state_.roundedPercentage();
  // Score, percentage and grade come from the same state calls as in showResult(), so the shared
  // text agrees with the badge on screen.
  const QString text = sumatifShareText(state_.score(), int(state_.currentQuestions().size()), p, sumatifGrade(p).letter,
                                        scope_.clock().today());
  const bool copied = PlatformPlugins::instance().sharing().shareText(text);
  SnackBar::showOn(this, copied ? QStringLiteral("Hasil disalin. Tempel di pesan untuk guru.")
                                : QStringLiteral("Hasil tidak bisa disalin."));
}

// Receives the keys registered in the constructor. Escape closes the page from any view, Enter
// depends on focus and view, and letters count only while a test is running.
void SumatifTestPage::onKey(int key) {
  switch (key) {
    case Qt::Key_Escape:
      closePage();
      return;
    case Qt::Key_Return:
      // A focused button takes Enter; otherwise Enter starts a test or leaves the locked page.
      if (clickFocusedButton(this)) return;
      if (view_ == View::start) state_.startTest();
      else if (view_ == View::locked) closePage();
      return;
    default:
      if (view_ == View::test && kOptionKeys.contains(key)) {
        // The letter key codes are consecutive, so C gives 2. The contains() check has already
        // limited the index to 0 to 4.
        const int index = key - Qt::Key_A;
        const int i = state_.currentIndex();
        // Ignores a letter with no option behind it, such as E on a question with four options,
        // and guards against an index past the last question.
        if (i < state_.currentQuestions().size() && index < state_.currentQuestions()[i].options.size()) state_.answerCurrent(index);
      }
  }
}

// Shared by the bar's back button, the locked view's button, Escape, and Enter on the locked view.
void SumatifTestPage::closePage() { closeQuizScreen(scope_, this); }

// Uses isHidden(), which reads the card's own state; isVisible() would also be false whenever the
// stack shows another view. The text is what showStart() last wrote, so it isn't updated while
// other views are showing.
QString SumatifTestPage::lastResultText() const { return lastCard_->isHidden() ? QString() : lastResult_->text(); }
QString SumatifTestPage::progressText() const { return progressLabel_->text(); }
// Holds the value from the last showResult(), and stays the same when a new test starts.
QString SumatifTestPage::percentText() const { return static_cast<RoundBadge*>(gradeBadge_)->percent_; }
QString SumatifTestPage::gradeText() const { return static_cast<RoundBadge*>(gradeBadge_)->grade_; }
QString SumatifTestPage::scoreLine() const { return scoreLine_->text(); }
QString SumatifTestPage::messageText() const { return message_->text(); }
// Tells whether the last showResult() turned the banner on, even if the page or the result view
// isn't on screen.
bool SumatifTestPage::goldBannerShown() const { return !banner_->isHidden(); }
