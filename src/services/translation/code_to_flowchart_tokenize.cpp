// The tokeniser: cuts the brace-and-semicolon form into the flat token list
// that the node building reads. Keywords are recognised where a token starts,
// bodies are found by brace matching, statements end at ";" or a line break.
//
// Tokenizer::run skips blanks and tries its table of rules in order at each
// token start; the first rule that applies adds its tokens and says where the
// next token starts. The last rule, a declaration or a plain statement,
// always applies.

#include <QRegularExpression>
#include <optional>

#include "services/core/text_scan.h"
#include "services/translation/code_to_flowchart_match.h"
#include "services/translation/code_to_flowchart_text.h"

namespace c2f {

namespace {

using qv::charAt;

bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

Token brace(QChar c) { return {TokenType::brace, QString(c), std::nullopt}; }
Token statementToken(const QString& text, std::optional<QString> detail = std::nullopt) {
  return {TokenType::statement, text, std::move(detail)};
}
Token controlToken(const QString& keyword, std::optional<QString> detail = std::nullopt) {
  return {TokenType::control, keyword, std::move(detail)};
}
Token functionToken(const QString& header) { return {TokenType::function, functionLabel(header), std::nullopt}; }

QString forEachWarning() { return QStringLiteral("perulangan for atas isi daftar belum didukung"); }

const auto kAnchored = kAnchoredUnchecked;
const auto kNormal = QRegularExpression::NormalMatch;

class Tokenizer {
 public:
  Tokenizer(const QString& text, const RegisterFn& reg, const WarnFn& warn)
      : text_(text), size_(int(text.size())), registerFunction_(reg), warn_(warn) {}

  QList<Token> run();

 private:
  // A rule looks at the token starting at `start`: when it applies it adds
  // its tokens and returns where the next token starts; otherwise nullopt.
  using Rule = std::optional<int> (Tokenizer::*)(int start);

  std::optional<int> importLine(int start);
  std::optional<int> braceOrSemicolon(int start);
  std::optional<int> pascalFunctionLine(int start);
  std::optional<int> structDefinition(int start);
  std::optional<int> defOrClass(int start);
  std::optional<int> blockHeaderWord(int start);
  std::optional<int> breakOrContinue(int start);
  std::optional<int> doBlockOpen(int start);
  std::optional<int> doBlockClose(int start);
  std::optional<int> ifWhileFor(int start);
  std::optional<int> elseBranch(int start);
  std::optional<int> printCall(int start);
  std::optional<int> dartWrite(int start);
  std::optional<int> printfCall(int start);
  std::optional<int> scanfCall(int start);
  std::optional<int> pythonInput(int start);
  std::optional<int> dartInput(int start);
  std::optional<int> streamOutput(int start);
  std::optional<int> streamInput(int start);
  std::optional<int> assignment(int start);
  std::optional<int> declarationOrStatement(int start);


  const QString& text_;
  const int size_;
  const RegisterFn& registerFunction_;
  const WarnFn& warn_;
  QList<Token> tokens_;

  int lineOf(int pos) const { return int(QStringView(text_).left(qMin(pos, size_)).count('\n')) + 1; }
  void warn(int pos, const QString& what) {
    if (warn_) warn_(QStringLiteral("Baris %1: %2").arg(lineOf(pos)).arg(what));
  }
  bool startsWith(int pos, QLatin1String prefix) const { return QStringView(text_).mid(pos).startsWith(prefix); }

