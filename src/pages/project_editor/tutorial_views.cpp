/*
 * Draws the tutorial in its several places: the lesson itself, a side panel with a header around
 * it, a list of the course's lessons, and a phone page that switches between lesson and editor and
 * has a drawer of lessons. Where the user stands in the course lives in ProjectEditorState; a tap
 * calls one of its methods or leaves as a signal, and the views show the result when refresh() is
 * called. The costly parts, the lesson and the two lists, remember a key string of what they last
 * showed and rebuild when it differs. A rebuild discards the old widgets, so code that can lead to
 * one from inside a child's event has to put the work or the deletion off until that event is
 * over.
 */
#include "pages/project_editor/tutorial_views.h"
#include "pages/project_editor/drawer_veil.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/tap_target.h"
#include "pages/project_editor/workspace_style.h"
#include "painters/icons.h"
#include "services/editing/editor_palette.h"
#include "services/projects/project_rules.h"
#include "widgets/spinner.h"
#include "widgets/tutorial/tutorial_panel.h"

namespace {

const QColor kAmber(0xFF, 0xC1, 0x07);
const QColor kGreen(0x4C, 0xAF, 0x50);

// Plain text is forced because QLabel otherwise guesses the format, and a title such as
// "List<int>" could be read as markup and lose its brackets. An empty style leaves the label
// without a sheet of its own.
QLabel* plain(const QString& text, QWidget* parent, const QString& style = {}) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  if (!style.isEmpty()) l->setStyleSheet(style);
  return l;
}

// Runs an action after the current event: the views are rebuilt by what the
// action changes, and a button must not be deleted inside its own click.
void later(QObject* context, std::function<void()> action) {
  // The queued call belongs to context: if that object is destroyed before the event loop gets to
  // it, the action is dropped instead of running on a dead view.
  QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

// A row that reports taps and Enter/Space, and shows hover and focus.
class TapRow : public TapTarget {
 public:
  // Passes true for deferred, so a row's action can rebuild the list that holds the row.
  TapRow(std::function<void()> onTap, QColor hover, QWidget* parent)
      : TapTarget(std::move(onTap), true, parent), hover_(hover) {}
  // An alpha of 0 means "none" for both colours, and paintEvent() tests for exactly that. Set them
  // before the row is first painted, or call update() afterwards.
  QColor background = Qt::transparent;
  QColor border = Qt::transparent;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 4 px at the sides and 1 px above and below, so a row 30 high paints a box 28 high
    // and neighbouring rows do not touch.
    const QRectF r = QRectF(rect()).adjusted(4, 1, -4, -1);
    QColor bg = background;
    // Hover and focus fill a row that has no background of its own. A row that is already tinted
    // keeps its tint, and there focus shows by the outline alone.
    if ((underMouse() || hasFocus()) && bg.alpha() == 0) bg = hover_;
    // Focus comes before the row's own border, so the keyboard position stays visible on the
    // selected lesson as well.
    p.setPen(hasFocus() ? QPen(hover_.lighter(160), 1) : border.alpha() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(r, 6, 6);
  }

 private:
  QColor hover_;
};

// The lesson's number, or a check mark once visited.
QLabel* badge(int number, bool visited, const EditorPalette& p, QWidget* parent) {
  // number is printed as given, so callers add 1 to their zero-based index. The radius of 10 on a
  // 20 px square makes the badge a circle.
  auto* b = new QLabel(parent);
  b->setFixedSize(20, 20);
  b->setAlignment(Qt::AlignCenter);
  if (visited) {
    b->setPixmap(iconPixmap(Icon::check, QColor(0xFF4CAF50u), 14, 2.0, kIconLight));
    b->setStyleSheet(QStringLiteral("background: rgba(46,125,50,60); border-radius: 10px;"));
  } else {
    b->setText(QString::number(number));
    b->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 10px; font-size: 10px; font-weight: 700;")
                         .arg(rgba(p.accent, 0.14), p.chromeText.name(QColor::HexArgb)));
  }
  return b;
}

// takeAt() hands the item over to the caller, hence the delete at the end of the loop. A widget is
// not owned by its item and needs its own deletion; it is hidden first so that it does not linger
// on screen until the event loop removes it. Nested layouts are emptied before they are deleted,
// and spacers and stretches simply go with their item.
void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    } else if (QLayout* inner = item->layout()) {
      clearLayout(inner);
    }
    delete item;
  }
}

}  // namespace

// ---- LessonView -------------------------------------------------------------

LessonView::LessonView(ProjectEditorState& state, bool spacious, bool showHeader, QWidget* parent)
    : QWidget(parent), state_(state), spacious_(spacious), showHeader_(showHeader) {
  // The view starts empty. The first refresh() creates either the lesson panel or the message that
  // there is none.
  setObjectName(QStringLiteral("lessonView"));
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
}

// Null before the first refresh() and for a course without lessons, so callers have to check. The
// pointer is good until the next rebuild, which replaces the panel.
QPushButton* LessonView::button(const QString& name) const { return panel_ ? panel_->button(name) : nullptr; }

QLabel* LessonView::headerCounter() const { return panel_ ? panel_->headerCounter() : nullptr; }

