/*
 * Runs the code editor around two copies of the text: buffer_, which the logic reads, and the Qt
 * document in field_, which the user sees. Keys, input method commits, pastes and whole-text
 * changes become TextEdit proposals for applyEdit, where the locked ranges filter them before both
 * copies are written. Edits that Qt makes by itself are checked afterwards in
 * onDocumentContentsChange and taken back if refused. Both paths end in onControllerChanged, which
 * updates history, pairing, suggestions, search, diagnostics and the bars. The writing_ flag marks
 * the editor's own writes, so the signals they cause are not handled as user edits.
 */
#include "widgets/editor/text_file_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

#include "services/core/preferences.h"
#include "services/editing/bracket_match.h"
#include "services/editing/code_formatter.h"
#include "services/editing/comment_toggle.h"
#include "services/editing/completion_insert.h"
#include "services/editing/editor_menu.h"
#include "services/editing/editor_palette.h"
#include "services/editing/editor_settings.h"
#include "services/editing/editor_view_rules.h"
#include "services/editing/hover_logic.h"
#include "services/editing/key_table.h"
#include "services/editing/navigation.h"
#include "services/editing/pairing.h"
#include "services/editing/syntax_highlight.h"
#include "services/intel/diagnostic_localizer.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/code_highlighter.h"
#include "widgets/editor/editor_dialogs.h"
#include "painters/icons.h"
#include "widgets/editor/editor_parts.h"
#include "widgets/snack_bar.h"
#include "shell/app_scope.h"

namespace {

// The colour arrives by value, so the palette entry it came from keeps its own alpha.
QColor withAlphaF(QColor c, double a) {
  c.setAlphaF(a);
  return c;
}

// The card around the code: rounded corners on the palette's editor
// background.
class EditorCard : public QWidget {
 public:
  explicit EditorCard(QWidget* parent) : QWidget(parent) {}
  QColor fill;
  QColor edge;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    // The half pixel inset centres the one pixel pen on the outer pixels. At a width of 100 the
    // outline runs from 0.5 to 99.5, so its stroke covers 0 to 1 and 99 to 100 and nothing is cut
    // off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  }
};

// A flat bar with an optional one pixel rule along its top or bottom. An invalid colour, which is
// what a default QColor is, means no rule; the toolbar uses that because its scroll area draws the
// border.
class PlainBar : public QWidget {
 public:
  explicit PlainBar(QWidget* parent) : QWidget(parent) {}
  QColor fill;
  QColor line;
  bool lineOnTop = true;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), fill);
    if (line.isValid()) p.fillRect(QRect(0, lineOnTop ? 0 : height() - 1, width(), 1), line);
  }
};

// HexArgb writes the alpha first, as Qt style sheets expect: red at alpha 128 becomes #80ff0000.
// The default name() would drop the alpha and turn the translucent hover and selection colours
// solid.
QString cssColor(const QColor& c) { return c.name(QColor::HexArgb); }

}  // namespace

// A null prefs falls back to the shared preferences and palette_ starts on a real palette, so the
// other methods use both pointers without a check. Only the pointer to prefs is kept, so the
// object has to outlive the editor.
TextFileEditor::TextFileEditor(QWidget* parent, Preferences* prefs, EditorIntel intel)
    : QWidget(parent),
      prefs_(prefs ? prefs : &Preferences::shared()),
      intel_(std::move(intel)),
      palette_(&editor_palettes::darkPlus()) {
  setObjectName(QStringLiteral("textFileEditor"));
  // Has to exist before connectDiagnostics, applyLanguage and the update methods further down,
  // since they all dereference it.
  diag_ = std::make_unique<DiagnosticsScheduler>(intel_.diagnostics);
  // With nothing stored, the optional is empty and the member keeps its default.
  if (auto size = editor_prefs::loadFontSize(*prefs_)) fontSize_ = *size;
  if (auto width = editor_prefs::loadIndentWidth(*prefs_)) indentWidth_ = *width;

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  buildToolbar();
  root->addWidget(toolbarScroll_);

  auto* cardHolder = new QWidget(this);
  auto* holderLayout = new QVBoxLayout(cardHolder);
  holderLayout->setContentsMargins(5, 5, 5, 5);
  // applyPaletteToWidgets casts card_ back to EditorCard with an unchecked static_cast, so the
  // object made here has to stay of that type. The same holds for the PlainBar behind the toolbar,
  // the signature bar and the status bar.
  auto* card = new EditorCard(cardHolder);
  card_ = card;
  holderLayout->addWidget(card_);
  root->addWidget(cardHolder, 1);

  auto* cardLayout = new QVBoxLayout(card_);
  // One pixel on each side keeps the children from covering the outline that the card paints.
  cardLayout->setContentsMargins(1, 1, 1, 1);
  cardLayout->setSpacing(0);
  findBar_ = new EditorFindBar(card_);
  findBar_->hide();
  cardLayout->addWidget(findBar_);
  breadcrumb_ = new EditorBreadcrumb(card_);
  breadcrumb_->onJump = [this](int line) { jumpToLine(line); };
  cardLayout->addWidget(breadcrumb_);

  codeArea_ = new QWidget(card_);
  codeArea_->setObjectName(QStringLiteral("codeArea"));
  // Lets the Window colour that applyPaletteToWidgets puts into this widget's palette be painted.
  codeArea_->setAutoFillBackground(true);
  auto* areaLayout = new QHBoxLayout(codeArea_);
  areaLayout->setContentsMargins(0, 0, 0, 0);
  areaLayout->setSpacing(0);
  field_ = new CodeField(codeArea_);
  field_->setObjectName(QStringLiteral("codeField"));
  areaLayout->addWidget(field_, 1);
  minimap_ = new EditorMinimap(codeArea_);
  minimap_->onSeek = [this](double f) { seekFraction(f); };
  areaLayout->addWidget(minimap_);
  cardLayout->addWidget(codeArea_, 1);

  auto* sig = new PlainBar(card_);
  signatureBar_ = sig;
  signatureBar_->setObjectName(QStringLiteral("signatureBar"));
  signatureBar_->setFixedHeight(32);
  auto* sigLayout = new QHBoxLayout(signatureBar_);
  sigLayout->setContentsMargins(10, 0, 10, 0);
  sigLayout->setSpacing(8);
  auto* sigIcon = new QLabel(signatureBar_);
  sigIcon->setObjectName(QStringLiteral("signatureIcon"));
  signatureLabel_ = new QLabel(signatureBar_);
  signatureLabel_->setTextFormat(Qt::RichText);
  signatureCounter_ = new QLabel(signatureBar_);
  sigLayout->addWidget(sigIcon);
  sigLayout->addWidget(signatureLabel_, 1);
  sigLayout->addWidget(signatureCounter_);
  signatureBar_->hide();
  cardLayout->addWidget(signatureBar_);

  buildStatusBar();
  cardLayout->addWidget(statusBar_);
  statusBar_->installEventFilter(this);

  highlighter_ = new CodeHighlighter(field_->document());
  // A child of the editor, made after the toolbar and the card holder, so Qt stacks it above them
  // and the card's edges do not clip it.
  popup_ = new CompletionPopup(this);
  popup_->onHoverRow = [this](int row) { setSuggestionIndex(row); };
  popup_->onActivate = [this](int row) { applySuggestion(row); };
  completeButton_ = new QToolButton(this);
  completeButton_->setObjectName(QStringLiteral("completeButton"));
  completeButton_->setToolTip(QStringLiteral("Saran kode"));
  completeButton_->setFixedSize(40, 40);
  completeButton_->setIconSize(QSize(18, 18));
  completeButton_->setFocusPolicy(Qt::NoFocus);
  connect(completeButton_, &QToolButton::clicked, this, [this] {
    // The focus goes to the field first, because a list that is open while the field lacks focus
    // is cleared by the focus-out handling in eventFilter.
    field_->setFocus();
    updateSuggestions(true);
  });

  // Edits: every path comes here as a proposal.
  field_->onKey = [this](QKeyEvent* e) { return handleKey(e); };
  field_->onInputMethodCommit = [this](const QString& c, int from, int len) { handleImeCommit(c, from, len); };
  field_->onInsertText = [this](const QString& t) { insertText(t); };
  field_->onContextMenu = [this](QContextMenuEvent* e) {
    // A right press has opened the menu already.
    if (menu_ && menu_->isVisible()) return;
    // Context menu positions are given in codeArea_ coordinates, here and in eventFilter, so the
    // field's own position is mapped first.
    openContextMenu(field_->mapTo(codeArea_, e->pos()));
  };
  connect(field_->document(), &QTextDocument::contentsChange, this, &TextFileEditor::onDocumentContentsChange);
  // One mouse or key action can raise both signals. The second call finds the selection already
  // equal to the buffer's and returns, so the refresh runs once.
  connect(field_, &QPlainTextEdit::cursorPositionChanged, this, &TextFileEditor::onFieldSelectionChanged);
  connect(field_, &QPlainTextEdit::selectionChanged, this, &TextFileEditor::onFieldSelectionChanged);
  connect(field_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateMinimap(); });
  // The minimap is given the scroll maximum as well as the value, so a change of range has to
  // reach it even when the value stays put.
  connect(field_->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { updateMinimap(); });
  // Two filters are needed because mouse events of a scroll area go to its viewport, while focus
  // events go to the field itself.
  field_->viewport()->installEventFilter(this);
  field_->installEventFilter(this);

  // Find bar.
  findBar_->onQueryEdited = [this](const QString& q) {
    find_.query = q;
    runFindUi();
  };
  // Only stored: the matches depend on the query and the case setting, so no new search is needed.
  findBar_->onReplacementEdited = [this](const QString& r) { find_.replacement = r; };
  findBar_->onStep = [this](int step) {
    // An empty result leaves the selection alone, but the bar is refreshed in either case.
    if (auto sel = jumpMatch(find_, step)) showSelection(*sel);
    refreshFindBar();
  };
  findBar_->onToggleCase = [this] {
    find_.matchCase = !find_.matchCase;
    runFindUi();
  };
  findBar_->onToggleReplace = [this] {
    find_.replaceMode = !find_.replaceMode;
    findBar_->setReplaceVisible(find_.replaceMode);
  };
  findBar_->onReplace = [this] { replaceCurrent(); };
  findBar_->onReplaceAll = [this] { replaceAllMatches(); };
  findBar_->onClose = [this] { closeFind(); };

  connectDiagnostics();

  // Each onControllerChanged restarts this timer, so a burst of typing gives one late refresh of
  // the undo buttons 550 ms after the last change, on top of the immediate one made there.
  undoSync_.setSingleShot(true);
  undoSync_.setInterval(550);
  connect(&undoSync_, &QTimer::timeout, this, [this] { updateUndoButtons(); });

  applyLanguage();
  applyFont();
  applyPaletteToWidgets();
  // The baseline for history: at the next text change onControllerChanged records this snapshot as
  // the state before the edit.
  lastSnapshot_ = {buffer_.text(), buffer_.selection()};
  updateResponsive();
  updateStatusBar();
  updateUndoButtons();
}

