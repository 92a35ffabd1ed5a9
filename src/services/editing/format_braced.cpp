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

namespace {

class BracedFormatter {
 public:
  BracedFormatter(int indentWidth, LexLanguage lang)
      : width_(indentWidth),
        unit_(indentWidth, u' '),
        lang_(lang),
        cFamily_(lang == LexLanguage::c || lang == LexLanguage::cpp) {}

  void line(const SourceLine& line, bool mayExpand) {
    auto countDepths = [&] {
      const int opens = line.openBrace;
      parens_ = std::max(0, parens_ + line.openParen + line.openBracket - line.closeParen -
                                line.closeBracket - opens);
      braces_ = std::max(0, braces_ + opens - line.closeBrace);
    };
    if (!line.start.inCode()) {
      const bool inLiteral = line.start.mode == LexState::string || !line.start.outer.isEmpty();
      if (inLiteral) {
        out_ << line.text;
      } else if (line.text.trimmed().isEmpty()) {
        out_ << QString();
      } else {
        const int col = std::max(0, leadingColumn(line.text, width_) + commentShift_);
        out_ << QString(col, u' ') + trimEnd(withoutLeadingSpace(line.text).toString());
      }
      countDepths();
      return;
    }
    const QString trimmed =
        line.endsInString ? withoutLeadingSpace(line.text).toString() : line.text.trimmed();
    if (trimmed.isEmpty()) {
      out_ << QString();
      return;
    }
    // Preprocessor directives move no depth; the lines a backslash continues
    // them onto (macro bodies) keep their own layout.
    if (cFamily_ && inDirective_) {
      inDirective_ = trimEnd(trimmed).endsWith(u'\\');
      out_ << trimEnd(line.text);
      return;
    }
    const bool directive = cFamily_ && trimmed.startsWith(u'#');
    inDirective_ = directive && trimEnd(trimmed).endsWith(u'\\');

    if (mayExpand && !line.endsInString && !line.endsInComment && !directive) {
      if (const auto expanded = expandOneLineBlock(trimmed, unit_, lang_)) {
        // The spread lines are indented like any others, just as a second
        // pass over the formatted text will see them.
        for (const SourceLine& l : scanLines(expanded->join(u'\n'), lang_)) this->line(l, false);
        return;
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
    int level = (parens_ - std::min(parens_, leadParens)) + (braces_ - std::min(braces_, leadBraces));
    if (leadParens + leadBraces == 0 && continuesAChain(trimmed, cFamily_)) ++level;
    out_ << unit_.repeated(level) + respaceLine(trimmed, SpacingContext{lang_, line.start.prevOperand});
    if (line.endsInComment) commentShift_ = level * width_ - leadingColumn(line.text, width_);
    if (!directive) countDepths();
  }

  QString result() const { return joinTrimmingBlankTail(out_); }

 private:
  int width_;
  QString unit_;
  LexLanguage lang_;
  bool cFamily_;
  QStringList out_;
  int parens_ = 0;
  int braces_ = 0;
  int commentShift_ = 0;
  bool inDirective_ = false;
};

}  // namespace

QString formatBraced(const QString& text, int indentWidth, LexLanguage lang) {
  BracedFormatter f(indentWidth, lang);
  for (const SourceLine& line : scanLines(text, lang)) f.line(line, true);
  return f.result();
}

}  // namespace formatter