void LessonView::refresh() {
  const EditorPalette& p = state_.editorPalette();
  const auto at = state_.tutorialPosition();
  // For phase 0, lesson 2, a completed phase and no exam taken, the key ends in "|0|2|1|-1|-1".
  // The -1 keeps "no score yet" apart from a real score of 0, so a first result of 0 still causes
  // a rebuild.
  QString key = p.name + u'|' + state_.contentLang() + u'|' + QString::number(at.phase) + u'|' +
                QString::number(at.lesson) + u'|' + QString::number(state_.phaseComplete()) + u'|' +
                QString::number(state_.phaseBestScore().value_or(-1)) + u'|' +
                QString::number(state_.phaseBestTotal().value_or(-1));
  // An equal key is enough only when something has been built. Skipping the rebuild keeps the
  // panel, with whatever state it holds inside, across refreshes that do not concern it.
  if (key == key_ && (panel_ || none_)) return;
  key_ = key;
  rebuild();
}

void LessonView::rebuild() {
  const EditorPalette& p = state_.editorPalette();
  const std::optional<DartPhase> phase = state_.currentPhase();
  const std::optional<DartLesson> lesson = state_.currentLesson();
  const auto at = state_.tutorialPosition();
  setStyleSheet(QStringLiteral("#lessonView { background: %1; }").arg(p.surface.name(QColor::HexArgb)));
  // The old panel may be the sender of the signal that led here, for example its next button, so
  // it is hidden at once and deleted later.
  for (QWidget* old : {static_cast<QWidget*>(panel_), static_cast<QWidget*>(none_)}) {
    if (!old) continue;
    old->hide();
    old->deleteLater();
  }
  // Cleared before the early return below, so that button() and headerCounter() cannot hand out
  // parts of a panel that is about to die.
  panel_ = nullptr;
  none_ = nullptr;
  if (!phase || !lesson) {
    // Only a course without lessons gets here (the built-in tutorials all
    // have them): say so instead of an empty column.
    none_ = plain(QStringLiteral("Tutorial ") + state_.tutorialLabel() + QStringLiteral(" tidak berisi pelajaran."), this,
                  QStringLiteral("color: %1; font-size: 13px;").arg(p.chromeTextMuted.name(QColor::HexArgb)));
    none_->setObjectName(QStringLiteral("lessonNone"));
    none_->setAlignment(Qt::AlignCenter);
    none_->setWordWrap(true);
    layout_->addWidget(none_, 1);
    return;
  }
  // The panel gets a snapshot and has no access to the state. A value added here that can change
  // while the lesson stays the same must also go into the key in refresh(), or the panel will go
  // on showing the old one.
  TutorialPanelData d;
  d.phase = *phase;
  d.lesson = *lesson;
  d.phaseIndex = at.phase;
  d.lessonIndex = at.lesson;
  // The header counts across the language, as the wide panel's line does.
  d.tutorialPosition = state_.cumulativeLessonIndex();
  // Kept at 1 or more, so the panel is not handed a total of zero lessons.
  d.totalLessons = std::max(1, state_.totalTutorialLessons());
  d.hasPrev = state_.hasPreviousLesson();
  d.hasNext = state_.hasNextLesson();
  d.spacious = spacious_;
  d.showHeader = showHeader_;
  d.quizUnlocked = state_.phaseComplete();
  d.bestScore = state_.phaseBestScore();
  d.bestTotal = state_.phaseBestTotal();
  d.dark = p.isDark;
  d.primary = p.accent;
  panel_ = new TutorialPanel(d, this);
  layout_->addWidget(panel_, 1);
  // lesson and at are locals, so the handlers below capture copies. The copies stay right because
  // a move to another lesson or phase changes the key and replaces the panel with its connections.
  const QString code = lesson->code();
  const int phaseIndex = at.phase;
  connect(panel_, &TutorialPanel::loadCodeRequested, this, [this, code] { Q_EMIT loadCodeRequested(code); });
  connect(panel_, &TutorialPanel::startChallengeRequested, this, [this, code] { Q_EMIT loadCodeRequested(code); });
  // A challenge brings its own starter code with the signal, unlike the two handlers above, which
  // load the lesson's code.
  connect(panel_, &TutorialPanel::challengeLoadRequested, this, [this](const QString& starter) { Q_EMIT loadCodeRequested(starter); });
  connect(panel_, &TutorialPanel::simulateRequested, this, &LessonView::simulateRequested);
  // Moving between lessons goes straight to the state, whereas loading code, simulating and the
  // exam are passed on for the owner to carry out.
  connect(panel_, &TutorialPanel::prevRequested, this, [this] { state_.prevLesson(); });
  connect(panel_, &TutorialPanel::nextRequested, this, [this] { state_.nextLesson(); });
  connect(panel_, &TutorialPanel::startQuizRequested, this, [this, phaseIndex] { Q_EMIT examRequested(phaseIndex); });
}

// ---- TutorialPanelView ------------------------------------------------------------