TextFileEditor::~TextFileEditor() {
  // The card is a child of the window, not of the editor, so Qt would not delete it together with
  // this object.
  if (hoverCard_) delete hoverCard_;
  // The children outlive this object's own members; nothing they do while
  // they are deleted may reach it.
  undoSync_.stop();
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  field_->viewport()->removeEventFilter(this);
  field_->removeEventFilter(this);
  statusBar_->removeEventFilter(this);
  // With a null signal and a null slot this drops all connections from the sender to the editor at
  // once.
  QObject::disconnect(field_, nullptr, this, nullptr);
  QObject::disconnect(field_->document(), nullptr, this, nullptr);
  QObject::disconnect(field_->verticalScrollBar(), nullptr, this, nullptr);
  // These closures capture this and are not signal connections, so disconnect does not reach them
  // and they have to be emptied by hand.
  field_->onKey = nullptr;
  field_->onInputMethodCommit = nullptr;
  field_->onInsertText = nullptr;
  field_->onContextMenu = nullptr;
}

// ------------------------------------------------------------------ settings

void TextFileEditor::setInitialText(const QString& text) {
  if (text == buffer_.text()) return;
  // The first text of a fresh editor is where its history starts.
  const bool fresh = buffer_.text().isEmpty() && !history_.canUndo() && !history_.canRedo();
  setCodeText(text);
  if (fresh) {
    // setCodeText has just recorded the empty text as a step through onControllerChanged. Without
    // the clear, the first undo would empty a newly opened file.
    history_.clear();
    lastSnapshot_ = {buffer_.text(), buffer_.selection()};
    updateUndoButtons();
  }
}

void TextFileEditor::setFileName(const QString& fileName) {
  // Setting the same name again is skipped, but an empty name goes through, so a file without a
  // name still gets its language and bars set up.
  if (fileName == fileName_ && !fileName_.isEmpty()) return;
  fileName_ = fileName;
  clearSuggestions();
  applyLanguage();
  // Forgetting the last signature makes updateSignatureBar rebuild the bar instead of taking an
  // equal signature for an unchanged one.
  callSig_.reset();
  updateSignatureBar();
  updateStatusBar();
  updateBreadcrumb();
}

void TextFileEditor::applyLanguage() {
  // One language key feeds the buffer, the highlighter and the diagnostics, so the three agree on
  // how to read the text. The diagnostics are cleared before the text is scheduled again, as the
  // earlier results belong to the former language.
  const QString lang = languageFor(fileName_);
  buffer_.setLanguage(lang);
  buffer_.setIndentWidth(effectiveIndentWidth());
  highlighter_->setMode(highlightModeForKey(lang));
  diag_->setLanguage(lang);
  diag_->clear();
  diag_->schedule(buffer_.text());
  find_.findText = buffer_.text();
}

void TextFileEditor::setExternalSymbols(const QList<ExternalSymbol>& symbols) {
  externals_ = symbols;
  QSet<QString> names;
  for (const ExternalSymbol& s : symbols) names.insert(s.name);
  // The scheduler takes files and names in one call, so both setters end here and pass the two
  // together, whichever of them changed.
  diag_->setProjectContext(projectFiles_, names);
}

void TextFileEditor::setProjectFiles(const QSet<QString>& files) {
  projectFiles_ = files;
  // The argument is externals_ itself; assigning a QList to itself leaves it unchanged, so only
  // the project files are new in this call.
  setExternalSymbols(externals_);
}

void TextFileEditor::setJumpOffset(std::optional<int> offset) {
  // Remembers the last request, so an owner that passes the same offset on each update does not
  // pull the caret back. The same offset takes effect again only after a different value was set
  // in between.
  if (offset == appliedJump_) return;
  appliedJump_ = offset;
  applyJump(offset);
}

void TextFileEditor::applyJump(std::optional<int> offset) {
  if (auto caret = jumpOffset(buffer_.text(), offset)) {
    showSelection(locked_.clampSelection(TextSelection::collapsed(*caret)));
    // showSelection hides its change from the field's signals, so the bars, the bracket pair and
    // the popup position have to be refreshed explicitly.
    onControllerChanged();
    // Scrolls once control is back in the event loop. Using this as the context drops the call if
    // the editor is deleted first.
    QTimer::singleShot(0, this, [this] { field_->ensureCursorVisible(); });
  }
}

void TextFileEditor::setPalette(const EditorPalette& palette) {
  // Palettes are compared and kept by address, so the object passed in has to outlive its use
  // here, and an equal copy counts as a different palette.
  if (&palette == palette_) return;
  palette_ = &palette;
  applyPaletteToWidgets();
}

void TextFileEditor::setThemeLocked(bool locked) {
  themeLocked_ = locked;
  updateResponsive();
}

void TextFileEditor::setLockedRanges(const QList<TextRange>& ranges, EditGuard guard) {
  // The guard is replaced on each call, even when the ranges turn out to be unchanged and the
  // refresh below is skipped.
  locked_.setGuard(std::move(guard));
  if (locked_.setRanges(ranges)) {
    updateExtraSelections();
    updateGutter();
    // The caret may now stand inside a newly locked range, so the current selection is checked
    // against the new ranges and moved only if it has to be.
    const TextSelection clamped = locked_.clampSelection(buffer_.selection());
    if (clamped != buffer_.selection()) showSelection(clamped);
  }
}

// Anything other than "en" is stored as "id". Once set, this value wins over the locale of the app
// scope, which uiLanguage consults only while nothing was set.
void TextFileEditor::setUiLanguage(const QString& code) { uiLanguage_ = code == u"en" ? code : QStringLiteral("id"); }

QString TextFileEditor::uiLanguage() const {
  if (uiLanguage_) return *uiLanguage_;
  if (const AppScope* scope = AppScope::current(); scope && scope->locale().languageCode == u"en")
    return QStringLiteral("en");
  return QStringLiteral("id");
}

void TextFileEditor::setIntel(EditorIntel intel) {
  intel_ = std::move(intel);
  // The assignment deletes the old scheduler and its connections with it. The new one knows
  // neither the signals, the project context nor the language, so the three calls below supply
  // them, with applyLanguage last because it schedules the text.
  diag_ = std::make_unique<DiagnosticsScheduler>(intel_.diagnostics);
  connectDiagnostics();
  setExternalSymbols(externals_);
  applyLanguage();
}

