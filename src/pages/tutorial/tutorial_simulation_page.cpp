/*
 * Shows lesson code as a flowchart that can be played or stepped through, with its variables and
 * output beside it. The controller owns the model and the state of the run; buttons and keys call
 * it, and its changed signal leads to refresh(), which reads everything anew. Requests for input
 * arrive by a second signal and are answered through answerInput(). The panel, its tab and the
 * controls float over the canvas without a layout, so layoutOverlays() places them and fitToView()
 * leaves room for them. While a highlight pulses, a timer updates the canvas alone.
 */
#include "pages/tutorial/tutorial_simulation_page.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controllers/tutorial/tutorial_simulation_controller.h"
#include "painters/icons.h"
#include "services/examples/example_utils.h"
#include "shell/app_scope.h"
#include "shell/router.h"
#include "widgets/app_bar.h"
#include "widgets/flowchart_canvas.h"
#include "widgets/mono_font.h"
#include "widgets/spinner.h"
#include "widgets/text_input_dialog.h"

namespace {

// fromRgba() reads the number as alpha, red, green, blue, so the leading FF makes the colour
// opaque.
const QColor kGround = QColor::fromRgba(0xFF1A1B26);
const QColor kText(0xEE, 0xEE, 0xEE);
const QColor kMuted(0xA0, 0xA3, 0xAE);
const QColor kTeal(0x4D, 0xD0, 0xC4);
const QColor kGreen(0x66, 0xBB, 0x6A);
const QColor kRed(0xEF, 0x53, 0x50);
const QColor kAmber(0xFF, 0xB3, 0x00);

// Translucent black, rounded.
class Glass : public QWidget {
 public:
  Glass(int alpha, int radius, QWidget* parent) : QWidget(parent), alpha_(alpha), radius_(radius) {
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0, 0, 0, alpha_));
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    // The half-pixel inset centres the one-pixel outline on whole pixels; on the bare rectangle
    // half of it would be cut off at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
  }

 private:
  int alpha_, radius_;
};

QLabel* heading(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.85); font-size: 12px; font-weight: 700; background: transparent;"));
  return l;
}

QToolButton* control(const QString& name, Icon icon, const QString& text, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setIcon(iconSet(icon, kText, 18, IconSetKind::fadedDisabled, kIconLight));
  b->setIconSize(QSize(18, 18));
  b->setText(text);
  b->setToolTip(text);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setCursor(Qt::PointingHandCursor);
  b->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: rgba(255,255,255,0.06); border: 1px solid rgba(255,255,255,0.12); border-radius: 18px; padding: 7px 12px; font-size: 13px; font-weight: 600; }"
                                  "QToolButton:hover, QToolButton:focus { background: rgba(255,255,255,0.14); }"
                                  "QToolButton:disabled { color: rgba(255,255,255,0.3); }")
                       .arg(kText.name()));
  return b;
}

}  // namespace

TutorialSimulationPage::TutorialSimulationPage(AppScope& scope, QString code, QString languageLabel, QString lessonTitle,
                                               QWidget* parent)
    : TutorialSimulationPage(scope, std::move(code), std::move(languageLabel), std::move(lessonTitle),
                             SimulationClock::real(), parent) {}

