/*
 * Plays a flowchart run on a canvas that fills the page, with a title bar and a panel of variables
 * and output laid over it. The controller owns the model and the run; its changed signal refreshes
 * texts, canvas and layout, while pulseChanged touches the canvas alone. The first show event
 * queues the start, which zooms onto the chart and passes on a callback for when that is done.
 * showMidRun() replaces the timed run with a still picture. At the end the controller asks to
 * navigate, and the page is popped or replaced.
 */
#include "pages/flowchart_animation_page.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QtMath>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "shell/app_scope.h"
#include "shell/app_theme.h"
#include "shell/router.h"
#include "services/examples/example_utils.h"
#include "services/l10n/app_localizations.h"
#include "widgets/elided_text.h"
#include "widgets/flowchart_canvas.h"
#include "painters/icons.h"
#include "widgets/mono_font.h"

namespace {

// The height of one row of the output text: the label lays out each line on
// whole pixels, so a fractional line spacing is rounded up.
int outputRowHeight(const QFont& font) { return qCeil(QFontMetricsF(font).lineSpacing()); }

// Used both for the canvas theme and for the page's own background, so the two show no seam.
const QColor kBackground = QColor::fromRgba(0xFF20202F);
constexpr int kSideBySideWidth = 640;

// A translucent black rounded box, optionally with a faint white border.
class GlassBox : public QWidget {
 public:
  GlassBox(qreal opacity, bool border, qreal radius, QWidget* parent)
      : QWidget(parent), opacity_(opacity), border_(border), radius_(radius) {
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1 px border on whole pixels, so it stays sharp and isn't
    // clipped at the widget's edge.
    QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(QColor(0, 0, 0, int(255 * opacity_)));
    p.setPen(border_ ? QPen(QColor(255, 255, 255, 31), 1) : Qt::NoPen);
    p.drawRoundedRect(r, radius_, radius_);
  }

 private:
  qreal opacity_;
  bool border_;
  qreal radius_;
};

QLabel* sectionHeading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(AppTheme::font(13, QFont::Bold));
  label->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.85); background: transparent;"));
  return label;
}

}  // namespace

FlowchartAnimationPage::FlowchartAnimationPage(AppScope& scope, QWidget* parent)
    : FlowchartAnimationPage(scope, Timing{}, parent) {}

