/*
 * Builds the widgets of the right-hand column once and afterwards updates them in place. Control
 * runs in a circle: a press calls a controller or a hook, and the controllers' signals lead to the
 * refresh functions, which read the run state and layout again. build() has to run first, since
 * the refresh functions write to widgets it creates. Hooks and the progress source arrive after
 * construction, so the parts that depend on them start hidden. No theme signal is connected here:
 * applyTheme() has to be called after a theme change.
 */
#include "pages/desktop/simulation_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include "controllers/desktop/run_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "pages/desktop/language_selector.h"
#include "shell/app_scope.h"
#include "widgets/fc_theme.h"
#include "widgets/mono_font.h"

namespace {

const QColor kGreen = QColor::fromRgba(0xFF43E97B);
const QColor kRed = QColor::fromRgba(0xFFFF5370);
const QColor kOrange = QColor::fromRgba(0xFFFF9E57);
const QColor kAmber = QColor::fromRgba(0xFFFFCB6B);
const QColor kBlue = QColor::fromRgba(0xFF64B5F6);

// QLabel draws its text with the WindowText role, so changing that one role on a copy of the
// palette recolours the text and leaves the other roles alone.
void setColour(QLabel* label, const QColor& c) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, c);
  label->setPalette(pal);
}

// A label that paints a Icon.
class IconLabel : public QWidget {
 public:
  // The helper widgets here carry no Q_OBJECT macro, so the panel reaches their fields by
  // static_cast instead of qobject_cast.
  IconLabel(Icon icon, QWidget* parent) : QWidget(parent), icon(icon) { setFixedSize(16, 16); }
  Icon icon;
  QColor color;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintIcon(p, icon, QRectF(rect()), color, kIconPanel);
  }
};

// The variables box's rounded background.
class VariableBox : public QWidget {
 public:
  using QWidget::QWidget;
  bool dark = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // The half-pixel inset puts the 1 px pen on pixel centres, so the frame stays sharp and inside
    // the widget.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.fillPath(path, FcTheme::variableBoxBg(dark));
    p.setPen(QPen(FcTheme::border(dark), 1));
    p.drawPath(path);
    // The divider under the header.
    p.drawLine(QPointF(8, 30.5), QPointF(width() - 8, 30.5));
  }
};

// Bars of the learner's best quiz score per module.
class ProgressBars : public QWidget {
 public:
  using QWidget::QWidget;
  bool dark = true;
  QList<ModuleProgressItem> modules;

 protected:
  void paintEvent(QPaintEvent*) override {
    // The width below divides by the number of modules, so an empty list has to leave here.
    if (modules.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gaps lie between the bars only: 5 modules in 200 px give (200 - 16) / 5 = 36.8 px each.
    const double gap = 4, w = (width() - gap * (modules.size() - 1)) / modules.size();
    QFont small = font();
    small.setPixelSize(9);
    p.setFont(small);
    for (int i = 0; i < modules.size(); ++i) {
      const ProgressBarLook look = progressBarFor(modules[i].bestScore);
      const QColor c = look.color.isValid() ? look.color : FcTheme::border(dark);
      // The lowest 14 px hold the module label. At the 70 px minimum height base is 56, so a score
      // of 100 has its bar top at 16 and its number at 3, still inside the widget.
      const double x = i * (w + gap), base = height() - 14;
      const QRectF bar(x, base - look.height, w, look.height);
      QLinearGradient g(bar.bottomLeft(), bar.topLeft());
      QColor top = c;
      top.setAlphaF(c.alphaF() * 0.5f);
      g.setColorAt(0, c);
      g.setColorAt(1, top);
      p.fillRect(bar, g);
      p.setPen(FcTheme::textDim(dark));
      if (look.showNumber)
        p.drawText(QRectF(x - 4, bar.top() - 13, w + 8, 12), Qt::AlignCenter, QString::number(modules[i].bestScore));
      p.drawText(QRectF(x - 4, base + 2, w + 8, 12), Qt::AlignCenter, QStringLiteral("M") + modules[i].id);
    }
  }
};

}  // namespace

