// The Pascal front end: decides whether a text is Pascal and rewrites the
// teaching subset into the brace form by one left-to-right scan with a small
// stack of open constructs. Routine definitions are cut out, registered as
// user functions and replaced by a one-line "FUNCTION:" statement.

#include <QRegularExpression>

#include "services/core/text_scan.h"
#include "services/translation/code_to_flowchart_text.h"

namespace c2f {

namespace {

enum class FrameKind { block, single, repeat };

using qv::charAt;
using qv::isAsciiWordChar;
using qv::isAsciiWordStart;

// Double, single and back quotes with backslash escapes; "(" and ")" only.
constexpr qv::ScanRules kParens{.opens = u"(", .closes = u")"};

bool isWs(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

QString wordAt(const QString& t, int i) {
  if (i < 0 || i >= t.size()) return {};
  if (i > 0 && isAsciiWordChar(t[i - 1])) return {};
  if (!isAsciiWordStart(t[i])) return {};
  int j = i + 1;
  while (j < t.size() && isAsciiWordChar(t[j])) ++j;
  return t.mid(i, j - i);
}

int skipWs(const QString& t, int i) {
  while (i < t.size() && isWs(t[i])) ++i;
  return i;
}

// After "then", "do", "else" or a for header: a begin block, or one
// statement. Pushes the frame and returns where the scan goes on.
int openBody(const QString& t, int after, QList<FrameKind>& frames) {
  const int p = skipWs(t, after);
  if (wordAt(t, p) == QLatin1String("begin")) {
    frames.append(FrameKind::block);
    return p + 5;
  }
  frames.append(FrameKind::single);
  return after;
}

// Skips a literal that opens at i (double, single or back quote, backslash
// escapes); returns the index after it.
int skipEscapedLiteral(const QString& t, int i) { return static_cast<int>(qv::skipQuoted(t, i)); }

bool isQuote(QChar c) { return qv::ScanRules::script().isQuote(c); }

// Skips a "{...}" or "(*...*)" comment at i; returns the index after it, or i
// when none starts there.
int skipComment(const QString& t, int i) {
  if (charAt(t, i) == '{') {
    const int e = t.indexOf('}', i + 1);
    return e < 0 ? t.size() : e + 1;
  }
  if (charAt(t, i) == '(' && charAt(t, i + 1) == '*') {
    const int e = t.indexOf(QStringLiteral("*)"), i + 2);
    return e < 0 ? t.size() : e + 2;
  }
  return i;
}

int findEnd(const QString& t, int start) {
  int depth = 0;
  int i = start;
  while (i < t.size()) {
    const QChar c = t[i];
    if (isQuote(c)) {
      i = skipEscapedLiteral(t, i);
      continue;
    }
    if (const int s = skipComment(t, i); s != i) {
      i = s;
      continue;
    }
    const QString w = wordAt(t, i);
    if (w.isEmpty()) {
      ++i;
      continue;
    }
    if (w == QLatin1String("begin") || w == QLatin1String("case")) {
      ++depth;
    } else if (w == QLatin1String("end")) {
      if (depth <= 1) {
        const int after = i + 3;
        return charAt(t, after) == ';' ? after + 1 : after;
      }
      --depth;
    }
    i += w.size();
  }
  return t.size();
}

int findHeaderSemi(const QString& t, int start) {
  return static_cast<int>(qv::findTopLevel(t, u';', kParens, start));
}

// The trimmed text before the first keyword at depth 0, and the keyword's index.
std::pair<QString, int> scanToKeyword(const QString& t, int start, const QStringList& keywords) {
  qv::TextScanner s(t, kParens, start);
  while (s.next()) {
    const int i = static_cast<int>(s.pos());
    if (s.ch() == '(' || s.ch() == ')') continue;
    const QString w = wordAt(t, i);
    if (w.isEmpty()) continue;
    if (s.depth() == 0 && keywords.contains(w)) return {t.mid(start, i - start).trimmed(), i};
    s.skipTo(i + w.size());
  }
  return {QString(), -1};
}

// One case arm's statement: (text, index where the arm list goes on).
std::pair<QString, int> branchBody(const QString& t, int start) {
  int nest = 0;
  qv::TextScanner s(t, {.quotes = u"\"'", .opens = u"(", .closes = u")"}, start);
  while (s.next()) {
    const int i = static_cast<int>(s.pos());
    if (s.ch() == ';' && s.depth() == 0 && nest == 0) return {t.mid(start, i - start).trimmed(), i + 1};
    const QString w = wordAt(t, i);
    if (w.isEmpty()) continue;
    if (w == QLatin1String("begin") || w == QLatin1String("case")) {
      ++nest;
    } else if (w == QLatin1String("end")) {
      if (nest == 0) return {t.mid(start, i - start).trimmed(), i};
      --nest;
    }
    s.skipTo(i + w.size());
  }
  return {t.mid(start).trimmed(), int(t.size())};
}

// The argument list after a writeln/readln word at i (pointing after the
// word): the pieces and the index to go on at, or none without a usable list.
struct ArgList {
  QStringList pieces;
  int next;
  bool ok;
};
ArgList readArgs(const QString& t, int afterWord) {
  const int p = skipWs(t, afterWord);
  if (charAt(t, p) != '(') return {{}, afterWord, false};
  const int q = matchParen(t, p);
  if (q < 0) return {{}, p + 1, false};
  QStringList pieces;
  for (const QString& s : splitTopLevelArgs(t.mid(p + 1, q - p - 1))) {
    if (!s.trimmed().isEmpty()) pieces << s.trimmed();
  }
  return {pieces, q + 1, true};
}

class PascalScan {
 public:
  // exitResult: what "exit" returns (the function's result variable; empty
  // for a procedure or the program, where it only ends the run); none leaves
  // "exit" as it stands.
  PascalScan(const QString& text, QString& out, bool topLevel, const RegisterFn& reg,
             std::optional<QString> exitResult = std::nullopt)
      : text_(text), out_(out), topLevel_(topLevel), registerFunction_(reg), exitResult_(std::move(exitResult)) {}
  // Writes the brace form of the whole text to the output.
  void run();

 private:
  const QString& text_;
  QString& out_;
  const bool topLevel_;
  const RegisterFn& registerFunction_;
  const std::optional<QString> exitResult_;
  QList<FrameKind> frames_;
  QChar literal_;  // the quote of the literal being copied, if any

  void popSingles() {
    while (!frames_.isEmpty() && frames_.last() == FrameKind::single) {
      frames_.removeLast();
      out_ += '}';
    }
  }
  bool lastIsBrace() const {
    for (int i = out_.size() - 1; i >= 0; --i) {
      if (!isWs(out_[i])) return out_[i] == '}';
    }
    return false;
  }
  int openBody(int after) { return c2f::openBody(text_, after, frames_); }
  int exitStatement(int pos);
  int scanVar(int i);
  int scanConst(int i);
  int scanRoutine(int i, const QString& word);
  int scanCase(int i);
  int scanFor(int i);

  int step(int pos);
  int insideLiteral(int pos);
  int keyword(const QString& word, int pos);
  int blockEnd(int pos);
  int elseBranch(int pos);
  int untilCondition(int pos);
  int writeCall(const QString& word, int pos);
  int readlnCall(int pos);
};

int PascalScan::scanVar(int i) {
  static const QStringList stops = {"begin", "const", "procedure", "function", "case", "uses", "program"};
  while (i < text_.size()) {
    if (const int s = skipComment(text_, i); s != i) {
      i = s;
      continue;
    }
    const QString w = wordAt(text_, i);
    if (!w.isEmpty()) {
      if (stops.contains(w)) return i;
      i += w.size();
      continue;
    }
    if (text_[i] == ';') {
      const int p = skipWs(text_, i + 1);
      const QString next = wordAt(text_, p);
      if (next.isEmpty()) return i;
      const int q = skipWs(text_, p + next.size());
      if (q >= text_.size()) return i;
      const QChar c = text_[q];
      const bool declaration = c == ',' || (c == ':' && charAt(text_, q + 1) != '=');
      if (!declaration) return i;
    }
    ++i;
  }
  return text_.size();
}

int PascalScan::scanConst(int i) {
  static const QStringList stops = {"var", "begin", "procedure", "function", "case", "uses", "program"};
  int boundary = i;
  while (i < text_.size()) {
    if (const int s = skipComment(text_, i); s != i) {
      i = s;
      continue;
    }
    const QString w = wordAt(text_, i);
    if (!w.isEmpty()) {
      if (stops.contains(w)) {
        const QString rest = text_.mid(boundary, i - boundary).trimmed();
        if (!rest.isEmpty()) out_ += rest + ';';
        return i;
      }
      i += w.size();
      continue;
    }
    if (text_[i] == ';') {
      const QString decl = text_.mid(boundary, i - boundary).trimmed();
      if (!decl.isEmpty()) out_ += decl + ';';
      boundary = i + 1;
    }
    ++i;
  }
  return text_.size();
}

int PascalScan::scanRoutine(int i, const QString& word) {
  const int semi = findHeaderSemi(text_, i);
  if (semi < 0) {
    out_ += word;
    return i + word.size();
  }
  const QString header = text_.mid(i, semi - i).trimmed();
  const int stop = findEnd(text_, semi + 1);
  registerPascalFunction(header, text_.mid(semi + 1, stop - semi - 1), registerFunction_);
  out_ += functionLabel(header) + ';';
  return stop;
}

int PascalScan::scanCase(int i) {
  // Find "of" at depth 0 outside literals.
  int p = skipWs(text_, i + 4);
  int ofAt = -1;
  qv::TextScanner scan(text_, kParens, p);
  while (scan.next()) {
    const int j = static_cast<int>(scan.pos());
    const QString w = wordAt(text_, j);
    if (w.isEmpty()) continue;
    if (scan.depth() == 0 && w == QLatin1String("of")) {
      ofAt = j;
      break;
    }
    scan.skipTo(j + w.size());
  }
  if (ofAt < 0) {
    out_ += QStringLiteral("case");
    return i + 4;
  }
  const QString selector = text_.mid(i + 4, ofAt - i - 4).trimmed();
  const int armsStart = skipWs(text_, ofAt + 2);
  const int stop = findEnd(text_, i);
  const QString arms = armsStart < stop ? text_.mid(armsStart, stop - armsStart) : QString();

  struct Arm {
    QString body, cond;
    bool isElse;
  };
  QList<Arm> list;
  int k = 0;
  while (true) {
    k = skipWs(arms, k);
    if (k >= arms.size()) break;
    const QString w = wordAt(arms, k);
    if (w == QLatin1String("end")) break;
    if (w == QLatin1String("else")) {
      const auto [body, next] = branchBody(arms, skipWs(arms, k + 4));
      list.append({body, QString(), true});
      k = next;
      continue;
    }
    int colon = -1;
    int d = 0;
    for (int j = k; j < arms.size();) {
      const QChar c = arms[j];
      if (c == '"' || c == '\'') {
        const int e = arms.indexOf(c, j + 1);
        j = e < 0 ? arms.size() : e + 1;
        continue;
      }
      if (c == '(') ++d;
      if (c == ')') d = qMax(0, d - 1);
      if (c == ':' && d == 0) {
        colon = j;
        break;
      }
      ++j;
    }
    if (colon < 0) break;
    const QString cond = arms.mid(k, colon - k).trimmed();
    const auto [body, next] = branchBody(arms, skipWs(arms, colon + 1));
    list.append({body, cond, false});
    if (next <= k) break;
    k = next;
  }

  static const QRegularExpression rangeRe(QStringLiteral("^(.+?)\\.\\.(.+)$"));
  bool first = true;
  for (const Arm& arm : list) {
    QString body;
    PascalScan(arm.body, body, false, registerFunction_, exitResult_).run();
    // The arm's statement ends before the brace that closes the arm: the
    // whole case stands on one line, where an assignment would run on.
    const QString trimmedBody = body.trimmed();
    if (!trimmedBody.isEmpty() && !trimmedBody.endsWith(u';') && !trimmedBody.endsWith(u'}')) body = trimmedBody + u';';
    if (arm.isElse) {
      out_ += " else { " + body + " }";
      continue;
    }
    QStringList tests;
    for (QString piece : arm.cond.split(',')) {
      piece = piece.trimmed();
      if (piece.isEmpty()) continue;
      const auto m = rangeRe.match(piece);
      if (m.hasMatch()) {
        tests << selector + " >= " + m.captured(1).trimmed() + " and " + selector + " <= " +
                     m.captured(2).trimmed();
      } else {
        tests << selector + " == " + piece;
      }
    }
    if (tests.isEmpty()) continue;
    out_ += (first ? QStringLiteral("if (") : QStringLiteral(" else if (")) + tests.join(" or ") + ") { " +
           body + " }";
    first = false;
  }
  if (stop > 0 && charAt(text_, stop - 1) == ';') popSingles();
  return stop;
}

int PascalScan::scanFor(int i) {
  const int vStart = skipWs(text_, i + 3);
  const QString v = wordAt(text_, vStart);
  if (!v.isEmpty()) {
    const int assign = skipWs(text_, vStart + v.size());
    if (charAt(text_, assign) == ':' && charAt(text_, assign + 1) == '=') {
      const auto [start, dirAt] = scanToKeyword(text_, skipWs(text_, assign + 2), {"to", "downto"});
      if (dirAt >= 0) {
        const bool down = wordAt(text_, dirAt) == QLatin1String("downto");
        const int endFrom = skipWs(text_, dirAt + (down ? 6 : 2));
        const auto [end, doAt] = scanToKeyword(text_, endFrom, {"do"});
        if (doAt >= 0 && !start.isEmpty() && !end.isEmpty()) {
          out_ += "for (" + v + " = " + start + "; " + v + (down ? " >= " : " <= ") + end + "; " + v +
                 " = " + v + (down ? " - " : " + ") + "1) {";
          return openBody(skipWs(text_, doAt + 2));
        }
      }
    }
  }
  out_ += QStringLiteral("for");
  return i + 3;
}

// One step of the scan at `pos`: what stands there is copied, rewritten or
// dropped; returns where the next step starts.
int PascalScan::step(int pos) {
  const QChar c = text_[pos];
  if (!literal_.isNull()) return insideLiteral(pos);
  if (isQuote(c)) {
    literal_ = c;
    out_ += c;
    return pos + 1;
  }
  if (c == '{' || (c == '(' && charAt(text_, pos + 1) == '*')) return skipComment(text_, pos);
  if (c == ':' && charAt(text_, pos + 1) == '=') {
    out_ += '=';
    return pos + 2;
  }
  if (c == ';') {
    out_ += ';';
    popSingles();
    return pos + 1;
  }
  const QString word = wordAt(text_, pos);
  if (word.isEmpty()) {
    out_ += c;
    return pos + 1;
  }
  return keyword(word, pos);
}

// "exit" ends the routine or the program: exit(x) returns x, exit alone the
// function's result.
int PascalScan::exitStatement(int pos) {
  const int open = skipWs(text_, pos + 4);
  const int close = charAt(text_, open) == '(' ? matchParen(text_, open) : -1;
  if (close >= 0) {
    out_ += QStringLiteral("return ") + text_.mid(open + 1, close - open - 1).trimmed();
    return close + 1;
  }
  out_ += exitResult_->isEmpty() ? QStringLiteral("return") : QStringLiteral("return ") + *exitResult_;
  return pos + 4;
}

// Inside a literal: copied as it stands; '' is a quote inside a Pascal
// string.
int PascalScan::insideLiteral(int pos) {
  const QChar c = text_[pos];
  out_ += c;
  if (c == literal_) {
    if (literal_ == '\'' && charAt(text_, pos + 1) == '\'') {
      out_ += '\'';
      return pos + 2;
    }
    literal_ = QChar();
  }
  return pos + 1;
}

int PascalScan::keyword(const QString& word, int pos) {
  if (word == QLatin1String("begin")) {
    out_ += '{';
    frames_.append(FrameKind::block);
    return pos + 5;
  }
  if (word == QLatin1String("end")) return blockEnd(pos);
  if (word == QLatin1String("then") || word == QLatin1String("do")) {
    out_ += '{';
    return openBody(pos + int(word.size()));
  }
  if (word == QLatin1String("else")) return elseBranch(pos);
  if (word == QLatin1String("repeat")) {
    out_ += QStringLiteral("while (1) {");
    frames_.append(FrameKind::repeat);
    return pos + 6;
  }
  if (word == QLatin1String("until")) return untilCondition(pos);
  if (word == QLatin1String("for")) return scanFor(pos);
  if (exitResult_ && word == QLatin1String("exit")) return exitStatement(pos);
  if (word == QLatin1String("writeln") || word == QLatin1String("write")) return writeCall(word, pos);
  if (word == QLatin1String("readln")) return readlnCall(pos);
  if (word == QLatin1String("program") || word == QLatin1String("uses")) {
    const int newline = int(text_.indexOf('\n', pos));
    return newline < 0 ? int(text_.size()) : newline;
  }
  // Declarations and routines only at the top level of the program.
  if (topLevel_) {
    if (word == QLatin1String("var")) return scanVar(pos + 3);
    if (word == QLatin1String("const")) return scanConst(pos + 5);
    if (word == QLatin1String("procedure") || word == QLatin1String("function")) return scanRoutine(pos, word);
    if (word == QLatin1String("case")) return scanCase(pos);
  }
  out_ += word;
  return pos + int(word.size());
}

// "end" closes the one-statement bodies still open, then its block; "end."
// ends the program.
int PascalScan::blockEnd(int pos) {
  popSingles();
  out_ += '}';
  if (!frames_.isEmpty()) frames_.removeLast();
  pos += 3;
  if (charAt(text_, pos) == '.') ++pos;
  return pos;
}

// "else" closes the then-branch (unless a block end already did).
int PascalScan::elseBranch(int pos) {
  if (!lastIsBrace()) {
    out_ += '}';
    if (!frames_.isEmpty() && frames_.last() == FrameKind::single) frames_.removeLast();
  }
  out_ += QStringLiteral("else {");
  return openBody(pos + 4);
}

// "until cond;" ends a repeat loop: the loop breaks when cond holds.
int PascalScan::untilCondition(int pos) {
  const int from = skipWs(text_, pos + 5);
  int end = static_cast<int>(qv::findTopLevel(text_, u';', kParens, from));
  if (end < 0) end = text_.size();
  const QString cond = text_.mid(from, end - from).trimmed();
  popSingles();
  out_ += "if (" + cond + ") { break; }";
  out_ += '}';
  if (!frames_.isEmpty() && frames_.last() == FrameKind::repeat) frames_.removeLast();
  if (end < text_.size()) {
    ++end;
    popSingles();
  }
  return end;
}

int PascalScan::writeCall(const QString& word, int pos) {
  // write leaves the line open, as the program's output does; the pieces
  // join without a separator and keep their ":width:decimals".
  const QString lineEnd = word == QLatin1String("write") ? QStringLiteral(", end=''") : QString();
  const ArgList args = readArgs(text_, pos + int(word.size()));
  out_ += "print(" + (args.pieces.isEmpty() ? QStringLiteral("''") : args.pieces.join(", ")) + ", sep=''" + lineEnd + ")";
  return args.next;
}

int PascalScan::readlnCall(int pos) {
  const ArgList args = readArgs(text_, pos + 6);
  QStringList parts;
  for (const QString& piece : args.pieces) parts << "&" + piece;
  out_ += "scanf(" + parts.join(", ") + ")";
  return args.next;
}

void PascalScan::run() {
  int pos = 0;
  while (pos < text_.size()) pos = step(pos);
}

}  // namespace

bool looksLikePascal(const QString& text) {
  qv::TextScanner s(text, qv::ScanRules::script());
  while (s.next())
    if (s.ch() == ':' && charAt(text, s.pos() + 1) == '=') return true;
  // A method of that name (Dart's stdout.writeln) is no Pascal.
  static const QRegularExpression re(QStringLiteral("(?<![.\\w])(writeln|readln)\\s*\\("));
  return re.match(text).hasMatch();
}

QString pascalPreprocessOperators(const QString& text) {
  QString out;
  out.reserve(text.size());
  QChar literal;
  int i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (!literal.isNull()) {
      out += c;
      if (c == literal) {
        if (literal == '\'' && charAt(text, i + 1) == '\'') {
          out += '\'';
          i += 2;
          continue;
        }
        literal = QChar();
      }
      ++i;
      continue;
    }
    if (isQuote(c)) {
      literal = c;
      out += c;
      ++i;
      continue;
    }
    if (c == '{' || (c == '(' && charAt(text, i + 1) == '*')) {
      i = skipComment(text, i);
      continue;
    }
    if (c == '<' && charAt(text, i + 1) == '>') {
      out += QStringLiteral("!=");
      i += 2;
      continue;
    }
    const QString w = wordAt(text, i);
    if (!w.isEmpty()) {
      // "div" divides integers whatever the division rule of the run, so it
      // becomes the truncating "~/"; Pascal's "/" always gives a real.
      out += w == QLatin1String("div") ? QStringLiteral("~/") : w == QLatin1String("mod") ? QStringLiteral("%") : w;
      i += w.size();
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

QString pascalize(const QString& text, const RegisterFn& registerFunction) {
  if (!looksLikePascal(text)) return text;
  const QString pre = pascalPreprocessOperators(text);
  QString out;
  PascalScan(pre, out, true, registerFunction, QString()).run();
  return out;
}

QString pascalWritelnArg(const QString& argument) {
  // Quotes without escapes here.
  const qsizetype colon = qv::findTopLevel(
      argument, u':', {.quotes = u"\"'", .backslashEscapes = false, .opens = u"([", .closes = u")]"});
  if (colon < 0) return argument;
  const QString value = argument.left(colon).trimmed();
  if (value.isEmpty()) return argument;
  const QStringList pieces = argument.mid(colon + 1).trimmed().split(':');
  if (pieces.size() < 2) return value;
  bool ok = false;
  const int decimals = pieces[1].trimmed().toInt(&ok);
  if (!ok || decimals <= 0) return value;
  const QString s = "1" + QString(qMin(decimals, 9), '0');
  return "round((" + value + ") * " + s + ".0) / " + s + ".0";
}

QString stripPascalParamTypes(const QString& params) {
  static const QRegularExpression varRe(QStringLiteral("^\\s*var\\s+"));
  QStringList names;
  for (QString group : params.split(';')) {
    group.remove(varRe);
    const int colon = group.indexOf(':');
    if (colon >= 0) group = group.left(colon);
    for (const QString& name : splitTopLevelArgs(group)) {
      if (!name.isEmpty() && !names.contains(name)) names << name;
    }
  }
  return names.join(QStringLiteral(", "));
}

QString pascalFunctionBody(const QString& body, const QString& name, bool isFunction) {
  // Routine bodies keep frames like the main scan, so a one-statement branch
  // ends at its statement's ";". A function's result lives in a variable named
  // like the function (Result means the same) and is returned at exit and at
  // the end; assigning it does not return.
  QString out;
  QList<FrameKind> frames;
  auto endsWithBrace = [&] {
    for (int i = out.size() - 1; i >= 0; --i) {
      if (!isWs(out[i])) return out[i] == '}';
    }
    return false;
  };
  auto popSingles = [&] {
    while (!frames.isEmpty() && frames.last() == FrameKind::single) {
      frames.removeLast();
      out += QStringLiteral("}\n");
    }
  };
  auto openBody = [&](int after) { return c2f::openBody(body, after, frames); };
  const QString result = isFunction ? name : QString();
  int i = 0;
  while (i < body.size()) {
    const QChar c = body[i];
    if (isQuote(c)) {
      int j = i + 1;
      while (j < body.size()) {
        if (body[j] == c) {
          if (c == '\'' && charAt(body, j + 1) == '\'') {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      j = qMin<int>(j + 1, body.size());
      out += body.mid(i, j - i);
      i = j;
      continue;
    }
    if (c == '{' || (c == '(' && charAt(body, i + 1) == '*')) {
      i = skipComment(body, i);
      continue;
    }
    if (c == ':' && charAt(body, i + 1) == '=') {
      out += '=';
      i += 2;
      continue;
    }
    if (c == ';') {
      out += '\n';
      popSingles();
      ++i;
      continue;
    }
    const QString w = wordAt(body, i);
    if (w.isEmpty()) {
      out += c;
      ++i;
      continue;
    }
    if (w == QLatin1String("begin")) {
      frames.append(FrameKind::block);
      i += 5;
    } else if (w == QLatin1String("end")) {
      popSingles();
      out += QStringLiteral("}\n");
      if (!frames.isEmpty()) frames.removeLast();
      i += 3;
    } else if (w == QLatin1String("if") || w == QLatin1String("while")) {
      i += w.size();
      out += w;
      if (!isWs(charAt(body, i))) out += ' ';
    } else if (w == QLatin1String("then") || w == QLatin1String("do")) {
      out += QStringLiteral("{\n");
      i = openBody(i + w.size());
    } else if (w == QLatin1String("else")) {
      if (!endsWithBrace()) {
        out += QStringLiteral("\n}");
        if (!frames.isEmpty() && frames.last() == FrameKind::single) frames.removeLast();
      }
      out += QStringLiteral("\nelse {\n");
      i = openBody(i + 4);
    } else if (w == QLatin1String("exit")) {
      const int p = skipWs(body, i + 4);
      const int q = charAt(body, p) == '(' ? matchParen(body, p) : -1;
      if (q >= 0) {
        out += "return " + body.mid(p + 1, q - p - 1).trimmed();
        i = q + 1;
      } else {
        out += result.isEmpty() ? QStringLiteral("return") : "return " + result;
        i += 4;
      }
    } else if (isFunction && (w == name || w == QLatin1String("Result")) &&
               charAt(body, skipWs(body, i + w.size())) == ':' &&
               charAt(body, skipWs(body, i + w.size()) + 1) == '=') {
      out += name + " =";
      i = skipWs(body, i + w.size()) + 2;
    } else if (isFunction && w == QLatin1String("Result")) {
      out += name;
      i += w.size();
    } else {
      out += w;
      i += w.size();
    }
  }
  if (!endsWithBrace()) out += QStringLiteral("}\n");
  if (isFunction) out += "return " + name + "\n";
  return out;
}

void registerPascalFunction(const QString& header, const QString& body, const RegisterFn& registerFunction) {
  static const QRegularExpression kwRe(QStringLiteral("^(procedure|function)\\s+"));
  static const QRegularExpression resultRe(QStringLiteral(":\\s*[A-Za-z_][A-Za-z0-9_]*\\s*$"));
  static const QRegularExpression semiRe(QStringLiteral(";\\s*$"));
  static const QRegularExpression nameRe(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*"));
  const bool isFunction = header.startsWith(QLatin1String("function"));
  QString h = header;
  h.remove(kwRe);
  h.remove(resultRe);
  h.remove(semiRe);
  const auto m = nameRe.match(h);
  if (!m.hasMatch()) return;
  const QString name = m.captured(0);
  const int open = h.indexOf('(');
  const int close = h.lastIndexOf(')');
  if (open >= 0 && open < close) {
    h = h.left(open + 1) + stripPascalParamTypes(h.mid(open + 1, close - open - 1)) + h.mid(close);
  } else {
    // A routine without a parameter list is registered with an empty one, so
    // that calls of it can be evaluated.
    h = name + "()";
  }
  if (!registerFunction) return;
  // The body charted: scanned like the program (its var section dropped, its
  // case statements and loops rewritten); a function's result is the
  // variable named like it, or Result.
  static const QRegularExpression resultWordRe(QStringLiteral("\\bResult\\b"));
  const QString result = !isFunction ? QString() : resultWordRe.match(body).hasMatch() ? QStringLiteral("Result") : name;
  QString braces;
  PascalScan(body, braces, true, RegisterFn(), result).run();
  QString flowBody = braces;
  if (isFunction) flowBody += "\n" + QStringLiteral("return ") + result + "\n";
  registerFunction(h.trimmed(), pascalFunctionBody(body, name, isFunction),
                   FunctionSource{pascalTypedHeader(header), flowBody, pascalDeclaredTypes(body).keys()});
}

QString pascalTypedHeader(const QString& header) {
  static const QRegularExpression re(
      QStringLiteral(R"(^\s*(procedure|function)\s+([A-Za-z_][A-Za-z0-9_]*)\s*(?:\((.*)\))?\s*(?::\s*([A-Za-z_][A-Za-z0-9_]*))?\s*;?\s*$)"),
      QRegularExpression::DotMatchesEverythingOption);
  const auto m = re.match(header);
  if (!m.hasMatch()) return header;
  QStringList params;
  for (QString group : m.captured(3).split(u';', Qt::SkipEmptyParts)) {
    group = group.trimmed();
    static const QRegularExpression modifierRe(QStringLiteral("^(var|const|out)\\s+"));
    // var and out parameters are the caller's variables: "&" after the type.
    const auto modifier = modifierRe.match(group);
    const bool reference = modifier.hasMatch() && modifier.captured(1) != u"const";
    group.remove(modifierRe);
    const qsizetype colon = group.indexOf(u':');
    const QString type = colon < 0 ? QString() : group.mid(colon + 1).trimmed() + (reference ? QStringLiteral("&") : QString());
    for (const QString& n : splitTopLevelArgs(colon < 0 ? group : group.left(colon)))
      if (!n.trimmed().isEmpty()) params << (type.isEmpty() ? n.trimmed() : QString(type + u' ' + n.trimmed()));
  }
  const QString result = m.captured(4);
  return (result.isEmpty() ? QString() : QString(result + u' ')) + m.captured(2) + u'(' + params.join(QStringLiteral(", ")) + u')';
}

}  // namespace c2f

namespace c2f {

QHash<QString, QString> pascalDeclaredTypes(const QString& text) {
  // "a, b: integer;" wherever it stands (var sections of the program and of
  // its routines alike).
  static const QRegularExpression re(QStringLiteral(
      R"(\b([A-Za-z_][A-Za-z0-9_]*(?:\s*,\s*[A-Za-z_][A-Za-z0-9_]*)*)\s*:\s*([A-Za-z_][A-Za-z0-9_]*)\s*;)"));
  QHash<QString, QString> types;
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    for (const QString& name : m.captured(1).split(u','))
      types.insert(name.trimmed(), m.captured(2).toLower());
  }
  return types;
}

}  // namespace c2f
