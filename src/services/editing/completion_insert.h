#pragma once
// Applying a completion item: the typed word is replaced, snippet markers are
// resolved ("$0" is the caret; in a class snippet it becomes "MyWidget"),
// import items add their import at the top of the file, and the caret lands
// where the item wants it even when import lines were added above it.

#include <functional>
#include <optional>

#include "services/editing/text_edit.h"
#include "services/intel/completion.h"

using AddMissingImports = std::function<QString(const QString& source, const QStringList& uris)>;

// `suggestStart` is the completion result's replace start (-1 for none).
TextEdit applySuggestion(const EditContext& ctx, int suggestStart, const CompletionItem& item,
                         const AddMissingImports& addMissingImports);

// End of the first line that is exactly an import of uri (quoted either way,
// ending with ";"); the text's length when there is none.
int caretAfterImport(const QString& text, const QString& uri);
// The text without the lines from the one holding a through the one holding b
// (with the line break that ends the last of them).
QString removeLineAt(const QString& text, int a, int b);

namespace completion_popup {
inline constexpr double rowHeight = 30;
// The list's new scroll offset so the highlighted row is fully visible, or
// nothing when it already is.
std::optional<double> scrollToSelected(int selected, double scrollTop, double viewportHeight);
}  // namespace completion_popup