TutorialPanelView::TutorialPanelView(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("tutorialPanel"));
  // A QWidget subclass does not paint the background and border of its style sheet without this,
  // so the fill and the left divider set in refresh() depend on it.
  setAttribute(Qt::WA_StyledBackground);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(1, 0, 0, 0);  // the divider at the left edge
  v->setSpacing(0);
  // When minimized, the header is all that is left in the column, and this keeps it at the top
  // edge.
  v->setAlignment(Qt::AlignTop);
  header_ = new QWidget(this);
  header_->setFixedHeight(56);
  auto* h = new QHBoxLayout(header_);
  h->setContentsMargins(12, 6, 6, 6);
  h->setSpacing(4);
  icon_ = new QLabel(header_);
  h->addWidget(icon_);
  h->addSpacing(4);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(1);
  title_ = plain({}, header_);
  title_->setObjectName(QStringLiteral("tutorialPanelTitle"));
  title_->setMinimumWidth(20);
  // With Ignored the title's length has no say in the panel's width: it takes what the stretch
  // gives it and is cut off when longer.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  position_ = plain({}, header_);
  position_->setObjectName(QStringLiteral("tutorialPanelPosition"));
  titles->addStretch(1);
  titles->addWidget(title_);
  titles->addWidget(position_);
  titles->addStretch(1);
  h->addLayout(titles, 1);
  // Creates the button and also appends it to the header, so the order of the calls below is the
  // order on screen, from left to right.
  auto button = [this, h](const char* name) {
    auto* b = new QToolButton(header_);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setFixedSize(30, 30);
    b->setIconSize(QSize(18, 18));
    b->setCursor(Qt::PointingHandCursor);
    h->addWidget(b);
    return b;
  };
  run_ = button("tutorialRun");
  run_->setToolTip(QStringLiteral("Jalankan contoh"));
  minimize_ = button("tutorialMinimize");
  close_ = button("tutorialClose");
  close_->setToolTip(QStringLiteral("Tutup"));
  // Running the example needs the rest of the workspace and goes out as a signal; minimizing and
  // closing are changes to the state alone.
  connect(run_, &QToolButton::clicked, this, &TutorialPanelView::runRequested);
  connect(minimize_, &QToolButton::clicked, this, [this] { state_.toggleTutorialMinimized(); });
  connect(close_, &QToolButton::clicked, this, [this] { state_.closeTutorial(); });
  v->addWidget(header_);
  divider_ = new QWidget(this);
  divider_->setFixedHeight(1);
  divider_->setAttribute(Qt::WA_StyledBackground);
  v->addWidget(divider_);
  // Spacious, and without the lesson's own header, since this panel already has a title and a
  // position line.
  lesson_ = new LessonView(state, true, false, this);
  v->addWidget(lesson_, 1);
}

void TutorialPanelView::refresh() {
  const EditorPalette& p = state_.editorPalette();
  setStyleSheet(QStringLiteral("#tutorialPanel { background: %1; border-left: 1px solid %2; }").arg(p.surface.name(QColor::HexArgb), p.divider.name(QColor::HexArgb)));
  icon_->setPixmap(iconPixmap(Icon::book, p.accent, 20, 2.0, kIconLight));
  // Minimized leaves just the header, with the bare word "Tutorial" as its title. The position,
  // the divider and the lesson are hidden but not destroyed, so opening the panel again is cheap.
  const bool minimized = state_.tutorialMinimized();
  const std::optional<DartLesson> lesson = state_.currentLesson();
  title_->setText(minimized ? QStringLiteral("Tutorial")
                            : lesson ? lesson->title() : QStringLiteral("Tutorial ") + state_.tutorialLabel());
  title_->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 700;").arg(p.chromeText.name(QColor::HexArgb)));
  position_->setVisible(!minimized);
  position_->setText(tutorial::positionLine(state_.activePhases(), state_.tutorialPosition()));
  position_->setStyleSheet(QStringLiteral("color: %1; font-family: monospace; font-size: 11px;").arg(p.chromeTextMuted.name(QColor::HexArgb)));
  run_->setIcon(iconSet(Icon::play, kGreen, 18, IconSetKind::doubleOnly, kIconLight));
  // Without a lesson there is no example to run.
  run_->setEnabled(lesson.has_value());
  minimize_->setIcon(iconSet(minimized ? Icon::expandMore : Icon::expandLess, p.chromeTextMuted, 20, IconSetKind::doubleOnly, kIconLight));
  minimize_->setToolTip(minimized ? QStringLiteral("Tampilkan") : QStringLiteral("Kecilkan"));
  close_->setIcon(iconSet(Icon::close, p.chromeTextMuted, 18, IconSetKind::doubleOnly, kIconLight));
  const QString buttonStyle = QStringLiteral("QToolButton { border: none; border-radius: 6px; } QToolButton:hover, QToolButton:focus { background: %1; }")
                                  .arg(p.hoverBackground.name(QColor::HexArgb));
  for (QToolButton* b : {run_, minimize_, close_}) b->setStyleSheet(buttonStyle);
  divider_->setStyleSheet(QStringLiteral("background: %1;").arg(p.divider.name(QColor::HexArgb)));
  divider_->setVisible(!minimized);
  lesson_->setVisible(!minimized);
  // A minimized panel skips the lesson's refresh. Nothing is lost, because the first refresh after
  // it opens again compares the key with what was last built and catches up.
  if (!minimized) lesson_->refresh();
}

