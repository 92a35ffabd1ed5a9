/*
 * Shows the flowchart made from the editor's code, or a start page that offers to make one. The
 * constructor builds both pages in a stack, without palette colours; refresh then reads the shared
 * ProjectEditorState, picks the page and applies texts, icons and colours. The buttons change the
 * state or emit openRequested and touch no widget here, so their effect shows at the next call of
 * refresh. The list of findings and the preview are costlier to fill, so they are updated only
 * when what they were built from has changed.
 */
#include "pages/project_editor/code_chart_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/workspace_style.h"
#include "painters/icons.h"
#include "services/dartchart/flowchart_analysis.h"
#include "services/editing/editor_palette.h"
#include "services/intel/diagnostic_localizer.h"
#include "services/projects/code_chart_rules.h"
#include "widgets/code_flowchart_preview.h"

namespace {

// The first, second and third colours mark errors, warnings and other findings in rebuildFindings;
// orange is for the line of cycles.
const QColor kRed(0xEF, 0x53, 0x50);
const QColor kAmber(0xFF, 0xC1, 0x07);
const QColor kLightBlue(0x4F, 0xC3, 0xF7);
const QColor kOrange(0xFF, 0xA7, 0x26);

// Plain text is set because the labels show text taken from code: with Qt's automatic detection,
// something like a generic type in angle brackets could be read as markup. A null name leaves the
// object unnamed.
QLabel* label(QWidget* parent, const char* name = nullptr) {
  auto* l = new QLabel(parent);
  l->setTextFormat(Qt::PlainText);
  if (name) l->setObjectName(QLatin1String(name));
  return l;
}

// A finding's level dot.
class Dot : public QWidget {
 public:
  // The fixed 7 by 7 size keeps the layout from stretching the dot into an ellipse.
  Dot(QColor color, QWidget* parent) : QWidget(parent), color_(color) { setFixedSize(7, 7); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    p.drawEllipse(rect());
  }

 private:
  QColor color_;
};

}  // namespace