// The other constructor delegates here with the real clock. The clock comes in by reference and is
// handed to the controller, so the page does not own it.
TutorialSimulationPage::TutorialSimulationPage(AppScope& scope, QString code, QString languageLabel, QString lessonTitle,
                                               SimulationClock& clock, QWidget* parent)
    : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("tutorialSimulation"));
  setFocusPolicy(Qt::StrongFocus);
  // Without this attribute a QWidget subclass does not paint the background given in its style
  // sheet.
  setAttribute(Qt::WA_StyledBackground);
  setStyleSheet(QStringLiteral("#tutorialSimulation { background: %1; }").arg(kGround.name()));
  // The code is not needed again here and can be moved; the label is copied because the badge
  // below still uses it.
  controller_ = new TutorialSimulationController(std::move(code), languageLabel, clock, this);

  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  auto* bar = new AppBar(this);
  bar_ = bar;
  bar->setObjectName(QStringLiteral("simulationBar"));
  bar->setStyleSheet(QStringLiteral("AppBar { background: #15161E; border-bottom: 1px solid rgba(255,255,255,0.08); }"
                                    "QLabel[appBarTitle=\"true\"] { color: %1; font-size: 16px; font-weight: 600; }"
                                    "QToolButton { color: %1; background: transparent; border: none; border-radius: 20px; }"
                                    "QToolButton:hover, QToolButton:focus { background: rgba(255,255,255,0.08); }")
                         .arg(kText.name()));
  bar->setBackVisible(true);
  bar->setLeadingIcon(iconPixmap(Icon::flask, kTeal, 20, 2.0, kIconLight));
  bar->setTitle(QStringLiteral("Simulasi: ") + lessonTitle);
  auto* badge = new QLabel(languageLabel, bar);
  badge->setObjectName(QStringLiteral("langBadge"));
  badge->setStyleSheet(QStringLiteral("color: %1; background: rgba(77,208,196,0.16); border-radius: 8px; padding: 3px 10px; font-size: 12px; font-weight: 700;")
                           .arg(kTeal.name()));
  // The fixed policy and the centred alignment keep the badge at the size of its text instead of
  // letting the bar's layout stretch it.
  badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  bar->addTrailing(badge);
  bar->layout()->setAlignment(badge, Qt::AlignVCenter);
  auto* pad = new QWidget(bar);
  pad->setFixedWidth(12);
  bar->addTrailing(pad);
  connect(bar, &AppBar::backRequested, this, &TutorialSimulationPage::back);
  v->addWidget(bar);

  warnings_ = new QLabel(this);
  warnings_->setObjectName(QStringLiteral("conversionWarnings"));
  warnings_->setWordWrap(true);
  warnings_->setTextFormat(Qt::PlainText);
  warnings_->setStyleSheet(QStringLiteral("color: #FFE0A3; background: rgba(255,179,0,0.12); border-bottom: 1px solid rgba(255,179,0,0.3); padding: 8px 16px; font-size: 12px;"));
  warnings_->hide();
  v->addWidget(warnings_);

  // Holds the canvas, the loading and failure views and the floating parts as plain children. It
  // has no layout, so a new child needs its geometry set in layoutOverlays().
  stage_ = new QWidget(this);
  v->addWidget(stage_, 1);

  canvas_ = new FlowchartCanvas(stage_);
  canvas_->setObjectName(QStringLiteral("simulationCanvas"));
  CanvasTheme theme = CanvasTheme::dark();
  theme.background = kGround;
  theme.grid = QColor(255, 255, 255, 26);
  canvas_->setTheme(theme);
  canvas_->setCanvasSize(QSizeF(2200, 2200));
  canvas_->setZoomRange(0.2, 3.0);
  canvas_->setEdgeRenderMode(EdgeRenderMode::elbow);
  canvas_->setShowPayload(true);
  canvas_->setPayloadMaxLines(8);
  canvas_->setConnectMode(false);
  canvas_->setFrameShape(QFrame::NoFrame);
  // The canvas cannot take the focus, so a click on it does not draw the key presses away from the
  // page.
  canvas_->setFocusPolicy(Qt::NoFocus);
  canvas_->setModel(&controller_->model());

  loading_ = new QWidget(stage_);
  {
    auto* lv = new QVBoxLayout(loading_);
    lv->addStretch(1);
    auto* spin = new SpinnerWidget(32, loading_);
    lv->addWidget(spin, 0, Qt::AlignHCenter);
    auto* l = new QLabel(QStringLiteral("Menyusun flowchart dari kode..."), loading_);
    l->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kMuted.name()));
    lv->addWidget(l, 0, Qt::AlignHCenter);
    lv->addStretch(1);
  }
  failure_ = new QWidget(stage_);
  failure_->setObjectName(QStringLiteral("conversionFailure"));
  {
    auto* fv = new QVBoxLayout(failure_);
    fv->setContentsMargins(40, 40, 40, 40);
    fv->addStretch(1);
    auto* icon = new QLabel(failure_);
    icon->setPixmap(iconPixmap(Icon::error, kRed, 40, 2.0, kIconLight));
    fv->addWidget(icon, 0, Qt::AlignHCenter);
    auto* t = new QLabel(QStringLiteral("Kode tidak bisa diubah menjadi flowchart"), failure_);
    t->setStyleSheet(QStringLiteral("color: %1; font-size: 17px; font-weight: 700;").arg(kText.name()));
    fv->addWidget(t, 0, Qt::AlignHCenter);
    failureReason_ = new QLabel(failure_);
    failureReason_->setObjectName(QStringLiteral("conversionReason"));
    failureReason_->setWordWrap(true);
    failureReason_->setAlignment(Qt::AlignCenter);
    failureReason_->setTextFormat(Qt::PlainText);
    failureReason_->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(kMuted.name()));
    fv->addWidget(failureReason_);
    // With one part of the free height above and two below, the message sits somewhat above the
    // middle.
    fv->addStretch(2);
  }

  // The floating panel.
  panel_ = new Glass(150, 12, stage_);
  panel_->setObjectName(QStringLiteral("infoPanel"));
  auto* pv = new QVBoxLayout(panel_);
  pv->setContentsMargins(12, 8, 8, 12);
  pv->setSpacing(6);
  auto* head = new QHBoxLayout;
  head->addWidget(heading(QStringLiteral("Info"), panel_));
  head->addStretch(1);
  auto* fold = new QToolButton(panel_);
  fold->setObjectName(QStringLiteral("foldPanel"));
  fold->setIcon(iconSet(Icon::chevronLeft, kText, 16, IconSetKind::doubleOnly, kIconLight));
  fold->setToolTip(QStringLiteral("Ciutkan panel"));
  fold->setCursor(Qt::PointingHandCursor);
  fold->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; border-radius: 12px; padding: 4px; }"
                                     "QToolButton:hover, QToolButton:focus { background: rgba(255,255,255,0.12); }"));
  connect(fold, &QToolButton::clicked, this, [this] { setPanelCollapsed(true); });
  head->addWidget(fold);
  pv->addLayout(head);
  // Builds a titled scroll area and stores its label through the reference, which is how
  // variables_ and output_ get their values. The scroll area is named after the label plus
  // "Scroll"; refresh() looks up "outputScroll", so the names must be changed together. Equal
  // stretch gives both sections the same share of the panel.
  const auto section = [&](const QString& title, QLabel*& into, const QString& name) {
    auto* box = new QWidget(panel_);
    auto* bv = new QVBoxLayout(box);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(4);
    bv->addWidget(heading(title, box));
    auto* scroll = new QScrollArea(box);
    scroll->setObjectName(name + QStringLiteral("Scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                                         "QScrollBar:vertical { background: transparent; width: 6px; }"
                                         "QScrollBar::handle:vertical { background: rgba(255,255,255,0.28); border-radius: 3px; min-height: 16px; }"
                                         "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"));
    // Created without a parent because setWidget() below takes ownership of the label.
    into = new QLabel;
    into->setObjectName(name);
    into->setFont(monoFont(12));
    into->setWordWrap(true);
    into->setTextFormat(Qt::PlainText);
    into->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    into->setTextInteractionFlags(Qt::TextSelectableByMouse);
    into->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(name == u"variables" ? QStringLiteral("#B2F5EA") : kText.name()));
    scroll->setWidget(into);
    bv->addWidget(scroll, 1);
    pv->addWidget(box, 1);
  };
  section(QStringLiteral("Variabel"), variables_, QStringLiteral("variables"));
  section(QStringLiteral("Output"), output_, QStringLiteral("output"));

  // The narrow handle at the left edge that takes the panel's place while it is collapsed.
  tab_ = new QToolButton(stage_);
  tab_->setObjectName(QStringLiteral("unfoldPanel"));
  tab_->setIcon(iconSet(Icon::chevronRight, kText, 16, IconSetKind::doubleOnly, kIconLight));
  tab_->setToolTip(QStringLiteral("Info"));
  tab_->setCursor(Qt::PointingHandCursor);
  tab_->setStyleSheet(QStringLiteral("QToolButton { background: rgba(0,0,0,0.6); border: 1px solid rgba(255,255,255,0.12); border-left: none;"
                                     " border-top-right-radius: 10px; border-bottom-right-radius: 10px; padding: 10px 4px; }"
                                     "QToolButton:hover, QToolButton:focus { background: rgba(60,60,70,0.9); }"));
  connect(tab_, &QToolButton::clicked, this, [this] { setPanelCollapsed(false); });
  tab_->hide();

  // The controls bar.
  controls_ = new Glass(150, 28, stage_);
  controls_->setObjectName(QStringLiteral("controlsBar"));
  auto* ch = new QHBoxLayout(controls_);
  ch->setContentsMargins(10, 8, 16, 8);
  ch->setSpacing(10);
  reset_ = control(QStringLiteral("resetButton"), Icon::refresh, QStringLiteral("Ulangi"), controls_);
  // Clearing fitted_ marks the view as due for framing again. The zero timer runs once control is
  // back in the event loop, and with this page as its context it is dropped if the page is
  // destroyed first.
  connect(reset_, &QToolButton::clicked, this, [this] {
    controller_->reset();
    fitted_ = false;
    QTimer::singleShot(0, this, [this] { fitToView(); });
  });
  play_ = new QToolButton(controls_);
  play_->setObjectName(QStringLiteral("playButton"));
  play_->setIconSize(QSize(22, 22));
  // A side of 48 with the radius of 24 in the style below makes the button a circle.
  play_->setFixedSize(48, 48);
  play_->setCursor(Qt::PointingHandCursor);
  play_->setStyleSheet(QStringLiteral("QToolButton { background: %1; border: none; border-radius: 24px; }"
                                      "QToolButton:hover, QToolButton:focus { background: %2; }")
                           .arg(kTeal.name(), kTeal.lighter(115).name()));
  // Goes straight to the controller; icon, tooltip and status are updated in refresh() when
  // changed is emitted.
  connect(play_, &QToolButton::clicked, controller_, &TutorialSimulationController::playPause);
  step_ = control(QStringLiteral("stepButton"), Icon::skipNext, QStringLiteral("Langkah berikutnya"), controls_);
  connect(step_, &QToolButton::clicked, controller_, &TutorialSimulationController::stepNext);
  ch->addWidget(reset_);
  ch->addWidget(play_);
  ch->addWidget(step_);
  ch->addStretch(1);
  statusIcon_ = new QLabel(controls_);
  statusIcon_->setStyleSheet(QStringLiteral("background: transparent;"));
  ch->addWidget(statusIcon_);
  status_ = new QLabel(controls_);
  status_->setObjectName(QStringLiteral("simulationStatus"));
  ch->addWidget(status_);

  pulseTimer_ = new QTimer(this);
  pulseTimer_->setInterval(16);
  // The canvas is updated before the check, so the tick on which the pulse turns out to be over
  // still draws its final state.
  connect(pulseTimer_, &QTimer::timeout, this, [this] {
    refreshCanvas();
    if (!controller_->pulsing()) pulseTimer_->stop();
  });

  // Connected before build(), so a signal emitted during the build is not missed. refresh()
  // afterwards sets the first state in any case, and needs all the widgets made above.
  connect(controller_, &TutorialSimulationController::changed, this, &TutorialSimulationPage::refresh);
  connect(controller_, &TutorialSimulationController::inputRequested, this, &TutorialSimulationPage::askInput);
  controller_->build();
  refresh();
}