void TextFileEditor::connectDiagnostics() {
  connect(diag_.get(), &DiagnosticsScheduler::rangesChanged, this, [this] {
    updateExtraSelections();
    updateStatusBar();
    // A card shown stays only while what it describes is still there.
    if (hoverCard_ && hoverCard_->isVisible()) {
      hoverKey_.clear();
      handleHover(hoverPos_);
    }
  });
  connect(diag_.get(), &DiagnosticsScheduler::rebuildNeeded, this, [this] {
    updateGutter();
    updateStatusBar();
    // The breadcrumb and the signature bar read the symbol index, so they are rebuilt when new
    // results arrive and not only when the text or the caret changes.
    updateBreadcrumb();
    refreshMinimapContent();
    updateSignatureBar();
  });
}

// Replaces the whole history, so steps recorded so far are lost; set the clock before editing
// starts.
void TextFileEditor::setHistoryClock(EditorHistory::Clock clock) { history_ = EditorHistory(std::move(clock)); }

const QList<DartDiagnostic>& TextFileEditor::diagnostics() const { return diag_->diagnostics(); }

std::shared_ptr<const CodeSymbolIndex> TextFileEditor::symbolIndex() const { return diag_->symbolIndex(); }

void TextFileEditor::analyzeNow() { diag_->analyzeNow(buffer_.text()); }

bool TextFileEditor::isNarrow() const {
  // The window's width decides, not the editor's: an editor in a slim pane of a wide window still
  // counts as wide.
  const QWidget* w = window();
  return isTouchMobile(w ? w->width() : width());
}

// A width of 8 acts as 4 in a narrow window, while indentWidth_ keeps the 8 that is saved and that
// applies again once the window is wide.
int TextFileEditor::effectiveIndentWidth() const {
  return isNarrow() ? std::min(indentWidth_, 4) : indentWidth_;
}

QWidget* TextFileEditor::signatureBar() const { return signatureBar_; }
HoverCard* TextFileEditor::hoverCard() const { return hoverCard_; }
QMenu* TextFileEditor::contextMenu() const { return menu_; }

// ---------------------------------------------------------------- the view

void TextFileEditor::buildToolbar() {
  toolbarScroll_ = new QScrollArea(this);
  toolbarScroll_->setObjectName(QStringLiteral("editorToolbar"));
  toolbarScroll_->setFrameShape(QFrame::NoFrame);
  toolbarScroll_->setWidgetResizable(true);
  toolbarScroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  toolbarScroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  toolbarScroll_->setFixedHeight(44);
  toolbarRow_ = new PlainBar(toolbarScroll_);
  auto* row = new QHBoxLayout(toolbarRow_);
  row->setContentsMargins(6, 4, 6, 4);
  row->setSpacing(2);
  // Each call appends to the row, so the order of the calls is the order on screen. It also adds
  // the button to toolButtons_, the list that applyPaletteToWidgets styles.
  auto button = [&](const QString& name, const QString& tip) {
    auto* b = new QToolButton(toolbarRow_);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    // Without focus of its own, a click leaves the focus in the code field, so a popup that is
    // open there is not closed by a focus change.
    b->setFocusPolicy(Qt::NoFocus);
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(34, 34);
    b->setCursor(Qt::PointingHandCursor);
    row->addWidget(b);
    toolButtons_.append(b);
    return b;
  };
  undoBtn_ = button(QStringLiteral("editorUndo"), QStringLiteral("Undo (Ctrl+Z)"));
  connect(undoBtn_, &QToolButton::clicked, this, &TextFileEditor::undo);
  redoBtn_ = button(QStringLiteral("editorRedo"), QStringLiteral("Redo (Ctrl+Y / Ctrl+Shift+Z)"));
  connect(redoBtn_, &QToolButton::clicked, this, &TextFileEditor::redo);
  auto* saveBtn = button(QStringLiteral("editorSave"), QStringLiteral("Save (Ctrl+S)"));
  connect(saveBtn, &QToolButton::clicked, this, &TextFileEditor::save);
  auto* runBtn = button(QStringLiteral("editorRun"), QStringLiteral("Run (for supported languages)"));
  connect(runBtn, &QToolButton::clicked, this, [this] { Q_EMIT runRequested(); });
  auto* formatBtn = button(QStringLiteral("editorFormat"), QStringLiteral("Format"));
  connect(formatBtn, &QToolButton::clicked, this, &TextFileEditor::formatCode);
  guideBtn_ = button(QStringLiteral("editorGuide"), QStringLiteral("Panduan editor"));
  connect(guideBtn_, &QToolButton::clicked, this, &TextFileEditor::showGuide);
  actionsBtn_ = button(QStringLiteral("editorActions"), QStringLiteral("Aksi editor"));
  connect(actionsBtn_, &QToolButton::clicked, this, [this] {
    QMenu menu(this);
    styleEditorMenu(&menu, *palette_);
    auto add = [&](const QString& value, const QString& label, std::optional<Icon> icon) {
      QAction* a = menu.addAction(label);
      // The choice is recognised by this value and not by its label, because some labels change
      // with the state they show.
      a->setData(value);
      if (icon) a->setIcon(iconSet(*icon, palette_->isDark ? QColor(230, 230, 230) : QColor(60, 60, 60), 18, IconSetKind::fadedDisabled));
      return a;
    };
    // updateResponsive hides the guide, indent, theme, line number and minimap buttons in a narrow
    // window, so the menu offers those actions there. The state is read when the menu opens.
    const bool narrow = isNarrow();
    if (narrow) {
      add(QStringLiteral("find"), QStringLiteral("Cari"), Icon::search);
      add(QStringLiteral("findReplace"), QStringLiteral("Cari & ganti"), Icon::findReplace);
      menu.addSeparator();
      add(QStringLiteral("guide"), QStringLiteral("Panduan editor"), Icon::school);
      if (!themeLocked_) add(QStringLiteral("theme"), QStringLiteral("Ganti tema"), Icon::theme);
      add(QStringLiteral("indent"), QStringLiteral("Indentasi: %1 spasi").arg(indentWidth_), Icon::tab);
      add(QStringLiteral("lines"),
          showLineNumbers_ ? QStringLiteral("Sembunyikan nomor baris") : QStringLiteral("Tampilkan nomor baris"),
          Icon::numberedList);
      add(QStringLiteral("minimap"),
          showMinimap_ ? QStringLiteral("Sembunyikan minimap") : QStringLiteral("Tampilkan minimap"),
          Icon::mapOutline);
      menu.addSeparator();
    }
    add(QStringLiteral("line"), QStringLiteral("Comment / Uncomment (Ctrl+/)"), std::nullopt);
    add(QStringLiteral("block"), QStringLiteral("Block comment (Ctrl+Shift+/)"), std::nullopt);
    QAction* chosen = menu.exec(actionsBtn_->mapToGlobal(QPoint(0, actionsBtn_->height())));
    // exec returns null when the menu is closed without a choice.
    if (!chosen) return;
    const QString v = chosen->data().toString();
    if (v == u"find") openFind(false);
    else if (v == u"findReplace") openFind(true);
    else if (v == u"guide") showGuide();
    else if (v == u"theme") showThemePicker();
    else if (v == u"indent") toggleIndentWidth();
    else if (v == u"lines") {
      showLineNumbers_ = !showLineNumbers_;
      updateGutter();
    } else if (v == u"minimap") {
      showMinimap_ = !showMinimap_;
      updateResponsive();
    } else if (v == u"line") {
      // An empty result means there is nothing to toggle. Otherwise the edit passes the
      // locked-range filter in applyEdit like typed text.
      if (auto e = toggleLineComment(buffer_.context())) applyEdit(*e);
    } else if (v == u"block") {
      if (auto e = toggleBlockComment(buffer_.context())) applyEdit(*e);
    }
  });
  fontMinusBtn_ = button(QStringLiteral("editorFontDown"), QString());
  connect(fontMinusBtn_, &QToolButton::clicked, this, [this] { changeFontSize(-1); });
  fontLabel_ = new QLabel(toolbarRow_);
  fontLabel_->setObjectName(QStringLiteral("editorFontSize"));
  fontLabel_->setAlignment(Qt::AlignCenter);
  fontLabel_->setMinimumWidth(22);
  // Added between the two button calls so that the size stands between minus and plus.
  row->addWidget(fontLabel_);
  fontPlusBtn_ = button(QStringLiteral("editorFontUp"), QString());
  connect(fontPlusBtn_, &QToolButton::clicked, this, [this] { changeFontSize(+1); });
  fontMinusBtn_->setIconSize(QSize(18, 18));
  fontPlusBtn_->setIconSize(QSize(18, 18));
  indentBtn_ = button(QStringLiteral("editorIndentWidthToggle"), QString());
  indentBtn_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Overrides the 34 pixel square from the helper to make room for the number beside the icon.
  indentBtn_->setFixedSize(52, 34);
  indentBtn_->setIconSize(QSize(18, 18));
  connect(indentBtn_, &QToolButton::clicked, this, &TextFileEditor::toggleIndentWidth);
  paletteBtn_ = button(QStringLiteral("editorPalette"), QStringLiteral("Ganti Tema"));
  connect(paletteBtn_, &QToolButton::clicked, this, [this] {
    QMenu menu(this);
    styleEditorMenu(&menu, *palette_);
    for (const EditorPalette* p : editor_palettes::selectable()) {
      QAction* a = menu.addAction(paletteSwatchIcon(*p), p->name);
      a->setCheckable(true);
      // The tick goes by address, which works because palette_ points at the palette object itself
      // and not at a copy.
      a->setChecked(p == palette_);
      a->setData(editor_palettes::indexOf(*p));
    }
    QAction* chosen = menu.exec(paletteBtn_->mapToGlobal(QPoint(0, paletteBtn_->height())));
    if (chosen) {
      // fromIndex can give null, so the pointer is tested before it is used.
      if (const EditorPalette* p = editor_palettes::fromIndex(chosen->data().toInt())) selectTheme(*p);
    }
  });
  linesBtn_ = button(QStringLiteral("editorLineNumbers"), QString());
  connect(linesBtn_, &QToolButton::clicked, this, [this] {
    showLineNumbers_ = !showLineNumbers_;
    updateGutter();
    // The icon and tooltip that show the new state are chosen in applyPaletteToWidgets, so it runs
    // after the flag has flipped.
    applyPaletteToWidgets();
  });
  minimapBtn_ = button(QStringLiteral("editorMinimap"), QString());
  connect(minimapBtn_, &QToolButton::clicked, this, [this] {
    showMinimap_ = !showMinimap_;
    updateResponsive();
    applyPaletteToWidgets();
  });
  row->addStretch(1);
  // Comes last because QScrollArea expects the widget's layout to be in place when the widget is
  // handed over.
  toolbarScroll_->setWidget(toolbarRow_);
}

