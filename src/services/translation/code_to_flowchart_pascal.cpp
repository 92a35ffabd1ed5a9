// The Pascal front end: decides whether a text is Pascal and rewrites the
// teaching subset into the brace form by one left-to-right scan with a small
// stack of open constructs. Routine definitions are cut out, registered as
// user functions and replaced by a one-line "FUNCTION:" statement.

#include <QRegularExpression>

#include "services/translation/code_to_flowchart_text.h"

namespace c2f {

namespace {

enum class FrameKind { block, single, repeat };

inline QChar at(const QString& t, qsizetype i) {
  return (i >= 0 && i < t.size()) ? t[i] : QChar();
}

bool isWordChar(QChar c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
bool isWordStartChar(QChar c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isWs(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

QString wordAt(const QString& t, int i) {
  if (i < 0 || i >= t.size()) return {};
  if (i > 0 && isWordChar(t[i - 1])) return {};
  if (!isWordStartChar(t[i])) return {};
  int j = i + 1;
  while (j < t.size() && isWordChar(t[j])) ++j;
  return t.mid(i, j - i);
}

int skipWs(const QString& t, int i) {
  while (i < t.size() && isWs(t[i])) ++i;
  return i;
}

// Skips a literal that opens at i (double, single or back quote, backslash
// escapes); returns the index after it.
int skipEscapedLiteral(const QString& t, int i) {
  const QChar q = t[i];
  for (int j = i + 1; j < t.size(); ++j) {
    if (t[j] == '\\') {
      ++j;
    } else if (t[j] == q) {
      return j + 1;
    }
  }
  return t.size();
}

bool isQuote(QChar c) { return c == '"' || c == '\'' || c == '`'; }

// Skips a "{...}" or "(*...*)" comment at i; returns the index after it, or i
// when none starts there.
int skipComment(const QString& t, int i) {
  if (at(t, i) == '{') {
    const int e = t.indexOf('}', i + 1);
    return e < 0 ? t.size() : e + 1;
  }
  if (at(t, i) == '(' && at(t, i + 1) == '*') {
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
        return at(t, after) == ';' ? after + 1 : after;
      }
      --depth;
    }
    i += w.size();
  }
  return t.size();
}

int findHeaderSemi(const QString& t, int start) {
  int depth = 0;
  for (int i = start; i < t.size();) {
    const QChar c = t[i];
    if (isQuote(c)) {
      i = skipEscapedLiteral(t, i);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') depth = qMax(0, depth - 1);
    if (c == ';' && depth == 0) return i;
    ++i;
  }
  return -1;
}

// The trimmed text before the first keyword at depth 0, and the keyword's index.
std::pair<QString, int> scanToKeyword(const QString& t, int start, const QStringList& keywords) {
  int depth = 0;
  int i = start;
  while (i < t.size()) {
    const QChar c = t[i];
    if (isQuote(c)) {
      i = skipEscapedLiteral(t, i);
      continue;
    }
    if (c == '(') {
      ++depth;
      ++i;
      continue;
    }
    if (c == ')') {
      depth = qMax(0, depth - 1);
      ++i;
      continue;
    }
    const QString w = wordAt(t, i);
    if (w.isEmpty()) {
      ++i;
      continue;
    }
    if (depth == 0 && keywords.contains(w)) return {t.mid(start, i - start).trimmed(), i};
    i += w.size();
  }
  return {QString(), -1};
}

// One case arm's statement: (text, index where the arm list goes on).
std::pair<QString, int> branchBody(const QString& t, int start) {
  int paren = 0;
  int nest = 0;
  int i = start;
  while (i < t.size()) {
    const QChar c = t[i];
    if (c == '"' || c == '\'') {
      i = skipEscapedLiteral(t, i);
      continue;
    }
    if (c == '(') ++paren;
    if (c == ')') paren = qMax(0, paren - 1);
    if (c == ';' && paren == 0 && nest == 0) return {t.mid(start, i - start).trimmed(), i + 1};
    const QString w = wordAt(t, i);
    if (w.isEmpty()) {
      ++i;
      continue;
    }
    if (w == QLatin1String("begin") || w == QLatin1String("case")) {
      ++nest;
    } else if (w == QLatin1String("end")) {
      if (nest == 0) return {t.mid(start, i - start).trimmed(), i};
      --nest;
    }
    i += w.size();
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
  if (at(t, p) != '(') return {{}, afterWord, false};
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
  PascalScan(const QString& text, QString& out, bool topLevel, const RegisterFn& reg)
      : t(text), out(out), topLevel(topLevel), registerFunction(reg) {}
  void run();

 private:
  const QString& t;
  QString& out;
  const bool topLevel;
  const RegisterFn& registerFunction;
  QList<FrameKind> frames;

  void popSingles() {
    while (!frames.isEmpty() && frames.last() == FrameKind::single) {
      frames.removeLast();
      out += '}';
    }
  }
  bool lastIsBrace() const {
    for (int i = out.size() - 1; i >= 0; --i) {
      if (!isWs(out[i])) return out[i] == '}';
    }
    return false;
  }
  // After "then", "do", "else" or a for header: a begin block or one statement.
  int openBody(int after) {
    const int p = skipWs(t, after);
    if (wordAt(t, p) == QLatin1String("begin")) {
      frames.append(FrameKind::block);
      return p + 5;
    }
    frames.append(FrameKind::single);
    return after;
  }
  int scanVar(int i);
  int scanConst(int i);
  int scanRoutine(int i, const QString& word);
  int scanCase(int i);
  int scanFor(int i);
};

int PascalScan::scanVar(int i) {
  static const QStringList stops = {"begin", "const", "procedure", "function", "case", "uses", "program"};
  while (i < t.size()) {
    if (const int s = skipComment(t, i); s != i) {
      i = s;
      continue;
    }
    const QString w = wordAt(t, i);
    if (!w.isEmpty()) {
      if (stops.contains(w)) return i;
      i += w.size();
      continue;
    }
    if (t[i] == ';') {
      const int p = skipWs(t, i + 1);
      const QString next = wordAt(t, p);
      if (next.isEmpty()) return i;
      const int q = skipWs(t, p + next.size());
      if (q >= t.size()) return i;
      const QChar c = t[q];
      const bool declaration = c == ',' || (c == ':' && at(t, q + 1) != '=');
      if (!declaration) return i;
    }
    ++i;
  }
  return t.size();
}

int PascalScan::scanConst(int i) {
  static const QStringList stops = {"var", "begin", "procedure", "function", "case", "uses", "program"};
  int boundary = i;
  while (i < t.size()) {
    if (const int s = skipComment(t, i); s != i) {
      i = s;
      continue;
    }
    const QString w = wordAt(t, i);
    if (!w.isEmpty()) {
      if (stops.contains(w)) {
        const QString rest = t.mid(boundary, i - boundary).trimmed();
        if (!rest.isEmpty()) out += rest + ';';
        return i;
      }
      i += w.size();
      continue;
    }
    if (t[i] == ';') {
      const QString decl = t.mid(boundary, i - boundary).trimmed();
      if (!decl.isEmpty()) out += decl + ';';
      boundary = i + 1;
    }
    ++i;
  }
  return t.size();
}

int PascalScan::scanRoutine(int i, const QString& word) {
  const int semi = findHeaderSemi(t, i);
  if (semi < 0) {
    out += word;
    return i + word.size();
  }
  const QString header = t.mid(i, semi - i).trimmed();
  const int stop = findEnd(t, semi + 1);
  registerPascalFunction(header, t.mid(semi + 1, stop - semi - 1), registerFunction);
  out += functionLabel(header) + ';';
  return stop;
}

int PascalScan::scanCase(int i) {
  // Find "of" at depth 0 outside literals.
  int p = skipWs(t, i + 4);
  int ofAt = -1;
  int depth = 0;
  for (int j = p; j < t.size();) {
    const QChar c = t[j];
    if (isQuote(c)) {
      j = skipEscapedLiteral(t, j);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') depth = qMax(0, depth - 1);
    const QString w = wordAt(t, j);
    if (!w.isEmpty()) {
      if (depth == 0 && w == QLatin1String("of")) {
        ofAt = j;
        break;
      }
      j += w.size();
      continue;
    }
    ++j;
  }
  if (ofAt < 0) {
    out += QStringLiteral("case");
    return i + 4;
  }
  const QString selector = t.mid(i + 4, ofAt - i - 4).trimmed();
  const int armsStart = skipWs(t, ofAt + 2);
  const int stop = findEnd(t, i);
  const QString arms = armsStart < stop ? t.mid(armsStart, stop - armsStart) : QString();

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
    PascalScan(arm.body, body, false, registerFunction).run();
    if (arm.isElse) {
      out += " else { " + body + " }";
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
    out += (first ? QStringLiteral("if (") : QStringLiteral(" else if (")) + tests.join(" or ") + ") { " +
           body + " }";
    first = false;
  }
  if (stop > 0 && at(t, stop - 1) == ';') popSingles();
  return stop;
}

int PascalScan::scanFor(int i) {
  const int vStart = skipWs(t, i + 3);
  const QString v = wordAt(t, vStart);
  if (!v.isEmpty()) {
    const int assign = skipWs(t, vStart + v.size());
    if (at(t, assign) == ':' && at(t, assign + 1) == '=') {
      const auto [start, dirAt] = scanToKeyword(t, skipWs(t, assign + 2), {"to", "downto"});
      if (dirAt >= 0) {
        const bool down = wordAt(t, dirAt) == QLatin1String("downto");
        const int endFrom = skipWs(t, dirAt + (down ? 6 : 2));
        const auto [end, doAt] = scanToKeyword(t, endFrom, {"do"});
        if (doAt >= 0 && !start.isEmpty() && !end.isEmpty()) {
          out += "for (" + v + " = " + start + "; " + v + (down ? " >= " : " <= ") + end + "; " + v +
                 " = " + v + (down ? " - " : " + ") + "1) {";
          const int body = skipWs(t, doAt + 2);
          if (wordAt(t, body) == QLatin1String("begin")) {
            frames.append(FrameKind::block);
            return body + 5;
          }
          frames.append(FrameKind::single);
          return body;
        }
      }
    }
  }
  out += QStringLiteral("for");
  return i + 3;
}

void PascalScan::run() {
  int i = 0;
  QChar literal;
  while (i < t.size()) {
    const QChar c = t[i];
    if (!literal.isNull()) {  // 1
      out += c;
      if (c == literal) {
        if (literal == '\'' && at(t, i + 1) == '\'') {
          out += '\'';
          i += 2;
          continue;
        }
        literal = QChar();
      }
      ++i;
      continue;
    }
    if (isQuote(c)) {  // 2
      literal = c;
      out += c;
      ++i;
      continue;
    }
    if (c == '{' || (c == '(' && at(t, i + 1) == '*')) {  // 3, 4
      i = skipComment(t, i);
      continue;
    }
    if (c == ':' && at(t, i + 1) == '=') {  // 5
      out += '=';
      i += 2;
      continue;
    }
    if (c == ';') {  // 6
      out += ';';
      popSingles();
      ++i;
      continue;
    }
    const QString w = wordAt(t, i);
    if (w.isEmpty()) {  // 7
      out += c;
      ++i;
      continue;
    }
    if (w == QLatin1String("begin")) {  // 8
      out += '{';
      frames.append(FrameKind::block);
      i += 5;
    } else if (w == QLatin1String("end")) {  // 9
      popSingles();
      out += '}';
      if (!frames.isEmpty()) frames.removeLast();
      i += 3;
      if (at(t, i) == '.') ++i;
    } else if (w == QLatin1String("then") || w == QLatin1String("do")) {  // 10
      out += '{';
      i = openBody(i + w.size());
    } else if (w == QLatin1String("else")) {  // 11
      if (!lastIsBrace()) {
        out += '}';
        if (!frames.isEmpty() && frames.last() == FrameKind::single) frames.removeLast();
      }
      out += QStringLiteral("else {");
      i = openBody(i + 4);
    } else if (w == QLatin1String("repeat")) {  // 12
      out += QStringLiteral("while (1) {");
      frames.append(FrameKind::repeat);
      i += 6;
    } else if (w == QLatin1String("until")) {  // 13
      const int from = skipWs(t, i + 5);
      int j = from;
      int depth = 0;
      while (j < t.size()) {
        const QChar d = t[j];
        if (isQuote(d)) {
          j = skipEscapedLiteral(t, j);
          continue;
        }
        if (d == '(') ++depth;
        if (d == ')') depth = qMax(0, depth - 1);
        if (d == ';' && depth == 0) break;
        ++j;
      }
      const QString cond = t.mid(from, j - from).trimmed();
      popSingles();
      out += "if (" + cond + ") { break; }";
      out += '}';
      if (!frames.isEmpty() && frames.last() == FrameKind::repeat) frames.removeLast();
      i = j;
      if (i < t.size()) {
        ++i;
        popSingles();
      }
    } else if (w == QLatin1String("for")) {  // 14
      i = scanFor(i);
    } else if (w == QLatin1String("writeln") || w == QLatin1String("write")) {  // 15
      // write leaves the line open, as the program's output does.
      const QString lineEnd = w == QLatin1String("write") ? QStringLiteral(", end=''") : QString();
      const ArgList a = readArgs(t, i + w.size());
      QStringList parts;
      for (const QString& p : a.pieces) parts << groupedArgument(pascalWritelnArg(p));
      out += "print(" + (parts.isEmpty() ? QStringLiteral("''") : parts.join(" + ")) + lineEnd + ")";
      i = a.next;
    } else if (w == QLatin1String("readln")) {  // 16
      const ArgList a = readArgs(t, i + 6);
      QStringList parts;
      for (const QString& p : a.pieces) parts << "&" + p;
      out += "scanf(" + parts.join(", ") + ")";
      i = a.next;
    } else if (w == QLatin1String("program") || w == QLatin1String("uses")) {  // 17
      const int nl = t.indexOf('\n', i);
      i = nl < 0 ? t.size() : nl;
    } else if (topLevel && w == QLatin1String("var")) {  // 18
      i = scanVar(i + 3);
    } else if (topLevel && w == QLatin1String("const")) {
      i = scanConst(i + 5);
    } else if (topLevel && (w == QLatin1String("procedure") || w == QLatin1String("function"))) {
      i = scanRoutine(i, w);
    } else if (topLevel && w == QLatin1String("case")) {
      i = scanCase(i);
    } else {  // 19
      out += w;
      i += w.size();
    }
  }
}

}  // namespace

bool looksLikePascal(const QString& text) {
  QChar quote;
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (!quote.isNull()) {
      if (c == '\\') ++i;
      else if (c == quote) quote = QChar();
      continue;
    }
    if (isQuote(c)) {
      quote = c;
    } else if (c == ':' && at(text, i + 1) == '=') {
      return true;
    }
  }
  static const QRegularExpression re(QStringLiteral("\\b(writeln|readln)\\s*\\("));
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
        if (literal == '\'' && at(text, i + 1) == '\'') {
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
    if (c == '{' || (c == '(' && at(text, i + 1) == '*')) {
      i = skipComment(text, i);
      continue;
    }
    if (c == '<' && at(text, i + 1) == '>') {
      out += QStringLiteral("!=");
      i += 2;
      continue;
    }
    const QString w = wordAt(text, i);
    if (!w.isEmpty()) {
      out += w == QLatin1String("div") ? QStringLiteral("/") : w == QLatin1String("mod") ? QStringLiteral("%") : w;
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
  PascalScan(pre, out, true, registerFunction).run();
  return out;
}

QString pascalWritelnArg(const QString& argument) {
  int colon = -1;
  int depth = 0;
  QChar quote;
  for (int i = 0; i < argument.size(); ++i) {
    const QChar c = argument[i];
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '(' || c == '[') {
      ++depth;
    } else if (c == ')' || c == ']') {
      depth = qMax(0, depth - 1);
    } else if (c == ':' && depth == 0) {
      colon = i;
      break;
    }
  }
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
  auto openBody = [&](int after) {
    const int p = skipWs(body, after);
    if (wordAt(body, p) == QLatin1String("begin")) {
      frames.append(FrameKind::block);
      return p + 5;
    }
    frames.append(FrameKind::single);
    return after;
  };
  const QString result = isFunction ? name : QString();
  int i = 0;
  while (i < body.size()) {
    const QChar c = body[i];
    if (isQuote(c)) {
      int j = i + 1;
      while (j < body.size()) {
        if (body[j] == c) {
          if (c == '\'' && at(body, j + 1) == '\'') {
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
    if (c == '{' || (c == '(' && at(body, i + 1) == '*')) {
      i = skipComment(body, i);
      continue;
    }
    if (c == ':' && at(body, i + 1) == '=') {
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
      if (!isWs(at(body, i))) out += ' ';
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
      const int q = at(body, p) == '(' ? matchParen(body, p) : -1;
      if (q >= 0) {
        out += "return " + body.mid(p + 1, q - p - 1).trimmed();
        i = q + 1;
      } else {
        out += result.isEmpty() ? QStringLiteral("return") : "return " + result;
        i += 4;
      }
    } else if (isFunction && (w == name || w == QLatin1String("Result")) &&
               at(body, skipWs(body, i + w.size())) == ':' &&
               at(body, skipWs(body, i + w.size()) + 1) == '=') {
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
  if (registerFunction) registerFunction(h.trimmed(), pascalFunctionBody(body, name, isFunction));
}

}  // namespace c2f
