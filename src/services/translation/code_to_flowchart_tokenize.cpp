// The tokeniser: cuts the brace-and-semicolon form into the flat token list
// that the node building reads. Keywords are recognised where a token starts,
// bodies are found by brace matching, statements end at ";" or a line break.

#include <QRegularExpression>

#include "services/translation/code_to_flowchart_text.h"

namespace c2f {

namespace {

inline QChar at(const QString& t, qsizetype i) {
  return (i >= 0 && i < t.size()) ? t[i] : QChar();
}

bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

Token brace(QChar c) { return {TokenType::brace, QString(c), std::nullopt}; }
Token statementToken(const QString& text, std::optional<QString> detail = std::nullopt) {
  return {TokenType::statement, text, std::move(detail)};
}
Token controlToken(const QString& keyword, std::optional<QString> detail = std::nullopt) {
  return {TokenType::control, keyword, std::move(detail)};
}

class Tokenizer {
 public:
  Tokenizer(const QString& text, const RegisterFn& reg, const WarnFn& warn)
      : t(text), n(text.size()), registerFunction(reg), warnFn(warn) {}

  QList<Token> run();

 private:
  const QString& t;
  const int n;
  const RegisterFn& registerFunction;
  const WarnFn& warnFn;
  QList<Token> tokens;

  int lineOf(int pos) const { return int(QStringView(t).left(qMin(pos, n)).count('\n')) + 1; }
  void warn(int pos, const QString& what) {
    if (warnFn)
      warnFn(QStringLiteral("Baris %1: %2").arg(lineOf(pos)).arg(what));
  }

  int statementEnd(int p) const {
    int c = n;
    const int semi = t.indexOf(';', p);
    if (semi >= 0) c = qMin(c, semi);
    const int nl = t.indexOf('\n', p);
    if (nl >= 0) c = qMin(c, nl);
    return c;
  }
  int skipSpacesTabs(int p) const {
    while (p < n && (t[p] == ' ' || t[p] == '\t')) ++p;
    return p;
  }
  int skipBlanks(int p) const {
    while (p < n && isBlank(t[p])) ++p;
    return p;
  }
  // Skips to the next "{" wherever it stands, adds its brace token and returns
  // the position after it (or the end).
  int braceFrom(int p) {
    p = qMin(p, n);
    const int b = t.indexOf('{', p);
    const QString skipped = t.mid(p, (b < 0 ? n : b) - p).trimmed();
    if (!skipped.isEmpty())
      warn(p, QStringLiteral("teks sebelum blok \"{\" dilewati: %1").arg(skipped.left(60)));
    if (b < 0) return n;
    tokens.append(brace('{'));
    return b + 1;
  }