void TextFileEditor::buildStatusBar() {
  auto* bar = new PlainBar(card_);
  statusBar_ = bar;
  statusBar_->setObjectName(QStringLiteral("statusBar"));
  statusBar_->setFixedHeight(editor_view::statusBarHeight);
  auto* l = new QHBoxLayout(statusBar_);
  l->setContentsMargins(10, 0, 10, 0);
  l->setSpacing(12);
  auto label = [&](const char* name) {
    auto* lab = new QLabel(statusBar_);
    lab->setObjectName(QString::fromLatin1(name));
    return lab;
  };
  statusFile_ = label("statusFile");
  statusFile_->setMinimumWidth(40);
  // Ignored drops the label's width hint, so a long file name is cut short instead of widening the
  // bar; the minimum of 40 still holds.
  statusFile_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusChars_ = label("statusChars");
  statusErrors_ = label("statusErrors");
  statusWarnings_ = label("statusWarnings");
  statusInfos_ = label("statusInfos");
  statusCursor_ = label("statusCursor");
  statusEncoding_ = label("statusEncoding");
  statusEncoding_->setText(QStringLiteral("UTF-8   LF"));
  statusBadge_ = label("statusBadge");
  statusBadge_->setAlignment(Qt::AlignCenter);
  l->addWidget(statusFile_, 2);
  l->addWidget(statusChars_);
  l->addWidget(statusErrors_);
  l->addWidget(statusWarnings_);
  l->addWidget(statusInfos_);
  l->addStretch(1);
  l->addWidget(statusCursor_);
  l->addWidget(statusEncoding_);
  l->addWidget(statusBadge_);
}

void TextFileEditor::applyFont() {
  QFont f(QStringLiteral("monospace"));
  // The hint makes Qt choose a fixed-pitch font where no family of that name is installed.
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(int(std::lround(fontSize_)));
  field_->setFont(f);
  fontLabel_->setText(QString::number(int(fontSize_)));
  // The gutter's text is one size below the code's and the minimap depends on the line height, so
  // both follow a font change.
  updateGutter();
  refreshMinimapContent();
}

void TextFileEditor::applyPaletteToWidgets() {
  // Derives the colours, icons and toggle states again from palette_ and the show flags. It can
  // run repeatedly, but only after the widgets and diag_ exist, because it ends in the update
  // methods that read them.
  const EditorPalette& p = *palette_;
  highlighter_->setPalette(p);
  const QColor chrome = p.toolbarBackground;
  auto* tb = static_cast<PlainBar*>(toolbarRow_);
  tb->fill = chrome;
  tb->line = QColor();
  toolbarScroll_->setStyleSheet(QStringLiteral("QScrollArea{background:%1;border:none;border-bottom:1px solid %2;}")
                                    .arg(cssColor(chrome), cssColor(p.divider)));
  const QColor icon = p.chromeText;
  const QString buttonCss =
      QStringLiteral("QToolButton{border:none;border-radius:8px;color:%1;font-size:12px;}"
                     "QToolButton:hover{background:%2;}QToolButton:pressed{background:%3;}")
          .arg(cssColor(icon), cssColor(withAlphaF(icon, 0.1)), cssColor(withAlphaF(icon, 0.18)));
  for (QToolButton* b : toolButtons_) b->setStyleSheet(buttonCss);
  undoBtn_->setIcon(iconSet(Icon::undo, icon, 20, IconSetKind::fadedDisabled));
  redoBtn_->setIcon(iconSet(Icon::redo, icon, 20, IconSetKind::fadedDisabled));
  // Looked up by object name, and the result is used without a check. Renaming one of these three
  // buttons in buildToolbar without changing it here would dereference null.
  findChild<QToolButton*>(QStringLiteral("editorSave"))->setIcon(iconSet(Icon::save, icon, 20, IconSetKind::fadedDisabled));
  findChild<QToolButton*>(QStringLiteral("editorRun"))->setIcon(iconSet(Icon::play, QColor(0x4C, 0xAF, 0x50), 20, IconSetKind::fadedDisabled));
  findChild<QToolButton*>(QStringLiteral("editorFormat"))->setIcon(iconSet(Icon::format, icon, 20, IconSetKind::fadedDisabled));
  guideBtn_->setIcon(iconSet(Icon::school, icon, 20, IconSetKind::fadedDisabled));
  actionsBtn_->setIcon(iconSet(Icon::comment, icon, 20, IconSetKind::fadedDisabled));
  fontMinusBtn_->setIcon(iconSet(Icon::minus, icon, 18, IconSetKind::fadedDisabled));
  fontPlusBtn_->setIcon(iconSet(Icon::plus, icon, 18, IconSetKind::fadedDisabled));
  fontLabel_->setStyleSheet(QStringLiteral("color:%1;font-size:13px;font-weight:600;").arg(cssColor(icon)));
  indentBtn_->setIcon(iconSet(Icon::tab, icon, 18, IconSetKind::fadedDisabled));
  paletteBtn_->setIcon(iconSet(Icon::theme, icon, 20, IconSetKind::fadedDisabled));
  linesBtn_->setIcon(iconSet(showLineNumbers_ ? Icon::numberedList : Icon::bulletedList, icon, 20, IconSetKind::fadedDisabled));
  linesBtn_->setToolTip(showLineNumbers_ ? QStringLiteral("Hide line numbers") : QStringLiteral("Show line numbers"));
  minimapBtn_->setIcon(iconSet(showMinimap_ ? Icon::mapFilled : Icon::mapOutline, icon, 20, IconSetKind::fadedDisabled));
  minimapBtn_->setToolTip(showMinimap_ ? QStringLiteral("Hide minimap") : QStringLiteral("Show minimap"));
  completeButton_->setIcon(iconSet(Icon::textFields, Qt::white, 18, IconSetKind::fadedDisabled));
  completeButton_->setStyleSheet(
      QStringLiteral("QToolButton{background:%1;border-radius:20px;border:none;}").arg(cssColor(p.accent)));

  auto* card = static_cast<EditorCard*>(card_);
  card->fill = p.editorAreaBackground;
  card->edge = p.divider;
  card->update();
  QPalette ap = codeArea_->palette();
  ap.setColor(QPalette::Window, p.editorAreaBackground);
  codeArea_->setPalette(ap);
  QPalette fp = field_->palette();
  fp.setColor(QPalette::Base, p.editorAreaBackground);
  fp.setColor(QPalette::Text, p.text);
  fp.setColor(QPalette::Highlight, withAlphaF(p.accent, p.isDark ? 0.45 : 0.3));
  // Selected text keeps the normal text colour, while the highlight behind it is a translucent
  // accent, stronger on dark palettes than on light ones.
  fp.setColor(QPalette::HighlightedText, p.text);
  field_->setPalette(fp);
  field_->viewport()->setPalette(fp);
  field_->setStyleSheet(
      QStringLiteral("QPlainTextEdit{background:%1;color:%2;selection-background-color:%3;border:none;}")
          .arg(cssColor(p.editorAreaBackground), cssColor(p.text),
               cssColor(withAlphaF(p.accent, p.isDark ? 0.45 : 0.3))));
  findBar_->setPalette(p);
  popup_->setPalette(p, fontSize_);
  const QColor crumbBg = withAlphaF(p.toolbarBackground, 0.6);
  breadcrumb_->setColors(crumbBg, p.textSecondary.isValid() ? p.chromeTextSecondary : p.text, p.accent,
                         p.style(QStringLiteral("type")).color.isValid() ? p.style(QStringLiteral("type")).color
                                                                        : p.accent,
                         p.chromeTextMuted, withAlphaF(p.accent, 0.25));
  auto* sig = static_cast<PlainBar*>(signatureBar_);
  // The card colour is taken only when it is fully opaque. At an alpha of 200, say, the fill would
  // blend with whatever lies beneath, so the toolbar colour is used instead.
  sig->fill = p.cardBackground.alpha() == 255 ? p.cardBackground : p.toolbarBackground;
  sig->line = p.divider;
  signatureBar_->findChild<QLabel*>(QStringLiteral("signatureIcon"))
      ->setPixmap(iconPixmap(Icon::function, p.accent, 14));
  signatureCounter_->setStyleSheet(QStringLiteral("color:%1;font-size:11px;").arg(cssColor(p.textMuted)));
  auto* status = static_cast<PlainBar*>(statusBar_);
  status->fill = chrome;
  status->line = p.divider;
  statusBar_->update();
  const QString gutterCss = QStringLiteral("color:%1;font-size:12px;").arg(cssColor(p.lineNumber));
  statusFile_->setStyleSheet(gutterCss + QStringLiteral("font-weight:500;"));
  statusChars_->setStyleSheet(gutterCss);
  statusCursor_->setStyleSheet(gutterCss);
  statusEncoding_->setStyleSheet(QStringLiteral("color:%1;font-size:11px;").arg(cssColor(p.lineNumber)));
  statusErrors_->setStyleSheet(QStringLiteral("color:#F14C4C;font-size:12px;font-weight:600;"));
  statusWarnings_->setStyleSheet(QStringLiteral("color:#E8930C;font-size:12px;font-weight:600;"));
  statusInfos_->setStyleSheet(QStringLiteral("color:%1;font-size:12px;font-weight:600;")
                                  .arg(p.isDark ? QStringLiteral("#E1E4E8") : QStringLiteral("#57606A")));
  // These four receive palette colours as plain values, so they keep the old ones until they are
  // pushed again.
  updateGutter();
  updateExtraSelections();
  updateStatusBar();
  refreshMinimapContent();
}