// build() comes first because the slots and the four calls at the end write to its widgets. No
// hook is set yet at this point, so applyHooks() hides the full-screen, code, quiz and plan
// buttons until it is called again with hooks in place.
SimulationPanel::SimulationPanel(RunController& run, WorkbenchController& workbench, AppScope& scope, QWidget* parent)
    : QWidget(parent), run_(run), wb_(workbench), scope_(scope) {
  setObjectName(QStringLiteral("simulationBody"));
  build();
  connect(&run_, &RunController::stateChanged, this, &SimulationPanel::refreshRunState);
  // Moving to another node and changing a value both redraw the variables box, as its badge shows
  // the node and its lines show the values.
  connect(&run_, &RunController::focusChanged, this, &SimulationPanel::refreshVariables);
  connect(&run_, &RunController::variablesChanged, this, &SimulationPanel::refreshVariables);
  connect(&wb_, &WorkbenchController::layoutChanged, this, &SimulationPanel::refreshControls);
  connect(&scope_.localeController(), &AppLocaleController::changed, this, &SimulationPanel::retranslate);
  connect(&scope_, &AppScope::languageChanged, this, &SimulationPanel::retranslate);
  applyHooks();
  retranslate();
  applyTheme();
  refreshRunState();
}

void SimulationPanel::build() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(10);

  // Switches.
  auto* controls = new QHBoxLayout();
  controls->setSpacing(4);
  debugBtn_ = new SimCtrlBtn(Icon::debugOff, this);
  debugBtn_->setObjectName(QStringLiteral("debugMarkersButton"));
  // The button does not change its own look here; refreshControls() does so on layoutChanged, so
  // it also follows layout changes made elsewhere.
  connect(debugBtn_, &QAbstractButton::clicked, this,
          [this] { wb_.updateLayout([](WorkbenchLayout& l) { l.showDebugMarkers = !l.showDebugMarkers; }); });
  fullBtn_ = new SimCtrlBtn(Icon::fullscreen, this);
  fullBtn_->setObjectName(QStringLiteral("fullscreenButton"));
  // Hooks are looked up at the moment of the click, so ones set after build() work; an empty
  // std::function would throw when called, hence the test. The refresh follows at once because no
  // full-screen signal is connected to the panel.
  connect(fullBtn_, &QAbstractButton::clicked, this, [this] {
    if (hooks_.toggleFullscreen) hooks_.toggleFullscreen();
    refreshControls();
  });
  themeBtn_ = new SimCtrlBtn(Icon::lightMode, this);
  themeBtn_->setObjectName(QStringLiteral("themeButton"));
  connect(themeBtn_, &QAbstractButton::clicked, this, [this] {
    scope_.themeController().toggle();
  });
  ribbonBtn_ = new SimCtrlBtn(Icon::labels, this);
  ribbonBtn_->setObjectName(QStringLiteral("ribbonStyleButton"));
  connect(ribbonBtn_, &QAbstractButton::clicked, this, [this] {
    wb_.updateLayout([](WorkbenchLayout& l) {
      l.ribbonStyle = l.ribbonStyle == RibbonStyle::labels ? RibbonStyle::icons : RibbonStyle::labels;
    });
  });
  langBtn_ = new SimCtrlBtn(Icon::globe, this);
  langBtn_->setObjectName(QStringLiteral("languageButton"));
  langBtn_->setToolTip(QStringLiteral("Bahasa / Language"));
  connect(langBtn_, &QAbstractButton::clicked, this, [this] { LanguageSheet::open(scope_, this); });
  for (SimCtrlBtn* b : {debugBtn_, fullBtn_, themeBtn_, ribbonBtn_, langBtn_}) controls->addWidget(b);
  controls->addStretch(1);
  column->addLayout(controls);

  // Speed.
  auto* speed = new QHBoxLayout();
  speed->setSpacing(6);
  auto* icon = new IconLabel(Icon::timer, this);
  speedIcon_ = icon;
  speed->addWidget(icon);
  speedText_ = new QLabel(this);
  speedText_->setObjectName(QStringLiteral("speedText"));
  speedText_->setMinimumWidth(52);
  speed->addWidget(speedText_);
  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setObjectName(QStringLiteral("speedSlider"));
  // Range before value: a QSlider starts with 0 to 99 and would clamp a larger delay. The signal
  // is connected only after the value is set, so building the panel does not write the delay back
  // to the controller.
  slider_->setRange(RunController::kMinSpeed, RunController::kMaxSpeed);
  slider_->setValue(run_.delayMs());
  slider_->setSingleStep(10);
  slider_->setPageStep(100);
  connect(slider_, &QSlider::valueChanged, this, [this](int v) { run_.setDelayMs(v); });
  speed->addWidget(slider_, 1);
  column->addLayout(speed);

  // Progress card (shown with a progress source).
  progressCard_ = new QWidget(this);
  progressCard_->setObjectName(QStringLiteral("progressCard"));
  auto* pc = new QVBoxLayout(progressCard_);
  pc->setContentsMargins(0, 0, 0, 0);
  auto* progressHead = new QHBoxLayout();
  progressBtn_ = new SimCtrlBtn(Icon::chart, progressCard_);
  progressBtn_->setObjectName(QStringLiteral("progressButton"));
  connect(progressBtn_, &QAbstractButton::clicked, this, [this] {
    if (progress_ && progress_->openProgress) progress_->openProgress();
  });
  progressCount_ = new QLabel(progressCard_);
  progressCount_->setObjectName(QStringLiteral("progressCount"));
  progressHead->addWidget(progressBtn_);
  progressHead->addStretch(1);
  progressHead->addWidget(progressCount_);
  pc->addLayout(progressHead);
  auto* bars = new ProgressBars(progressCard_);
  // refreshProgress() and applyTheme() find the widget by this name, so the three strings have to
  // stay the same.
  bars->setObjectName(QStringLiteral("progressBars"));
  bars->setMinimumHeight(70);
  pc->addWidget(bars);
  progressCard_->hide();
  column->addWidget(progressCard_);

  // Shortcuts.
  auto* shortcuts = new QHBoxLayout();
  shortcuts->setSpacing(4);
  codeBtn_ = new SimCtrlBtn(Icon::code, this);
  codeBtn_->setObjectName(QStringLiteral("codeEditorButton"));
  codeBtn_->setGlow(!scope_.reduceMotion());
  connect(codeBtn_, &QAbstractButton::clicked, this, [this] {
    if (hooks_.openCodeEditor) hooks_.openCodeEditor();
  });
  quizBtn_ = new SimCtrlBtn(Icon::quiz, this);
  connect(quizBtn_, &QAbstractButton::clicked, this, [this] {
    if (hooks_.openQuiz) hooks_.openQuiz();
  });
  planBtn_ = new SimCtrlBtn(Icon::lessonPlan, this);
  connect(planBtn_, &QAbstractButton::clicked, this, [this] {
    if (hooks_.openLessonPlan) hooks_.openLessonPlan();
  });
  for (SimCtrlBtn* b : {codeBtn_, quizBtn_, planBtn_}) shortcuts->addWidget(b);
  shortcuts->addStretch(1);
  column->addLayout(shortcuts);

  // Run area.
  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(6);
  runBtn_ = new RunButton(Icon::play, kGreen, this);
  runBtn_->setObjectName(QStringLiteral("runButton"));
  backBtn_ = new RunButton(Icon::skipBack, kOrange, this);
  backBtn_->setObjectName(QStringLiteral("backButton"));
  nextBtn_ = new RunButton(Icon::skipNext, kAmber, this);
  nextBtn_->setObjectName(QStringLiteral("nextButton"));
  pauseBtn_ = new RunButton(Icon::pause, kBlue, this);
  pauseBtn_->setObjectName(QStringLiteral("pauseButton"));
  // The run buttons connect straight to the controller; their icons and enabled state come back
  // through refreshRunState() on stateChanged.
  connect(runBtn_, &QAbstractButton::clicked, &run_, &RunController::toggleRun);
  connect(backBtn_, &QAbstractButton::clicked, &run_, &RunController::stepBack);
  connect(nextBtn_, &QAbstractButton::clicked, &run_, &RunController::stepNext);
  connect(pauseBtn_, &QAbstractButton::clicked, &run_, &RunController::togglePause);
  for (RunButton* b : {runBtn_, backBtn_, nextBtn_, pauseBtn_}) buttons->addWidget(b, 1);
  column->addLayout(buttons);

  auto* box = new VariableBox(this);
  varBox_ = box;
  varBox_->setObjectName(QStringLiteral("variablesBox"));
  auto* vb = new QVBoxLayout(varBox_);
  vb->setContentsMargins(10, 6, 10, 8);
  vb->setSpacing(6);
  auto* head = new QHBoxLayout();
  varTitle_ = new QLabel(QStringLiteral("Variables"), varBox_);
  QFont tf = varTitle_->font();
  tf.setPixelSize(12);
  tf.setWeight(QFont::DemiBold);
  varTitle_->setFont(tf);
  varBadge_ = new QLabel(varBox_);
  varBadge_->setObjectName(QStringLiteral("variablesNode"));
  varBadge_->setFont(monoFont(11));
  head->addWidget(varTitle_);
  head->addStretch(1);
  head->addWidget(varBadge_);
  vb->addLayout(head);
  vb->addSpacing(4);
  // The placeholder and the scroll area share the room below the header with equal stretch.
  // refreshVariables() shows one and hides the other, and a hidden widget takes no space in the
  // layout, so the visible one fills the box.
  varEmpty_ = new QLabel(varBox_);
  varEmpty_->setObjectName(QStringLiteral("variablesEmpty"));
  varEmpty_->setAlignment(Qt::AlignCenter);
  vb->addWidget(varEmpty_, 1);
  auto* scroll = new QScrollArea(varBox_);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setAttribute(Qt::WA_TranslucentBackground);
  scroll->viewport()->setAutoFillBackground(false);
  varLines_ = new QLabel(scroll);
  varLines_->setObjectName(QStringLiteral("variablesList"));
  varLines_->setFont(monoFont(11));
  varLines_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  varLines_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  varLines_->setAutoFillBackground(false);
  scroll->setWidget(varLines_);
  vb->addWidget(scroll, 1);
  scroll->setObjectName(QStringLiteral("variablesScroll"));
  column->addWidget(varBox_, 1);
}