// The controller is a child object and is deleted only after this body has run. back() may already
// have called dispose(), so a second call has to be harmless.
TutorialSimulationPage::~TutorialSimulationPage() { controller_->dispose(); }

// Goes by the width of the window, not of the page: 700 gives 280, 699 gives 210. layoutOverlays()
// and fitToView() both ask here, which keeps the panel and the room left for it in step.
int TutorialSimulationPage::panelWidth() const {
  const QWidget* w = window();
  return (w ? w->width() : width()) >= 700 ? 280 : 210;
}

// The area left for the flowchart changes with the panel, so the nodes are framed again; a call
// that changes nothing returns before that and keeps the current view.
void TutorialSimulationPage::setPanelCollapsed(bool collapsed) {
  if (collapsed_ == collapsed) return;
  collapsed_ = collapsed;
  layoutOverlays();
  QTimer::singleShot(0, this, [this] { fitToView(); });
}

// Once set, the function answers input requests in place of the dialog; an empty function brings
// the dialog back.
void TutorialSimulationPage::setInputAnswerer(std::function<std::optional<QString>(const QString&)> answerer) {
  answerer_ = std::move(answerer);
}

void TutorialSimulationPage::fitToView(int durationMs) {
  QList<NodeId> ids;
  for (const FlowNode& n : controller_->model().nodes()) ids << n.id;
  // Returns before fitted_ is set, so a page shown before the flowchart has nodes is still framed
  // by a later refresh().
  if (ids.isEmpty()) return;
  ViewInset inset;
  // The panel begins at 12, so a width of 280 ends at 292 and the inset of 300 leaves 8 pixels of
  // air. The 76 at the bottom is the bar's height of 64 plus its margin of 12.
  if (!collapsed_) inset.left = panelWidth() + 20;
  inset.bottom = 76;  // the controls bar
  fitted_ = true;
  if (scope_.reduceMotion()) durationMs = 0;
  // With reduced motion, or while the page is hidden, the view jumps to its target. Both branches
  // use the same 1.8, 0.15 and inset; change them together, or the instant and the animated fit
  // would frame differently.
  if (durationMs <= 0 || !isVisible()) {
    // Falls back to the page's own size while the stage has no width yet.
    const QSizeF area = stage_->width() > 0 ? QSizeF(stage_->size()) : QSizeF(size());
    if (auto t = frameTransformFor(controller_->model().nodes(), ids, area, 1.8, 0.15, inset)) canvas_->setViewTransform(*t);
    return;
  }
  centerAndZoomToNodes(canvas_, controller_->model(), ids, durationMs, 1.8, 0.15, inset);
}