void TextFileEditor::updateResponsive() {
  const bool narrow = isNarrow();
  guideBtn_->setVisible(!narrow);
  indentBtn_->setVisible(!narrow);
  paletteBtn_->setVisible(!narrow && !themeLocked_);
  linesBtn_->setVisible(!narrow && !themeLocked_);
  minimapBtn_->setVisible(!narrow && !themeLocked_);
  indentBtn_->setText(QString::number(indentWidth_));
  // The two arg calls fill the current width and the one a click leads to: at 4 the tip offers 8,
  // at any other width it offers 4.
  indentBtn_->setToolTip(QStringLiteral("Lebar indentasi (Tab): %1 spasi — klik untuk %2 spasi")
                             .arg(indentWidth_)
                             .arg(indentWidth_ == 4 ? 8 : 4));
  // The minimap goes by the editor's own width, unlike the buttons above, which go by the
  // window's.
  const bool mapShown = showMinimap_ && width() >= editor_view::minimapMinWidth;
  // isVisibleTo leaves hidden parents out of account. With isVisible, an editor behind another tab
  // would differ from mapShown on each call and refresh for nothing.
  if (mapShown != minimap_->isVisibleTo(this)) {
    minimap_->setVisible(mapShown);
    refreshMinimapContent();
  }
  // Without a completion engine there is nothing to ask for.
  completeButton_->setVisible(narrow && !find_.open && bool(intel_.complete));
  // Floats 12 pixels from the right and 64 from the bottom. In an editor of 400 by 600 the 40
  // pixel button lands at 348, 496.
  completeButton_->move(width() - 12 - completeButton_->width(), height() - 64 - completeButton_->height());
  completeButton_->raise();
  // Crossing the narrow limit changes the effective width, so the buffer has to learn it here and
  // not only when the user toggles it.
  buffer_.setIndentWidth(effectiveIndentWidth());
  // The 20 is the sum of the left and right margins set in buildStatusBar. updateStatusBar repeats
  // this sum, so the two have to change together.
  const bool compact = statusBar_->width() - 20 < editor_view::compactStatusWidth;
  statusChars_->setVisible(!compact);
  statusEncoding_->setVisible(!compact);
  updateStatusBar();
  updateMinimap();
}

void TextFileEditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // An editor built or recoloured behind another tab shows the minimap of
  // what it holds now.
  if (minimapStale_) refreshMinimapContent();
}

void TextFileEditor::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The top-level window can change when the editor is moved to another parent, so the filter
  // moves with it. When the editor is itself the window no filter is needed, as this method
  // already sees the resize.
  if (window() != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    if (watchedWindow_ && watchedWindow_ != this) watchedWindow_->installEventFilter(this);
  }
  updateResponsive();
  // The popup is placed by hand and not by a layout, so it has to follow a resize.
  placePopup();
}

void TextFileEditor::updateGutter() {
  const QList<int> lockedLines = locked_.lockedLines(buffer_.text());
  field_->setGutter(editor_view::gutterWidthFor(showLineNumbers_, !lockedLines.isEmpty()), palette_->lineNumber,
                    palette_->gutterBackground, fontSize_ - 1);
  // Maps a line to true when its marker is an error and to false for any lower severity.
  QMap<int, bool> markers;
  for (auto it = diag_->markers().cbegin(); it != diag_->markers().cend(); ++it)
    markers.insert(it.key(), it.value().severity == DiagSeverity::error);
  field_->setLineMarkers(markers);
  field_->setLockedLines(QSet<int>(lockedLines.begin(), lockedLines.end()));
}

void TextFileEditor::updateStatusBar() {
  const bool compact = statusBar_->width() - 20 < editor_view::compactStatusWidth;
  statusFile_->setText(fileName_);
  statusChars_->setText(QString::number(buffer_.text().size()) + QStringLiteral(" chars"));
  const DiagnosticRanges& r = diag_->ranges();
  // A count without text is hidden instead of left blank, so the layout keeps no gap for it.
  auto set = [&](QLabel* l, const QString& t) {
    l->setText(t);
    l->setVisible(!compact && !t.isEmpty());
  };
  set(statusErrors_, editor_view::errorCountText(int(r.errors.size())));
  set(statusWarnings_, editor_view::warningCountText(int(r.warnings.size())));
  set(statusInfos_, editor_view::infoCountText(int(r.infos.size())));
  statusCursor_->setText(editor_view::cursorText(buffer_.text(), buffer_.selection(), compact));
  const QString label = editor_view::languageLabel(buffer_.language());
  // This method runs on caret moves too, so an unchanged badge is left alone. The test for an
  // empty style sheet lets the first call through even if the texts already match.
  if (statusBadge_->text() == label && !statusBadge_->styleSheet().isEmpty()) return;
  const QColor lc = editor_view::languageColor(buffer_.language());
  statusBadge_->setText(label);
  statusBadge_->setStyleSheet(QStringLiteral("QLabel{color:%1;background:%2;border-radius:4px;padding:2px 7px;"
                                             "font-size:11px;font-weight:700;}")
                                  .arg(cssColor(lc), cssColor(withAlphaF(lc, 0.16))));
  // Measures with the size and weight that the style sheet sets, as the label's own font may not
  // reflect the sheet yet. The 16 covers 7 pixels of padding on each side plus 2 spare: a text 30
  // wide gives a badge of 46.
  QFont badgeFont = statusBadge_->font();
  badgeFont.setPixelSize(11);
  badgeFont.setBold(true);
  statusBadge_->setFixedSize(QFontMetrics(badgeFont).horizontalAdvance(label) + 16, 20);
}