// Both pages are built once and kept, so switching between them later creates nothing. The state
// is held by reference and must outlive this tab.
CodeChartTab::CodeChartTab(ProjectEditorState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName(QStringLiteral("codeChartTab"));
  stack_ = new QStackedLayout(this);

  start_ = new QWidget(this);
  auto* sv = new QVBoxLayout(start_);
  sv->setContentsMargins(20, 20, 20, 20);
  sv->setSpacing(12);
  sv->addStretch(1);
  startIcon_ = label(start_);
  startIcon_->setAlignment(Qt::AlignCenter);
  sv->addWidget(startIcon_);
  startText_ = label(start_, "chartStartText");
  startText_->setAlignment(Qt::AlignCenter);
  startText_->setWordWrap(true);
  sv->addWidget(startText_);
  generate_ = new QPushButton(QStringLiteral("Generate Flowchart"), start_);
  generate_->setObjectName(QStringLiteral("generateFlowchart"));
  generate_->setCursor(Qt::PointingHandCursor);
  generate_->setIconSize(QSize(16, 16));
  connect(generate_, &QPushButton::clicked, this, [this] { state_.convertToFlowchart(); });
  sv->addWidget(generate_, 0, Qt::AlignHCenter);
  note_ = label(start_);
  note_->setText(QStringLiteral("Mengubah kode Dart di editor menjadi diagram alur."));
  note_->setAlignment(Qt::AlignCenter);
  note_->setWordWrap(true);
  sv->addWidget(note_);
  sv->addStretch(2);
  stack_->addWidget(start_);

  chart_ = new QWidget(this);
  auto* cv = new QVBoxLayout(chart_);
  cv->setContentsMargins(0, 0, 0, 0);
  cv->setSpacing(0);
  header_ = new QWidget(chart_);
  auto* hh = new QHBoxLayout(header_);
  hh->setContentsMargins(10, 4, 4, 4);
  hh->setSpacing(2);
  headerIcon_ = label(header_);
  hh->addWidget(headerIcon_);
  hh->addSpacing(6);
  title_ = label(header_, "chartTitle");
  title_->setMinimumWidth(20);
  // The Ignored policy leaves the title's text out of the width calculation, so a long title is
  // cut off and does not push the buttons aside or widen the tab. The minimum of 20 keeps a little
  // of it visible.
  title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  hh->addWidget(title_, 1);
  // Each call appends to the header row, so the order of the four calls below is the order on
  // screen.
  auto button = [this, hh](const char* name) {
    auto* b = new QToolButton(header_);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setIconSize(QSize(18, 18));
    b->setFixedSize(30, 30);
    b->setCursor(Qt::PointingHandCursor);
    hh->addWidget(b);
    return b;
  };
  expand_ = button("chartExpand");
  diagnostics_ = button("chartDiagnostics");
  refresh_ = button("chartRefresh");
  open_ = button("chartOpen");
  connect(expand_, &QToolButton::clicked, this, [this] { state_.toggleExpandFlowCalls(); });
  connect(diagnostics_, &QToolButton::clicked, this, [this] { state_.toggleFlowDiagnostics(); });
  connect(refresh_, &QToolButton::clicked, this, [this] { state_.convertToFlowchart(); });
  connect(open_, &QToolButton::clicked, this, &CodeChartTab::openRequested);
  cv->addWidget(header_);
  divider_ = new QWidget(chart_);
  divider_->setFixedHeight(1);
  // This has the background from the style sheet painted on a widget that draws nothing itself.
  divider_->setAttribute(Qt::WA_StyledBackground);
  cv->addWidget(divider_);

  panel_ = new QWidget(chart_);
  panel_->setObjectName(QStringLiteral("chartDiagnosticsPanel"));
  panel_->setAttribute(Qt::WA_StyledBackground);
  // With a fixed height, a long list of findings scrolls inside the panel and takes no further
  // room from the chart below.
  panel_->setFixedHeight(150);
  auto* pv = new QVBoxLayout(panel_);
  pv->setContentsMargins(10, 6, 10, 6);
  pv->setSpacing(3);
  summary_ = label(panel_, "chartSummary");
  summary_->setWordWrap(true);
  pv->addWidget(summary_);
  cycles_ = label(panel_, "chartCycles");
  cycles_->setWordWrap(true);
  pv->addWidget(cycles_);
  auto* findingsBox = new QWidget(panel_);
  // The order of adding matters: rebuildFindings selects by number, 0 for the "no findings" label
  // and 1 for the scrolling list.
  findingsStack_ = new QStackedLayout(findingsBox);
  noFindings_ = label(findingsBox, "chartNoFindings");
  noFindings_->setText(QStringLiteral("Tidak ada diagnostik."));
  noFindings_->setAlignment(Qt::AlignCenter);
  findingsStack_->addWidget(noFindings_);
  auto* scroll = new QScrollArea(findingsBox);
  scroll->setFrameShape(QFrame::NoFrame);
  // The host follows the width of the viewport, so long findings wrap. That is why the horizontal
  // scroll bar can stay off.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  findingsHost_ = new QWidget(scroll);
  findingsHost_->setObjectName(QStringLiteral("chartFindings"));
  findings_ = new QVBoxLayout(findingsHost_);
  findings_->setContentsMargins(0, 2, 0, 2);
  findings_->setSpacing(3);
  scroll->setWidget(findingsHost_);
  findingsStack_->addWidget(scroll);
  pv->addWidget(findingsBox, 1);
  cv->addWidget(panel_);

  preview_ = new CodeFlowchartPreview(chart_);
  preview_->setObjectName(QStringLiteral("chartPreview"));
  cv->addWidget(preview_, 1);
  stack_->addWidget(chart_);
}

bool CodeChartTab::showsChart() const { return stack_->currentWidget() == chart_; }