FlowchartAnimationPage::FlowchartAnimationPage(AppScope& scope, Timing timing, QWidget* parent)
    : QWidget(parent), scope_(scope), controller_(new FlowchartAnimationController(timing, this)) {
  setObjectName(QStringLiteral("flowchartAnimationPage"));

  canvas_ = new FlowchartCanvas(this);
  CanvasTheme theme = CanvasTheme::dark();
  theme.background = kBackground;
  // fromRgba() reads the alpha first: 0x1A is 26 of 255, so the grid is white at about 10 %.
  theme.grid = QColor::fromRgba(0x1AFFFFFF);
  canvas_->setTheme(theme);
  canvas_->setCanvasSize(QSizeF(1600, 1600));
  canvas_->setZoomRange(0.2, 3.0);
  canvas_->setEdgeRenderMode(EdgeRenderMode::straight);
  canvas_->setShowPayload(false);
  canvas_->setPayloadMaxLines(2);
  canvas_->setConnectMode(false);
  canvas_->setFrameShape(QFrame::NoFrame);

  // Top bar: the title label and the skip control.
  topBar_ = new QWidget(this);
  auto* bar = new QHBoxLayout(topBar_);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->setSpacing(8);
  auto* label = new GlassBox(0.45, false, 12, topBar_);
  auto* labelRow = new QHBoxLayout(label);
  labelRow->setContentsMargins(12, 8, 14, 8);
  labelRow->setSpacing(8);
  auto* play = new QLabel(label);
  play->setPixmap(iconPixmap(Icon::play, Qt::white, 20));
  play->setStyleSheet(QStringLiteral("background: transparent;"));
  title_ = new ElidedLabel(1, label);
  title_->setFont(AppTheme::font(15, QFont::Bold));
  title_->setColor(Qt::white);
  title_->setText(QStringLiteral("Luas/Keliling Persegi — animasi"));  // the same in both languages
  title_->setToolTip(title_->text());
  title_->setMinimumWidth(40);
  // With its width hint ignored, a long title can't widen the bar: it takes the space the skip
  // button leaves, down to 40 px, and the tooltip holds the full text.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  labelRow->addWidget(play);
  labelRow->addWidget(title_, 1);
  bar->addWidget(label, 1);
  skip_ = new QToolButton(topBar_);
  skip_->setObjectName(QStringLiteral("skipButton"));
  skip_->setText(QStringLiteral("Lewati"));
  skip_->setIcon(iconSet(Icon::skip, Qt::white, 20, IconSetKind::sharp));
  skip_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  skip_->setCursor(Qt::PointingHandCursor);
  skip_->setFont(AppTheme::font(14, QFont::DemiBold));
  skip_->setStyleSheet(QStringLiteral(
      "QToolButton { color: white; background: rgba(0,0,0,0.45); border: none; border-radius: 18px;"
      " padding: 8px 14px; }"
      "QToolButton:hover { background: rgba(255,255,255,0.16); }"));
  bar->addWidget(skip_, 0);
  connect(skip_, &QToolButton::clicked, controller_, &FlowchartAnimationController::skip);

  // Bottom panel: variables and output.
  panel_ = new GlassBox(0.55, true, 14, this);
  panelLayout_ = new QBoxLayout(QBoxLayout::LeftToRight, panel_);
  panelLayout_->setContentsMargins(14, 10, 14, 12);
  panelLayout_->setSpacing(12);
  auto* varSection = new QVBoxLayout();
  varSection->setSpacing(4);
  varSection->addWidget(sectionHeading(QStringLiteral("Variabel"), panel_));
  variables_ = new QLabel(panel_);
  variables_->setFont(monoFont(13));
  variables_->setWordWrap(true);
  // Plain text, so a value containing "<" is shown as it is and not read as markup.
  variables_->setTextFormat(Qt::PlainText);
  variables_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  variables_->setStyleSheet(QStringLiteral("color: #B2F5EA; background: transparent;"));
  varSection->addWidget(variables_);
  varSection->addStretch(1);
  divider_ = new QFrame(panel_);
  divider_->setStyleSheet(QStringLiteral("background: rgba(255,255,255,0.16);"));
  auto* outSection = new QVBoxLayout();
  outSection->setSpacing(4);
  outSection->addWidget(sectionHeading(QStringLiteral("Output"), panel_));
  outputScroll_ = new QScrollArea(panel_);
  outputScroll_->setFrameShape(QFrame::NoFrame);
  outputScroll_->setWidgetResizable(true);
  // Whole lines only: scrolled to the newest line, the top one is never cut.
  outputScroll_->setFixedHeight(outputRowHeight(monoFont(13)) * 5);
  outputScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  outputScroll_->setStyleSheet(QStringLiteral(
      "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
      "QScrollBar:vertical { background: transparent; width: 6px; margin: 0; }"
      "QScrollBar::handle:vertical { background: rgba(255,255,255,0.28); border-radius: 3px; min-height: 16px; }"
      "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
      "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
  output_ = new QLabel();
  output_->setFont(monoFont(13));
  output_->setTextFormat(Qt::PlainText);
  output_->setWordWrap(true);
  output_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  output_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  outputScroll_->setWidget(output_);
  outSection->addWidget(outputScroll_);
  panelLayout_->addLayout(varSection, 1);
  panelLayout_->addWidget(divider_);
  panelLayout_->addLayout(outSection, 1);

  // The model is built before the canvas gets it, and the loop below can only reach node views
  // that exist by then. The signals are connected later, so the refresh() at the end shows the
  // first state.
  controller_->build(scope_.localizations());
  canvas_->setModel(&controller_->model());
  // The nodes take no gestures here; the canvas itself still pans and zooms.
  for (NodeWidget* view : canvas_->nodeViews()) view->setAcceptedMouseButtons(Qt::NoButton);

  connect(controller_, &FlowchartAnimationController::changed, this, &FlowchartAnimationPage::refresh);
  // Pulses change only the highlight, so they skip the text and layout work of refresh().
  connect(controller_, &FlowchartAnimationController::pulseChanged, this, &FlowchartAnimationPage::refreshCanvas);
  QPointer<FlowchartAnimationPage> self(this);
  connect(controller_, &FlowchartAnimationController::navigate, this, [self](const QString& route) {
    if (!self) return;
    Router* router = self->scope_.router();
    // If another screen has come to the front, a late navigate must neither pop nor replace it.
    if (!router || router->currentScreen() != self) return;
    // Opened over a screen (the workbench's View menu): back to that screen as
    // it was, not a new start that would build it again.
    if (router->depth() > 1) router->pop();
    else router->replaceNamed(route);
  });
  refresh();
}

// dispose() runs while the canvas and labels still exist; the controller itself, a child of the
// page, is deleted afterwards by the base class.
FlowchartAnimationPage::~FlowchartAnimationPage() { controller_->dispose(); }

bool FlowchartAnimationPage::panelsSideBySide() const {
  return panelLayout_->direction() == QBoxLayout::LeftToRight;
}

QString FlowchartAnimationPage::variablesText() const { return variables_->text(); }
QString FlowchartAnimationPage::outputText() const { return output_->text(); }

// Brings the whole chart into view, at once for a duration of 0 or less, otherwise animated. On
// the immediate path done is called even when no transform could be found, so a caller waiting for
// it still goes on.
void FlowchartAnimationPage::frameChart(int durationMs, std::function<void()> done) {
  QList<NodeId> ids;
  for (const FlowNode& n : controller_->model().nodes()) ids << n.id;
  // The top bar and the panel cover part of the view: frame the chart in the rest.
  ViewInset inset;
  // Reads the overlays' geometry, so layoutOverlays() must have run. A bar at y 8 and 40 high has
  // bottom() 47, giving a top inset of 51. On a page 720 high with the panel's top at 578, the
  // bottom inset is 146.
  inset.top = topBar_->geometry().bottom() + 4;
  inset.bottom = height() - panel_->geometry().top() + 4;
  if (durationMs <= 0) {
    // At once, from the page's own size (the canvas may not be laid out yet).
    if (auto t = frameTransformFor(controller_->model().nodes(), ids, QSizeF(size()), 1.8, 0.06, inset))
      canvas_->setViewTransform(*t);
    if (done) done();
    return;
  }
  centerAndZoomToNodes(canvas_, controller_->model(), ids, durationMs, 1.8, 0.06, inset, std::move(done));
}

void FlowchartAnimationPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A page that is hidden and shown again must not start a second run.
  if (shownOnce_) return;
  shownOnce_ = true;
  // After the first frame: zoom onto the chart, then play.
  QPointer<FlowchartAnimationPage> self(this);
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->controller_->start([self](std::function<void()> done) {
      if (!self) return;
      self->frameChart(self->controller_->timing().zoomMs, std::move(done));
    });
  });
}