// Each of the four buttons shows only if its function is set. The refresh is needed too, since
// isFullscreen may just have become available.
void SimulationPanel::applyHooks() {
  fullBtn_->setVisible(bool(hooks_.toggleFullscreen));
  codeBtn_->setVisible(bool(hooks_.openCodeEditor));
  quizBtn_->setVisible(bool(hooks_.openQuiz));
  planBtn_->setVisible(bool(hooks_.openLessonPlan));
  refreshControls();
}

// An empty optional hides the card, and refreshProgress() then returns early, so the old bars stay
// in the hidden widget until another source comes.
void SimulationPanel::setProgressSource(std::optional<ProgressSource> source) {
  progress_ = std::move(source);
  progressCard_->setVisible(progress_.has_value());
  refreshProgress();
}

void SimulationPanel::refreshProgress() {
  if (!progress_) return;
  // The bars have no member of their own; the cast is valid because build() gives this name to a
  // ProgressBars.
  auto* bars = static_cast<ProgressBars*>(progressCard_->findChild<QWidget*>(QStringLiteral("progressBars")));
  // Each function of the source is optional by itself, and one left empty keeps what was shown
  // before. The count needs both numbers, as in 3/8.
  if (progress_->modules) bars->modules = progress_->modules();
  if (progress_->completedModules && progress_->totalModules)
    progressCount_->setText(QStringLiteral("%1/%2").arg(progress_->completedModules()).arg(progress_->totalModules()));
  bars->update();
}