// ---- TutorialTabView ------------------------------------------------------------

TutorialTabView::TutorialTabView(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("tutorialTab"));
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  const ScrollList rows = scrollList(this, QStringLiteral("tutorialTabList"));
  host_ = rows.host;
  list_ = rows.list;
  list_->setContentsMargins(4, 6, 4, 12);
  list_->setSpacing(1);
  v->addWidget(rows.scroll);
}

// Both numbers count from zero, so "lesson:1:0" is the first lesson of the second phase. Null when
// there is no such row, which includes the time before the first refresh().
QWidget* TutorialTabView::row(int phase, int lesson) const {
  return host_->findChild<QWidget*>(QStringLiteral("lesson:%1:%2").arg(phase).arg(lesson));
}

void TutorialTabView::refresh() {
  const EditorPalette& p = state_.editorPalette();
  const QList<DartPhase> phases = state_.activePhases();
  // The current position and the visited lessons are left out on purpose of the look: this list
  // marks neither, so moving through the course does not rebuild it or lose its scroll position. A
  // row that starts to show progress needs that progress in the key.
  QString key = p.name + u'|' + state_.contentLang() + u'|' + QString::number(phases.size());
  if (key == key_) return;
  key_ = key;
  setStyleSheet(QStringLiteral("#tutorialTabList, QScrollArea { background: transparent; }"));
  clearLayout(list_);
  // With no phases the message is the one entry; the loop below does not run, and the closing
  // stretch holds the message at the top.
  if (phases.isEmpty()) {
    auto* none = plain(QStringLiteral("Tutorial ") + state_.tutorialLabel() + QStringLiteral(" tidak berisi pelajaran."), host_,
                       QStringLiteral("color: %1; font-size: 12px; padding: 16px;").arg(p.chromeTextMuted.name(QColor::HexArgb)));
    none->setWordWrap(true);
    list_->addWidget(none);
  }
  for (int i = 0; i < phases.size(); ++i) {
    const DartPhase& phase = phases[i];
    // Phases are numbered from 1 for the reader, while the row names and the calls into the state
    // use the index from 0.
    auto* heading = plain(phase.icon() + QStringLiteral("  Fase ") + QString::number(i + 1) + QStringLiteral(": ") + phase.title(), host_,
                          QStringLiteral("color: %1; font-size: 12px; font-weight: 700; padding: 8px 8px 4px 8px;").arg(p.chromeText.name(QColor::HexArgb)));
    heading->setWordWrap(true);
    list_->addWidget(heading);
    for (int l = 0; l < phase.lessons().size(); ++l) {
      // i and l are copied because the tap runs long after this loop. phase must not be captured,
      // as it refers to a list that is local to this method.
      auto* row = new TapRow([this, i, l] { state_.openTutorialAt(i, l); }, p.hoverBackground, host_);
      row->setObjectName(QStringLiteral("lesson:%1:%2").arg(i).arg(l));
      row->setFixedHeight(30);
      // The row widget has no text of its own, as the title is a child label, so a screen reader
      // landing on the focused row needs the name set here.
      row->setAccessibleName(phase.lessons()[l].title());
      auto* h = new QHBoxLayout(row);
      h->setContentsMargins(12, 0, 8, 0);
      h->setSpacing(8);
      // Passes false for visited, so this list shows lesson numbers and no check marks.
      h->addWidget(badge(l + 1, false, p, row));
      auto* t = plain(phase.lessons()[l].title(), row, QStringLiteral("color: %1; font-size: 12px;").arg(p.chromeText.name(QColor::HexArgb)));
      t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
      h->addWidget(t, 1);
      list_->addWidget(row);
    }
    // Lines go between phases: three phases get two lines, and none follows the last.
    if (i + 1 < phases.size()) {
      auto* line = new QWidget(host_);
      line->setFixedHeight(1);
      line->setAttribute(Qt::WA_StyledBackground);
      line->setStyleSheet(QStringLiteral("background: %1; margin: 0 8px;").arg(p.divider.name(QColor::HexArgb)));
      list_->addSpacing(6);
      list_->addWidget(line);
    }
  }
  // Pushes the rows to the top when they are shorter than the view. clearLayout() removes it with
  // the rest, so it is added again on each rebuild.
  list_->addStretch(1);
}

// ---- MobileTutorialView ---------------------------------------------------------