// Call it before the page is first shown; after that, showEvent() has already queued the timed
// run. The overlays are laid out first because frameChart() measures them, and refresh() follows
// fastForward() to pick up the state it reached. From then on each resize frames the chart again.
void FlowchartAnimationPage::showMidRun(int shownEvents) {
  shownOnce_ = true;  // no timed run on top of the picture
  stillPicture_ = true;
  layoutOverlays();
  frameChart(0, {});
  controller_->fastForward(shownEvents);
  refresh();
  canvas_->settle();
}

void FlowchartAnimationPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutOverlays();
  if (stillPicture_) frameChart(0, {});  // a picture keeps the whole chart in view
}

void FlowchartAnimationPage::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kBackground);
}

void FlowchartAnimationPage::layoutOverlays() {
  canvas_->setGeometry(rect());
  const bool wide = width() >= kSideBySideWidth;
  panelLayout_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  if (wide) {
    // setFixedSize() sets minimum and maximum alike, so the next two calls free the height again
    // and leave a 1 px wide line. The other branch must first free the width fixed here, or the
    // line would stay 1 px wide after a switch to the stacked layout.
    divider_->setFixedSize(1, QWIDGETSIZE_MAX);
    divider_->setMinimumHeight(0);
    divider_->setMaximumHeight(QWIDGETSIZE_MAX);
  } else {
    divider_->setMinimumWidth(0);
    divider_->setMaximumWidth(QWIDGETSIZE_MAX);
    divider_->setFixedHeight(1);
  }
  const int barHeight = std::max(topBar_->sizeHint().height(), 40);
  topBar_->setGeometry(16, 8, std::max(0, width() - 32), barHeight);
  const int panelWidth = std::max(0, width() - 32);
  // Applies the new direction and texts now; the sizes read below could otherwise still be those
  // of the previous layout.
  panelLayout_->activate();
  // Never below what the layout needs, or the output rows are cut.
  const int wanted = std::max(panel_->heightForWidth(panelWidth) > 0 ? panel_->heightForWidth(panelWidth)
                                                                     : panel_->sizeHint().height(),
                              panelLayout_->minimumSize().height());
  // The panel gets what it wants up to half the page, but that limit never drops below 80. Wanting
  // 180, it gets 180 on a page 600 high, 150 on one 300 high, and 80 on one 120 high.
  const int panelHeight = std::min(wanted, std::max(80, height() / 2));
  panel_->setGeometry(16, height() - 12 - panelHeight, panelWidth, panelHeight);
  topBar_->raise();
  panel_->raise();
}