void SimulationPanel::refreshControls() {
  const WorkbenchLayout& l = wb_.layout();
  debugBtn_->setActive(l.showDebugMarkers);
  debugBtn_->setIcon(l.showDebugMarkers ? Icon::debugOn : Icon::debugOff);
  const bool full = hooks_.isFullscreen && hooks_.isFullscreen();
  fullBtn_->setActive(full);
  fullBtn_->setIcon(full ? Icon::fullscreenExit : Icon::fullscreen);
  const bool dark = scope_.isDark();
  // The theme and ribbon buttons name the state a click leads to: on dark the icon is the light
  // one, and with icon ribbons the text is Labels. The debug and full-screen buttons light up for
  // the present state instead.
  themeBtn_->setIcon(dark ? Icon::lightMode : Icon::darkMode);
  themeBtn_->setToolTip(dark ? QStringLiteral("Mode Terang") : QStringLiteral("Mode Gelap"));
  const QString ribbon = l.ribbonStyle == RibbonStyle::icons ? QStringLiteral("Labels") : QStringLiteral("Compact");
  ribbonBtn_->setToolTip(ribbon);
  ribbonBtn_->setLabel(ribbon);
  langBtn_->setLabel(localeShortCode(scope_.localeController().value(), scope_.locale()));
  speedText_->setText(QString::number(run_.delayMs()) + QStringLiteral("ms"));
}

void SimulationPanel::refreshRunState() {
  const bool running = run_.isRunning(), paused = run_.isPaused();
  runBtn_->setIcon(running ? Icon::stop : Icon::play);
  runBtn_->setAccent(running ? kRed : kGreen);
  backBtn_->setEnabled(run_.canStepBack());
  nextBtn_->setEnabled(run_.canStepNext());
  // Enabled by isRunning() alone; the paused flag only selects whether the button offers Pause or
  // Resume.
  pauseBtn_->setEnabled(running);
  pauseBtn_->setIcon(paused ? Icon::play : Icon::pause);
  pauseBtn_->setToolTip(paused ? QStringLiteral("Resume") : QStringLiteral("Pause"));
  // Moving the slider emits valueChanged, which sends the delay back to setDelayMs(). With the
  // slider at 400 and the controller at 250, both within range, this moves it to 250; once they
  // agree the test ends the round trip.
  if (slider_->value() != run_.delayMs()) slider_->setValue(run_.delayMs());
  speedText_->setText(QString::number(run_.delayMs()) + QStringLiteral("ms"));
  refreshVariables();
}

