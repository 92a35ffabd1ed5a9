// The code editor's assistance: the find bar, the completion popup, hover
// cards and the context menu with its quick fixes and refactorings.

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QScrollBar>
#include <QWidgetAction>

#include "services/editing/completion_insert.h"
#include "services/editing/editor_menu.h"
#include "services/editing/editor_palette.h"
#include "services/editing/editor_settings.h"
#include "services/editing/editor_view_rules.h"
#include "services/editing/hover_logic.h"
#include "services/intel/diagnostic_localizer.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/editor_dialogs.h"
#include "painters/icons.h"
#include "widgets/editor/editor_parts.h"
#include "widgets/editor/text_file_editor.h"

// ------------------------------------------------------------------- find

void TextFileEditor::openFind(bool replace) {
  // The leading :: picks the free function that fills find_, since the member of the same name
  // hides it. It may hand back a selection, which is shown once the bar's fields carry the query
  // and replacement held in find_.
  const std::optional<TextSelection> sel = ::openFind(find_, buffer_.context(), replace);
  find_.findText = buffer_.text();
  findBar_->show();
  findBar_->setReplaceVisible(find_.replaceMode);
  findBar_->findField()->setText(find_.query);
  findBar_->replaceField()->setText(find_.replacement);
  if (sel) showSelection(*sel);
  refreshFindBar();
  updateResponsive();
  // Focus waits for the next pass of the event loop, after the bar has been shown and laid out.
  // The bar may have been closed by then, so find_.open is checked again; with this as context,
  // the call is dropped if the editor is destroyed first.
  QTimer::singleShot(0, this, [this] {
    if (find_.open) {
      findBar_->findField()->setFocus();
      findBar_->findField()->selectAll();
    }
  });
}

// Ends the search state before hiding the bar, then gives the keyboard back to the code so typing
// continues there.
void TextFileEditor::closeFind() {
  ::closeFind(find_);
  findBar_->hide();
  updateResponsive();
  field_->setFocus();
}

void TextFileEditor::runFindUi() {
  // The search updates the matches in find_ as a side effect, so it has to run before the counter
  // is refreshed below. A selection comes back when there is a match to show.
  if (auto sel = runFind(find_, buffer_.context())) showSelection(*sel);
  find_.findText = buffer_.text();
  refreshFindBar();
  onControllerChanged();
}

// Builds the counter from find_: blank for an empty query, "0" without matches, otherwise position
// and total. current counts from zero, so current 2 of 5 matches reads "3/5".
void TextFileEditor::refreshFindBar() {
  QString count;
  if (!find_.query.isEmpty())
    count = find_.matches.isEmpty() ? QStringLiteral("0")
                                    : QStringLiteral("%1/%2").arg(find_.current + 1).arg(find_.matches.size());
  findBar_->setState(count, !find_.matches.isEmpty(), find_.matchCase);
}

// Replaces the current match as one edit, then searches the changed text again, because the edit
// shifts the offsets of later matches. Does nothing unless current points at an existing match.
void TextFileEditor::replaceCurrent() {
  if (find_.query.isEmpty() || find_.current < 0 || find_.current >= find_.matches.size()) return;
  const TextRange m = find_.matches[find_.current];
  // The offset just past the replacement, used both for the caret and as the start of the next
  // search. With a match at 10 and a replacement of two characters it is 12.
  const int after = m.start + int(find_.replacement.size());
  TextEdit e;
  e.start = m.start;
  e.end = m.end;
  e.text = find_.replacement;
  e.selection = TextSelection::collapsed(after);
  applyEdit(e);
  // Search again from just after the inserted text.
  find_.matches = allMatches(find_.query, buffer_.text(), find_.matchCase);
  find_.findText = buffer_.text();
  find_.current = -1;
  // Matches inside the text just inserted are skipped, so repeated replacing moves forward.
  // Replacing the first "a" of "aba" with "aa" gives "aaba" and after = 2; the matches at 0 and 1
  // are passed over and the one at 3 becomes current.
  for (int i = 0; i < find_.matches.size(); ++i) {
    if (find_.matches[i].start >= after) {
      find_.current = i;
      break;
    }
  }
  // No match lies beyond the replacement: wrap around to the first one in the text.
  if (find_.current < 0 && !find_.matches.isEmpty()) find_.current = 0;
  if (auto sel = selectMatch(find_)) showSelection(*sel);
  refreshFindBar();
  onControllerChanged();
}

