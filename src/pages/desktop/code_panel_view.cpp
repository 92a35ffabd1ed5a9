/*
 * Puts an editable source view under a flowchart workbench and adds its buttons to the bottom
 * panel's header. Chart changes go to the controller, which produces the code and hands it to the
 * editor; what the user types goes back to the controller, so it can tell whether code and chart
 * still match. The widgets mostly hold no truth of their own: layout, theme, language and state
 * signals lead to methods that read the controller, layout or scope again and repaint from that.
 * Running goes through a separate runner, which asks for input through a callback and ends by
 * filling the console. Questions to the user don't block; the rest of the work waits in a
 * callback.
 */
#include "pages/desktop/code_panel_view.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "controllers/desktop/code_panel_controller.h"
#include "controllers/desktop/edited_code_runner.h"
#include "controllers/desktop/workbench_console.h"
#include "controllers/desktop/workbench_controller.h"
#include "controllers/native_file_dialog.h"
#include "models/flowchart_model.h"
#include "pages/desktop/console_views.h"
#include "pages/desktop/sim_widgets.h"
#include "pages/desktop/workbench_run_view.h"
#include "pages/desktop/workbench_widgets.h"
#include "services/editing/editor_palette.h"
#include "shell/app_scope.h"
#include "widgets/editor/text_file_editor.h"
#include "widgets/fc_theme.h"
#include "widgets/snack_bar.h"
#include "widgets/text_input_dialog.h"

namespace {

// "Buat Kode" with the 14 px circle that shows whether the code follows the chart.
class GenerateButton : public QAbstractButton {
 public:
  // The animation only moves mix_ and asks for a repaint; paintEvent() turns that number into the
  // picture.
  explicit GenerateButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    fade_ = new QVariantAnimation(this);
    fade_->setDuration(180);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      mix_ = v.toDouble();
      update();
    });
  }
  // A plain field, so changing it repaints nothing; whoever sets it calls update() afterwards, as
  // applyTheme() does.
  bool dark = true;
  bool outOfSync() const { return outOfSync_; }
  // A call with the state already held returns at once, so refreshState() can call this as often
  // as it likes without restarting a running fade.
  void setOutOfSync(bool on, bool animate) {
    if (on == outOfSync_) return;
    outOfSync_ = on;
    // start() has no effect on a running animation, so a fade still under way is stopped before it
    // gets new end points.
    fade_->stop();
    if (!animate) {
      mix_ = on ? 1 : 0;
      update();
      return;
    }
    // Starts from what is on screen, not from 0 or 1. If the state flips back when mix_ is 0.4,
    // the dot fades from 0.4 to 0 without a jump.
    fade_->setStartValue(mix_);
    fade_->setEndValue(on ? 1.0 : 0.0);
    fade_->start();
  }
  // The sum is left margin, dot, gap, text and right margin: a 70 px label gives 10 + 14 + 6 + 70
  // + 14 = 114 px. The font and the distances have to match those in paintEvent(), or the label is
  // cut off or sits unevenly.
  QSize sizeHint() const override {
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    return {10 + 14 + 6 + QFontMetrics(f).horizontalAdvance(text()) + 14, 28};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixels put the 1 px outline on whole pixels so it stays sharp. At the hinted height
    // of 28 the box is 23 px high, with 2.5 px free above and below.
    const QRectF r = QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5);
    QPainterPath bg;
    bg.addRoundedRect(r, 6, 6);
    p.fillPath(bg, underMouse() ? FcTheme::tabBg(dark) : FcTheme::overlaySoft(dark));
    p.setPen(QPen(hasFocus() ? FcTheme::accent(dark) : FcTheme::border(dark), 1));
    p.drawPath(bg);
    const QRectF dot(10, (height() - 14) / 2.0, 14, 14);
    // In sync: an empty ring; out of sync: a red dot with a glow. Cross-faded.
    if (mix_ < 1) {
      QColor ring = FcTheme::textFaint(dark);
      // Scales the theme colour's own alpha instead of replacing it, so a ring that is already
      // translucent fades out evenly.
      ring.setAlphaF(ring.alphaF() * float(1 - mix_));
      p.setPen(QPen(ring, 1.5));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    if (mix_ > 0) {
      QColor glow = QColor::fromRgba(0xFFFF5252);
      // Four discs from the largest to the smallest, each stronger than the one before. At mix_ 1,
      // i = 4 has radius 7 + 4.8 = 11.8 and alpha 0.102, while i = 1 has radius 8.2 and alpha
      // 0.408. They overlap, so the glow grows denser towards the dot, which is painted over them.
      for (int i = 4; i >= 1; --i) {
        glow.setAlphaF(float(0.85 * mix_ * 0.12 * (5 - i)));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(dot.adjusted(-i * 1.2, -i * 1.2, i * 1.2, i * 1.2));
      }
      QColor fill = QColor::fromRgba(0xFFFF3B30), edge = QColor::fromRgba(0xFFFF6B5A);
      fill.setAlphaF(float(mix_));
      edge.setAlphaF(float(mix_));
      p.setBrush(fill);
      p.setPen(QPen(edge, 1.5));
      p.drawEllipse(dot.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::DemiBold);
    p.setFont(f);
    p.setPen(FcTheme::text(dark));
    // The text starts at 24 + 6 = 30. With a 70 px label in a 114 px button the rectangle is 114 -
    // 24 - 12 = 78 px wide, a little more than the label needs.
    p.drawText(QRectF(dot.right() + 6, 0, width() - dot.right() - 12, height()), Qt::AlignLeft | Qt::AlignVCenter,
               text());
  }

 private:
  QVariantAnimation* fade_;
  bool outOfSync_ = false;
  // Position of the cross-fade: 0 shows only the ring, 1 only the red dot, and values between draw
  // both with matching alpha.
  double mix_ = 0;
};