MobileTutorialView::MobileTutorialView(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("mobileTutorial"));
  setAttribute(Qt::WA_StyledBackground);
  // The layout holds three parts from top to bottom: the bar, the lesson/editor switch and the
  // body. The drawer made at the end is in no layout, because it has to cover the others; its size
  // is set by openDrawer().
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  appBar_ = new QWidget(this);
  appBar_->setObjectName(QStringLiteral("mobileTutorialBar"));
  appBar_->setAttribute(Qt::WA_StyledBackground);
  appBar_->setFixedHeight(52);
  auto* h = new QHBoxLayout(appBar_);
  h->setContentsMargins(6, 0, 8, 0);
  h->setSpacing(2);
  // Unlike the helper in TutorialPanelView this one does not add the button to the bar, because
  // the title and the spinner have to be placed among the buttons.
  auto tool = [this, h](const char* name) {
    auto* b = new QToolButton(appBar_);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setIconSize(QSize(20, 20));
    b->setCursor(Qt::PointingHandCursor);
    return b;
  };
  drawerButton_ = tool("mobileTutorialDrawer");
  drawerButton_->setToolTip(QStringLiteral("Daftar pelajaran"));
  h->addWidget(drawerButton_);
  title_ = plain({}, appBar_);
  title_->setObjectName(QStringLiteral("mobileTutorialTitle"));
  title_->setMinimumWidth(40);
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  h->addWidget(title_, 1);
  code_ = tool("mobileTutorialCode");
  code_->setToolTip(QStringLiteral("Tutorial"));
  output_ = tool("mobileTutorialOutput");
  output_->setToolTip(QStringLiteral("Output"));
  run_ = tool("mobileTutorialRun");
  // A press opens the menu at once. The button has no click action of its own, and its two entries
  // are what emit the run signals.
  run_->setPopupMode(QToolButton::InstantPopup);
  runMenu_ = new QMenu(run_);
  runMenu_->addAction(QStringLiteral("Run (Entry/Main)"), this, &MobileTutorialView::runProjectRequested);
  runMenu_->addAction(QStringLiteral("Run Current File"), this, &MobileTutorialView::runFileRequested);
  run_->setMenu(runMenu_);
  run_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
  spinner_ = new SpinnerWidget(18, appBar_);
  // Takes the place of the run button while a program runs; refresh() shows one or the other.
  spinner_->hide();
  h->addWidget(code_);
  h->addWidget(output_);
  h->addWidget(run_);
  h->addWidget(spinner_);
  connect(drawerButton_, &QToolButton::clicked, this, &MobileTutorialView::openDrawer);
  // Leaves the tutorial through the state, while the output button beside it emits a signal for
  // the owner to act on.
  connect(code_, &QToolButton::clicked, this, [this] { state_.closeTutorial(); });
  connect(output_, &QToolButton::clicked, this, &MobileTutorialView::outputRequested);
  v->addWidget(appBar_);

  switch_ = new QWidget(this);
  auto* sh = new QHBoxLayout(switch_);
  sh->setContentsMargins(12, 8, 12, 8);
  sh->setSpacing(0);
  auto segment = [this, sh](const char* name, const QString& text, bool lesson) {
    auto* b = new QToolButton(switch_);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setCheckable(true);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setFixedHeight(34);
    b->setCursor(Qt::PointingHandCursor);
    // A checkable button flips itself when clicked, and nothing here links the two. It is
    // refresh() that sets both from the state, so exactly one of them ends up checked.
    connect(b, &QToolButton::clicked, this, [this, lesson] { state_.setMobileShowLesson(lesson); });
    sh->addWidget(b);
    return b;
  };
  materi_ = segment("segmentMateri", QStringLiteral("Materi"), true);
  editor_ = segment("segmentEditor", QStringLiteral("Editor"), false);
  v->addWidget(switch_);

  auto* bodyHost = new QWidget(this);
  body_ = new QStackedLayout(bodyHost);
  // The compact form with its own header, since the bar above shows the lesson's title but not the
  // position in the course.
  lesson_ = new LessonView(state, false, true, bodyHost);
  body_->addWidget(lesson_);
  // Shown in place of the editor when the editor side is chosen and no file is open yet.
  hint_ = plain(QStringLiteral("Tekan \"Load ke Editor\" di materi untuk mulai coding"), bodyHost);
  hint_->setObjectName(QStringLiteral("mobileTutorialHint"));
  hint_->setAlignment(Qt::AlignCenter);
  hint_->setWordWrap(true);
  body_->addWidget(hint_);
  editorPage_ = new QWidget(bodyHost);
  auto* ev = new QVBoxLayout(editorPage_);
  ev->setContentsMargins(10, 4, 10, 10);
  ev->setSpacing(6);
  fileLine_ = plain({}, editorPage_);
  fileLine_->setObjectName(QStringLiteral("mobileTutorialFile"));
  ev->addWidget(fileLine_);
  editorHost_ = new QWidget(editorPage_);
  editorHost_->setObjectName(QStringLiteral("mobileTutorialEditor"));
  // The host is left empty here. Its layout has no margins, so a widget added to it fills the
  // whole space under the file name.
  auto* eh = new QVBoxLayout(editorHost_);
  eh->setContentsMargins(0, 0, 0, 0);
  ev->addWidget(editorHost_, 1);
  body_->addWidget(editorPage_);
  v->addWidget(bodyHost, 1);

  // The veil covers the page behind the drawer. It receives closeDrawer() as its callback and is
  // told below which child is the drawer's panel.
  auto* veil = new DrawerVeil(this, [this] { closeDrawer(); });
  drawer_ = veil;
  drawer_->setObjectName(QStringLiteral("mobileTutorialDrawerVeil"));
  drawerPanel_ = new QWidget(drawer_);
  drawerPanel_->setObjectName(QStringLiteral("mobileTutorialDrawerPanel"));
  drawerPanel_->setAttribute(Qt::WA_StyledBackground);
  veil->panel = drawerPanel_;
  auto* dv = new QVBoxLayout(drawerPanel_);
  dv->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new QScrollArea(drawerPanel_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* listHost = new QWidget(scroll);
  listHost->setObjectName(QStringLiteral("mobileTutorialDrawerList"));
  drawerList_ = new QVBoxLayout(listHost);
  drawerList_->setContentsMargins(0, 0, 0, 12);
  drawerList_->setSpacing(1);
  scroll->setWidget(listHost);
  dv->addWidget(scroll);
}