// Replaces all matches through a single edit, so the locked-range filter judges them together.
// Without an edit the text stays as it is, but a message can still be shown.
void TextFileEditor::replaceAllMatches() {
  ReplaceAllResult r = replaceAll(find_, buffer_.context());
  if (r.edit) applyEdit(*r.edit);
  find_.findText = buffer_.text();
  refreshFindBar();
  if (!r.message.isEmpty()) toast(r.message);
}

// ------------------------------------------------------------- completion

void TextFileEditor::updateSuggestions(bool force) {
  // Completion needs the caret in the code field and a completion function for the language;
  // otherwise an open list is closed.
  if (!field_->hasFocus() || !intel_.complete) {
    clearSuggestions();
    return;
  }
  CompletionContext ctx;
  ctx.text = buffer_.text();
  ctx.caret = buffer_.context().caret();
  ctx.language = buffer_.language();
  ctx.externalSymbols = externals_;
  ctx.force = force;
  const CompletionResult result = intel_.complete(ctx);
  if (result.isEmpty()) {
    clearSuggestions();
    return;
  }
  // Joins the labels into one string, so two lists compare equal when they hold the same labels in
  // the same order.
  auto labels = [](const QList<CompletionItem>& items) {
    QStringList l;
    for (const CompletionItem& i : items) l.append(i.label);
    return l.join(u'|');
  };
  // An unchanged list is left alone, so the row the user moved to stays selected while suggestions
  // refresh. An index of -1, as clearSuggestions leaves it, means nothing is open and the list is
  // filled in any case.
  if (labels(result.items) != labels(suggestions_) || suggestIndex_ < 0) {
    suggestions_ = result.items;
    suggestStart_ = result.replaceStart;
    suggestIndex_ = 0;
    popup_->setItems(suggestions_, 0);
    placePopup();
  }
}

// Resets list, start offset and index together; the other completion methods read an empty list as
// "popup closed".
void TextFileEditor::clearSuggestions() {
  if (suggestions_.isEmpty()) return;
  suggestions_.clear();
  suggestStart_ = -1;
  suggestIndex_ = -1;
  popup_->hide();
}

// Moves the highlight without applying anything. Rows outside the list are ignored rather than
// wrapped, so a caller that wants to cycle works out the row itself.
void TextFileEditor::setSuggestionIndex(int row) {
  if (row < 0 || row >= suggestions_.size() || row == suggestIndex_) return;
  suggestIndex_ = row;
  popup_->setSelected(row);
}

void TextFileEditor::applySuggestion(int row) {
  if (row < 0 || row >= suggestions_.size()) return;
  // A copy, because clearSuggestions empties the list this item comes from.
  const CompletionItem item = suggestions_[row];
  // Without an import helper for the language, a stand-alone function returns the text unchanged,
  // so the insertion code needs no special case.
  AddMissingImports add = intel_.addMissingImports
                              ? AddMissingImports(intel_.addMissingImports)
                              : AddMissingImports([](const QString& s, const QStringList&) { return s; });
  // Built before clearSuggestions, which resets suggestStart_ to -1 and would lose the place where
  // the replaced text begins.
  TextEdit e = ::applySuggestion(buffer_.context(), suggestStart_, item, add);
  clearSuggestions();
  applyEdit(e);
  field_->setFocus();
}

void TextFileEditor::placePopup() {
  if (suggestions_.isEmpty()) {
    popup_->hide();
    return;
  }
  // The caret's rectangle is already corrected for the scroll position, so
  // the popup stays next to the caret in a scrolled document.
  const QRect caret = field_->caretRectInField();
  // The popup is placed in the editor's coordinates, so the caret is mapped out of the field first
  // and the limits passed on are the editor's own width and height.
  const QPoint inEditor = field_->mapTo(this, caret.topLeft());
  const QPointF pos = editor_view::popupPosition(inEditor.x(), inEditor.y(), caret.height(), width(), height());
  popup_->move(pos.toPoint());
  popup_->show();
  popup_->raise();
}

// ------------------------------------------------------------------ hover