// Brings the whole tab in line with the state; it can be called after any change. The exact locale
// name "id" gives Indonesian tooltips for the diagnostics, refresh and open buttons, and any other
// name gives English. The remaining fixed texts do not depend on the locale.
void CodeChartTab::refresh(const QString& localeName) {
  const bool id = localeName == u"id";
  const EditorPalette& p = state_.editorPalette();
  const bool current = state_.flowChartCurrent();
  setStyleSheet(QStringLiteral("#codeChartTab { background: transparent; } QToolTip { color: black; }"));
  // The choice of page comes before the early return below. While the start page shows, the chart
  // page keeps its last content and catches up once the state has a current chart again.
  stack_->setCurrentWidget(current ? chart_ : start_);
  if (!current) {
    // A conversion needs an open file with more than white space in it. An open but blank file
    // therefore gets the same text as no file at all.
    const bool hasText = !state_.buffer().trimmed().isEmpty() && state_.currentFile();
    startIcon_->setPixmap(iconPixmap(Icon::chart, p.chromeTextMuted, 56, 2.0, kIconLight));
    startText_->setText(hasText ? QStringLiteral("Convert file ini ke flowchart") : QStringLiteral("Pilih file di explorer"));
    startText_->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; font-weight: 600;").arg(p.chromeText.name(QColor::HexArgb)));
    note_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(p.chromeTextMuted.name(QColor::HexArgb)));
    // The button is also disabled while a conversion runs, so a second one cannot be started from
    // here.
    generate_->setEnabled(hasText && !state_.converting());
    generate_->setIcon(iconSet(Icon::tree, hasText ? QColor(Qt::white) : p.chromeTextMuted, 16, IconSetKind::doubleOnly, kIconLight));
    // The four arguments fill the markers in order: the accent, a lighter accent for hover, then a
    // faint fill and muted text for the disabled state. HexArgb writes the alpha first, as in
    // #80FF0000, the order in which Qt style sheets read eight digits.
    generate_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 8px;"
                                            " padding: 8px 16px; font-weight: 600; }"
                                            "QPushButton:hover { background: %2; }"
                                            "QPushButton:disabled { background: %3; color: %4; }")
                                 .arg(p.accent.name(QColor::HexArgb), p.accent.lighter(115).name(QColor::HexArgb), rgba(p.chromeTextMuted, 0.18),
                                      p.chromeTextMuted.name(QColor::HexArgb)));
    return;
  }

  headerIcon_->setPixmap(iconPixmap(Icon::chart, p.accent, 18, 2.0, kIconLight));
  title_->setText(QStringLiteral("Flowchart dari kode (") + QString::number(state_.flowNodes().size()) +
                  QStringLiteral(" node)"));
  title_->setStyleSheet(QStringLiteral("color: %1; font-size: 12px; font-weight: 600;").arg(p.chromeText.name(QColor::HexArgb)));
  const QString buttonStyle = QStringLiteral("QToolButton { border: none; border-radius: 6px; }"
                                             "QToolButton:hover { background: %1; }")
                                  .arg(p.hoverBackground.name(QColor::HexArgb));
  for (QToolButton* b : {expand_, diagnostics_, refresh_, open_}) b->setStyleSheet(buttonStyle);
  const bool expanded = state_.expandFlowCalls();
  // The icon shows what a click will do, while the accent colour shows that expansion is on now.
  expand_->setIcon(iconSet(expanded ? Icon::unfoldLess : Icon::unfoldMore, expanded ? p.accent : p.chromeTextMuted, 18, IconSetKind::doubleOnly, kIconLight));
  expand_->setToolTip(expanded ? QStringLiteral("Ciutkan pemanggilan fungsi") : QStringLiteral("Perluas pemanggilan fungsi"));
  const bool showPanel = state_.showFlowDiagnostics();
  diagnostics_->setIcon(iconSet(Icon::report, showPanel ? p.accent : p.chromeTextMuted, 18, IconSetKind::doubleOnly, kIconLight));
  diagnostics_->setToolTip(id ? QStringLiteral("Diagnostik analisis") : QStringLiteral("Analysis diagnostics"));
  refresh_->setIcon(iconSet(Icon::refresh, p.chromeTextMuted, 18, IconSetKind::doubleOnly, kIconLight));
  refresh_->setToolTip(id ? QStringLiteral("Buat Kode") : QStringLiteral("Generate Code"));
  open_->setIcon(iconSet(Icon::openInNew, p.chromeTextMuted, 18, IconSetKind::doubleOnly, kIconLight));
  open_->setToolTip(id ? QStringLiteral("Buka di halaman flowchart") : QStringLiteral("Open on the flowchart page"));
  divider_->setStyleSheet(QStringLiteral("background: %1;").arg(p.divider.name(QColor::HexArgb)));

  panel_->setVisible(showPanel);
  // A hidden panel is neither styled nor filled. Nothing is lost by that: rebuildFindings compares
  // with what it last built, so showing the panel brings the list up to date.
  if (showPanel) {
    panel_->setStyleSheet(QStringLiteral("#chartDiagnosticsPanel { background: %1; border-bottom: 1px solid %2; }"
                                         " QScrollArea, #chartFindings { background: transparent; }")
                              .arg(p.background.name(QColor::HexArgb), p.divider.name(QColor::HexArgb)));
    // There may be no analysis. The summary function receives the pointer as it is, and the test
    // for cycles checks it before use.
    const FlowchartAnalysis* a = state_.flowAnalysis();
    summary_->setText(projects::chartSummaryLine(a));
    summary_->setStyleSheet(QStringLiteral("color: %1; font-size: 10px;").arg(p.chromeTextMuted.name(QColor::HexArgb)));
    const bool hasCycles = a && !a->cycles.isEmpty();
    // The label is hidden when there are no cycles, so it takes no space and its old text does not
    // show.
    cycles_->setVisible(hasCycles);
    if (hasCycles) {
      cycles_->setText(QStringLiteral("\u26A0 Siklus: ") + a->cycles.join(QStringLiteral("; ")));
      cycles_->setStyleSheet(QStringLiteral("color: %1; font-size: 10px;").arg(kOrange.name(QColor::HexArgb)));
    }
    noFindings_->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(p.chromeTextSecondary.name(QColor::HexArgb)));
    rebuildFindings(localeName);
  }

  // isSharedWith compares the lists' storage, not their elements, so the check costs the same for
  // any chart size. A list with equal content but storage of its own counts as changed and is sent
  // to the preview again.
  if (!state_.flowNodes().isSharedWith(preview_->nodes()) || !state_.flowEdges().isSharedWith(preview_->edges()))
    preview_->setChart(state_.flowNodes(), state_.flowEdges());
  // Palettes are told apart by name: the preview gets a new one when the name differs from the
  // last one sent.
  if (paletteName_ != p.name) {
    paletteName_ = p.name;
    preview_->setEditorPalette(p);
  }
}