  void emitStatementWithBraces(const QString& statement);
  int conditionBlock(int a, const QString& keyword);
  int elseBlock(int a);
  // A "while" that closes a do block: fills the do token's condition.
  bool closesDoBlock(int* doIndex) const;
  void registerDef(const QString& header, const QString& body) {
    if (registerFunction) registerFunction(header, body);
  }
  // Keeps the statement at a an unbalanced call as plain text.
  int keepUnbalanced(int a, const QString& what) {
    const int c = statementEnd(a);
    const QString s = t.mid(a, c - a).trimmed();
    warn(a, QStringLiteral("kurung \"(\" pada %1 tidak ditutup; teks disimpan apa adanya").arg(what));
    if (!s.isEmpty()) tokens.append(statementToken(s));
    return c == n ? n : c;
  }
};

void Tokenizer::emitStatementWithBraces(const QString& statement) {
  if (!statement.contains('{') && !statement.contains('}')) {
    tokens.append(statementToken(statement));
    return;
  }
  QString cur;
  for (const QChar c : statement) {
    if (c == '{' || c == '}') {
      const QString s = cur.trimmed();
      if (!s.isEmpty()) tokens.append(statementToken(s));
      tokens.append(brace(c));
      cur.clear();
    } else {
      cur += c;
    }
  }
  const QString s = cur.trimmed();
  if (!s.isEmpty()) tokens.append(statementToken(s));
}

int Tokenizer::conditionBlock(int A, const QString& keyword) {
  const int a = A + keyword.size();
  int i = a;
  while (i < n && t[i] != '(' && t[i] != '{') ++i;

  if (keyword == QLatin1String("for") && at(t, i) == '(') {
    const int q = matchParen(t, i);
    const QString pre = t.mid(a, i - a).trimmed();
    const QString inner = q >= 0 ? t.mid(i + 1, q - i - 1).trimmed() : QString();
    const QString h = pre.isEmpty() ? inner : pre + "(" + inner + ")";
    QStringList clauses;
    static const QRegularExpression rangeRe(QStringLiteral(
        "^([A-Za-z_][A-Za-z0-9_]*)\\s+in\\s+range\\s*\\(\\s*([^,()]+?)\\s*(?:,\\s*([^,()]+?)\\s*)?\\)$"));
    if (h.contains(';')) {
      for (const QString& c : h.split(';')) clauses << c.trimmed();
    } else if (const auto m = rangeRe.match(h); m.hasMatch()) {
      const QString name = m.captured(1);
      if (m.hasCaptured(3) && !m.captured(3).isEmpty()) {
        clauses << name + " = " + m.captured(2) << name + " < " + m.captured(3);
      } else {
        clauses << name + " = 0" << name + " < " + m.captured(2);
      }
      clauses << name + " = " + name + " + 1";
    }
    if (clauses.size() >= 2) {
      tokens.append(controlToken(QStringLiteral("for"), clauses.join(QStringLiteral("; "))));
    } else if (!h.contains(QLatin1String(" in "))) {
      tokens.append(controlToken(QStringLiteral("for")));
      if (!h.isEmpty()) tokens.append(statementToken(h));
    }
    return braceFrom(q >= 0 ? q + 1 : i + 1);
  }

  tokens.append(controlToken(keyword));
  if (t.mid(a, i - a).trimmed().isEmpty() && at(t, i) == '(') {
    const int q = matchParen(t, i);
    if (q >= 0) {
      const int after = skipBlanks(q + 1);
      if (at(t, after) == '{') {
        const QString cond = t.mid(i + 1, q - i - 1).trimmed();
        if (!cond.isEmpty()) tokens.append(statementToken(cond));
        tokens.append(brace('{'));
        return after + 1;
      }
    }
  }
  int end = a;
  while (end < n && t[end] != '{' && t[end] != '\n') ++end;
  const QString cond = t.mid(a, end - a).trimmed();
  if (keyword == QLatin1String("for") && cond.contains(QLatin1String(" in "))) {
    tokens.removeLast();
    return braceFrom(i);
  }
  if (!cond.isEmpty()) tokens.append(statementToken(cond));
  return braceFrom(end);
}

int Tokenizer::elseBlock(int A) {
  const int b = at(t, A + 4) == ' ' ? A + 5 : A + 4;
  if (startsWithWord(t, b, QStringLiteral("if"))) {
    tokens.append(controlToken(QStringLiteral("else if")));
    int i = b + 2;
    while (i < n && t[i] != '(' && t[i] != '{') ++i;
    if (at(t, i) == '(' && t.mid(b + 2, i - b - 2).trimmed().isEmpty()) {
      const int q = matchParen(t, i);
      if (q >= 0) {
        const int after = skipBlanks(q + 1);
        if (at(t, after) == '{') {
          const QString cond = t.mid(i + 1, q - i - 1).trimmed();
          if (!cond.isEmpty()) tokens.append(statementToken(cond));
          tokens.append(brace('{'));
          return after + 1;
        }
      }
    }
    int end = qMin(A + 8, n);
    while (end < n && t[end] != '{' && t[end] != '\n') ++end;
    const QString cond = A + 8 < n ? t.mid(A + 8, end - A - 8).trimmed() : QString();
    if (!cond.isEmpty()) tokens.append(statementToken(cond));
    return braceFrom(end);
  }
  tokens.append(controlToken(QStringLiteral("else")));
  return braceFrom(b);
}

bool Tokenizer::closesDoBlock(int* doIndex) const {
  if (tokens.isEmpty() || tokens.last().kind != TokenType::brace || tokens.last().text != "}")
    return false;
  int depth = 0;
  for (int k = tokens.size() - 1; k >= 0; --k) {
    const Token& tok = tokens[k];
    if (tok.kind != TokenType::brace) continue;
    if (tok.text == "}") {
      ++depth;
    } else if (--depth == 0) {
      if (k > 0 && tokens[k - 1].kind == TokenType::control && tokens[k - 1].text == "do" &&
          !tokens[k - 1].detail) {
        *doIndex = k - 1;
        return true;
      }
      return false;
    }
  }
  return false;
}

QList<Token> Tokenizer::run() {
  static const QRegularExpression pyInputRe(QStringLiteral(
      "([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*(?:(?:int|float|str|bool)\\s*\\(\\s*)?input\\s*\\("));
  static const QRegularExpression assignRe(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*=(?!=)"));
  static const QRegularExpression typeWordRe(QStringLiteral("[A-Za-z_][A-Za-z0-9_<>]*"));
  static const QRegularExpression nameRe(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
  static const QRegularExpression coutRe(QStringLiteral("(?:std\\s*::\\s*)?cout\\s*<<"));
  static const QRegularExpression cinRe(QStringLiteral("(?:std\\s*::\\s*)?cin\\s*>>"));
  static const QRegularExpression cinNameRe(
      QStringLiteral(">>\\s*([A-Za-z_][A-Za-z0-9_]*(?:\\s*\\[[^\\]]*\\])?)"));
  const auto anchored = QRegularExpression::AnchorAtOffsetMatchOption;
  const auto normal = QRegularExpression::NormalMatch;

  int A = 0;
  while (A < n) {
    const QChar c = t[A];
    // 1. blanks
    if (isBlank(c)) {
      ++A;
      continue;
    }
    // 2. import lines
    if (startsWithWord(t, A, "import") || startsWithWord(t, A, "library") ||
        startsWithWord(t, A, "export") || startsWithWord(t, A, "part")) {
      const int nl = t.indexOf('\n', A);
      A = nl < 0 ? n : nl;
      continue;
    }
    // 3. braces and semicolons
    if (c == '{' || c == '}') {
      tokens.append(brace(c));
      ++A;
      continue;
    }
    if (c == ';') {
      tokens.append({TokenType::semicolon, QStringLiteral(";"), std::nullopt});
      ++A;
      continue;
    }
    // 4. function statements written by the Pascal stage
    if (startsWithWord(t, A, "FUNCTION:")) {
      int end = A;
      while (end < n && t[end] != ';' && t[end] != '\n') ++end;
      const QString s = t.mid(A, end - A).trimmed();
      if (!s.isEmpty()) tokens.append({TokenType::function, s, std::nullopt});
      A = (end < n && t[end] == ';') ? end + 1 : end;
      continue;
    }
    // 5. struct definitions disappear
    if (startsWithWord(t, A, "struct")) {
      int p = skipBlanks(A + 6);
      while (p < n && (t[p].isLetter() || t[p] == '_')) ++p;
      p = skipBlanks(p);
      if (at(t, p) == '{') {
        const int d = matchBrace(t, p);
        if (d < 0) {
          warn(A, QStringLiteral("struct tanpa kurung kurawal penutup"));
        } else {
          A = d + 1;
          while (A < n && (t[A] == ' ' || t[A] == ';')) ++A;
          continue;
        }
      }
    }
    // 6. def and class
    const bool isDef = startsWithWord(t, A, "def");
    if (isDef || startsWithWord(t, A, "class")) {
      int j = A + (isDef ? 3 : 5);
      int depth = 0;
      QChar quote;
      bool done = false;
      for (; j < n; ++j) {
        const QChar d = t[j];
        if (!quote.isNull()) {
          if (d == '\\') ++j;
          else if (d == quote) quote = QChar();
          continue;
        }
        if (d == '"' || d == '\'') {
          quote = d;
        } else if (d == '(' || d == '[' || d == '<') {
          ++depth;
        } else if (d == ')' || d == ']' || d == '>') {
          depth = qMax(0, depth - 1);
        } else if (depth == 0 && d == '{') {
          const QString header = t.mid(A, j - A).trimmed();
          const int D = matchBrace(t, j);
          if (D < 0) {
            warn(A, QStringLiteral("definisi tanpa kurung kurawal penutup"));
            if (isDef) tokens.append({TokenType::function, functionLabel(header), std::nullopt});
            A = j + 1;
          } else {
            if (isDef) {
              registerDef(header, t.mid(j + 1, D - j - 1));
              tokens.append({TokenType::function, functionLabel(header), std::nullopt});
            }
            A = D + 1;
          }
          done = true;
          break;
        } else if (depth == 0 && d == ';') {
          if (isDef)
            tokens.append({TokenType::function, functionLabel(t.mid(A, j - A).trimmed()), std::nullopt});
          A = j + 1;
          done = true;
          break;
        }
      }
      if (!done) A = n;
      continue;
    }
    // 7. try, except, finally, with: the header goes, the block stays
    {
      QString word;
      for (const char* w : {"try", "except", "finally", "with"}) {
        if (startsWithWord(t, A, QLatin1String(w))) {
          word = QLatin1String(w);
          break;
        }
      }
      if (!word.isEmpty()) {
        int j = A + word.size();
        int depth = 0;
        QChar quote;
        bool moved = false;
        for (; j < n; ++j) {
          const QChar d = t[j];
          if (!quote.isNull()) {
            if (d == '\\') ++j;
            else if (d == quote) quote = QChar();
            continue;
          }
          if (d == '"' || d == '\'') {
            quote = d;
          } else if (d == '(') {
            ++depth;
          } else if (d == ')') {
            depth = qMax(0, depth - 1);
          } else if (d == '\n' || d == ';') {
            A = j;
            moved = true;
            break;
          } else if (d == '{' && depth == 0) {
            if (word == QLatin1String("except")) {
              const int D = matchBrace(t, j);
              if (D < 0) warn(A, QStringLiteral("except tanpa kurung kurawal penutup"));
              A = D < 0 ? j : D + 1;
            } else {
              A = j;
            }
            moved = true;
            break;
          }
        }
        if (!moved) A = n;
        if (A >= n) break;
        continue;
      }
    }
    // 8. break and continue
    if (startsWithWord(t, A, "break")) {
      tokens.append(statementToken(QStringLiteral("break")));
      A += 5;
      continue;
    }
    if (startsWithWord(t, A, "continue")) {
      tokens.append(statementToken(QStringLiteral("continue")));
      A += 8;
      continue;
    }
    // 9. control constructs; a do block opens a post-test loop whose while
    // line closes it.
    if (startsWithWord(t, A, "do") && at(t, skipBlanks(A + 2)) == '{') {
      tokens.append(controlToken(QStringLiteral("do")));
      tokens.append(brace('{'));
      A = skipBlanks(A + 2) + 1;
      continue;
    }
    if (startsWithWord(t, A, "while")) {
      int doIndex = -1;
      if (closesDoBlock(&doIndex)) {
        int p = skipBlanks(A + 5);
        QString cond;
        if (at(t, p) == '(' && matchParen(t, p) >= 0) {
          const int q = matchParen(t, p);
          cond = t.mid(p + 1, q - p - 1).trimmed();
          p = q + 1;
        } else {
          const int e = statementEnd(p);
          cond = t.mid(p, e - p).trimmed();
          p = e;
        }
        p = skipSpacesTabs(p);
        if (at(t, p) == ';') ++p;
        tokens[doIndex].detail = cond;
        A = p;
        continue;
      }
    }
    if (startsWithWord(t, A, "if") || startsWithWord(t, A, "while") || startsWithWord(t, A, "for")) {
      const QString kw = startsWithWord(t, A, "if") ? QStringLiteral("if")
                         : startsWithWord(t, A, "while") ? QStringLiteral("while")
                                                          : QStringLiteral("for");
      A = conditionBlock(A, kw);
      continue;
    }
    if (startsWithWord(t, A, "else")) {
      A = elseBlock(A);
      continue;
    }
    // 10. print(
    if (QStringView(t).mid(A).startsWith(QLatin1String("print("))) {
      const int q = matchParen(t, A + 5);
      if (q < 0) {
        A = keepUnbalanced(A, "print");
        continue;
      }
      tokens.append(statementToken(QStringLiteral("print"), t.mid(A + 6, q - A - 6).trimmed()));
      A = q + 1;
      continue;
    }
    // 11. printf(
    if (QStringView(t).mid(A).startsWith(QLatin1String("printf("))) {
      const int q = matchParen(t, A + 6);
      if (q < 0) {
        A = keepUnbalanced(A, "printf");
        continue;
      }
      tokens.append(statementToken(QStringLiteral("printf"), t.mid(A, q - A + 1)));
      A = q + 1;
      continue;
    }
    // 12. scanf(
    if (QStringView(t).mid(A).startsWith(QLatin1String("scanf("))) {
      const int q = matchParen(t, A + 5);
      if (q < 0) {
        A = keepUnbalanced(A, "scanf");
        continue;
      }
      static const QRegularExpression ampRe(QStringLiteral("&\\s*([A-Za-z_][A-Za-z0-9_]*)"));
      const QString call = t.mid(A, q - A + 1);
      bool any = false;
      for (auto it = ampRe.globalMatch(call); it.hasNext();) {
        tokens.append(statementToken(QStringLiteral("scanf"), "&" + it.next().captured(1)));
        any = true;
      }
      if (!any) tokens.append(statementToken(QStringLiteral("scanf"), call));
      A = q + 1;
      continue;
    }
    // 13. Python input
    if (const auto m = pyInputRe.match(t, A, normal, anchored); m.hasMatch()) {
      const int p = t.indexOf('(', A);
      const int q = matchParen(t, p);
      if (q < 0) {
        A = keepUnbalanced(A, "input");
        continue;
      }
      tokens.append(statementToken(QStringLiteral("pyinput"), m.captured(1) + " " + t.mid(p, q - p + 1)));
      A = q + 1;
      continue;
    }
    // 14. Dart input
    if (QStringView(t).mid(A).startsWith(QLatin1String("stdin.readLineSync()"))) {
      tokens.append(statementToken(QStringLiteral("stdin")));
      A += 20;
      continue;
    }
    // C++ stream output and input read like printf and scanf.
    if (coutRe.match(t, A, normal, anchored).hasMatch()) {
      const int C = statementEnd(A);
      tokens.append(statementToken(QStringLiteral("cout"), t.mid(A, C - A).trimmed()));
      A = C;
      continue;
    }
    if (cinRe.match(t, A, normal, anchored).hasMatch()) {
      const int C = statementEnd(A);
      const QString s = t.mid(A, C - A);
      for (auto it = cinNameRe.globalMatch(s); it.hasNext();) {
        QString name = it.next().captured(1);
        name.remove(' ');
        tokens.append(statementToken(QStringLiteral("scanf"), "&" + name));
      }
      A = C;
      continue;
    }
    // 15. assignment
    if (const auto m = assignRe.match(t, A, normal, anchored); m.hasMatch()) {
      const int C = statementEnd(A);
      tokens.append({TokenType::variable, m.captured(1), t.mid(A, C - A).trimmed()});
      A = C + 1;
      continue;
    }
    // 16. a statement
    auto plainStatement = [&](int from) {
      const int C = statementEnd(from);
      const QString s = t.mid(from, C - from).trimmed();
      if (!s.isEmpty()) {
        emitStatementWithBraces(s);
        return C;
      }
      return C >= n ? n : C + 1;
    };
    if (!isTypeStart(c)) {
      A = plainStatement(A);
      continue;
    }
    // 17. declarations and function definitions
    const auto tw = typeWordRe.match(t, A, normal, anchored);
    const QString typeWord = tw.captured(0);
    int p = skipSpacesTabs(A + typeWord.size());
    if (at(t, p) == '.') {
      const int C = statementEnd(A);
      const QString s = t.mid(A, C - A).trimmed();
      if (!s.isEmpty()) {
        tokens.append(statementToken(s));
        A = C;
      } else {
        A = C + 1;
      }
      continue;
    }
    const auto nm = nameRe.match(t, p, normal, anchored);
    if (!nm.hasMatch()) {
      A = plainStatement(A);
      continue;
    }
    const QString name = nm.captured(0);
    const int afterName = p + name.size();
    const int pp = skipSpacesTabs(afterName);
    if (at(t, pp) == '(') {
      const int q = matchParen(t, pp);
      if (q < 0) {
        A = keepUnbalanced(A, name);
        continue;
      }
      const QString header = typeWord + " " + name + t.mid(pp, q - pp + 1);
      const int v = skipSpacesTabs(q + 1);
      if (at(t, v) == '{') {
        if (name.toLower() == QLatin1String("main")) {
          tokens.append(brace('{'));
          A = v + 1;
          continue;
        }
        const int D = matchBrace(t, v);
        if (D < 0) {
          warn(A, QStringLiteral("fungsi %1 tanpa kurung kurawal penutup").arg(name));
          tokens.append({TokenType::function, functionLabel(header), std::nullopt});
          A = v + 1;
          continue;
        }
        registerDef(header, t.mid(v + 1, D - v - 1));
        tokens.append({TokenType::function, functionLabel(header), std::nullopt});
        A = D + 1;
        continue;
      }
      if (t.mid(v, 2) == QLatin1String("=>")) {
        const int C = statementEnd(v + 2);
        const QString body = t.mid(v + 2, C - v - 2).trimmed();
        if (!body.isEmpty()) registerDef(header, "return " + body);
        tokens.append({TokenType::function, functionLabel(header), std::nullopt});
        A = C >= n ? n : C + 1;
        continue;
      }
      A = v;
      continue;
    }
    const int C = statementEnd(afterName);
    const QString rest = t.mid(afterName, C - afterName).trimmed();
    tokens.append({TokenType::variable, name,
                   typeWord + " " + name + (rest.isEmpty() ? QString() : " " + rest)});
    A = C >= n ? n : C + 1;
  }
  return tokens;
}

}  // namespace

QList<Token> tokenize(const QString& text, const RegisterFn& registerFunction, const WarnFn& warn) {
  return Tokenizer(text, registerFunction, warn).run();
}

}  // namespace c2f