void TextFileEditor::updateExtraSelections() {
  // setExtraSelections replaces the whole list, so locked tints, waves and the bracket pair are
  // rebuilt together; setting one kind alone would erase the others.
  QList<QTextEdit::ExtraSelection> extras;
  QTextDocument* doc = field_->document();
  const int n = int(buffer_.text().size());
  auto add = [&](int s, int e, const QTextCharFormat& f) {
    // Diagnostic ranges may stem from an earlier, longer text. With 10 characters left, a range of
    // 8 to 14 shrinks to 8 to 10, and one of 12 to 14 becomes empty and is dropped.
    s = std::clamp(s, 0, n);
    e = std::clamp(e, s, n);
    if (e <= s) return;
    QTextEdit::ExtraSelection x;
    x.cursor = QTextCursor(doc);
    x.cursor.setPosition(s);
    x.cursor.setPosition(e, QTextCursor::KeepAnchor);
    x.format = f;
    extras.append(x);
  };
  if (!locked_.isEmpty()) {
    QTextCharFormat f;
    f.setBackground(lockedTint(palette_->isDark));
    for (const TextRange& r : locked_.ranges()) add(r.start, r.end, f);
  }
  const DiagnosticRanges& d = diag_->ranges();
  auto wave = [&](const QList<TextRange>& ranges, const QColor& c) {
    QTextCharFormat f;
    f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    f.setUnderlineColor(c);
    for (const TextRange& r : ranges) add(r.start, r.end, f);
  };
  wave(d.errors, QColor::fromRgba(editor_view::errorColor));
  wave(d.warnings, QColor::fromRgba(editor_view::warningColor));
  wave(d.infos, editor_view::infoColor(palette_->isDark));
  if (bracketPair_) {
    QTextCharFormat f;
    f.setBackground(QColor::fromRgba(editor_view::bracketBackground));
    f.setFontWeight(QFont::Bold);
    // The pair holds the offsets of the two brackets, so each highlight covers one character.
    add(bracketPair_->first, bracketPair_->first + 1, f);
    add(bracketPair_->second, bracketPair_->second + 1, f);
  }
  field_->setExtraSelections(extras);
}

void TextFileEditor::updateUndoButtons() {
  undoBtn_->setEnabled(history_.canUndo());
  redoBtn_->setEnabled(history_.canRedo());
}

void TextFileEditor::updateSignatureBar() {
  std::optional<DartCallSig> sig;
  const TextSelection s = buffer_.selection();
  auto index = symbolIndex();
  // A signature needs a valid caret without a selection, a language with symbol support and an
  // index that is ready. If one is missing, sig stays empty and the bar is hidden.
  if (hasSymbolIntelligence(buffer_.language()) && s.isValid() && s.isCollapsed() && index)
    sig = index->signatureAt(s.base);
  // Skips the HTML when both the signature and the bar's visibility already fit, since this runs
  // on each caret move.
  if (sig == callSig_ && signatureBar_->isVisible() == bool(sig)) return;
  callSig_ = sig;
  signatureBar_->setVisible(bool(sig));
  if (!sig) return;
  const editor_view::SignatureText t = editor_view::signatureText(*sig);
  const EditorPalette& p = *palette_;
  const QString bar = cssColor(p.chromeText);
  QString html = QStringLiteral("<span style=\"font-family:monospace;font-size:12px;color:%1\">").arg(bar) +
                 t.before.toHtmlEscaped();
  if (!t.active.isEmpty())
    html += QStringLiteral("<span style=\"color:%1;font-weight:800;text-decoration:underline\">%2</span>")
                .arg(cssColor(p.accent), t.active.toHtmlEscaped());
  html += t.after.toHtmlEscaped() + QStringLiteral("</span>");
  signatureLabel_->setText(html);
  signatureCounter_->setText(t.counter);
}

void TextFileEditor::updateBreadcrumb() {
  auto index = symbolIndex();
  const CursorPos pos = cursorPos(buffer_.text(), buffer_.selection());
  // Until an index exists, the items are built from an empty list of declarations.
  breadcrumb_->setItems(breadcrumbItems(fileName_, index ? index->decls() : QList<DartSymDecl>{}, pos.line));
}

void TextFileEditor::refreshMinimapContent() {
  // Does no work for a minimap that cannot be seen. The flag makes showEvent catch up later.
  if (!minimap_->isVisible()) {
    minimapStale_ = true;
    return;
  }
  minimapStale_ = false;
  minimap_->setContent(buffer_.text(), editor_view::startLines(diag_->ranges().errors, buffer_.text()),
                       editor_view::startLines(diag_->ranges().warnings, buffer_.text()), *palette_,
                       field_->lineHeight());
  // setContent carries no scroll position, so it is sent separately once the new text is in.
  updateMinimap();
}

void TextFileEditor::updateMinimap() {
  if (!minimap_->isVisible()) return;
  QScrollBar* sb = field_->verticalScrollBar();
  // With a line height of 18, a scroll value of 30 becomes 540 pixels.
  const double lh = field_->lineHeight();
  // The field scrolls by lines; the minimap works in pixels.
  minimap_->setScrollState({sb->value() * lh, sb->maximum() * lh, double(field_->viewport()->height())});
}

// ---------------------------------------------------------------- edit path

bool TextFileEditor::handleKey(QKeyEvent* e) {
  // Tries the history keys first, then the key table, then cut and paste, and last plain deletion
  // and typing. True means the key is used up. False leaves it to the field, and a text change Qt
  // then makes is checked in onDocumentContentsChange.
  const Qt::KeyboardModifiers m = e->modifiers();
  const bool primary = isPrimaryModifierPressed(m);
  const bool shift = m.testFlag(Qt::ShiftModifier);
  // Qt's own undo is off: the history keys drive the editor's history.
  if (primary && e->key() == Qt::Key_Z && !shift) {
    undo();
    return true;
  }
  if (primary && (e->key() == Qt::Key_Y || (e->key() == Qt::Key_Z && shift))) {
    redo();
    return true;
  }
  KeyInput in;
  in.key = e->key();
  in.modifiers = m;
  in.text = e->text();
  in.repeat = e->isAutoRepeat();
  // routeKey works from this snapshot of the find bar and the popup and returns a decision;
  // performKey carries it out.
  KeyState st;
  st.findOpen = find_.open;
  st.hasCurrentMatch = find_.current >= 0;
  st.popupCount = int(suggestions_.size());
  st.selectedRow = suggestIndex_;
  const KeyOutcome o = routeKey(in, st, buffer_.context());
  if (o.handled()) {
    performKey(o);
    return true;
  }
  // Cut and paste are caught here because the field would otherwise change its document before the
  // locked ranges were asked.
  if (e->matches(QKeySequence::Cut)) {
    cutSelection();
    return true;
  }
  if (e->matches(QKeySequence::Paste)) {
    pasteClipboard();
    return true;
  }
  const QString& t = buffer_.text();
  const TextSelection s = buffer_.selection();
  // With Ctrl, Alt or Meta held, Backspace and Delete are not handled below, so Qt's word deletion
  // reaches the document and is checked after the fact.
  const bool plain = !(m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if ((e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete) && plain && s.isValid()) {
    TextEdit edit;
    if (!s.isCollapsed()) {
      edit.start = s.start();
      edit.end = s.end();
    } else if (e->key() == Qt::Key_Backspace) {
      // At the very start there is nothing to delete, but the key still counts as handled.
      if (s.base == 0) return true;
      edit.start = s.base - 1;
      // A character outside the basic plane takes two UTF-16 units. With the pair at 3 and 4 and
      // the caret at 5, start moves from 4 to 3, so both halves go and no lone surrogate remains.
      if (edit.start > 0 && t[edit.start].isLowSurrogate() && t[edit.start - 1].isHighSurrogate()) --edit.start;
      edit.end = s.base;
    } else {
      if (s.base >= t.size()) return true;
      edit.start = s.base;
      edit.end = s.base + 1;
      // The same rule going forward: when the caret stands before a pair, the range grows from one
      // unit to two.
      if (edit.end < t.size() && t[s.base].isHighSurrogate() && t[edit.end].isLowSurrogate()) ++edit.end;
    }
    edit.selection = TextSelection::collapsed(edit.start);
    // The suggestion list stays open, so onControllerChanged can narrow or widen it to the new
    // prefix.
    edit.closesPopup = false;
    applyEdit(edit);
    return true;
  }
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Reached only when the key table has not claimed Enter for itself.
    insertText(QStringLiteral("\n"));
    return true;
  }
  const QString typed = e->text();
  // Escape, Tab and similar keys can carry a control character as their text; isPrint keeps those
  // out of the document.
  if (!typed.isEmpty() && plain && typed[0].isPrint()) {
    TextEdit edit;
    // Without a valid selection the text is appended at the end.
    edit.start = s.isValid() ? s.start() : int(t.size());
    edit.end = s.isValid() ? s.end() : int(t.size());
    edit.text = typed;
    edit.selection = TextSelection::collapsed(edit.start + int(typed.size()));
    edit.closesPopup = false;
    applyEdit(edit);
    return true;
  }
  return false;
}

void TextFileEditor::performKey(const KeyOutcome& o) {
  switch (o.action) {
    case KeyAction::completion: updateSuggestions(true); break;
    case KeyAction::save: save(); break;
    case KeyAction::format: formatCode(); break;
    case KeyAction::goToLine: showGoToLineDialog(); break;
    case KeyAction::goToDefinition: goToDefinition(std::nullopt); break;
    case KeyAction::openFind: openFind(false); break;
    case KeyAction::openReplace: openFind(true); break;
    case KeyAction::nextMatch:
    case KeyAction::previousMatch:
      if (auto sel = jumpMatch(find_, o.action == KeyAction::nextMatch ? 1 : -1)) showSelection(*sel);
      refreshFindBar();
      // showSelection suppresses the field's signals, so the refresh that a caret move normally
      // triggers is called by hand.
      onControllerChanged();
      break;
    case KeyAction::closeFind: closeFind(); break;
    case KeyAction::closePopup: clearSuggestions(); break;
    case KeyAction::popupUp:
    // The new row has already been worked out by routeKey from the count and row given to it.
    case KeyAction::popupDown: setSuggestionIndex(o.selectedRow); break;
    case KeyAction::applySuggestion: applySuggestion(suggestIndex_); break;
    default:
      if (o.edit) applyEdit(*o.edit);
      break;
  }
}

