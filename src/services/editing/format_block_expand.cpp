// One-line block expansion: «int main(){printf("hi");return 0;}» becomes the
// header with " {", one statement per line one unit deeper, and "}"; nested
// one-line blocks, if/else pairs and else-if chains inside are spread too.
// All structure is read on a masked copy in which literals and comments are
// blanks; every emitted piece is cut from the real text at the same place.

#include <QRegularExpression>

#include "services/editing/code_formatter.h"

namespace formatter {
namespace {

// Writes one space per character, so the masked copy keeps the length of the text and an index
// found in one is valid in the other.
class MaskSink : public LexSink {
 public:
  explicit MaskSink(QString& masked) : masked_(masked) {}
  void token(const LexToken& t) override {
    if (t.kind == TokenKind::string || t.kind == TokenKind::comment || t.kind == TokenKind::regex)
      for (int k = t.start; k < t.end; ++k) masked_[k] = u' ';
  }

 private:
  QString& masked_;
};

// The lexer reads the untouched text while the sink writes into the copy. Lexing starts from a
// fresh LexState, so the text must begin outside any literal or comment.
QString maskLiterals(const QString& text, LexLanguage lang) {
  QString masked = text;
  MaskSink sink(masked);
  LexState st;
  lexRange(lang, text, 0, text.size(), st, &sink);
  return masked;
}

// Spreads a line by mutual recursion: expand cuts out the block, statements splits its body, and
// expandStatements offers each piece back to expand. The resulting lines are indented relative to
// the header, which sits at column zero. The recursion ends because each piece handed back is
// shorter than the line it came from.
struct Expander {
  QString unit;
  LexLanguage lang;

  // Splits after each ";" outside brackets and parentheses and keeps a last piece that has none:
  // "for(i=0;i<3;i++)f();g()" gives "for(i=0;i<3;i++)f();" and "g()". A "}" ends no piece, so a
  // block stays together with what follows it up to the next ";".
  QStringList statements(const QString& text) const {
    const QString masked = maskLiterals(text, lang);
    QStringList out;
    int brackets = 0;
    int parens = 0;
    int cut = 0;
    for (int k = 0; k < masked.size(); ++k) {
      const QChar c = masked[k];
      if (c == u'{' || c == u'[') ++brackets;
      else if ((c == u'}' || c == u']') && brackets > 0) --brackets;
      else if (c == u'(') ++parens;
      else if (c == u')' && parens > 0) --parens;
      else if (c == u';' && brackets == 0 && parens == 0) {
        const QString piece = text.mid(cut, k + 1 - cut).trimmed();
        if (!piece.isEmpty()) out << piece;
        cut = k + 1;
      }
    }
    const QString rest = text.mid(cut).trimmed();
    if (!rest.isEmpty()) out << rest;
    return out;
  }

  QStringList expandStatements(const QStringList& stmts) const {
    QStringList out;
    for (const QString& st : stmts) {
      // Spread lines already carry their own indentation, so one unit in front shifts the whole
      // block; a piece that cannot be spread is only respaced.
      if (const auto lines = expand(st)) {
        for (const QString& l : *lines) out << unit + l;
      } else {
        out << unit + respaceLine(st, SpacingContext{lang});
      }
    }
    return out;
  }

  // Junctions of a masked body: a "}" that closes to depth zero outside
  // parentheses and is followed by "else {" or "else if (".
  QList<int> junctions(const QString& masked) const {
    static const QRegularExpression junctionRe(QStringLiteral("^\\}\\s*else\\s*(?:\\{|if\\s*\\()"));
    QList<int> out;
    int brackets = 0;
    int parens = 0;
    for (int k = 0; k < masked.size(); ++k) {
      const QChar c = masked[k];
      if (c == u'{' || c == u'[') {
        ++brackets;
      } else if (c == u'}' || c == u']') {
        if (brackets > 0) --brackets;
        // The depth is lowered before this test, so the "}" of an outermost block is seen at depth
        // zero. An else inside a deeper block is not reported here; it is met when that block is
        // itself expanded.
        if (c == u'}' && brackets == 0 && parens == 0 &&
            junctionRe.match(QStringView(masked).mid(k), 0, QRegularExpression::NormalMatch,
                                 QRegularExpression::AnchorAtOffsetMatchOption)
                .hasMatch())
          out << k;
      } else if (c == u'(') {
        ++parens;
      } else if (c == u')' && parens > 0) {
        --parens;
      }
    }
    return out;
  }