// The dialog deletes itself once it is closed, so callers must not keep using a bare pointer to
// it. It is returned unopened and without a layout, for the caller to fill.
QDialog* makeDialog(QWidget* parent, bool dark, const QString& name, const QString& title) {
  auto* dialog = new QDialog(parent);
  dialog->setObjectName(name);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(title);
  dialog->setModal(true);
  QPalette pal = dialog->palette();
  pal.setColor(QPalette::Window, FcTheme::panelBg(dark));
  pal.setColor(QPalette::WindowText, FcTheme::text(dark));
  dialog->setPalette(pal);
  dialog->setAutoFillBackground(true);
  return dialog;
}

QLabel* dialogTitle(QDialog* dialog, const QString& text) {
  auto* title = new QLabel(text, dialog);
  QFont tf = title->font();
  tf.setPixelSize(16);
  tf.setWeight(QFont::DemiBold);
  title->setFont(tf);
  return title;
}

}  // namespace

// The page becomes the QObject parent, so this object is deleted with it at the latest. The
// controller, runner and editor are made first because the header and the connections below use
// them.
CodePanelView::CodePanelView(AppScope& scope, WorkbenchController& workbench, WorkbenchRunView& runView,
                             WorkbenchPanel& bottomPanel, ProgramRunners& runners, QWidget* page)
    : QObject(page), scope_(scope), wb_(workbench), runView_(runView), page_(page) {
  ctrl_ = new CodePanelController(wb_, this);
  runner_ = new EditedCodeRunner(runners, this);

  auto* codeColumn = new QVBoxLayout(runView_.codeHost());
  codeColumn->setContentsMargins(0, 0, 0, 0);
  editor_ = new TextFileEditor(runView_.codeHost(), &scope_.preferences());
  editor_->setObjectName(QStringLiteral("workbenchCodeEditor"));
  editor_->setThemeLocked(true);
  codeColumn->addWidget(editor_);
  buildHeader(bottomPanel);

  // Every chart change reaches the code: the document listener and the
  // editing operations' own requests.
  CodePanelController* c = ctrl_;
  wb_.hooks().generateCode = [c] { c->generateCode(); };
  connect(&wb_.model(), &FlowchartModel::changed, ctrl_, &CodePanelController::onDocumentChanged);
  // The controller gets its answer by proceed being called, or not called, some time later; this
  // call returns while the question is still open.
  ctrl_->confirmDiscard = [this](std::function<void()> proceed) { askDiscard(std::move(proceed)); };
  connect(ctrl_, &CodePanelController::loadedCodeChanged, this, [this] {
    editor_->setFileName(ctrl_->fileName());
    editor_->setInitialText(ctrl_->loadedCode());
  });
  connect(ctrl_, &CodePanelController::stateChanged, this, &CodePanelView::refreshState);
  // Closes the loop: edits reach the controller, whose stateChanged then updates the dot and the
  // picker.
  connect(editor_, &TextFileEditor::textChanged, ctrl_, &CodePanelController::onEditorChanged);
  connect(editor_, &TextFileEditor::saveRequested, this, &CodePanelView::saveCode);
  connect(editor_, &TextFileEditor::runRequested, this, &CodePanelView::runCode);

  QPointer<QWidget> guard(page);
  // Tells whether the page still exists, not whether it is visible. The QPointer turns null when
  // the page is deleted, so the runner can ask this without touching this object.
  runner_->isShown = [guard] { return bool(guard); };
  runner_->ask = [this](const QString& text, EditedCodeRunner::Answer answer) { askValue(text, std::move(answer)); };
  runner_->emptyCode = [this] { showSnack(CodePanelController::emptyCodeMessage(scope_.locale().languageCode == u"en")); };
  // The run button belongs to the editor and is looked up by object name, so renaming it there
  // would silently leave it enabled during a run.
  connect(runner_, &EditedCodeRunner::runningChanged, this, [this](bool running) {
    // One run at a time.
    if (auto* run = editor_->findChild<QToolButton*>(QStringLiteral("editorRun"))) run->setEnabled(!running);
  });
  // Replaces the console's lines, then brings its tab forward and scrolls to the end. split()
  // keeps empty parts, so text ending in a line break gives an empty last line: "a\n" becomes "a"
  // and "".
  connect(runner_, &EditedCodeRunner::finished, this, [this](const QString& text) {
    runView_.console().replace(text.split(u'\n'));
    wb_.updateLayout([](WorkbenchLayout& l) { l.bottomTab = BottomTab::console; });
    runView_.consoleView()->scrollToEnd(false);
  });

  connect(&wb_, &WorkbenchController::layoutChanged, this, &CodePanelView::applyLayout);
  connect(&scope_, &AppScope::themeChanged, this, &CodePanelView::applyTheme);
  connect(&scope_, &AppScope::languageChanged, this, &CodePanelView::retranslate);

  // The stored language's code from the start.
  editor_->setFileName(ctrl_->fileName());
  // The text is set explicitly afterwards, so the editor's first content doesn't depend on the
  // reload emitting loadedCodeChanged. The calls that follow give the other widgets their first
  // state, since the signals only report later changes.
  ctrl_->reloadFromFlowchart();
  editor_->setInitialText(ctrl_->loadedCode());
  applyTheme();
  retranslate();
  applyLayout();
  refreshState();
}

