// Brace-language re-indentation: each line's level comes from two running
// depths, open "(" and "[" (less those a "{" on the same line takes over) and
// open "{". Lines inside literals that span lines come out exactly as they
// came; lines inside block comments move with the line that opened them.

#include <QRegularExpression>

#include "services/editing/code_formatter.h"
#include "services/editing/format_lines.h"

namespace formatter {
namespace {

// A line that begins with "." goes on with the expression above it (a chained
// call, a cascade) and sits one level deeper; a spread "..." does not, nor a
// C designated initializer ".field = value".
bool continuesAChain(const QString& trimmed, bool cFamily) {
  if (!trimmed.startsWith(u'.') || trimmed.startsWith(u"...")) return false;
  if (cFamily) {
    static const QRegularExpression designator(QStringLiteral("^\\.[A-Za-z_]\\w*\\s*=(?!=)"));
    if (designator.match(trimmed).hasMatch()) return false;
  }
  return true;
}

}  // namespace

QString formatBraced(const QString& text, int indentWidth, LexLanguage lang) {
  const QString unit(indentWidth, u' ');
  const std::vector<SourceLine> lines = scanLines(text, lang);
  const bool cFamily = lang == LexLanguage::c || lang == LexLanguage::cpp;
  QStringList out;
  out.reserve(static_cast<int>(lines.size()));
  int parens = 0;
  int braces = 0;
  int commentShift = 0;
  bool inDirective = false;
  for (const SourceLine& line : lines) {
    auto countDepths = [&] {
      const int opens = line.openBrace;
      parens = std::max(0, parens + line.openParen + line.openBracket - line.closeParen -
                               line.closeBracket - opens);
      braces = std::max(0, braces + opens - line.closeBrace);
    };
    if (!line.start.inCode()) {
      const bool inLiteral = line.start.mode == LexState::string || !line.start.outer.isEmpty();
      if (inLiteral) {
        out << line.text;
      } else if (line.text.trimmed().isEmpty()) {
        out << QString();
      } else {
        const int col = std::max(0, leadingColumn(line.text, indentWidth) + commentShift);
        out << QString(col, u' ') + trimEnd(withoutLeadingSpace(line.text).toString());
      }
      countDepths();
      continue;
    }
    const QString trimmed = line.endsInString
                                ? withoutLeadingSpace(line.text).toString()
                                : line.text.trimmed();
    if (trimmed.isEmpty()) {
      out << QString();
      continue;
    }
    // Preprocessor directives move no depth; the lines a backslash continues
    // them onto (macro bodies) keep their own layout.
    if (cFamily && inDirective) {
      inDirective = trimEnd(trimmed).endsWith(u'\\');
      out << trimEnd(line.text);
      continue;
    }
    const bool directive = cFamily && trimmed.startsWith(u'#');
    inDirective = directive && trimEnd(trimmed).endsWith(u'\\');

    if (!line.endsInString && !line.endsInComment && !directive) {
      if (const auto expanded = expandOneLineBlock(trimmed, unit, lang)) {
        const QString indent = unit.repeated(braces);
        for (const QString& l : *expanded) out << indent + l;
        continue;
      }
    }

    int leadParens = 0;
    int leadBraces = 0;
    for (QChar c : trimmed) {
      if (c == u')' || c == u']') ++leadParens;
      else if (c == u'}') ++leadBraces;
      else break;
    }
    // A leading ")" gives back a level only while its "(" still counts: one
    // whose line also opened a "{" was taken over by that brace.
    int level = (parens - std::min(parens, leadParens)) + (braces - std::min(braces, leadBraces));
    if (leadParens + leadBraces == 0 && continuesAChain(trimmed, cFamily)) ++level;
    out << unit.repeated(level) +
               respaceLine(trimmed, SpacingContext{lang, line.start.prevOperand});
    if (line.endsInComment) commentShift = level * indentWidth - leadingColumn(line.text, indentWidth);
    if (!directive) countDepths();
  }
  return joinTrimmingBlankTail(out);
}

}  // namespace formatter