  // The "}" closing a block whose "{" is just before `from`, or -1.
  static int blockEnd(const QString& masked, int from) {
    int depth = 1;
    for (int k = from; k < masked.size(); ++k) {
      if (masked[k] == u'{') ++depth;
      else if (masked[k] == u'}' && --depth == 0) return k;
    }
    return -1;
  }

  static int matchPlainParen(QStringView text, int pos) {
    if (pos < 0 || pos >= text.size() || text[pos] != u'(') return -1;
    int depth = 0;
    for (int k = pos; k < text.size(); ++k) {
      if (text[k] == u'(') ++depth;
      else if (text[k] == u')' && --depth == 0) return k;
    }
    return -1;
  }

  // Rebuilds a body whose blocks are joined by else or else if. A parenthesis or brace without its
  // partner gives nothing, and the line stays whole.
  std::optional<QStringList> elseChain(const QString& body, const QString& opening,
                                       const QString& masked) const {
    static const QRegularExpression elseIfRe(QStringLiteral("^\\}\\s*else\\s*if\\s*\\("));
    const QList<int> js = junctions(masked);
    if (js.isEmpty()) return std::nullopt;
    struct Part {
      QString condition;
      bool hasCondition;
      int blockStart;
      int blockEnd;
    };
    QList<Part> parts;
    for (int a : js) {
      const QStringView rest = QStringView(masked).mid(a);
      Part p{{}, false, -1, -1};
      int brace;
      if (elseIfRe.match(rest).hasMatch()) {
        const int e = rest.indexOf(u'(');
        const int f = matchPlainParen(rest, e);
        if (e < 0 || f < 0) return std::nullopt;
        // Respaced like any other line, so that a second pass changes nothing.
        p.condition = respaceLine(body.mid(a + e + 1, f - e - 1).trimmed(), SpacingContext{lang});
        p.hasCondition = true;
        brace = rest.indexOf(u'{', f);
      } else {
        brace = rest.indexOf(u'{');
      }
      if (brace < 0) return std::nullopt;
      // Positions in rest count from the "}" at a. In "if(a){x;}else if(b){y;}" a is 8 and the
      // brace is 11 further on, so the block's text starts at 20 and its "}" is at 22.
      p.blockStart = a + brace + 1;
      p.blockEnd = blockEnd(masked, p.blockStart);
      if (p.blockEnd < 0) return std::nullopt;
      parts << p;
    }
    const QStringList first = statements(body.left(js.first() + 1));
    if (first.isEmpty()) return std::nullopt;
    QStringList lines{opening};
    lines << expandStatements(first);
    for (const Part& p : parts) {
      const QString junction = unit + (p.hasCondition
                                           ? QStringLiteral("} else if (") + p.condition + QStringLiteral(") {")
                                           : QStringLiteral("} else {"));
      // The lone "}" of the block before gives way to the else header, so both share one line. The
      // "}" added at the end of each part is what the next junction replaces in turn.
      if (lines.last().trimmed() == u"}") lines.last() = junction;
      else lines << junction;
      for (const QString& l :
           expandStatements(statements(body.mid(p.blockStart, p.blockEnd - p.blockStart))))
        lines << unit + l;
      lines << unit + u'}';
    }
    const QString after = body.mid(parts.last().blockEnd + 1);
    if (!after.trimmed().isEmpty()) lines << expandStatements(statements(after));
    lines << QStringLiteral("}");
    return lines;
  }

  // Spreads a body around one plain else. Here f is the index of the "}" that ends the first
  // block, so the text up to it holds the if and any statements before it; the text after the else
  // block is expanded at the body's own level.
  std::optional<QStringList> ifElse(const QString& body, const QString& opening,
                                    const QString& masked, int f) const {
    const int brace = masked.indexOf(u'{', f + 1);
    if (brace < 0) return std::nullopt;
    const int end = blockEnd(masked, brace + 1);
    if (end < 0) return std::nullopt;
    const QStringList thenPart = statements(body.left(f + 1));
    const QStringList elsePart = statements(body.mid(brace + 1, end - brace - 1));
    const QStringList afterPart = statements(body.mid(end + 1));
    if (thenPart.isEmpty() || elsePart.isEmpty()) return std::nullopt;
    QStringList lines{opening};
    lines << expandStatements(thenPart);
    QString closeIndent;
    const QString lastTrimmed = lines.last().trimmed();
    if (lastTrimmed == u"}") {
      int lead = 0;
      while (lead < lines.last().size() && lines.last()[lead] == u' ') ++lead;
      closeIndent = QString(lead, u' ');
      lines.last() = closeIndent + QStringLiteral("} else {");
    } else {
      closeIndent = unit;
      lines << unit + QStringLiteral("} else {");
    }
    for (const QString& l : expandStatements(elsePart)) lines << unit + l;
    lines << closeIndent + u'}';
    lines << expandStatements(afterPart);
    lines << QStringLiteral("}");
    return lines;
  }