// All widgets are created as children of the header even when its layout isn't a QHBoxLayout,
// because the refreshing methods use these pointers without checking them for null.
void CodePanelView::buildHeader(WorkbenchPanel& bottomPanel) {
  auto* row = qobject_cast<QHBoxLayout*>(bottomPanel.header()->layout());
  QWidget* header = bottomPanel.header();
  fontBox_ = new QWidget(header);
  fontBox_->setObjectName(QStringLiteral("panelFontBox"));
  auto* fb = new QHBoxLayout(fontBox_);
  fb->setContentsMargins(6, 0, 6, 0);
  fb->setSpacing(2);
  fontA_ = new QLabel(QStringLiteral("A"), fontBox_);
  fontDown_ = new SimCtrlBtn(Icon::minus, fontBox_);
  fontDown_->setObjectName(QStringLiteral("panelFontDown"));
  fontLabel_ = new QLabel(fontBox_);
  fontLabel_->setObjectName(QStringLiteral("panelFontSize"));
  fontLabel_->setMinimumWidth(20);
  fontLabel_->setAlignment(Qt::AlignCenter);
  fontUp_ = new SimCtrlBtn(Icon::plus, fontBox_);
  fontUp_->setObjectName(QStringLiteral("panelFontUp"));
  fb->addWidget(fontA_);
  fb->addWidget(fontDown_);
  fb->addWidget(fontLabel_);
  fb->addWidget(fontUp_);
  // The click only asks the controller for a change; the number in the label is written by
  // applyLayout() from the layout's panelFontSize.
  connect(fontDown_, &QAbstractButton::clicked, ctrl_, [this] { ctrl_->changeFontSize(-1); });
  connect(fontUp_, &QAbstractButton::clicked, ctrl_, [this] { ctrl_->changeFontSize(1); });

  extras_ = new QWidget(header);
  extras_->setObjectName(QStringLiteral("codeExtras"));
  auto* ex = new QHBoxLayout(extras_);
  ex->setContentsMargins(0, 0, 0, 0);
  ex->setSpacing(6);
  picker_ = new QComboBox(extras_);
  picker_->setObjectName(QStringLiteral("codeLanguagePicker"));
  picker_->setFixedHeight(28);
  picker_->setFrame(false);
  // Each entry carries its language as an int, and refreshState() searches for the same int, so
  // the order and the labels can change freely.
  for (TargetLang lang : CodePanelController::offeredLangs())
    picker_->addItem(CodePanelController::labelFor(lang), int(lang));
  // activated is emitted for the user's choice only. When refreshState() sets the index from code,
  // no language is chosen again, so the two can't call each other in a loop.
  connect(picker_, &QComboBox::activated, this, [this](int index) {
    const auto lang = TargetLang(picker_->itemData(index).toInt());
    ctrl_->chooseLanguage(lang);
    refreshState();  // a declined question puts the picker back
  });
  auto* gen = new GenerateButton(extras_);
  // Stored through a base pointer. The static_casts in the other methods rely on this being a
  // GenerateButton.
  generate_ = gen;
  generate_->setObjectName(QStringLiteral("generateCodeButton"));
  connect(gen, &QAbstractButton::clicked, ctrl_, &CodePanelController::pressGenerate);
  copy_ = new SimCtrlBtn(Icon::copy, extras_);
  copy_->setObjectName(QStringLiteral("copyCodeButton"));
  connect(copy_, &QAbstractButton::clicked, this, &CodePanelView::copyCode);
  ex->addWidget(picker_);
  ex->addWidget(generate_);
  ex->addWidget(copy_);

  heightBtn_ = new SimCtrlBtn(Icon::unfoldMore, header);
  heightBtn_->setObjectName(QStringLiteral("bottomHeightToggle"));
  connect(heightBtn_, &QAbstractButton::clicked, ctrl_, &CodePanelController::toggleHeight);

  if (row) {
    row->addWidget(fontBox_);
    row->addWidget(extras_);
    row->addWidget(heightBtn_);
  }
}