  // The end of the statement starting at pos: the next ";" or line break.
  int statementEnd(int pos) const {
    int end = size_;
    const int semi = int(text_.indexOf(';', pos));
    if (semi >= 0) end = qMin(end, semi);
    const int newline = int(text_.indexOf('\n', pos));
    if (newline >= 0) end = qMin(end, newline);
    return end;
  }
  // Past a statement ending at `end`: after its ";" or line break.
  int pastStatement(int end) const { return end >= size_ ? size_ : end + 1; }
  int skipSpacesTabs(int pos) const {
    while (pos < size_ && (text_[pos] == ' ' || text_[pos] == '\t')) ++pos;
    return pos;
  }
  int skipBlanks(int pos) const {
    while (pos < size_ && isBlank(text_[pos])) ++pos;
    return pos;
  }
  // Skips to the next "{" wherever it stands, adds its brace token and returns
  // the position after it (or the end).
  int braceFrom(int pos) {
    pos = qMin(pos, size_);
    const int open = int(text_.indexOf('{', pos));
    const QString skipped = text_.mid(pos, (open < 0 ? size_ : open) - pos).trimmed();
    if (!skipped.isEmpty())
      keepUnsupported(pos, skipped, QStringLiteral("teks sebelum blok \"{\" tidak terbaca: %1").arg(skipped.simplified().left(60)));
    if (open < 0) return size_;
    tokens_.append(brace('{'));
    return open + 1;
  }
  // "(cond) {" right at openParen: adds the condition and the brace and
  // returns the position after the brace; nullopt for any other form.
  std::optional<int> parenthesisedCondition(int openParen) {
    const int closeParen = matchParen(text_, openParen);
    if (closeParen < 0) return std::nullopt;
    const int after = skipBlanks(closeParen + 1);
    if (charAt(text_, after) != '{') return std::nullopt;
    const QString cond = text_.mid(openParen + 1, closeParen - openParen - 1).trimmed();
    if (!cond.isEmpty()) tokens_.append(statementToken(cond));
    tokens_.append(brace('{'));
    return after + 1;
  }