void TextFileEditor::handleHover(const QPoint& areaPos) {
  if (!hasSymbolIntelligence(buffer_.language())) return;
  // The pointer arrives in code area coordinates, and that area is wider than the text. Points
  // outside the field's viewport count as leaving the text and dismiss the card.
  const QPoint vp = field_->viewport()->mapFrom(codeArea_, areaPos);
  if (!field_->viewport()->rect().contains(vp)) {
    dismissHover();
    return;
  }
  hoverPos_ = areaPos;
  // Only a character under the pointer counts: blank space beside or below
  // the text shows nothing.
  const int offset = field_->characterAt(vp);
  if (offset < 0) {
    dismissHover();
    return;
  }
  auto index = symbolIndex();
  const QString& text = buffer_.text();
  // Symbol information needs both an index and a pointer inside a word. Diagnostics are looked up
  // separately, so an error on punctuation can still show a card.
  std::optional<DartHoverInfo> info =
      index && hover::insideWord(text, offset) ? index->hoverAt(offset) : std::nullopt;
  const QList<DartDiagnostic> diags = hover::diagnosticsAt(diag_->diagnostics(), offset);
  if (!info && diags.isEmpty()) {
    dismissHover();
    return;
  }
  QWidget* win = window();
  const QString key = hover::contentKey(diags, info);
  // The pointer moved but the content is the same: the card stays where it first appeared instead
  // of following every move. dismissHover clears the key, so hovering the same word later shows
  // the card again.
  if (key == hoverKey_ && hoverCard_) return;
  hoverKey_ = key;
  // The card is a child of the top-level window, so it can reach past the editor's edges. If the
  // editor has moved to another window, a new card is made there; the QPointer is null when the
  // old window already destroyed it.
  if (!hoverCard_ || hoverCard_->parentWidget() != win) {
    delete hoverCard_;
    hoverCard_ = new HoverCard(win);
  }
  QList<HoverRow> rows;
  for (const DartDiagnostic& d : diags) {
    HoverRow r;
    r.severity = int(d.severity);
    r.color = d.severity == DiagSeverity::error     ? QColor::fromRgba(editor_view::errorColor)
              : d.severity == DiagSeverity::warning ? QColor::fromRgba(editor_view::warningColor)
                                                    : editor_view::infoColor(palette_->isDark);
    r.message = localizeDiagnostic(d.message, uiLanguage());
    // Explanations are looked up with the original message, not the localized one, and are left
    // out for info rows to keep those short.
    if (d.severity != DiagSeverity::info && intel_.explain) r.explanation = intel_.explain(d.message, d.fixKind, uiLanguage());
    rows.append(r);
  }
  std::optional<HoverSymbol> symbol;
  if (info) symbol = HoverSymbol{info->title, hover::kindWord(info->decl.kind) + QStringLiteral(" · baris ") +
                                                  QString::number(info->line),
                                 info->doc.value_or(QString())};
  hoverCard_->setContent(rows, symbol, *palette_);
  // Position and limits are both in window coordinates here, matching the card's parent.
  const QPoint inWin = codeArea_->mapTo(win, areaPos);
  const QPointF pos = hover::cardPosition(inWin.x(), inWin.y(), win->width(), win->height());
  hoverCard_->move(pos.toPoint());
  hoverCard_->show();
  hoverCard_->raise();
}

// Clearing the key along with hiding matters: a key left behind would make handleHover treat the
// hidden card as already showing that content.
void TextFileEditor::dismissHover() {
  hoverKey_.clear();
  if (hoverCard_) hoverCard_->hide();
}

// ----------------------------------------------------------- context menu

namespace {
// Maps the icon names used by the menu model to drawable icons. An unknown name gives nothing, and
// the entry then appears without an icon.
std::optional<Icon> iconNamed(const QString& name) {
  static const QHash<QString, Icon> icons = {
      {"copy", Icon::copy},           {"paste", Icon::paste},
      {"selectAll", Icon::selectAll}, {"format", Icon::format},
      {"autoFix", Icon::autoFix},     {"arrowForward", Icon::forward},
      {"search", Icon::search},       {"rename", Icon::rename},
      {"lightbulb", Icon::lightbulb}, {"errorOutline", Icon::error},
      {"sort", Icon::sort},           {"transform", Icon::transform},
      {"split", Icon::split}};
  auto it = icons.constFind(name);
  if (it == icons.constEnd()) return std::nullopt;
  return *it;
}
}  // namespace