// False on the hint page as well, so this tells whether an editor can be seen, not which half of
// the switch is chosen.
bool MobileTutorialView::showsEditor() const { return body_->currentWidget() == editorPage_; }

// The drawer is filled when it is first opened, so before that this returns null. The same goes
// for lessons of a phase other than the current one, which get no rows.
QWidget* MobileTutorialView::drawerRow(const QString& name) const { return drawerPanel_->findChild<QWidget*>(name); }

void MobileTutorialView::openDrawer() {
  // Filled before it is shown, so that it does not appear with old content. When nothing has
  // changed since the last time, rebuildDrawer() returns early.
  rebuildDrawer();
  drawer_->setGeometry(rect());
  // At most 304 px wide, and 56 px of the page stay uncovered beside it. On a page 320 wide the
  // drawer gets 264; at 360 and above it gets the full 304.
  drawerPanel_->setGeometry(0, 0, qMin(304, width() - 56), height());
  drawer_->show();
  // Raised above its siblings, or the bar and the body could cover it.
  drawer_->raise();
}

// Just hides it. The rows and their key are kept, so opening it again in the same state needs no
// rebuild.
void MobileTutorialView::closeDrawer() { drawer_->hide(); }

void MobileTutorialView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout resizes the drawer, so an open one is fitted to the new size by opening it again,
  // which leaves its rows alone when their key still matches.
  if (drawer_->isVisible()) openDrawer();
}

// The flag chooses the language of the run button's tip.
void MobileTutorialView::refresh(bool indonesian) {
  const EditorPalette& p = state_.editorPalette();
  setStyleSheet(QStringLiteral("#mobileTutorial { background: %1; } #mobileTutorialBar { background: %2; border-bottom: 1px solid %3; }")
                    .arg(p.surface.name(QColor::HexArgb), p.toolbarBackground.name(QColor::HexArgb), p.divider.name(QColor::HexArgb)));
  const std::optional<DartLesson> lesson = state_.currentLesson();
  title_->setText(lesson ? lesson->title() : QStringLiteral("Tutorial ") + state_.tutorialLabel());
  title_->setStyleSheet(QStringLiteral("color: %1; font-size: 16px; font-weight: 700;").arg(p.chromeText.name(QColor::HexArgb)));
  drawerButton_->setIcon(iconSet(Icon::menu, p.chromeIcon, 22, IconSetKind::doubleOnly, kIconLight));
  code_->setIcon(iconSet(Icon::sourceFile, p.chromeIcon, 20, IconSetKind::doubleOnly, kIconLight));
  output_->setIcon(iconSet(Icon::terminal, p.chromeIcon, 20, IconSetKind::doubleOnly, kIconLight));
  run_->setIcon(iconSet(Icon::play, kGreen, 20, IconSetKind::doubleOnly, kIconLight));
  run_->setToolTip(indonesian ? QStringLiteral("Jalankan") : QStringLiteral("Run"));
  const bool running = state_.running();
  run_->setEnabled(!running);
  run_->setVisible(!running);
  spinner_->setVisible(running);

  const bool showLesson = state_.mobileShowLesson();
  // One template for both halves, filled by a single four-part arg() call: text, border, checked
  // background, and accent, which is used twice. Each half then adds its own rounded outer
  // corners, 17 px being half of the 34 px height, and the right half drops its left border so
  // that the seam is a single line.
  const QString segStyle =
      QStringLiteral("QToolButton { color: %1; border: 1px solid %2; padding: 4px 10px; font-weight: 600; background: transparent; }"
                     "QToolButton:checked { background: %3; color: %4; }"
                     "QToolButton:focus { border-color: %4; }");
  materi_->setIcon(iconSet(Icon::book, showLesson ? p.accent : p.chromeTextMuted, 16, IconSetKind::doubleOnly, kIconLight));
  editor_->setIcon(iconSet(Icon::sourceFile, !showLesson ? p.accent : p.chromeTextMuted, 16, IconSetKind::doubleOnly, kIconLight));
  materi_->setStyleSheet(segStyle.arg(p.chromeTextSecondary.name(QColor::HexArgb), p.cardBorder.name(QColor::HexArgb), rgba(p.accent, 0.16), p.accent.name(QColor::HexArgb)) +
                         QStringLiteral("QToolButton { border-top-left-radius: 17px; border-bottom-left-radius: 17px; }"));
  editor_->setStyleSheet(segStyle.arg(p.chromeTextSecondary.name(QColor::HexArgb), p.cardBorder.name(QColor::HexArgb), rgba(p.accent, 0.16), p.accent.name(QColor::HexArgb)) +
                         QStringLiteral("QToolButton { border-top-right-radius: 17px; border-bottom-right-radius: 17px; border-left: none; }"));
  // Set from the state after each refresh, which also undoes the flip that a click on the already
  // chosen half causes.
  materi_->setChecked(showLesson);
  editor_->setChecked(!showLesson);

  const auto& file = state_.currentFile();
  // The lesson is refreshed just when it is on show; while the editor side is up it can fall
  // behind, and it catches up when the user switches back. On the editor side an open file decides
  // between the editor page and the hint.
  if (showLesson) {
    body_->setCurrentWidget(lesson_);
    lesson_->refresh();
  } else if (!file) {
    body_->setCurrentWidget(hint_);
    hint_->setStyleSheet(QStringLiteral("color: #9E9E9E; font-size: 14px; padding: 24px;"));
  } else {
    body_->setCurrentWidget(editorPage_);
    // A project without an entry file compares unequal, so its files get no "(Entry)".
    fileLine_->setText(*file + (file == state_.entryFile() ? QStringLiteral(" (Entry)") : QString()));
    fileLine_->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: 700;").arg(p.chromeText.name(QColor::HexArgb)));
  }
  // A closed drawer is left alone, since openDrawer() brings it up to date anyway.
  if (drawer_->isVisible()) rebuildDrawer();
}

