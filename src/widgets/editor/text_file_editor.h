#pragma once
// The source editor every code view embeds: a toolbar, a card holding the
// find bar, the breadcrumb, the code field with its gutter and minimap, the
// signature bar and the status bar, and the popups over it (completion,
// hover card, context menu, toasts, dialogs).
//
// The host configures it with setters and listens to its signals: the text
// after every change, Save, Run and a palette the user picked. Every change
// of the text — a key, an input method, paste, drop, cut, undo, format, a
// quick fix — becomes one proposed value that the locked-range filter
// accepts or refuses before the document changes; the editor keeps its own
// undo history (Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and the toolbar).

#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "services/editing/editor_buffer.h"
#include "services/editing/editor_history.h"
#include "services/editing/editor_intel.h"
#include "services/editing/find_replace.h"
#include "services/editing/value_filter.h"
#include "services/intel/completion.h"

class CodeField;
class CodeHighlighter;
class CompletionPopup;
class EditorBreadcrumb;
class EditorFindBar;
class EditorMinimap;
class HoverCard;
class Preferences;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
struct EditorPalette;

class TextFileEditor : public QWidget {
  Q_OBJECT
 public:
  // `prefs`: the store of the font size and indent width (Preferences::shared()
  // when null).
  explicit TextFileEditor(QWidget* parent = nullptr, Preferences* prefs = nullptr,
                          EditorIntel intel = EditorIntel::standard());
  ~TextFileEditor() override;

  // Host settings. A text equal to the current one changes nothing.
  void setInitialText(const QString& text);
  void setFileName(const QString& fileName);
  void setExternalSymbols(const QList<ExternalSymbol>& symbols);
  void setProjectFiles(const QSet<QString>& files);
  // The same offset given twice jumps once; absent or negative does nothing.
  void setJumpOffset(std::optional<int> offset);
  void setPalette(const EditorPalette& palette);
  void setThemeLocked(bool locked);
  void setLockedRanges(const QList<TextRange>& ranges, EditGuard guard = {});
  // "id" or "en": the language diagnostic messages and explanations follow.
  // Until a host sets one, the application's interface language.
  void setUiLanguage(const QString& code);
  QString uiLanguage() const;
  void setIntel(EditorIntel intel);
  void setHistoryClock(EditorHistory::Clock clock);