// The picker, generate and copy buttons show only on the code tab, while the font size and height
// buttons stay for the other tabs too. The cast drops a fraction, so a size of 12.5 would read 12.
void CodePanelView::applyLayout() {
  const WorkbenchLayout& l = wb_.layout();
  extras_->setVisible(l.bottomTab == BottomTab::code);
  fontLabel_->setText(QString::number(int(l.panelFontSize)));
  // Layout changes often have nothing to do with the language, so the editor is given a name only
  // when it differs.
  if (editor_->fileName() != ctrl_->fileName()) editor_->setFileName(ctrl_->fileName());
  refreshState();
}

void CodePanelView::applyTheme() {
  const bool dark = scope_.isDark();
  // The editor stays (its text, edits and undo history with it); only its colours change.
  editor_->setPalette(dark ? editor_palettes::darkPlus() : editor_palettes::lightPlus());
  static_cast<GenerateButton*>(generate_)->dark = dark;
  generate_->update();
  for (SimCtrlBtn* b : {copy_, heightBtn_, fontDown_, fontUp_}) {
    b->setDark(dark);
    b->setAccent(FcTheme::accent(dark));
  }
  for (QLabel* l : {fontA_, fontLabel_}) {
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, FcTheme::textMuted(dark));
    l->setPalette(pal);
  }
  // Writes the colour as #AARRGGBB, so translucent theme colours keep their alpha in the style
  // sheet.
  const auto css = [](const QColor& c) { return c.name(QColor::HexArgb); };
  picker_->setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid %3; border-radius: 6px;"
                                        " padding: 0 8px; min-width: 72px; }"
                                        "QComboBox::drop-down { border: none; width: 18px; }"
                                        "QComboBox QAbstractItemView { background: %4; color: %2; selection-background-color: %5; }")
                             .arg(css(FcTheme::overlaySoft(dark)), css(FcTheme::text(dark)), css(FcTheme::border(dark)),
                                  css(FcTheme::panelBg(dark)), css(FcTheme::tabBg(dark))));
}