void TextFileEditor::openContextMenu(const QPoint& areaPos) {
  dismissHover();
  const QPoint vp = field_->viewport()->mapFrom(codeArea_, areaPos);
  auto index = symbolIndex();
  editor_menu::MenuInput in;
  in.language = buffer_.language();
  in.text = buffer_.text();
  in.selection = buffer_.selection();
  in.diagnostics = diag_->diagnostics();
  // A borrowed pointer: the shared index above stays alive until this method returns, and it may
  // be null.
  in.index = index.get();
  // The field scrolls by lines: the line under the pointer is the first
  // visible line plus the rows above the pointer.
  const double lh = field_->lineHeight();
  // The scroll bar counts lines, so its value is turned into pixels to match the pointer's y. At a
  // line height of 20, a value of 10 means 200 pixels lie above the viewport.
  in.pointerLine = editor_menu::pointerLine(vp.y(), field_->verticalScrollBar()->value() * lh, lh);
  // Outside the viewport, for instance over the gutter, there is no text offset, though the
  // pointer's line is still worked out from its height.
  in.pointerOffset = field_->viewport()->rect().contains(vp) ? std::optional<int>(field_->offsetAt(vp)) : std::nullopt;
  in.hasSymbolIntelligence = hasSymbolIntelligence(buffer_.language());
  in.fixesAvailable = bool(intel_.applyFix);
  const editor_menu::Menu model = editor_menu::buildMenu(in);
  // Kept in members because the chosen action runs after this method has returned: "fix:" values
  // index into this list, and symbol actions use this offset rather than the caret.
  menuFixes_ = model.fixes;
  menuOffset_ = model.offset;
  menuLine_ = model.line;

  // One menu exists at a time. The previous one lives until here so that contextMenu() can still
  // return it; deleting null the first time does nothing.
  delete menu_;
  menu_ = new QMenu(this);
  menu_->setObjectName(QStringLiteral("editorContextMenu"));
  styleEditorMenu(menu_, *palette_);
  const QColor iconColor = palette_->isDark ? QColor(225, 225, 225) : QColor(70, 70, 70);
  for (const editor_menu::Entry& e : model.entries) {
    if (e.divider) {
      menu_->addSeparator();
      continue;
    }
    QAction* a = menu_->addAction(e.label);
    // The value is the entry's identity: it comes back through the triggered signal and
    // handleMenuValue picks the action by it, never by the visible label.
    a->setData(e.value);
    a->setEnabled(e.enabled);
    // A header is a bold, disabled entry that acts as a title and cannot be chosen.
    if (e.header) {
      QFont f = a->font();
      f.setBold(true);
      a->setFont(f);
      a->setIcon(iconSet(Icon::autoFix, QColor::fromRgba(editor_view::warningColor), 18, IconSetKind::fadedDisabled));
      a->setEnabled(false);
    } else if (e.fixSeverity) {
      a->setIcon(iconSet(*e.fixSeverity == DiagSeverity::error ? Icon::error : Icon::lightbulb, QColor::fromRgba(*e.fixSeverity == DiagSeverity::error ? editor_view::errorColor
                                                                                  : editor_view::warningColor), 12, IconSetKind::fadedDisabled));
    } else if (auto icon = iconNamed(e.icon)) {
      a->setIcon(iconSet(*icon, iconColor, 18, IconSetKind::fadedDisabled));
    }
  }
  connect(menu_, &QMenu::triggered, this, [this](QAction* a) {
    const QString v = a->data().toString();
    // The action runs on the next pass of the event loop, once the menu has finished handling the
    // click, since it may open a dialog. The value is captured as a string, so it does not depend
    // on the QAction surviving.
    QTimer::singleShot(0, this, [this, v] { handleMenuValue(v); });
  });
  // The menu opens at the pointer.
  menu_->popup(codeArea_->mapToGlobal(areaPos));
}

// Carries out a menu entry by its value. Empty and unknown values do nothing.
void TextFileEditor::handleMenuValue(const QString& v) {
  if (v.isEmpty()) return;
  const TextSelection s = buffer_.selection();
  if (v == u"format") {
    formatCode();
  } else if (v == u"copy") {
    if (s.isValid() && !s.isCollapsed())
      QApplication::clipboard()->setText(buffer_.text().mid(s.start(), s.end() - s.start()));
  } else if (v == u"paste") {
    pasteClipboard();
  } else if (v == u"selectAll") {
    // The selection is set from code, so the follow-up that refreshes what depends on it is called
    // explicitly, as after a find.
    showSelection(TextSelection::range(0, int(buffer_.text().size())));
    onControllerChanged();
  } else if (v == u"goDef") {
    goToDefinition(menuOffset_);
  } else if (v == u"findRefs") {
    findReferences(menuOffset_);
  } else if (v == u"renameSym") {
    renameSymbol(menuOffset_);
  } else if (v == u"explainCode") {
    explainCode(menuOffset_);
  } else if (v == u"explainError") {
    explainErrorAtLine(menuLine_.value_or(-1));
  } else if (v == u"organizeImports") {
    rewriteWhole(intel_.organizeImports, QStringLiteral("Import sudah rapi"));
  } else if (v == u"convertPrint") {
    rewriteWhole(intel_.convertPrintToWriteln, QStringLiteral("Tidak ada print() yang ditemukan"));
  } else if (v == u"extractVar") {
    extractVariable();
  } else if (v.startsWith(u"fix:")) {
    bool ok = false;
    // The digits after "fix:" are an index into menuFixes_: "fix:2" applies the third offered fix.
    // A value that is not a number or is out of range is ignored.
    const int n = v.mid(4).toInt(&ok);
    if (ok && n >= 0 && n < menuFixes_.size()) applyQuickFix(menuFixes_[n]);
  }
}