  // State, for hosts and tests.
  QString text() const { return buffer_.text(); }
  TextSelection selection() const { return buffer_.selection(); }
  QString language() const { return buffer_.language(); }
  QString fileName() const { return fileName_; }
  const EditorPalette& palette() const { return *palette_; }
  double fontSize() const { return fontSize_; }
  int indentWidth() const { return indentWidth_; }
  int effectiveIndentWidth() const;
  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }
  bool isNarrow() const;
  const FindState& findState() const { return find_; }
  const QList<CompletionItem>& suggestions() const { return suggestions_; }
  int suggestionIndex() const { return suggestIndex_; }
  std::optional<std::pair<int, int>> bracketPair() const { return bracketPair_; }
  const QList<DartDiagnostic>& diagnostics() const;
  std::optional<DartCallSig> callSignature() const { return callSig_; }

  CodeField* codeField() const { return field_; }
  CodeHighlighter* highlighter() const { return highlighter_; }
  QWidget* codeArea() const { return codeArea_; }
  EditorFindBar* findBar() const { return findBar_; }
  CompletionPopup* completionPopup() const { return popup_; }
  HoverCard* hoverCard() const;
  EditorMinimap* minimap() const { return minimap_; }
  QWidget* signatureBar() const;
  QLabel* statusCursorLabel() const { return statusCursor_; }
  // The last context menu opened (until the next one).
  QMenu* contextMenu() const;

  // Actions (toolbar, keys, menu); public for hosts and tests.
  void undo();
  void redo();
  void save();
  void formatCode();
  void openFind(bool replace = false);
  void closeFind();
  void updateSuggestions(bool force);
  void clearSuggestions();
  void applySuggestion(int row);
  void setSuggestionIndex(int row);
  void toggleIndentWidth();
  void changeFontSize(int delta);
  void selectTheme(const EditorPalette& palette);
  void jumpToLine(int line);
  void goToDefinition(std::optional<int> offset);
  void showGoToLineDialog();
  // A short message in the shared snack bar at the editor's bottom.
  void toast(const QString& message, int ms = 1800);
  // The context menu at a point of the code area (the pointer's position).
  void openContextMenu(const QPoint& codeAreaPos);
  // Hover at a point of the code area; leaving dismisses the card.
  void handleHover(const QPoint& codeAreaPos);
  void dismissHover();
  // Scrolls the code to a fraction 0..1 of its scroll range.
  void seekFraction(double fraction);
  // Forces the delayed analysis now (tests, screenshots).
  void analyzeNow();

  // Replaces the whole text with a collapsed caret (kept at its offset when
  // absent), through the locked-range filter.
  void setCodeText(const QString& text, std::optional<int> caret = std::nullopt);
  // Shows a state the history gave back (nothing when it had none).
  void restore(const std::optional<EditorSnapshot>& snapshot);

 Q_SIGNALS:
  void textChanged(const QString& text);
  void saveRequested();
  void runRequested();
  void themePicked(const EditorPalette* palette);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildToolbar();
  void connectDiagnostics();
  void buildStatusBar();
  void applyPaletteToWidgets();
  void applyFont();
  void updateResponsive();
  void updateGutter();
  void updateStatusBar();
  void updateExtraSelections();
  void updateUndoButtons();
  void updateSignatureBar();
  void updateBreadcrumb();
  void updateMinimap();
  void refreshMinimapContent();
  void placePopup();
  void applyLanguage();
  void applyJump(std::optional<int> offset);

  bool handleKey(QKeyEvent* event);
  void performKey(const struct KeyOutcome& outcome);
  void handleImeCommit(const QString& commit, int replaceFrom, int replaceLength);
  void insertText(const QString& text);
  void cutSelection();
  void pasteClipboard();
  void onDocumentContentsChange(int pos, int removed, int added);
  void onFieldSelectionChanged();

  // Applies an edit through the filter and tells every listener.
  void applyEdit(const struct TextEdit& edit);
  void writeDocument(int start, int end, const QString& replacement);
  void showSelection(TextSelection selection);
  void onControllerChanged();
  void commitWholeText(const QString& text);
  // Replaces the text with what `rewrite` makes of it, or says `unchanged`
  // when that is the same (nothing without a rewrite for the language).
  void rewriteWhole(const std::function<QString(const QString&)>& rewrite, const QString& unchanged);

  void runFindUi();
  void refreshFindBar();
  void replaceCurrent();
  void replaceAllMatches();

  // Context menu actions.
  void handleMenuValue(const QString& value);
  void applyQuickFix(const DartDiagnostic& diagnostic);
  void explainErrorAtLine(int line);
  void explainCode(std::optional<int> offset);
  void findReferences(std::optional<int> offset);
  void renameSymbol(std::optional<int> offset);
  void extractVariable();
  void showGuide();
  void showThemePicker();
  std::optional<int> effectiveOffset(std::optional<int> offset) const;
  std::shared_ptr<const CodeSymbolIndex> symbolIndex() const;

  Preferences* prefs_;
  EditorIntel intel_;
  const EditorPalette* palette_;
  QString fileName_;
  bool themeLocked_ = false;
  QList<ExternalSymbol> externals_;
  QSet<QString> projectFiles_;
  std::optional<int> appliedJump_;
  std::optional<QString> uiLanguage_;

  double fontSize_ = 13;
  int indentWidth_ = 8;
  bool showLineNumbers_ = true;
  bool showMinimap_ = true;
  // Text, palette or font changed while the minimap was not on screen.
  bool minimapStale_ = true;

  EditorBuffer buffer_;
  LockedRegions locked_;
  EditorHistory history_;
  EditorSnapshot lastSnapshot_;
  QString prevText_;
  bool suppressAutoPair_ = false;
  bool writing_ = false;  // the editor itself writes the document or its cursor
  std::optional<std::pair<int, int>> bracketPair_;
  std::unique_ptr<DiagnosticsScheduler> diag_;
  FindState find_;
  QList<CompletionItem> suggestions_;
  int suggestStart_ = -1;
  int suggestIndex_ = -1;
  std::optional<DartCallSig> callSig_;
  QString hoverKey_;
  QPoint hoverPos_;  // the pointer's last place over the code area
  // Context menu state: offered fixes, the symbol offset and the pointer line.
  QList<DartDiagnostic> menuFixes_;
  std::optional<int> menuOffset_;
  std::optional<int> menuLine_;

  QWidget* toolbarRow_ = nullptr;
  QScrollArea* toolbarScroll_ = nullptr;
  QToolButton* undoBtn_ = nullptr;
  QToolButton* redoBtn_ = nullptr;
  QList<QToolButton*> toolButtons_;
  QToolButton* guideBtn_ = nullptr;
  QToolButton* actionsBtn_ = nullptr;
  QToolButton* fontMinusBtn_ = nullptr;
  QToolButton* fontPlusBtn_ = nullptr;
  QLabel* fontLabel_ = nullptr;
  QToolButton* indentBtn_ = nullptr;
  QToolButton* paletteBtn_ = nullptr;
  QToolButton* linesBtn_ = nullptr;
  QToolButton* minimapBtn_ = nullptr;
  QWidget* card_ = nullptr;
  EditorFindBar* findBar_ = nullptr;
  EditorBreadcrumb* breadcrumb_ = nullptr;
  QWidget* codeArea_ = nullptr;
  CodeField* field_ = nullptr;
  CodeHighlighter* highlighter_ = nullptr;
  EditorMinimap* minimap_ = nullptr;
  QWidget* signatureBar_ = nullptr;
  QLabel* signatureLabel_ = nullptr;
  QLabel* signatureCounter_ = nullptr;
  QWidget* statusBar_ = nullptr;
  QLabel* statusFile_ = nullptr;
  QLabel* statusChars_ = nullptr;
  QLabel* statusErrors_ = nullptr;
  QLabel* statusWarnings_ = nullptr;
  QLabel* statusInfos_ = nullptr;
  QLabel* statusCursor_ = nullptr;
  QLabel* statusEncoding_ = nullptr;
  QLabel* statusBadge_ = nullptr;
  CompletionPopup* popup_ = nullptr;
  QToolButton* completeButton_ = nullptr;
  QPointer<HoverCard> hoverCard_;
  QTimer undoSync_;
  QPointer<QMenu> menu_;
  QPointer<QWidget> watchedWindow_;
};