void FlowchartAnimationPage::refreshCanvas() {
  canvas_->setRunFocus(controller_->currentNode());
  if (auto edge = controller_->highlightedEdge()) {
    canvas_->setFlash(edge->first, edge->second, controller_->pulse());
  } else {
    // Without a highlighted edge the empty pair clears the one set before.
    canvas_->setFlash(std::nullopt, std::nullopt, controller_->pulse());
  }
}

void FlowchartAnimationPage::refresh() {
  const QStringList entries = controller_->variableEntries();
  if (entries.isEmpty()) {
    variables_->setText(QStringLiteral("-"));
  } else {
    // Each entry stays whole when the list wraps.
    QStringList unbroken;
    // No-break spaces hold an entry such as "x = 5" together, so the label can wrap only at the
    // ordinary spaces of the separator. The loop variable is a copy because replace() changes it.
    for (QString e : entries) unbroken << e.replace(QLatin1Char(' '), QChar(0x00A0));
    variables_->setText(unbroken.join(QStringLiteral("    ")));
  }
  const QStringList lines = controller_->outputLines();
  // Must be read before setText() replaces the old text. Three lines hold two breaks, so 2 + 1 < 4
  // reports growth to four. The "-" placeholder counts as one row, so the first line causes no
  // scrolling.
  const bool grew = output_->text().count(QLatin1Char('\n')) + 1 < lines.size();
  output_->setText(lines.isEmpty() ? QStringLiteral("-") : lines.join(QLatin1Char('\n')));
  if (grew) {
    QPointer<QScrollArea> scroll(outputScroll_);
    const int lineHeight = outputRowHeight(output_->font());
    // Deferred because the scroll bar's maximum covers the new text only after the label has been
    // laid out.
    QTimer::singleShot(0, outputScroll_, [scroll, lineHeight] {
      if (!scroll) return;
      // The newest lines, starting on a line's top so no line shows cut.
      QScrollBar* bar = scroll->verticalScrollBar();
      // Rounds down to a multiple of the row height: with rows of 18 px, a maximum of 40 gives 40
      // - 4 = 36, the top of the third row.
      bar->setValue(bar->maximum() - bar->maximum() % lineHeight);
    });
  }
  refreshCanvas();
  // New text can change the height the panel needs, so the overlays are placed again after each
  // refresh.
  layoutOverlays();
}