  std::optional<QStringList> expand(const QString& line) const {
    if (line.startsWith(u'#')) return std::nullopt;
    // Most lines hold no block at all.
    const int firstOpen = line.indexOf(u'{');
    // This cheap test reads the raw line, so a brace inside a string can pass it; the masked
    // checks below decide.
    if (firstOpen < 0 || line.lastIndexOf(u'}') < firstOpen) return std::nullopt;
    const QString masked = maskLiterals(line, lang);
    // A block written whole on one line closes every bracket it opens; a
    // line that leaves one open is not spread (the lines after it could
    // then indent differently the next time the text is formatted).
    int parens = 0, squares = 0, curly = 0;
    for (QChar c : masked) {
      parens += c == u'(' ? 1 : c == u')' ? -1 : 0;
      squares += c == u'[' ? 1 : c == u']' ? -1 : 0;
      curly += c == u'{' ? 1 : c == u'}' ? -1 : 0;
      // A negative count means a closer came before its opener, as in "} x {", which the totals
      // alone would not show.
      if (parens < 0 || squares < 0 || curly < 0) return std::nullopt;
    }
    if (parens != 0 || squares != 0 || curly != 0) return std::nullopt;
    QList<int> braces;
    for (int k = 0; k < masked.size(); ++k)
      if (masked[k] == u'{' || masked[k] == u'}') braces << k;
    if (braces.isEmpty() || masked[braces.first()] == u'}' || braces.first() >= braces.last())
      return std::nullopt;
    const int open = braces.first();
    const int close = braces.last();
    int k = open - 1;
    while (k >= 0 && masked[k] == u' ') --k;
    // A brace after one of these does not follow a block header: in "int a[]={1,2};" it comes
    // after "=", so the line is left as it is.
    if (k >= 0 && QStringView(u"=(,[:").contains(masked[k])) return std::nullopt;
    QString header = line.left(open);
    while (!header.isEmpty() && header.back().isSpace()) header.chop(1);
    const QString body = line.mid(open + 1, close - open - 1);
    const QString tail = line.mid(close + 1).trimmed();
    // A block without a header, an empty block and text after the last brace are all left alone:
    // "if(a){}" and "struct A{int x;};" give nothing.
    if (header.isEmpty() || !tail.isEmpty() || body.trimmed().isEmpty()) return std::nullopt;

    const QString opening = respaceLine(header, SpacingContext{lang}) + QStringLiteral(" {");
    const QString maskedBody = masked.mid(open + 1, close - open - 1);
    // The curly counts balance, so a body without "}" has no "{" either and its statements become
    // flat lines: "while(a){b();c();}" gives the opening, two lines and "}".
    if (!maskedBody.contains(u'}')) {
      QStringList lines{opening};
      lines << expandStatements(statements(body));
      lines << QStringLiteral("}");
      return lines;
    }
    const bool ifElseHead =
        header.startsWith(u"if ") || header == u"if" || header.startsWith(u"else");
    // After an if or else header the first and last braces may belong to different blocks: in "if
    // (a) {x;} else {y;}" the body would read "x;} else {y;".
    if (ifElseHead) return std::nullopt;
    static const QRegularExpression plainElseRe(QStringLiteral("^\\}\\s*else\\s*\\{"));
    static const QRegularExpression anyElseIfRe(QStringLiteral("\\}\\s*else\\s*if\\s*\\("));
    // An else-if at any depth sends the body to elseChain, which takes plain else junctions as
    // well. Without a junction at the body's top level elseChain gives nothing, so a function
    // holding only "while(a){b();}" stays on one line.
    if (!anyElseIfRe.match(maskedBody).hasMatch()) {
      for (int j : junctions(maskedBody)) {
        if (plainElseRe.match(QStringView(maskedBody).mid(j)).hasMatch())
          return ifElse(body, opening, maskedBody, j);
      }
    }
    return elseChain(body, opening, maskedBody);
  }
};

}  // namespace

std::optional<QStringList> expandOneLineBlock(const QString& trimmedLine, const QString& unit,
                                              LexLanguage lang) {
  return Expander{unit, lang}.expand(trimmedLine);
}

}  // namespace formatter