// Taking the focus makes the keys work without a click first. A page that is shown again after a
// fit keeps its view, since fitted_ is still set.
void TutorialSimulationPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  layoutOverlays();
  setFocus();
  if (!fitted_) QTimer::singleShot(0, this, [this] { fitToView(); });
}

void TutorialSimulationPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutOverlays();
}

void TutorialSimulationPage::layoutOverlays() {
  const QRect r = stage_->rect();
  canvas_->setGeometry(r);
  loading_->setGeometry(r);
  failure_->setGeometry(r);
  const int pw = panelWidth();
  // On a stage 600 high the panel gets 500 and ends at 512, while the controls begin at 600 - 12 -
  // 64 = 524, a gap of 12. The minimum of 120 applies to low stages, where the panel may reach
  // under the controls.
  panel_->setGeometry(12, 12, pw, std::max(120, r.height() - 12 - 88));
  // The panel and its tab exclude each other, and a failed conversion hides both.
  panel_->setVisible(!collapsed_ && controller_->conversionError().isEmpty());
  tab_->setGeometry(0, 12, 26, 44);
  tab_->setVisible(collapsed_ && controller_->conversionError().isEmpty());
  const int ch = 64;
  controls_->setGeometry(16, r.height() - 12 - ch, std::max(0, r.width() - 32), ch);
  // Keeps the floating parts above the canvas; the controls are raised last and so stay on top
  // where they meet the panel.
  panel_->raise();
  tab_->raise();
  controls_->raise();
}

