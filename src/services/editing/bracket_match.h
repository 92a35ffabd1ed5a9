#pragma once
// The bracket pair the editor highlights at the caret: the bracket right
// after the caret, else the one right before it, with its partner of the same
// kind found over code only. What counts as code is the language's own
// reading (a Python "# don't" is a comment, not the start of a string), so
// strings and comments never pair with code. Texts over 50,000 characters
// are not matched.

#include <QString>
#include <QVector>
#include <optional>
#include <utility>

// One flag per UTF-16 unit: inside a comment, string or regular expression.
QVector<bool> nonCodeMask(const QString& text, const QString& languageKey);

// [open, close] of the pair at caret c, or nothing.
std::optional<std::pair<int, int>> bracketMatch(const QString& text, int caret, const QString& languageKey);

inline constexpr int bracketMatchLimit = 50000;
