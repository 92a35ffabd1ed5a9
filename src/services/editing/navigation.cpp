/*
 * Turns caret requests into offsets or selections and runs the formatter; the results are returned
 * and no text is changed in place. Offsets count from 0, lines and columns from 1. parseGoToLine
 * accepts zero and negative numbers, since lineOffset brings such lines back into the text.
 */
#include "services/editing/navigation.h"

#include <algorithm>
#include <exception>

#include "services/editing/code_formatter.h"
#include "services/intel/symbol_index.h"

std::optional<int> jumpOffset(const QString& text, std::optional<int> offset) {
  if (!offset || *offset < 0 || text.isEmpty()) return std::nullopt;
  return std::min<int>(*offset, text.size());
}

std::optional<int> lineOffset(const QString& text, int line) {
  if (text.isEmpty()) return std::nullopt;
  if (line <= 1) return 0;
  int pos = 0;
  for (int k = 1; k < line; ++k) {
    const int nl = text.indexOf(u'\n', pos);
    if (nl < 0) return text.size();
    pos = nl + 1;
  }
  return pos;
}

CursorPos cursorPos(const QString& text, TextSelection selection) {
  const int c = EditContext{text, selection}.caret();
  const int line = 1 + int(QStringView(text).left(c).count(u'\n'));
  // At caret 0 the start would be -1, which lastIndexOf counts from the end of the text. With no
  // earlier break lastNl is -1, making the column c + 1.
  const int lastNl = c > 0 ? text.lastIndexOf(u'\n', c - 1) : -1;
  return {line, c - lastNl};
}

std::optional<TextSelection> selectCurrentLine(const QString& text, TextSelection selection) {
  if (text.isEmpty() || !selection.isValid()) return std::nullopt;
  const int c = std::min<int>(selection.base, text.size());
  const int s = lineStartAt(text, c);
  return TextSelection::range(s, lineEndFrom(text, s));
}

QString goToLineHint(const QString& text) {
  return QStringLiteral("1-") + QString::number(1 + text.count(u'\n'));
}

std::optional<int> parseGoToLine(const QString& input) {
  bool ok = false;
  const int n = input.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

std::optional<int> definitionOffset(const CodeSymbolIndex* index, std::optional<int> offset,
                                    TextSelection selection) {
  std::optional<int> p = offset;
  if (!p && selection.isValid()) p = selection.base;
  if (!p || !index) return std::nullopt;
  // The index keeps the declaration; only its offset is handed out.
  const DartSymDecl* decl = index->symbolAt(*p);
  if (!decl) decl = index->definitionAt(*p);
  if (!decl) return std::nullopt;
  return decl->offset;
}

FormatOutcome formatCommand(const QString& fileName, const QString& text, int indentWidth,
                            bool hasLockedRanges) {
  if (hasLockedRanges) return {std::nullopt, editor_texts::formatLocked, editor_texts::toastMs};
  try {
    const QString f = formatSource(fileName, text, indentWidth);
    // Text that was already formatted leaves newText unset but still reports success.
    return {f != text ? std::optional<QString>(f) : std::nullopt, editor_texts::formatted,
            editor_texts::formattedMs};
  } catch (const std::exception& e) {
    return {std::nullopt, editor_texts::formatFailed + QString::fromUtf8(e.what()),
            editor_texts::formattedMs};
  }
}