// Any language other than "en" gets the Indonesian texts. The generate button's tooltip depends on
// the sync state as well, so it is left to refreshState() at the end.
void CodePanelView::retranslate() {
  const bool en = scope_.locale().languageCode == u"en";
  generate_->setAccessibleName(en ? QStringLiteral("Generate Code") : QStringLiteral("Buat Kode"));
  static_cast<GenerateButton*>(generate_)->setText(en ? QStringLiteral("Generate Code") : QStringLiteral("Buat Kode"));
  // The button's width follows its label, so the layout has to measure it again.
  generate_->updateGeometry();
  copy_->setToolTip(en ? QStringLiteral("Copy code") : QStringLiteral("Salin kode"));
  fontDown_->setToolTip(en ? QStringLiteral("Smaller text") : QStringLiteral("Perkecil teks"));
  fontUp_->setToolTip(en ? QStringLiteral("Larger text") : QStringLiteral("Perbesar teks"));
  heightBtn_->setToolTip(en ? QStringLiteral("Panel height") : QStringLiteral("Tinggi panel"));
  refreshState();
}

// Can be called at any time after the header is built: it only reads the controller, and unchanged
// values leave the dot and the picker alone.
void CodePanelView::refreshState() {
  const bool en = scope_.locale().languageCode == u"en";
  auto* gen = static_cast<GenerateButton*>(generate_);
  // The dot jumps to its new state when reduced motion is on or the page isn't visible, as there
  // would be nobody to see the fade.
  gen->setOutOfSync(ctrl_->codeOutOfSync(), !scope_.reduceMotion() && page_->isVisible());
  gen->setToolTip(ctrl_->codeOutOfSync() ? (en ? QStringLiteral("Generate code from flowchart")
                                               : QStringLiteral("Buat kode dari flowchart"))
                                         : (en ? QStringLiteral("Generate Code") : QStringLiteral("Buat Kode")));
  // findData() gives -1 for a language that isn't offered; the picker then keeps its current
  // entry.
  const int index = picker_->findData(int(ctrl_->targetLang()));
  if (index >= 0 && picker_->currentIndex() != index) picker_->setCurrentIndex(index);
}

void CodePanelView::showSnack(const QString& text) { wb_.showSnack(text); }

// Without a text from the controller the clipboard keeps its content and no message appears.
void CodePanelView::copyCode() {
  const std::optional<QString> text = ctrl_->copyText();
  if (!text) return;
  QApplication::clipboard()->setText(*text);
  showSnack(QStringLiteral("Code copied to clipboard"));
}