// Fills the list with one row per diagnostic, each with a coloured dot and a text, or selects the
// "no findings" label.
void CodeChartTab::rebuildFindings(const QString& localeName) {
  const FlowchartAnalysis* a = state_.flowAnalysis();
  // The key joins the two other inputs of a row: the locale decides the message text and the
  // palette the text colour. A change in either rebuilds the rows even for the same analysis.
  const QString key = localeName + state_.editorPalette().name;
  // The analysis is compared by address, not by content. This check lets refresh call here each
  // time without recreating the rows.
  if (a == findingsFor_ && key == findingsKey_) return;
  findingsFor_ = a;
  findingsKey_ = key;
  // takeAt passes ownership of the item to the caller, and deleting an item does not delete its
  // widget, so both are deleted. For the closing stretch widget() is null, which delete accepts.
  // Emptying the layout completely also removes that stretch, so stretches do not pile up over
  // rebuilds.
  while (QLayoutItem* item = findings_->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  // This comes after the old rows were removed, so none of them remain behind the label when there
  // is no analysis or it has no findings.
  if (!a || a->diagnostics.isEmpty()) {
    findingsStack_->setCurrentIndex(0);
    return;
  }
  const EditorPalette& p = state_.editorPalette();
  for (const FlowDiagnostic& d : a->diagnostics) {
    auto* row = new QWidget(findingsHost_);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    // Any level other than error or warning falls through to light blue.
    const QColor color = d.level == FlowDiagLevel::error ? kRed : d.level == FlowDiagLevel::warning ? kAmber : kLightBlue;
    auto* dotBox = new QVBoxLayout;
    // The top margin of 5 lowers the small dot towards the middle of the first text line, and the
    // stretch below holds it there when the text wraps over several lines.
    dotBox->setContentsMargins(0, 5, 0, 0);
    dotBox->addWidget(new Dot(color, row));
    dotBox->addStretch(1);
    h->addLayout(dotBox);
    QLabel* text = label(row);
    text->setObjectName(QStringLiteral("chartFinding"));
    text->setWordWrap(true);
    text->setText(d.file + u':' + QString::number(d.line) + QStringLiteral(" \u2014 ") +
                  localizeDiagnostic(d.message, localeName));
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(p.chromeText.name(QColor::HexArgb)));
    h->addWidget(text, 1);
    findings_->addWidget(row);
  }
  // The stretch takes the spare height, so a few rows stay together at the top and are not spread
  // over the panel.
  findings_->addStretch(1);
  findingsStack_->setCurrentIndex(1);
}