void TutorialSimulationPage::refreshCanvas() {
  canvas_->setRunFocus(controller_->currentNode());
  // Without a flashed edge empty optionals are passed, so the canvas is not left with the ends
  // from an earlier call.
  if (auto e = controller_->flashedEdge()) canvas_->setFlash(e->first, e->second, controller_->pulse());
  else canvas_->setFlash(std::nullopt, std::nullopt, controller_->pulse());
}

// Sets every widget from the controller's present state, not from what changed, so it may be
// called at any time and repeatedly. A non-empty error text is what marks a failure; loading,
// failure and canvas are shown or hidden from it and from loading().
void TutorialSimulationPage::refresh() {
  TutorialSimulationController& c = *controller_;
  const bool failed = !c.conversionError().isEmpty();
  loading_->setVisible(c.loading());
  failure_->setVisible(failed);
  failureReason_->setText(c.conversionError());
  canvas_->setVisible(!c.loading() && !failed);
  controls_->setVisible(!failed);
  const QStringList warnings = c.warnings();
  warnings_->setVisible(!warnings.isEmpty() && !failed);
  warnings_->setText(QStringLiteral("Sebagian kode tidak terbaca sempurna: ") + warnings.join(QStringLiteral("; ")));

  const QStringList vars = c.variableEntries();
  if (vars.isEmpty()) {
    variables_->setText(QStringLiteral("-"));
  } else {
    QStringList unbroken;
    // The loop variable is a copy because replace() changes it in place. Non-breaking spaces hold
    // an entry such as "a = 5" together, so lines wrap at the ordinary spaces between entries.
    for (QString e : vars) unbroken << e.replace(QLatin1Char(' '), QChar(0x00A0));
    variables_->setText(unbroken.join(QStringLiteral("   ")));
  }
  // Must be compared before the next line overwrites the label. It is true for any change of text,
  // including the return to "-".
  const bool grew = output_->text() != (c.console().isEmpty() ? QStringLiteral("-") : c.console().join(u'\n'));
  output_->setText(c.console().isEmpty() ? QStringLiteral("-") : c.console().join(u'\n'));
  if (grew) {
    if (auto* scroll = panel_->findChild<QScrollArea*>(QStringLiteral("outputScroll"))) {
      QPointer<QScrollArea> s(scroll);
      // The scroll bar learns its new maximum only when the longer label has been laid out, so the
      // jump to the end waits for the event loop.
      QTimer::singleShot(0, scroll, [s] {
        if (s) s->verticalScrollBar()->setValue(s->verticalScrollBar()->maximum());
      });
    }
  }

  const bool playing = c.playing();
  play_->setIcon(iconSet(playing ? Icon::pause : Icon::play, QColor(0x10, 0x20, 0x20), 22, IconSetKind::doubleOnly, kIconLight));
  play_->setToolTip(playing ? QStringLiteral("Jeda") : QStringLiteral("Putar"));
  step_->setEnabled(!c.finished());
  const auto status = c.status();
  // A status not handled below stays muted and without an icon; playing changes only the colour.
  QColor color = kMuted;
  Icon icon = Icon::none;
  if (status == TutorialSimulationController::Status::finished) color = kGreen, icon = Icon::checkCircle;
  if (status == TutorialSimulationController::Status::failed) color = kRed, icon = Icon::error;
  if (status == TutorialSimulationController::Status::playing) color = kAmber;
  statusIcon_->setPixmap(icon == Icon::none ? QPixmap() : iconPixmap(icon, color, 18, 2.0, kIconLight));
  statusIcon_->setVisible(icon != Icon::none);
  status_->setText(c.statusText());
  status_->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 700; background: transparent;").arg(color.name()));

  refreshCanvas();
  // The timer stops itself when the pulse ends, so it has to be started here for each new one. A
  // running timer is left alone, since start() would begin its interval again.
  if (c.pulsing() && !pulseTimer_->isActive()) pulseTimer_->start();
  layoutOverlays();
  // Makes up for a fit that showEvent() could not do because there were no nodes yet. A hidden
  // page is skipped here and framed when it is shown.
  if (!fitted_ && !c.loading() && !failed && isVisible()) QTimer::singleShot(0, this, [this] { fitToView(); });
}