void MobileTutorialView::rebuildDrawer() {
  const EditorPalette& p = state_.editorPalette();
  const QList<DartPhase> phases = state_.activePhases();
  const auto at = state_.tutorialPosition();
  // After the palette, languages and position come the visited lessons and then completion and
  // best score for each phase. With lessons 0 and 2 visited, a first phase done with a best of 3
  // and a second one untouched, it ends in ",0,2;1:3;0:0". The editor's language is included
  // because the drawer's title names it.
  QString key = p.name + u'|' + state_.contentLang() + u'|' + state_.lang() + u'|' + QString::number(at.phase) + u'|' +
                QString::number(at.lesson);
  for (int i : state_.visitedLessons()) key += u',' + QString::number(i);
  for (int i = 0; i < phases.size(); ++i)
    key += u';' + QString::number(state_.phaseCompleteAt(i)) + u':' + QString::number(state_.phaseBestScoreAt(i));
  if (key == drawerKey_) return;
  drawerKey_ = key;
  drawerPanel_->setStyleSheet(QStringLiteral("#mobileTutorialDrawerPanel { background: %1; } #mobileTutorialDrawerList, QScrollArea { background: transparent; }")
                                  .arg(p.surface.name(QColor::HexArgb)));
  QWidget* host = drawerList_->parentWidget();
  clearLayout(drawerList_);

  auto* head = new QWidget(host);
  auto* hh = new QHBoxLayout(head);
  hh->setContentsMargins(6, 10, 12, 10);
  hh->setSpacing(8);
  auto* back = new QToolButton(head);
  back->setObjectName(QStringLiteral("drawerBack"));
  back->setAutoRaise(true);
  back->setIcon(iconSet(Icon::back, p.chromeIcon, 20, IconSetKind::doubleOnly, kIconLight));
  back->setToolTip(QStringLiteral("Kembali ke editor"));
  // Put off because the button sits in the list that a rebuild would clear. The drawer is closed
  // before the tutorial, so a refresh set off by closeTutorial() finds it hidden and does not
  // build it again.
  connect(back, &QToolButton::clicked, this, [this] {
    later(this, [this] {
      closeDrawer();
      state_.closeTutorial();
    });
  });
  hh->addWidget(back);
  auto* book = new QLabel(head);
  book->setFixedSize(32, 32);
  book->setAlignment(Qt::AlignCenter);
  book->setPixmap(iconPixmap(Icon::book, p.accent, 18, 2.0, kIconLight));
  book->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(rgba(p.accent, 0.14)));
  hh->addWidget(book);
  auto* titles = new QVBoxLayout;
  titles->setSpacing(0);
  // The editor's language names the drawer; the lessons follow the file.
  titles->addWidget(plain(QStringLiteral("Tutorial ") + projects::langLabel(state_.lang()), head,
                          QStringLiteral("color: %1; font-size: 15px; font-weight: 700;").arg(p.chromeText.name(QColor::HexArgb))));
  titles->addWidget(plain(QString::number(state_.totalTutorialLessons()) + QStringLiteral(" pelajaran"), head,
                          QStringLiteral("color: %1; font-size: 11px;").arg(p.chromeTextMuted.name(QColor::HexArgb))));
  hh->addLayout(titles, 1);
  drawerList_->addWidget(head);
  // Appends at the current end of the list, so where it is called decides where the line appears.
  auto divider = [&] {
    auto* line = new QWidget(host);
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(p.divider.name(QColor::HexArgb)));
    drawerList_->addWidget(line);
  };
  divider();

  for (int i = 0; i < phases.size(); ++i) {
    const DartPhase& phase = phases[i];
    // Works like an accordion: the current phase is unfolded with its lessons and exam, and the
    // others are one heading line. The arrow shows which is which; it is a plain label and does
    // not react to taps.
    const bool current = i == at.phase;
    auto* heading = new QWidget(host);
    auto* ph = new QHBoxLayout(heading);
    ph->setContentsMargins(14, 10, 12, 6);
    ph->setSpacing(8);
    auto* t = plain(phase.icon() + QStringLiteral("  Fase ") + QString::number(i + 1) + QStringLiteral(": ") + phase.title(), heading,
                    QStringLiteral("color: %1; font-size: 13px; font-weight: 700;").arg(current ? p.chromeText.name(QColor::HexArgb) : p.chromeTextMuted.name(QColor::HexArgb)));
    t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ph->addWidget(t, 1);
    auto* arrow = new QLabel(heading);
    arrow->setPixmap(iconPixmap(current ? Icon::expandMore : Icon::chevronRight, p.chromeTextMuted, 16, 2.0, kIconLight));
    ph->addWidget(arrow);
    drawerList_->addWidget(heading);
    if (current) {
      for (int l = 0; l < phase.lessons().size(); ++l) {
        // The indices are copied, since the tap runs after this method has returned. Choosing a
        // lesson does not close the drawer here; a refresh that follows moves the highlight.
        auto* row = new TapRow([this, i, l] { state_.selectTutorialLesson(i, l); }, p.hoverBackground, host);
        row->setObjectName(QStringLiteral("drawerLesson:") + QString::number(l));
        row->setFixedHeight(34);
        const bool here = l == at.lesson;
        if (here) {
          // A light wash of the accent, about 8% for the fill and 24% for the border. Because the
          // alpha is not 0, TapRow keeps this fill under the pointer instead of swapping in the
          // hover colour.
          QColor bg = p.accent;
          bg.setAlpha(20);
          QColor border = p.accent;
          border.setAlpha(60);
          row->background = bg;
          row->border = border;
        }
        auto* rh = new QHBoxLayout(row);
        rh->setContentsMargins(16, 0, 10, 0);
        rh->setSpacing(10);
        // Visited lessons are looked up by lesson index alone, without a phase, which fits because
        // rows exist just for the current phase.
        rh->addWidget(badge(l + 1, state_.visitedLessons().contains(l), p, row));
        auto* lt = plain(phase.lessons()[l].title(), row,
                         QStringLiteral("color: %1; font-size: 12px; %2").arg(p.chromeText.name(QColor::HexArgb), here ? QStringLiteral("font-weight: 700;") : QString()));
        lt->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        rh->addWidget(lt, 1);
        drawerList_->addWidget(row);
      }
      // The exam row.
      const bool unlocked = state_.phaseCompleteAt(i);
      // The tap is connected whether or not the phase is complete. unlocked changes the look of
      // the row and nothing else, so a refusal for a locked phase has to come from
      // startPhaseQuizFor().
      auto* exam = new TapRow([this, i] { state_.startPhaseQuizFor(i); }, p.hoverBackground, host);
      exam->setObjectName(QStringLiteral("drawerExam:") + QString::number(i));
      exam->setFixedHeight(36);
      if (unlocked) {
        QColor bg = kAmber;
        bg.setAlpha(28);
        exam->background = bg;
      }
      auto* eh = new QHBoxLayout(exam);
      eh->setContentsMargins(16, 0, 12, 0);
      eh->setSpacing(10);
      auto* lock = new QLabel(exam);
      lock->setPixmap(iconPixmap(unlocked ? Icon::lockOpen : Icon::lock, unlocked ? kAmber : p.chromeTextMuted, 16, 2.0, kIconLight));
      eh->addWidget(lock);
      eh->addWidget(plain(QStringLiteral("Ulangan Harian"), exam,
                          QStringLiteral("color: %1; font-size: 12px; font-weight: 600;").arg(unlocked ? kAmber.name(QColor::HexArgb) : p.chromeTextMuted.name(QColor::HexArgb))),
                    1);
      // A best of 0 shows no score, whether the exam was failed outright or not taken.
      const int best = state_.phaseBestScoreAt(i);
      // Over the exam the score came from; the built-in quiz's size when unknown.
      const int questions = state_.phaseBestTotalAt(i).value_or(int(phase.quiz().questions().size()));
      // A best of 4 in an exam of 5 questions reads "4/5". If the total was not stored and the
      // phase's quiz has 10 questions, it reads "4/10". With no questions at all the label is left
      // out, so there is no "4/0".
      if (best > 0 && questions > 0) {
        auto* score = plain(QString::number(best) + u'/' + QString::number(questions), exam,
                            QStringLiteral("color: %1; font-size: 12px; font-weight: 700;").arg(kAmber.name(QColor::HexArgb)));
        score->setObjectName(QStringLiteral("drawerExamScore"));
        eh->addWidget(score);
      }
      drawerList_->addWidget(exam);
    }
    // No line after the last phase, as in the tab's list.
    if (i + 1 < phases.size()) divider();
  }
  // Keeps the rows together at the top when they do not fill the drawer; clearLayout() takes it
  // out again at the next rebuild.
  drawerList_->addStretch(1);
}