void SimulationPanel::refreshVariables() {
  const VariableMap& vars = run_.variables();
  const std::optional<NodeId> at = run_.currentNodeId();
  // Node 7 shows as #7; without a current node the badge is empty.
  varBadge_->setText(at ? QStringLiteral("#") + QString::number(*at) : QString());
  if (vars.isEmpty()) {
    varEmpty_->setText(run_.isRunning() ? QStringLiteral("Waiting...") : QStringLiteral("Run to see variables"));
    varEmpty_->show();
    // setWidget() made the label a child of the viewport, so the scroll area is two levels up.
    // Hiding only the label would leave the area taking its share of the box.
    varLines_->parentWidget()->parentWidget()->hide();
    return;
  }
  QStringList lines;
  lines.reserve(vars.size());
  for (const auto& [name, value] : vars) lines << RunController::variableLine(name, value);
  varLines_->setText(lines.join(u'\n'));
  varEmpty_->hide();
  varLines_->parentWidget()->parentWidget()->show();
}

QString SimulationPanel::variablesText() const {
  // The condition groups as (a || b) ? x : y. isVisibleTo(this) asks whether the placeholder would
  // show if the panel did, so the answer holds while the panel itself is hidden. The second test
  // covers a map already emptied but not yet redrawn.
  return varEmpty_->isVisibleTo(this) || run_.variables().isEmpty() ? varEmpty_->text() : varLines_->text();
}

QString SimulationPanel::nodeBadgeText() const { return varBadge_->text(); }

void SimulationPanel::retranslate() {
  auto tr2 = [this](const char* id, const char* en) { return scope_.tr2(QString::fromUtf8(id), QString::fromUtf8(en)); };
  debugBtn_->setToolTip(tr2("Penanda Debug", "Debug Markers"));
  fullBtn_->setToolTip(tr2("Layar Penuh", "Fullscreen"));
  const QString code = tr2("Editor Kode", "Code Editor"), quiz = tr2("Kuis", "Quiz"), plan = tr2("RPP", "Lesson Plan");
  codeBtn_->setToolTip(code);
  codeBtn_->setLabel(code);
  quizBtn_->setToolTip(quiz);
  quizBtn_->setLabel(quiz);
  planBtn_->setToolTip(plan);
  planBtn_->setLabel(plan);
  progressBtn_->setToolTip(tr2("Progress Belajar", "Learning Progress"));
  progressBtn_->setLabel(tr2("Progres", "Progress"));
  runBtn_->setToolTip(tr2("Jalankan (F5)", "Run (F5)"));
  backBtn_->setToolTip(tr2("Kembali", "Back"));
  nextBtn_->setToolTip(tr2("Berikutnya (F10)", "Next (F10)"));
  // These buttons are icons without text, so the tooltip doubles as the accessible name and has to
  // be set first. pauseBtn_ is not in the list because its tooltip follows the run state in
  // refreshRunState().
  for (RunButton* b : {runBtn_, backBtn_, nextBtn_}) b->setAccessibleName(b->toolTip());
  refreshControls();
}

void SimulationPanel::applyTheme() {
  dark_ = scope_.isDark();
  for (SimCtrlBtn* b : {debugBtn_, fullBtn_, themeBtn_, ribbonBtn_, langBtn_, codeBtn_, quizBtn_, planBtn_, progressBtn_}) {
    b->setDark(dark_);
    b->setAccent(FcTheme::accent(dark_));
  }
  for (RunButton* b : {runBtn_, backBtn_, nextBtn_, pauseBtn_}) b->setDark(dark_);
  // Writing these fields schedules no repaint by itself; the update() at the end covers the panel
  // with its children. The casts hold because build() creates exactly these classes.
  static_cast<VariableBox*>(varBox_)->dark = dark_;
  static_cast<IconLabel*>(speedIcon_)->color = FcTheme::textDim(dark_);
  speedIcon_->update();
  static_cast<ProgressBars*>(progressCard_->findChild<QWidget*>(QStringLiteral("progressBars")))->dark = dark_;
  setColour(speedText_, FcTheme::textMuted(dark_));
  setColour(progressCount_, FcTheme::textMuted(dark_));
  setColour(varTitle_, FcTheme::text(dark_));
  setColour(varBadge_, FcTheme::accent(dark_));
  setColour(varEmpty_, FcTheme::textFaint(dark_));
  setColour(varLines_, FcTheme::variableText(dark_));
  refreshControls();
  update();
}

// The panel draws nothing itself; children such as the variables box paint their own frames and
// fills.
void SimulationPanel::paintEvent(QPaintEvent*) {}