void TextFileEditor::insertText(const QString& raw) {
  QString text = raw;
  // The pair has to be replaced first. The other way round, one Windows line end would become two
  // newlines. With a single character per line end, buffer offsets match document positions.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(u'\r', u'\n');
  const TextSelection s = buffer_.selection();
  const int n = int(buffer_.text().size());
  TextEdit edit;
  edit.start = s.isValid() ? s.start() : n;
  edit.end = s.isValid() ? s.end() : n;
  edit.text = text;
  edit.selection = TextSelection::collapsed(edit.start + int(text.size()));
  applyEdit(edit);
}

void TextFileEditor::handleImeCommit(const QString& commit, int replaceFrom, int replaceLength) {
  const TextSelection s = buffer_.selection();
  const int n = int(buffer_.text().size());
  TextEdit edit;
  if (replaceLength > 0 && s.isValid()) {
    // The replaced stretch is counted from the caret: with the caret at 10, replaceFrom -3 and a
    // length of 3, the commit replaces 7 to 10. The clamps keep a stretch that reaches past either
    // end inside the text.
    edit.start = std::clamp(s.base + replaceFrom, 0, n);
    edit.end = std::clamp(edit.start + replaceLength, edit.start, n);
  } else {
    edit.start = s.isValid() ? s.start() : n;
    edit.end = s.isValid() ? s.end() : n;
  }
  edit.text = commit;
  edit.selection = TextSelection::collapsed(edit.start + int(commit.size()));
  edit.closesPopup = false;
  applyEdit(edit);
}

void TextFileEditor::cutSelection() {
  const TextSelection s = buffer_.selection();
  // Without a selection the clipboard keeps what it holds.
  if (!s.isValid() || s.isCollapsed()) return;
  QApplication::clipboard()->setText(buffer_.text().mid(s.start(), s.end() - s.start()));
  TextEdit edit;
  edit.start = s.start();
  edit.end = s.end();
  edit.selection = TextSelection::collapsed(s.start());
  applyEdit(edit);
}

void TextFileEditor::pasteClipboard() {
  const QString t = QApplication::clipboard()->text();
  if (!t.isEmpty()) insertText(t);
}

void TextFileEditor::writeDocument(int start, int end, const QString& replacement) {
  // The document emits its change signals while the edit runs. The flag makes the handlers return
  // early, so this write is not taken for one made by Qt. Only the document changes here; keeping
  // buffer_ in step is up to the caller.
  writing_ = true;
  QTextCursor c(field_->document());
  // The edit block joins the removal and the insertion into one change. Both offsets refer to the
  // text before the replacement.
  c.beginEditBlock();
  c.setPosition(start);
  c.setPosition(end, QTextCursor::KeepAnchor);
  c.insertText(replacement);
  c.endEditBlock();
  writing_ = false;
}

void TextFileEditor::showSelection(TextSelection s) {
  const int n = int(buffer_.text().size());
  // Fits the selection to the text first, as setPosition does not accept a position past the end.
  // The buffer and the field then get the same values, but no refresh follows: callers that need
  // one call onControllerChanged.
  s = repairSelection(s, n);
  buffer_.setSelection(s);
  writing_ = true;
  QTextCursor c = field_->textCursor();
  c.setPosition(s.base);
  c.setPosition(s.extent, QTextCursor::KeepAnchor);
  field_->setTextCursor(c);
  writing_ = false;
}

void TextFileEditor::applyEdit(const TextEdit& e) {
  // Cleared before the edit, because onControllerChanged refreshes any list that is still filled.
  if (e.closesPopup) clearSuggestions();
  if (!e.changesText()) {
    // An edit that only moves the caret needs no filter, but its target must still keep out of the
    // locked ranges.
    showSelection(locked_.clampSelection(repairSelection(e.selection, int(buffer_.text().size()))));
    onControllerChanged();
    return;
  }
  const QString current = buffer_.text();
  const QString next = e.applyTo(current);
  // The filter judges the full texts before and after and returns the selection to show, which may
  // differ from the one proposed.
  const FilterResult r = locked_.filter(current, next, e.selection);
  if (r.textAccepted) {
    // The document and the buffer take the same edit with the same offsets. Updating just one
    // would shift all later offsets between them.
    writeDocument(e.start, e.end, e.text);
    TextEdit applied = e;
    applied.selection = r.selection;
    buffer_.apply(applied);
  }
  // Runs for a refused edit too, so the field shows a valid caret again and the bars match it.
  showSelection(r.selection);
  onControllerChanged();
}

void TextFileEditor::setCodeText(const QString& text, std::optional<int> caret) {
  const TextSelection s = buffer_.selection();
  // Without a given caret the current one is kept, or 0 if there is none, and then fitted to the
  // new text: a caret at 50 in a text that is now 20 long goes to 20.
  const int o = std::clamp(caret.value_or(s.isValid() ? s.base : 0), 0, int(text.size()));
  // Expressing the new text as one edit sends it through applyEdit, so the locked ranges apply to
  // undo and formatting as well.
  TextEdit e = TextEdit::between(buffer_.text(), text, TextSelection::collapsed(o));
  e.selection = TextSelection::collapsed(o);
  // A whole text the editor sets (undo, format, a fix) is taken as it is:
  // pairing it like a typed character would change what was asked for.
  const bool wasSuppressed = suppressAutoPair_;
  suppressAutoPair_ = true;
  applyEdit(e);
  suppressAutoPair_ = wasSuppressed;
}

void TextFileEditor::commitWholeText(const QString& text) {
  setCodeText(text);
  diag_->schedule(buffer_.text());
  field_->setFocus();
}

void TextFileEditor::rewriteWhole(const std::function<QString(const QString&)>& rewrite, const QString& unchanged) {
  // An empty function is ignored. A rewrite that changes nothing shows the given message and
  // leaves the text and the history untouched.
  if (!rewrite) return;
  const QString t = rewrite(buffer_.text());
  if (t == buffer_.text())
    toast(unchanged);
  else
    commitWholeText(t);
}

void TextFileEditor::onDocumentContentsChange(int pos, int removed, int added) {
  if (writing_) return;
  // An edit Qt made on its own (word deletion keys, a drag move): check it
  // now and take it back when the filter refuses it.
  QTextCursor c(field_->document());
  c.setPosition(pos);
  // characterCount includes the final block separator, so the last valid position is one less: an
  // empty document counts 1 and allows only 0. The min covers a reported length that includes that
  // separator.
  c.setPosition(std::min(pos + added, field_->document()->characterCount() - 1), QTextCursor::KeepAnchor);
  QString inserted = c.selectedText();
  // selectedText marks line ends with U+2029, while the buffer uses a newline; without this step
  // the comparison below would fail on multi-line edits.
  inserted.replace(QChar::ParagraphSeparator, u'\n');
  // The buffer still holds the text from before Qt's edit, which is where the removed characters
  // can be read back from.
  const QString current = buffer_.text();
  if (pos < 0 || pos + removed > current.size()) return;
  if (removed == added && QStringView(current).mid(pos, removed) == inserted) return;  // formats only
  TextEdit e;
  e.start = pos;
  e.end = pos + removed;
  e.text = inserted;
  const QTextCursor fc = field_->textCursor();
  e.selection = TextSelection::range(fc.anchor(), fc.position());
  const QString next = e.applyTo(current);
  const FilterResult r = locked_.filter(current, next, e.selection);
  if (!r.textAccepted) {
    // Puts the old characters in place of what Qt inserted. If Qt deleted "abc" at 10, inserted is
    // empty and "abc" is written back at 10 to 10.
    writeDocument(pos, pos + int(inserted.size()), current.mid(pos, removed));
    showSelection(r.selection);
    onControllerChanged();
    return;
  }
  e.selection = r.selection;
  // The document already contains this edit, so only the buffer has to catch up.
  buffer_.apply(e);
  // Reads the cursor again after Qt has finished its edit, since it may still move after this
  // signal.
  QTimer::singleShot(0, this, [this] { onFieldSelectionChanged(); });
  onControllerChanged();
}

void TextFileEditor::onFieldSelectionChanged() {
  if (writing_) return;
  const QTextCursor c = field_->textCursor();
  TextSelection s = TextSelection::range(c.anchor(), c.position());
  // Stops here when the buffer already has this selection, which also ends the second of two
  // signals for one move.
  if (s == buffer_.selection()) return;
  const TextSelection clamped = locked_.clampSelection(s);
  if (clamped != s) {
    // Moves the visible cursor out of a locked range. The writing_ flag inside showSelection keeps
    // this from calling the handler again.
    showSelection(clamped);
  } else {
    buffer_.setSelection(s);
  }
  onControllerChanged();
}