// An answerer replies at once, within this call; the dialog replies later through its callback.
// Either way the optional is passed on as it is, so an empty answer reaches the controller too.
void TutorialSimulationPage::askInput(const QString& label) {
  if (answerer_) {
    controller_->answerInput(answerer_(label));
    return;
  }
  TextRequest request;
  request.title = QStringLiteral("Input");
  request.prompt = label;
  request.okText = QStringLiteral("OK");
  request.cancelText = QStringLiteral("Batal");
  request.name = QStringLiteral("simulationInput");
  request.parts = QStringLiteral("simulationInput");
  // The page may be gone by the time the dialog is answered; the callback then does nothing.
  QPointer<TutorialSimulationPage> self(this);
  askText(this, request, [self](std::optional<QString> answer) {
    if (!self) return;
    self->controller_->answerInput(answer);
    // Gives the keys back to the page after the dialog has had the focus.
    self->setFocus();
  });
}

// Disposes of the controller before the page is closed; the destructor covers a page that goes
// away by another route.
void TutorialSimulationPage::back() {
  controller_->dispose();
  closeScreen(scope_.router(), this);
}

// Sees only keys that the focused child has not used itself; a focused button, for instance, takes
// Space as a click. R goes through the button to share its handler, which resets the run and also
// frames the view again.
void TutorialSimulationPage::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Space:
      controller_->playPause();
      return;
    case Qt::Key_Right:
      controller_->stepNext();
      return;
    case Qt::Key_R:
      reset_->click();
      return;
    case Qt::Key_Escape:
      back();
      return;
    default:
      QWidget::keyPressEvent(e);
  }
}
