#pragma once
// The source formatter: `formatSource` re-indents and respaces brace languages
// (Dart, C, C++, JavaScript, Java) and Python, and only cleans whitespace in
// every other file. It works on lines and characters, not on a parse tree, so a
// safety net guards every result: the formatted text is returned only when its
// tokens equal the input's (string literals byte for byte, comments up to
// white space, Python's logical lines and blocks too); otherwise the
// whitespace-cleaned text under the same test; otherwise the input unchanged.
// A single respaced line whose tokens would change keeps its own spacing.
//
// Table of contents:
//   formatSource          entry point, by file extension (format_source.cpp)
//   cleanWhitespace       line ends, trailing blanks, blank-line runs (format_source.cpp)
//   formatBraced          brace-language re-indentation (format_braced.cpp)
//   expandOneLineBlock    one-line blocks spread over lines (format_block_expand.cpp)
//   formatPython          Python re-indentation (format_python.cpp)
//   normalizeSpacing      spacing of one line (format_spacing.cpp)
//   rawStringEnd          end of a C++ raw string literal (format_spacing.cpp)

#include <QString>
#include <QStringList>
#include <optional>

#include "services/core/source_lexer.h"

// Formats `text` by the extension of `fileName` with indentation units of
// `indentWidth` spaces. Never fails: at worst the text comes back unchanged.
QString formatSource(const QString& fileName, const QString& text, int indentWidth = 8);

namespace formatter {

// Which formatter a file name selects.
enum class Kind { braced, python, whitespace };
Kind kindForFileName(const QString& fileName);
// Lower-cased text after the last ".", empty without one.
QString extensionOf(const QString& fileName);

// "\r\n" to "\n", no trailing white space, at most two blank lines in a row,
// none at the end, no final line break.
QString cleanWhitespace(const QString& text);

QString formatBraced(const QString& text, int indentWidth, LexLanguage lang = LexLanguage::c);
QString formatPython(const QString& text, int indentWidth);

// A trimmed line holding a whole block ("int main(){...}") as lines relative
// to the header, or nothing when the line is not such a block.
std::optional<QStringList> expandOneLineBlock(const QString& trimmedLine, const QString& unit,
                                              LexLanguage lang = LexLanguage::c);

// What the spacing pass knows of a line beyond its text.
struct SpacingContext {
  LexLanguage lang = LexLanguage::c;
  bool prevOperand = false;  // JavaScript: the line may begin with a division
  int openBrackets = 0;      // Python: brackets left open by earlier lines
  bool python() const { return lang == LexLanguage::python; }
};

// Spaces around binary operators, after commas, between control words and
// "(", before a block's "{"; never removes a space the line has (only trailing
// ones); comments, literals, preprocessor lines and template heads untouched.
QString normalizeSpacing(const QString& trimmedLine, const SpacingContext& ctx);
inline QString normalizeSpacing(const QString& trimmedLine, bool python) {
  return normalizeSpacing(trimmedLine,
                          SpacingContext{python ? LexLanguage::python : LexLanguage::c});
}
// The respaced line, or the line itself when respacing would change its tokens.
QString respaceLine(const QString& trimmedLine, const SpacingContext& ctx);

// For a '"' at quoteIndex right after an "R": the index after the raw string
// that starts there, or -1 when it does not end in `text`.
int rawStringEnd(const QString& text, int quoteIndex);

}  // namespace formatter
