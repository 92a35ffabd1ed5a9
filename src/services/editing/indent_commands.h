#pragma once
// Line-structure commands: Tab inserts one indent unit, Shift+Tab removes up to
// one unit from the caret's line, Tab and Shift+Tab over a selection indent or
// dedent its lines, and Enter keeps the indentation, adds a level after an
// opening bracket (and after a Python header's ":"), splits an empty bracket
// pair over three lines and continues a comment. Each returns nothing when it
// does not apply. The editor never inserts tab characters.

#include <optional>
#include <utility>

#include "services/editing/text_edit.h"

std::optional<TextEdit> insertIndentUnit(const EditContext& ctx);
std::optional<TextEdit> dedentLine(const EditContext& ctx);
std::optional<TextEdit> indentSelection(const EditContext& ctx);
std::optional<TextEdit> dedentSelection(const EditContext& ctx);
std::optional<TextEdit> insertNewlineIndent(const EditContext& ctx);

// (first, last): from the start of the selection's first line to the end of
// its last line; a selection ending at a line's start does not take that line.
std::pair<int, int> selectionLineRange(const QString& text, TextSelection selection);
// What a new line starts with after its indentation: "// ", "# ", " * " or "".
QString commentContinuation(const EditContext& ctx, int offset);
// Inside a string literal or a comment at offset, as the language reads it.
bool inStringLiteral(const EditContext& ctx, int offset);