  void emitStatementWithBraces(const QString& statement);
  int forHeader(int afterKeyword, int openParen);
  int conditionBlock(int start, const QString& keyword);
  // A "while" that closes a do block: fills the do token's condition.
  bool closesDoBlock(int* doIndex) const;
  void registerDef(const QString& header, const QString& body) {
    if (registerFunction_) registerFunction_(header, body, FunctionSource{header, body});
  }
  // Text the chart cannot express: a statement token that keeps it with its
  // warning, so that its node stops a run instead of being left out.
  void keepUnsupported(int pos, const QString& text, const QString& what) {
    warn(pos, what);
    Token t = statementToken(text);
    t.warning = what;
    tokens_.append(t);
  }
  // Keeps the statement at `start`, an unbalanced call, as plain text.
  int keepUnbalanced(int start, const QString& what) {
    const int end = statementEnd(start);
    const QString s = text_.mid(start, end - start).trimmed();
    keepUnsupported(start, s.isEmpty() ? what : s,
                    QStringLiteral("kurung \"(\" pada %1 tidak ditutup").arg(what));
    return end == size_ ? size_ : end;
  }
  // The statement from `start` to its end, split at braces; an empty one is
  // skipped with its end.
  int plainStatement(int start) {
    const int end = statementEnd(start);
    const QString s = text_.mid(start, end - start).trimmed();
    if (!s.isEmpty()) {
      emitStatementWithBraces(s);
      return end;
    }
    return pastStatement(end);
  }
};

void Tokenizer::emitStatementWithBraces(const QString& statement) {
  if (!statement.contains('{') && !statement.contains('}')) {
    tokens_.append(statementToken(statement));
    return;
  }
  QString cur;
  for (const QChar c : statement) {
    if (c == '{' || c == '}') {
      const QString s = cur.trimmed();
      if (!s.isEmpty()) tokens_.append(statementToken(s));
      tokens_.append(brace(c));
      cur.clear();
    } else {
      cur += c;
    }
  }
  const QString s = cur.trimmed();
  if (!s.isEmpty()) tokens_.append(statementToken(s));
}

// "for (init; cond; step)" and "for name in range(a, b)" become one for
// token with three clauses; other headers with " in " disappear with their
// keyword.
int Tokenizer::forHeader(int afterKeyword, int openParen) {
  const int closeParen = matchParen(text_, openParen);
  const QString pre = text_.mid(afterKeyword, openParen - afterKeyword).trimmed();
  const QString inner = closeParen >= 0 ? text_.mid(openParen + 1, closeParen - openParen - 1).trimmed() : QString();
  const QString header = pre.isEmpty() ? inner : pre + "(" + inner + ")";
  QStringList clauses;
  static const QRegularExpression rangeRe(
      QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s+in\\s+range\\s*\\((.*)\\)$"),
      QRegularExpression::DotMatchesEverythingOption);
  if (header.contains(';')) {
    for (const QString& c : header.split(';')) clauses << c.trimmed();
  } else if (const auto m = rangeRe.match(header); m.hasMatch() && matchParen(header, int(header.indexOf(u'('))) == header.size() - 1) {
    // range(t), range(s, t), range(s, t, k): an initialisation, a test that
    // looks the way the step goes, and the step.
    const QString name = m.captured(1);
    const QStringList args = splitTopLevelArgs(m.captured(2));
    if (args.size() >= 1 && args.size() <= 3) {
      const QString from = args.size() >= 2 ? args[0] : QStringLiteral("0");
      const QString to = args.size() >= 2 ? args[1] : args[0];
      const QString step = args.size() == 3 ? args[2] : QStringLiteral("1");
      static const QRegularExpression numberRe(QStringLiteral("^[+-]?\\s*\\d+(\\.\\d+)?$"));
      QString test;
      if (numberRe.match(step).hasMatch()) {
        test = name + QLatin1String(step.startsWith(u'-') ? " > " : " < ") + to;
      } else {
        test = "(" + step + " > 0 and " + name + " < " + to + ") or (" + step + " < 0 and " + name + " > " + to + ")";
      }
      clauses << name + " = " + from << test;
      clauses << (step.startsWith(u'-') && numberRe.match(step).hasMatch()
                      ? QString(name + " = " + name + " - " + step.mid(1).trimmed())
                      : QString(name + " = " + name + " + " + step));
    }
  }
  if (clauses.size() >= 2) {
    tokens_.append(controlToken(QStringLiteral("for"), clauses.join(QStringLiteral("; "))));
  } else if (header.contains(QLatin1String(" in "))) {
    keepUnsupported(afterKeyword, QStringLiteral("for ") + header, forEachWarning());
  } else {
    tokens_.append(controlToken(QStringLiteral("for")));
    if (!header.isEmpty()) tokens_.append(statementToken(header));
  }
  return braceFrom(closeParen >= 0 ? closeParen + 1 : openParen + 1);
}

int Tokenizer::conditionBlock(int start, const QString& keyword) {
  const int afterKeyword = start + int(keyword.size());
  int open = afterKeyword;  // the "(" or "{" after the keyword
  while (open < size_ && text_[open] != '(' && text_[open] != '{') ++open;

  if (keyword == QLatin1String("for") && charAt(text_, open) == '(') return forHeader(afterKeyword, open);

  tokens_.append(controlToken(keyword));
  if (text_.mid(afterKeyword, open - afterKeyword).trimmed().isEmpty() && charAt(text_, open) == '(') {
    if (const auto next = parenthesisedCondition(open)) return *next;
  }
  // Without parentheses the condition runs to the brace or the line's end.
  int end = afterKeyword;
  while (end < size_ && text_[end] != '{' && text_[end] != '\n') ++end;
  const QString cond = text_.mid(afterKeyword, end - afterKeyword).trimmed();
  if (keyword == QLatin1String("for") && cond.contains(QLatin1String(" in "))) {
    tokens_.removeLast();
    keepUnsupported(afterKeyword, QStringLiteral("for ") + cond, forEachWarning());
    return braceFrom(open);
  }
  if (!cond.isEmpty()) tokens_.append(statementToken(cond));
  return braceFrom(end);
}

bool Tokenizer::closesDoBlock(int* doIndex) const {
  if (tokens_.isEmpty() || tokens_.last().kind != TokenType::brace || tokens_.last().text != "}") return false;
  int depth = 0;
  for (int k = int(tokens_.size()) - 1; k >= 0; --k) {
    const Token& tok = tokens_[k];
    if (tok.kind != TokenType::brace) continue;
    if (tok.text == "}") {
      ++depth;
    } else if (--depth == 0) {
      if (k > 0 && tokens_[k - 1].kind == TokenType::control && tokens_[k - 1].text == "do" && !tokens_[k - 1].detail) {
        *doIndex = k - 1;
        return true;
      }
      return false;
    }
  }
  return false;
}

// ---- the rules, in the order run() tries them ---------------------------------

// import, library, export and part lines are dropped whole.
std::optional<int> Tokenizer::importLine(int start) {
  for (const char* word : {"import", "library", "export", "part"}) {
    if (startsWithWord(text_, start, QLatin1String(word))) {
      const int newline = int(text_.indexOf('\n', start));
      return newline < 0 ? size_ : newline;
    }
  }
  return std::nullopt;
}

std::optional<int> Tokenizer::braceOrSemicolon(int start) {
  const QChar c = text_[start];
  if (c == '{' || c == '}') {
    tokens_.append(brace(c));
    return start + 1;
  }
  if (c == ';') {
    tokens_.append({TokenType::semicolon, QStringLiteral(";"), std::nullopt});
    return start + 1;
  }
  return std::nullopt;
}

// "FUNCTION: ..." lines written by the Pascal stage.
std::optional<int> Tokenizer::pascalFunctionLine(int start) {
  if (!startsWithWord(text_, start, QStringLiteral("FUNCTION:"))) return std::nullopt;
  int end = start;
  while (end < size_ && text_[end] != ';' && text_[end] != '\n') ++end;
  const QString s = text_.mid(start, end - start).trimmed();
  if (!s.isEmpty()) tokens_.append({TokenType::function, s, std::nullopt});
  return (end < size_ && text_[end] == ';') ? end + 1 : end;
}

// "struct Name { ... };" disappears; a struct without a closed body is left
// to the later rules.
std::optional<int> Tokenizer::structDefinition(int start) {
  if (!startsWithWord(text_, start, QStringLiteral("struct"))) return std::nullopt;
  int pos = skipBlanks(start + 6);
  while (pos < size_ && (text_[pos].isLetter() || text_[pos] == '_')) ++pos;
  pos = skipBlanks(pos);
  if (charAt(text_, pos) != '{') return std::nullopt;
  const int close = matchBrace(text_, pos);
  if (close < 0) {
    warn(start, QStringLiteral("struct tanpa kurung kurawal penutup"));
    return std::nullopt;
  }
  int next = close + 1;
  while (next < size_ && (text_[next] == ' ' || text_[next] == ';')) ++next;
  return next;
}

// "def" and "class": a def becomes a function token and registers its body;
// a class disappears with its body.
std::optional<int> Tokenizer::defOrClass(int start) {
  const bool isDef = startsWithWord(text_, start, QStringLiteral("def"));
  if (!isDef && !startsWithWord(text_, start, QStringLiteral("class"))) return std::nullopt;
  // The header ends at the first "{" or ";" outside quotes and brackets
  // (angle brackets of types included).
  qv::TextScanner scan(text_, {.quotes = u"\"'", .opens = u"([<", .closes = u")]>"}, start + (isDef ? 3 : 5));
  while (scan.next()) {
    const int j = int(scan.pos());
    const QChar d = scan.ch();
    if (scan.depth() != 0) continue;
    if (d == '{') {
      const QString header = text_.mid(start, j - start).trimmed();
      const int close = matchBrace(text_, j);
      if (close < 0) {
        warn(start, QStringLiteral("definisi tanpa kurung kurawal penutup"));
        if (isDef) tokens_.append(functionToken(header));
        return j + 1;
      }
      if (isDef) {
        registerDef(header, text_.mid(j + 1, close - j - 1));
        tokens_.append(functionToken(header));
      }
      return close + 1;
    } else if (d == ';') {
      if (isDef) tokens_.append(functionToken(text_.mid(start, j - start).trimmed()));
      return j + 1;
    }
  }
  return size_;
}

// try, except, finally, with: the header goes, the block stays (an except
// block goes whole).
std::optional<int> Tokenizer::blockHeaderWord(int start) {
  QString word;
  for (const char* w : {"try", "except", "finally", "with"}) {
    if (startsWithWord(text_, start, QLatin1String(w))) {
      word = QLatin1String(w);
      break;
    }
  }
  if (word.isEmpty()) return std::nullopt;
  // The header runs to the line's end or ";", or to a "{" outside brackets.
  qv::TextScanner scan(text_, {.quotes = u"\"'", .opens = u"(", .closes = u")"}, start + int(word.size()));
  while (scan.next()) {
    const int j = int(scan.pos());
    const QChar d = scan.ch();
    if (d == '\n' || d == ';') {
      return j;
    } else if (d == '{' && scan.depth() == 0) {
      if (word != QLatin1String("except")) return j;
      const int close = matchBrace(text_, j);
      if (close < 0) warn(start, QStringLiteral("except tanpa kurung kurawal penutup"));
      return close < 0 ? j : close + 1;
    }
  }
  return size_;
}

std::optional<int> Tokenizer::breakOrContinue(int start) {
  for (const char* word : {"break", "continue"}) {
    const QString w = QLatin1String(word);
    if (startsWithWord(text_, start, w)) {
      tokens_.append(statementToken(w));
      return start + int(w.size());
    }
  }
  return std::nullopt;
}

// "do {" opens a post-test loop whose while line closes it.
std::optional<int> Tokenizer::doBlockOpen(int start) {
  if (!startsWithWord(text_, start, QStringLiteral("do"))) return std::nullopt;
  const int open = skipBlanks(start + 2);
  if (charAt(text_, open) != '{') return std::nullopt;
  tokens_.append(controlToken(QStringLiteral("do")));
  tokens_.append(brace('{'));
  return open + 1;
}

// "} while (cond);" right after a do block gives that do its condition.
std::optional<int> Tokenizer::doBlockClose(int start) {
  int doIndex = -1;
  if (!startsWithWord(text_, start, QStringLiteral("while")) || !closesDoBlock(&doIndex)) return std::nullopt;
  int pos = skipBlanks(start + 5);
  QString cond;
  if (charAt(text_, pos) == '(' && matchParen(text_, pos) >= 0) {
    const int closeParen = matchParen(text_, pos);
    cond = text_.mid(pos + 1, closeParen - pos - 1).trimmed();
    pos = closeParen + 1;
  } else {
    const int end = statementEnd(pos);
    cond = text_.mid(pos, end - pos).trimmed();
    pos = end;
  }
  pos = skipSpacesTabs(pos);
  if (charAt(text_, pos) == ';') ++pos;
  tokens_[doIndex].detail = cond;
  return pos;
}

std::optional<int> Tokenizer::ifWhileFor(int start) {
  for (const char* word : {"if", "while", "for"}) {
    if (startsWithWord(text_, start, QLatin1String(word))) return conditionBlock(start, QLatin1String(word));
  }
  return std::nullopt;
}

// "else {" and "else if (cond) {".
std::optional<int> Tokenizer::elseBranch(int start) {
  if (!startsWithWord(text_, start, QStringLiteral("else"))) return std::nullopt;
  const int afterElse = charAt(text_, start + 4) == ' ' ? start + 5 : start + 4;
  if (!startsWithWord(text_, afterElse, QStringLiteral("if"))) {
    tokens_.append(controlToken(QStringLiteral("else")));
    return braceFrom(afterElse);
  }
  tokens_.append(controlToken(QStringLiteral("else if")));
  int open = afterElse + 2;
  while (open < size_ && text_[open] != '(' && text_[open] != '{') ++open;
  if (charAt(text_, open) == '(' && text_.mid(afterElse + 2, open - afterElse - 2).trimmed().isEmpty()) {
    if (const auto next = parenthesisedCondition(open)) return *next;
  }
  // The condition is read from just after "else if " to the brace or the
  // line's end.
  const int condStart = start + 8;
  int end = qMin(condStart, size_);
  while (end < size_ && text_[end] != '{' && text_[end] != '\n') ++end;
  const QString cond = condStart < size_ ? text_.mid(condStart, end - condStart).trimmed() : QString();
  if (!cond.isEmpty()) tokens_.append(statementToken(cond));
  return braceFrom(end);
}

std::optional<int> Tokenizer::printCall(int start) {
  if (!startsWith(start, QLatin1String("print("))) return std::nullopt;
  const int closeParen = matchParen(text_, start + 5);
  if (closeParen < 0) return keepUnbalanced(start, QStringLiteral("print"));
  tokens_.append(statementToken(QStringLiteral("print"), text_.mid(start + 6, closeParen - start - 6).trimmed()));
  return closeParen + 1;
}

// Dart's stdout.write(x) prints like print(x) without the line end (a
// prompt before stdin.readLineSync()); stdout.writeln(x) is print(x).
std::optional<int> Tokenizer::dartWrite(int start) {
  static const QLatin1String write("stdout.write(");
  static const QLatin1String writeln("stdout.writeln(");
  const bool line = startsWith(start, writeln);
  if (!line && !startsWith(start, write)) return std::nullopt;
  const int open = start + int((line ? writeln : write).size()) - 1;
  const int closeParen = matchParen(text_, open);
  if (closeParen < 0) return keepUnbalanced(start, QStringLiteral("stdout"));
  const QString argument = text_.mid(open + 1, closeParen - open - 1).trimmed();
  tokens_.append(statementToken(QStringLiteral("print"), line ? argument : argument + QStringLiteral(", end=''")));
  return closeParen + 1;
}

std::optional<int> Tokenizer::printfCall(int start) {
  if (!startsWith(start, QLatin1String("printf("))) return std::nullopt;
  const int closeParen = matchParen(text_, start + 6);
  if (closeParen < 0) return keepUnbalanced(start, QStringLiteral("printf"));
  tokens_.append(statementToken(QStringLiteral("printf"), text_.mid(start, closeParen - start + 1)));
  return closeParen + 1;
}

// scanf("...", &a, &b) reads one variable per "&name".
std::optional<int> Tokenizer::scanfCall(int start) {
  if (!startsWith(start, QLatin1String("scanf("))) return std::nullopt;
  const int closeParen = matchParen(text_, start + 5);
  if (closeParen < 0) return keepUnbalanced(start, QStringLiteral("scanf"));
  static const QRegularExpression ampRe(QStringLiteral("&\\s*([A-Za-z_][A-Za-z0-9_]*)"));
  const QString call = text_.mid(start, closeParen - start + 1);
  static const QRegularExpression elementRe(QStringLiteral("&\\s*[A-Za-z_][A-Za-z0-9_]*\\s*(\\[|\\.|->)"));
  if (elementRe.match(call).hasMatch()) {
    keepUnsupported(start, call, QStringLiteral("masukan ke elemen larik atau struct belum didukung"));
    return closeParen + 1;
  }
  bool any = false;
  for (auto it = ampRe.globalMatch(call); it.hasNext();) {
    tokens_.append(statementToken(QStringLiteral("scanf"), "&" + it.next().captured(1)));
    any = true;
  }
  if (!any) tokens_.append(statementToken(QStringLiteral("scanf"), call));
  return closeParen + 1;
}

// name = input(...), also wrapped in int(...), float(...), str(...), bool(...).
std::optional<int> Tokenizer::pythonInput(int start) {
  static const QRegularExpression pyInputRe(QStringLiteral(
      "([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*(?:(?:int|float|str|bool)\\s*\\(\\s*)?input\\s*\\("));
  const auto m = pyInputRe.match(text_, start, kNormal, kAnchored);
  if (!m.hasMatch()) return std::nullopt;
  const int openParen = int(text_.indexOf('(', start));
  const int closeParen = matchParen(text_, openParen);
  if (closeParen < 0) return keepUnbalanced(start, QStringLiteral("input"));
  // The name, a space, and the call from its "(" with the conversion word
  // before it, if any (the answer's type).
  const QString conversion = text_.mid(start, openParen - start).section(u'=', 1).trimmed();
  const QString call = conversion == QLatin1String("input") ? QString() : conversion;
  tokens_.append(statementToken(QStringLiteral("pyinput"),
                                m.captured(1) + " " + call + text_.mid(openParen, closeParen - openParen + 1)));
  return closeParen + 1;
}

std::optional<int> Tokenizer::dartInput(int start) {
  static const QLatin1String call("stdin.readLineSync()");
  if (!startsWith(start, call)) return std::nullopt;
  tokens_.append(statementToken(QStringLiteral("stdin")));
  return start + int(call.size());
}

// C++ stream output and input read like printf and scanf.
std::optional<int> Tokenizer::streamOutput(int start) {
  static const QRegularExpression coutRe(QStringLiteral("(?:std\\s*::\\s*)?cout\\s*<<"));
  if (!coutRe.match(text_, start, kNormal, kAnchored).hasMatch()) return std::nullopt;
  const int end = statementEnd(start);
  tokens_.append(statementToken(QStringLiteral("cout"), text_.mid(start, end - start).trimmed()));
  return end;
}

std::optional<int> Tokenizer::streamInput(int start) {
  // getline(cin, s) reads a whole line into s, as an answer is; cin.ignore()
  // drops the rest of a line, which an answer never has.
  static const QRegularExpression getlineRe(QStringLiteral(
      "(?:std\\s*::\\s*)?getline\\s*\\(\\s*(?:std\\s*::\\s*)?cin\\s*,\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*\\)\\s*(?=;|$)"));
  static const QRegularExpression ignoreRe(QStringLiteral("(?:std\\s*::\\s*)?cin\\s*\\.\\s*ignore\\s*\\([^()]*\\)\\s*(?=;|$)"));
  if (const auto m = getlineRe.match(text_, start, kNormal, kAnchored); m.hasMatch()) {
    tokens_.append(statementToken(QStringLiteral("scanf"), "&" + m.captured(1)));
    return statementEnd(start);
  }
  if (ignoreRe.match(text_, start, kNormal, kAnchored).hasMatch()) return statementEnd(start);
  static const QRegularExpression cinRe(QStringLiteral("(?:std\\s*::\\s*)?cin\\s*>>"));
  static const QRegularExpression cinNameRe(QStringLiteral(">>\\s*([A-Za-z_][A-Za-z0-9_]*(?:\\s*\\[[^\\]]*\\])?)"));
  if (!cinRe.match(text_, start, kNormal, kAnchored).hasMatch()) return std::nullopt;
  const int end = statementEnd(start);
  const QString s = text_.mid(start, end - start);
  for (auto it = cinNameRe.globalMatch(s); it.hasNext();) {
    QString name = it.next().captured(1);
    name.remove(' ');
    if (name.contains(u'[')) {
      keepUnsupported(start, s.trimmed(), QStringLiteral("masukan ke elemen larik atau struct belum didukung"));
      return end;
    }
    tokens_.append(statementToken(QStringLiteral("scanf"), "&" + name));
  }
  return end;
}

std::optional<int> Tokenizer::assignment(int start) {
  static const QRegularExpression assignRe(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*=(?!=)"));
  const auto m = assignRe.match(text_, start, kNormal, kAnchored);
  if (!m.hasMatch()) return std::nullopt;
  const int end = statementEnd(start);
  tokens_.append({TokenType::variable, m.captured(1), text_.mid(start, end - start).trimmed()});
  return end + 1;
}

// "Type name ..." declares a variable, "Type name(...) { ... }" defines a
// function (main's body is read in place), "Type name(...) => e" is a
// one-line function; anything else is a plain statement.
std::optional<int> Tokenizer::declarationOrStatement(int start) {
  // Type words whose first letter the rule above does not know ("string",
  // "char", "long", ...) begin declarations and function definitions too.
  static const QRegularExpression knownTypeRe(
      QStringLiteral(R"((?:string|char|long|short|unsigned|const|auto)\b)"));
  if (!isTypeStart(text_[start]) && !knownTypeRe.match(text_, start, kNormal, kAnchored).hasMatch())
    return plainStatement(start);
  static const QRegularExpression typeWordRe(QStringLiteral("[A-Za-z_][A-Za-z0-9_<>]*"));
  static const QRegularExpression nameRe(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
  const QString typeWord = typeWordRe.match(text_, start, kNormal, kAnchored).captured(0);
  const int afterType = skipSpacesTabs(start + int(typeWord.size()));
  // A member access such as "obj.method()" is a statement as it stands.
  if (charAt(text_, afterType) == '.') {
    const int end = statementEnd(start);
    const QString s = text_.mid(start, end - start).trimmed();
    if (s.isEmpty()) return end + 1;
    tokens_.append(statementToken(s));
    return end;
  }
  const auto nameMatch = nameRe.match(text_, afterType, kNormal, kAnchored);
  if (!nameMatch.hasMatch()) return plainStatement(start);
  const QString name = nameMatch.captured(0);
  const int afterName = afterType + int(name.size());
  const int openParen = skipSpacesTabs(afterName);
  if (charAt(text_, openParen) != '(') {
    const int end = statementEnd(afterName);
    const QString rest = text_.mid(afterName, end - afterName).trimmed();
    tokens_.append({TokenType::variable, name, typeWord + " " + name + (rest.isEmpty() ? QString() : " " + rest)});
    return pastStatement(end);
  }

  const int closeParen = matchParen(text_, openParen);
  if (closeParen < 0) return keepUnbalanced(start, name);
  const QString header = typeWord + " " + name + text_.mid(openParen, closeParen - openParen + 1);
  int bodyStart = skipSpacesTabs(closeParen + 1);
  // A body may open on a later line (Allman style); only ";" marks a prototype.
  {
    int k = bodyStart;
    while (k < size_ && text_[k].isSpace()) ++k;
    if (charAt(text_, k) == '{') bodyStart = k;
  }
  if (charAt(text_, bodyStart) == '{') {
    if (name.toLower() == QLatin1String("main")) {
      tokens_.append(brace('{'));
      return bodyStart + 1;
    }
    const int bodyEnd = matchBrace(text_, bodyStart);
    if (bodyEnd < 0) {
      warn(start, QStringLiteral("fungsi %1 tanpa kurung kurawal penutup").arg(name));
      tokens_.append(functionToken(header));
      return bodyStart + 1;
    }
    registerDef(header, text_.mid(bodyStart + 1, bodyEnd - bodyStart - 1));
    tokens_.append(functionToken(header));
    return bodyEnd + 1;
  }
  if (text_.mid(bodyStart, 2) == QLatin1String("=>")) {
    const int end = statementEnd(bodyStart + 2);
    const QString body = text_.mid(bodyStart + 2, end - bodyStart - 2).trimmed();
    if (!body.isEmpty()) registerDef(header, "return " + body);
    tokens_.append(functionToken(header));
    return pastStatement(end);
  }
  // A call or a prototype: the text after it is read on.
  return bodyStart;
}

QList<Token> Tokenizer::run() {
  // The rules, tried in this order at each token start.
  static constexpr Rule kRules[] = {
      &Tokenizer::importLine,   &Tokenizer::braceOrSemicolon, &Tokenizer::pascalFunctionLine,
      &Tokenizer::structDefinition, &Tokenizer::defOrClass, &Tokenizer::blockHeaderWord,
      &Tokenizer::breakOrContinue, &Tokenizer::doBlockOpen, &Tokenizer::doBlockClose,
      &Tokenizer::ifWhileFor,   &Tokenizer::elseBranch,       &Tokenizer::printCall,
      &Tokenizer::dartWrite,    &Tokenizer::printfCall,   &Tokenizer::scanfCall,        &Tokenizer::pythonInput,
      &Tokenizer::dartInput,    &Tokenizer::streamOutput,     &Tokenizer::streamInput,
      &Tokenizer::assignment,   &Tokenizer::declarationOrStatement,
  };
  int pos = 0;
  while (pos < size_) {
    if (isBlank(text_[pos])) {
      ++pos;
      continue;
    }
    for (const Rule rule : kRules) {
      if (const auto next = (this->*rule)(pos)) {
        pos = *next;
        break;
      }
    }
  }
  return tokens_;
}

}  // namespace

QList<Token> tokenize(const QString& text, const RegisterFn& registerFunction, const WarnFn& warn) {
  const QString valid = validUtf16(text);
  return Tokenizer(valid, registerFunction, warn).run();
}

}  // namespace c2f
