#pragma once
// Comment toggles: the line comment toggle puts the language's marker ("#" for
// Python, "//" otherwise) before every selected line or takes it away; the
// block toggle wraps the selection (or the word at the caret) in "/*" and "*/"
// or unwraps the block comment around it. Both keep the selection on the
// same code.

#include <optional>
#include <utility>

#include "services/editing/text_edit.h"

std::optional<TextEdit> toggleLineComment(const EditContext& ctx);
std::optional<TextEdit> toggleBlockComment(const EditContext& ctx);
// (position of "/*", position of "*/") of the block comment that s..e is or
// lies in.
std::optional<std::pair<int, int>> enclosingBlockComment(const QString& text, int s, int e);