void TextFileEditor::applyQuickFix(const DartDiagnostic& d) {
  if (!intel_.applyFix) return;
  const QString& text = buffer_.text();
  const std::optional<QString> fixed = intel_.applyFix(text, d);
  if (!fixed || *fixed == text) return;
  // The guard is asked up front so that a refused fix can be explained to the user. It receives
  // the old and the proposed text and returns true when the change is allowed.
  if (!locked_.isEmpty() && locked_.guard() && !locked_.guard()(text, *fixed)) {
    toast(QStringLiteral("Quick fix diblokir — area terkunci tidak boleh diubah."));
    return;
  }
  commitWholeText(*fixed);
}

void TextFileEditor::extractVariable() {
  // The result holds either the rewritten text or a message saying why the selection cannot be
  // extracted.
  const editor_menu::ExtractResult r = editor_menu::extractVariable(buffer_.text(), buffer_.selection());
  if (!r.text) {
    toast(r.message);
    return;
  }
  commitWholeText(*r.text);
}

// Explains the diagnostic found for a line. The caller passes -1 when the menu had no line, and
// nothing opens when no diagnostic is found.
void TextFileEditor::explainErrorAtLine(int line) {
  const auto d = editor_menu::diagnosticForLine(diag_->diagnostics(), buffer_.text(), line);
  if (!d) return;
  const QString message = localizeDiagnostic(d->message, uiLanguage());
  const QString explanation = intel_.explain ? intel_.explain(d->message, d->fixKind, uiLanguage()) : QString();
  showExplainDialog(this, QStringLiteral("Jelaskan Error"), message, explanation);
}

void TextFileEditor::explainCode(std::optional<int> offset) {
  const auto o = effectiveOffset(offset);
  auto index = symbolIndex();
  // Falls back to an explanation made from the text and selection alone when there is no offset or
  // no symbol index.
  const QString text = (!o || !index) ? editor_menu::explainWithoutIndex(buffer_.text(), buffer_.selection())
                                      : index->explainAt(*o);
  showExplainDialog(this, QStringLiteral("Jelaskan Kode"), QString(), text);
}

void TextFileEditor::findReferences(std::optional<int> offset) {
  const auto o = effectiveOffset(offset);
  if (!o) return;
  auto index = symbolIndex();
  // decl points into the index, so the shared index must be held for as long as decl is used.
  const DartSymDecl* decl = index ? index->symbolAt(*o) : nullptr;
  if (!decl) {
    toast(QStringLiteral("Simbol tidak dikenali"));
    return;
  }
  QList<ReferenceRow> rows;
  // Reference lines count from zero and are shown from one. Each row keeps its offset, which the
  // sheet hands back as the jump target when a row is picked.
  for (const DartSymRef& r : index->referencesAt(*o))
    rows.append({r.line + 1, editor_menu::lineTextAt(buffer_.text(), r.offset), r.offset});
  showReferencesSheet(this, decl->name, rows, *palette_, [this](int target) {
    applyJump(target);
    field_->setFocus();
  });
}

void TextFileEditor::renameSymbol(std::optional<int> offset) {
  const auto o = effectiveOffset(offset);
  if (!o) return;
  auto index = symbolIndex();
  const DartSymDecl* decl = index ? index->symbolAt(*o) : nullptr;
  if (!decl) {
    toast(QStringLiteral("Simbol tidak dikenali"));
    return;
  }
  // The name and offset are copied for the callback, which can run after this method's locals are
  // gone; capturing the shared index keeps the symbols the offset refers to alive.
  const QString oldName = decl->name;
  const int at = *o;
  showRenameDialog(this, oldName, [this, index, oldName, at](const QString& name) {
    if (name == oldName) return;
    // The index builds the whole renamed text, or returns nothing when it rejects the name. The
    // result goes through the same commit as the other whole-text changes.
    const std::optional<QString> t = index->renameAt(at, name);
    if (!t)
      toast(QStringLiteral("Nama tidak valid"));
    else
      commitWholeText(*t);
  });
}

void TextFileEditor::showGuide() { showGuideSheet(this, !isNarrow(), *palette_); }

void TextFileEditor::showThemePicker() {
  // While the host has locked the theme, the picker does not open at all.
  if (themeLocked_) return;
  showThemeSheet(this, *palette_, [this](const EditorPalette& p) { selectTheme(p); });
}