// Empty code opens no dialog, but code made only of spaces or line breaks does. The view may be
// gone by the time a path is chosen, hence the guarded pointer; without a path nothing is written.
// The message shown is the one saveTo() returns.
void CodePanelView::saveCode() {
  if (ctrl_->editableCode().isEmpty()) return;
  QPointer<CodePanelView> self(this);
  NativeFileDialog::saveFile(ctrl_->fileName(), QStringLiteral("Save Source Code"), this,
                             [self](std::optional<QString> path) {
                               if (!self || !path) return;
                               self->showSnack(self->ctrl_->saveTo(*path));
                             });
}

// There is no check for empty code here as in saveCode(), because the runner has its emptyCode
// callback for that.
void CodePanelView::runCode() { runner_->run(ctrl_->editableCode(), ctrl_->targetLang()); }

// The runner's question during a run. The answer goes straight to done, so nothing here waits for
// it or looks at it.
void CodePanelView::askValue(const QString& text, std::function<void(std::optional<QString>)> done) {
  TextRequest r;
  r.title = QStringLiteral("Input");
  r.prompt = text;
  r.placeholder = QStringLiteral("Satu per baris bila program membaca input berulang");
  r.okText = QStringLiteral("OK");
  r.cancelText = QStringLiteral("Batal");
  // The text as typed: the runner drops only a final line break.
  r.field = TextRequest::Field::lines;
  r.minWidth = 340;
  r.dark = scope_.isDark();
  r.name = QStringLiteral("codeInputDialog");
  r.parts = QStringLiteral("codeInput");
  dialog_ = askText(page_, r, std::move(done));
}

// Asks before edited code is replaced. Only the discard button runs proceed; Keep, Escape and
// closing the window all count as a rejection and drop it.
void CodePanelView::askDiscard(std::function<void()> proceed) {
  const bool en = scope_.locale().languageCode == u"en";
  QDialog* dialog = makeDialog(page_, scope_.isDark(), QStringLiteral("discardCodeDialog"),
                               en ? QStringLiteral("Discard edits?") : QStringLiteral("Buang perubahan?"));
  dialog_ = dialog;
  auto* column = new QVBoxLayout(dialog);
  column->setContentsMargins(20, 18, 20, 14);
  column->setSpacing(10);
  column->addWidget(dialogTitle(dialog, dialog->windowTitle()));
  auto* body = new QLabel(en ? QStringLiteral("The code was edited. Generating it again from the flowchart replaces "
                                              "your changes.")
                             : QStringLiteral("Kode sudah diubah. Membuat ulang kode dari flowchart akan mengganti "
                                              "perubahan Anda."),
                          dialog);
  body->setWordWrap(true);
  body->setMinimumWidth(340);
  column->addWidget(body);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  auto* keep = new QPushButton(en ? QStringLiteral("Keep") : QStringLiteral("Batal"), dialog);
  keep->setObjectName(QStringLiteral("discardKeep"));
  auto* discard = new QPushButton(en ? QStringLiteral("Discard") : QStringLiteral("Buang"), dialog);
  discard->setObjectName(QStringLiteral("discardConfirm"));
  // Enter keeps the edits, so losing them takes a deliberate choice.
  keep->setDefault(true);
  buttons->addWidget(keep);
  buttons->addWidget(discard);
  column->addLayout(buttons);
  connect(keep, &QPushButton::clicked, dialog, &QDialog::reject);
  connect(discard, &QPushButton::clicked, dialog, &QDialog::accept);
  QPointer<CodePanelView> self(this);
  // self is tested again after proceed(), which is free to do anything, including ending this
  // view. The refresh runs for both answers: after a refusal it returns the picker to the language
  // the controller still holds.
  connect(dialog, &QDialog::finished, this, [self, proceed](int result) {
    if (self && result == QDialog::Accepted) proceed();
    if (self) self->refreshState();
  });
  // open() returns at once. The picker's own refresh has therefore already run before the user
  // answers, which is why the handler above refreshes once more.
  dialog->open();
}
