// Python re-indentation. A statement's block comes from its own indentation
// against the headers that enclose it, the way Python itself reads it, so a
// formatted file keeps every statement in its block. Only where the text has
// no indentation to go by (a header followed by a line that is not indented
// deeper, as beginners type it) do the keyword rules decide: such a "flat"
// block is left by else/elif/except/finally, by a further case of a match,
// and by a column-0 line after a blank line. Lines continued inside brackets
// get one level per open bracket; lines inside triple-quoted strings are
// copied as they came.

#include <vector>

#include "services/editing/code_formatter.h"
#include "services/editing/format_lines.h"

namespace formatter {
namespace {

QStringView firstWord(QStringView s) {
  int k = 0;
  while (k < s.size() && isLexIdentChar(s[k])) ++k;
  return s.left(k);
}

bool isDedentWord(QStringView w) {
  return w == u"else" || w == u"elif" || w == u"except" || w == u"finally";
}

struct Block {
  int column;  // indentation of the block's statements in the original text
  bool flat;   // the original did not indent them under their header
};

}  // namespace

QString formatPython(const QString& text, int indentWidth) {
  const QString unit(indentWidth, u' ');
  const std::vector<SourceLine> lines = scanLines(text, LexLanguage::python);
  QStringList out;
  out.reserve(static_cast<int>(lines.size()));
  std::vector<Block> blocks;
  int depth = 0;             // brackets open at the line's start
  bool backslash = false;    // the previous line ended with "\"
  bool headerPending = false;
  int headerColumn = 0;
  bool afterMatch = false;
  bool lastBlank = false;
  int logicalLevel = 0;
  int logicalColumn = 0;
  bool logicalIsMatch = false;

  for (const SourceLine& line : lines) {
    auto finishLine = [&] {
      depth = std::max(0, depth + line.openParen + line.openBracket + line.openBrace -
                              line.closeParen - line.closeBracket - line.closeBrace);
      if (!line.hasCode) return;
      backslash = line.lastCode == u"\\";
      if (depth == 0 && !backslash && !line.endsInString) {
        headerPending = line.lastCode == u":";
        headerColumn = logicalColumn;
        afterMatch = headerPending && logicalIsMatch;
      }
    };
    if (!line.start.inCode()) {  // inside a string that began on an earlier line
      out << line.text;
      finishLine();
      lastBlank = false;
      continue;
    }
    const QString trimmed = line.endsInString ? withoutLeadingSpace(line.text).toString()
                                              : line.text.trimmed();
    if (trimmed.isEmpty()) {
      out << QString();
      lastBlank = true;
      continue;
    }
    const int column = leadingColumn(line.text, 8);
    int level;
    if (depth > 0 || backslash) {
      int closers = 0;
      while (closers < trimmed.size() && QStringView(u")]}").contains(trimmed[closers])) ++closers;
      level = logicalLevel + depth - std::min(depth, closers) + (backslash ? 1 : 0);
    } else if (!line.hasCode) {
      // A comment moves no block; it sits at the level its column points to.
      level = 0;
      for (const Block& b : blocks)
        if (b.column <= column) ++level;
      if (headerPending && column > headerColumn) level = static_cast<int>(blocks.size()) + 1;
    } else {
      const QStringView word = firstWord(trimmed);
      if (headerPending) {
        const bool flat = column <= headerColumn;
        blocks.push_back(Block{flat ? headerColumn : column, flat});
        headerPending = false;
      } else {
        while (!blocks.empty() && column < blocks.back().column) blocks.pop_back();
        if (!blocks.empty() && blocks.back().flat && column == blocks.back().column) {
          if (lastBlank && column == 0) blocks.clear();
          else if (word == u"case" && !afterMatch) blocks.pop_back();
          else if (isDedentWord(word)) blocks.pop_back();
        }
      }
      logicalLevel = static_cast<int>(blocks.size());
      logicalColumn = column;
      logicalIsMatch = word == u"match";
      level = logicalLevel;
    }
    out << unit.repeated(level) +
               respaceLine(trimmed, SpacingContext{LexLanguage::python, false, depth});
    finishLine();
    lastBlank = false;
  }
  return joinTrimmingBlankTail(out);
}

}  // namespace formatter