void TextFileEditor::onControllerChanged() {
  const QString& text = buffer_.text();
  // Sent on each run, caret moves and refused edits included, so a listener that wants only real
  // edits has to compare the text.
  Q_EMIT textChanged(text);
  // Records the state before the change, so undo returns to it. The length test comes first
  // because it is cheap and settles most insertions and deletions.
  if (lastSnapshot_.text.size() != text.size() || lastSnapshot_.text != text) history_.record(lastSnapshot_);
  lastSnapshot_ = {text, buffer_.selection()};
  if (!suppressAutoPair_ && prevText_.size() != text.size()) {
    if (auto fix = imeAutoPair(prevText_, buffer_.context())) {
      // applyEdit comes back into this method. The flag stops that inner run from pairing again,
      // and prevText_ is moved on first so that it compares against the current text.
      suppressAutoPair_ = true;
      prevText_ = text;
      applyEdit(*fix);
      suppressAutoPair_ = false;
    }
  }
  // Read from the buffer again, as the pairing edit may have changed it.
  prevText_ = buffer_.text();
  // Only an open list is refreshed; this line does not open one.
  if (!suggestions_.isEmpty()) updateSuggestions(false);
  // findText is the text the current matches belong to, so a plain caret move does not search
  // again.
  if (find_.open && buffer_.text() != find_.findText) {
    if (refreshMatchesKeepPosition(find_, buffer_.text())) refreshFindBar();
    find_.findText = buffer_.text();
  }
  diag_->schedule(buffer_.text());
  const TextSelection s = buffer_.selection();
  const auto pair = s.isValid() ? bracketMatch(buffer_.text(), s.base, buffer_.language()) : std::nullopt;
  // Most caret moves leave the pair as it was, and rebuilding all extra selections for them would
  // be wasted work.
  if (pair != bracketPair_) {
    bracketPair_ = pair;
    updateExtraSelections();
  }
  updateStatusBar();
  updateSignatureBar();
  updateBreadcrumb();
  // An edit can move the locked ranges to other lines, so their line numbers are worked out anew.
  updateGutter();
  refreshMinimapContent();
  updateUndoButtons();
  undoSync_.start();
  placePopup();
}

// ---------------------------------------------------------------- history

void TextFileEditor::undo() { restore(history_.undo({buffer_.text(), buffer_.selection()})); }

void TextFileEditor::redo() { restore(history_.redo({buffer_.text(), buffer_.selection()})); }

void TextFileEditor::restore(const std::optional<EditorSnapshot>& s) {
  if (!s) return;
  // setCodeText reaches history_.record through onControllerChanged. The flag is up for that time
  // because stepping through the history is not a new edit.
  history_.applying = true;
  // Only the start of the stored selection comes back, as a caret: a selection of 5 to 9 returns
  // as a caret at 5, and an invalid one as 0.
  setCodeText(s->text, s->selection.isValid() ? s->selection.start() : 0);
  history_.applying = false;
  lastSnapshot_ = {buffer_.text(), buffer_.selection()};
  updateUndoButtons();
  field_->setFocus();
}

void TextFileEditor::save() {
  // Formatting rewrites the whole text, so it is skipped while any range is locked; the save
  // request still goes out. The edit is complete before the signal, so a listener gets the
  // formatted text.
  if (!buffer_.text().isEmpty() && locked_.isEmpty()) {
    const QString formatted = formatSource(fileName_, buffer_.text(), effectiveIndentWidth());
    if (formatted != buffer_.text()) setCodeText(formatted);
  }
  Q_EMIT saveRequested();
}

void TextFileEditor::formatCode() {
  const FormatOutcome out = formatCommand(fileName_, buffer_.text(), effectiveIndentWidth(), !locked_.isEmpty());
  // The outcome may carry no text, and then only its message is shown.
  if (out.newText) setCodeText(*out.newText);
  toast(out.message, out.durationMs);
}

// --------------------------------------------------------------- settings UI

void TextFileEditor::toggleIndentWidth() {
  indentWidth_ = editor_prefs::toggledIndentWidth(indentWidth_);
  // Saves the chosen width and not the effective one, so a toggle in a narrow window does not
  // store the reduced value. updateResponsive then passes the effective width to the buffer.
  editor_prefs::saveIndentWidth(*prefs_, indentWidth_);
  updateResponsive();
}

void TextFileEditor::changeFontSize(int delta) {
  // At 48 another step up stays at 48, and at 10 a step down stays at 10.
  fontSize_ = std::clamp(fontSize_ + delta, 10.0, 48.0);
  editor_prefs::saveFontSize(*prefs_, fontSize_);
  applyFont();
  // The popup receives its font size through setPalette, so applyFont alone would leave it at the
  // old size.
  popup_->setPalette(*palette_, fontSize_);
}

void TextFileEditor::selectTheme(const EditorPalette& palette) {
  ThemeChoice choice(*palette_);
  // select gets the lock flag, the preferences and the signal to send. The editor recolours itself
  // only when it returns true.
  if (choice.select(palette, themeLocked_, prefs_, [this](const EditorPalette& p) { Q_EMIT themePicked(&p); })) {
    palette_ = &palette;
    applyPaletteToWidgets();
  }
}

void TextFileEditor::toast(const QString& message, int ms) {
  SnackOptions options;
  options.durationMs = std::max(1, ms);
  options.bottomMargin = 48;  // above the status bar
  SnackBar::showOn(this, message, options);
}

// ---------------------------------------------------------------- navigation

void TextFileEditor::jumpToLine(int line) {
  // Goes straight to applyJump and leaves appliedJump_ alone, so the same line can be jumped to
  // again and again.
  if (auto o = lineOffset(buffer_.text(), line)) applyJump(*o);
}

void TextFileEditor::goToDefinition(std::optional<int> offset) {
  // The local shared pointer keeps the index alive during the lookup, which takes only a raw
  // pointer.
  auto index = symbolIndex();
  if (auto target = definitionOffset(index.get(), offset, buffer_.selection())) {
    applyJump(*target);
    field_->setFocus();
  } else {
    toast(editor_texts::definitionNotFound);
  }
}

void TextFileEditor::showGoToLineDialog() {
  const CursorPos pos = cursorPos(buffer_.text(), buffer_.selection());
  openGoToLineDialog(this, buffer_.text(), pos.line, [this](int line) {
    jumpToLine(std::max(1, line));
    field_->setFocus();
  });
}

std::optional<int> TextFileEditor::effectiveOffset(std::optional<int> offset) const {
  // A given offset wins over the caret. With neither an offset nor a valid selection the result is
  // empty.
  if (offset) return offset;
  if (buffer_.selection().isValid()) return buffer_.selection().base;
  return std::nullopt;
}

void TextFileEditor::seekFraction(double fraction) {
  QScrollBar* sb = field_->verticalScrollBar();
  // When the whole text fits in the view there is no range to scroll.
  if (sb->maximum() <= 0) return;
  // Half of a maximum of 201 is 100.5 and rounds to 101. Setting the value raises valueChanged,
  // which in turn moves the minimap's view.
  sb->setValue(int(std::lround(std::clamp(fraction, 0.0, 1.0) * sb->maximum())));
}

// -------------------------------------------------------------------- events

bool TextFileEditor::eventFilter(QObject* watched, QEvent* event) {
  // The layout depends on the width of the window and of the status bar, and either can change
  // without a resize of the editor itself.
  if ((watched == watchedWindow_ || watched == statusBar_) && event->type() == QEvent::Resize) updateResponsive();
  if (watched == field_->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      auto* m = static_cast<QMouseEvent*>(event);
      // The hover code works in codeArea_ coordinates, so the viewport position is mapped first.
      handleHover(field_->viewport()->mapTo(codeArea_, m->position().toPoint()));
    } else if (event->type() == QEvent::Leave) {
      dismissHover();
    } else if (event->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(event);
      if (m->button() == Qt::RightButton) {
        openContextMenu(field_->viewport()->mapTo(codeArea_, m->position().toPoint()));
        // Swallows the press, so the field does not act on it and the selection is still there for
        // the menu.
        return true;
      }
    }
  }
  if (watched == field_ && event->type() == QEvent::FocusOut) {
    // Losing the focus closes the popup at the next refresh, unless the focus
    // went to the editor's own popups.
    QTimer::singleShot(0, this, [this] {
      // Focus is tested again here because it may have returned by now, as it does when a handler
      // gives it straight back to the field.
      if (!field_->hasFocus() && !suggestions_.isEmpty()) clearSuggestions();
    });
  }
  return QWidget::eventFilter(watched, event);
}
