// Tokens and postfix order of the expression language.

#include "services/execution/expression_internals.h"

#include "services/core/text_scan.h"

namespace expr {

namespace {

using qv::isAsciiLetter;
bool isDigit(QChar c) { return qv::isAsciiDigit(c); }

// Characters that continue a pending word: digits, ".", letters, "_".
bool isTokenWordChar(QChar c) { return isDigit(c) || isAsciiLetter(c) || c == u'_' || c == u'.'; }

// After these tokens (or at the start) "-" is unary and "+" is dropped.
bool opensOperand(const QString* prev) {
  if (!prev) return true;
  if (prev->size() != 1) return false;
  switch (prev->at(0).unicode()) {
    case u'+': case u'-': case u'*': case u'/': case u'%': case u'(': case u',':
      return true;
    default:
      return false;
  }
}

// ^[0-9]+(\.[0-9]+)?$
bool isPlainDecimal(const QString& t) {
  // Deliberately narrow: ".5", "5." and "1e3" fail, but toRpn's last branch sends them to the
  // output as operands just the same.
  int i = 0;
  const int n = static_cast<int>(t.size());
  while (i < n && isDigit(t[i])) ++i;
  if (i == 0) return false;
  if (i == n) return true;
  if (t[i] != u'.') return false;
  const int dot = i++;
  while (i < n && isDigit(t[i])) ++i;
  return i == n && i > dot + 1;
}

bool isBinaryOrUnaryOperator(const QString& t) {
  return t == u"+" || t == u"-" || t == u"u-" || t == u"*" || t == u"/" || t == u"%" || t == u"~/" || t == u"//";
}

}  // namespace

bool isWordChar(QChar c) { return qv::isAsciiWordChar(c); }

bool isIdentifier(const QString& text) {
  if (text.isEmpty() || !(isAsciiLetter(text[0]) || text[0] == u'_')) return false;
  for (QChar c : text)
    if (!isWordChar(c)) return false;
  return true;
}

// The 0 for "(" and for built-in names matters: it lies below every operator, so the popping loops
// in toRpn stop at them.
int prec(const QString& op) {
  if (op == u"u-") return 3;
  if (op == u"*" || op == u"/" || op == u"%" || op == u"~/" || op == u"//") return 2;
  if (op == u"+" || op == u"-") return 1;
  return 0;
}

int matchCallParen(const QString& text, int index) {
  return static_cast<int>(qv::matchingClose(text, index, {.opens = u"(", .closes = u")"}));
}

// Empty arguments stay, except after the last comma: "a,,b" gives three.
QStringList splitArgs(const QString& text) {
  QStringList pieces;
  qsizetype start = 0;
  qv::TextScanner s(text, {.opens = u"([", .closes = u")]"});
  while (s.next()) {
    // Commas inside brackets stay with their piece: "g(1, 2), 3" splits into "g(1, 2)" and "3".
    if (s.ch() == u',' && s.depth() == 0) {
      pieces << text.mid(start, s.pos() - start).trimmed();
      start = s.pos() + 1;
    }
  }
  // Blank text therefore gives an empty list, which makes "f()" a call without arguments.
  const QString last = text.mid(start).trimmed();
  if (!last.isEmpty()) pieces << last;
  return pieces;
}

// One pass from left to right. Letters, digits, "_" and "." gather in word, and any other
// character first flushes it, so tokens keep the order of the text.
QStringList tokenize(const QString& text, bool allowCalls) {
  QStringList tokens;
  QString word;
  const auto prevToken = [&]() -> const QString* { return tokens.isEmpty() ? nullptr : &tokens.last(); };
  const auto flushWord = [&] {
    if (!word.isEmpty()) {
      tokens << word;
      word.clear();
    }
  };

  const int n = static_cast<int>(text.size());
  int i = 0;
  while (i < n) {
    const QChar c = text[i];
    if (c == u'\'' || c == u'"') {
      flushWord();
      QString literal(c);
      int j = i + 1;
      while (j < n) {
        const QChar ch = text[j];
        // Copies a backslash and its follower together, so an escaped quote does not end the
        // literal. Both stay undecoded here; stripQuotes decodes them. A backslash at the very end
        // moves j past n, which simply ends the outer loop.
        if (ch == u'\\') {
          literal += ch;
          if (j + 1 < n) literal += text[j + 1];
          j += 2;
          continue;
        }
        literal += ch;
        ++j;
        // Without a closing quote the literal takes the rest of the text.
        if (ch == c) break;
      }
      tokens << literal;
      i = j;
      continue;
    }
    if (c == u' ' || c == u';') {
      flushWord();
      ++i;
      continue;
    }
    if (isTokenWordChar(c)) {
      word += c;
      ++i;
      continue;
    }
    // Must happen before prevToken is asked: in "a-b" the word a would otherwise still be pending
    // and the minus would be taken for unary.
    flushWord();
    if ((c == u'~' || c == u'/') && i + 1 < n && text[i + 1] == u'/') {
      tokens << (c == u'~' ? QStringLiteral("~/") : QStringLiteral("//"));
      i += 2;
      continue;
    }
    if (c == u'(' && allowCalls) {
      const QString* prev = prevToken();
      // Built-ins keep their parentheses as separate tokens, because toRpn orders them itself.
      if (prev && isIdentifier(*prev) && !isBuiltinFunction(*prev)) {
        // The whole call becomes one token, nested calls included, and scanning resumes after its
        // ")". With no matching ")" the "(" is handled as an ordinary character below.
        const int close = matchCallParen(text, i);
        if (close >= 0) {
          const QString name = tokens.takeLast();
          tokens << QStringLiteral("CALL:") + name + text.mid(i, close - i + 1);
          i = close + 1;
          continue;
        }
      }
    }
    if (c == u'-') {
      tokens << (opensOperand(prevToken()) ? QStringLiteral("u-") : QStringLiteral("-"));
    } else if (c == u'+') {
      if (!opensOperand(prevToken())) tokens << QStringLiteral("+");
    } else {
      tokens << QString(c);
    }
    ++i;
  }
  flushWord();
  return tokens;
}

// Operands go straight to the output while operators wait on the stack for their right operand: 2
// + 3 * 4 becomes 2 3 4 * +.
QStringList toRpn(const QStringList& tokens) {
  QStringList output;
  QStringList stack;
  for (const QString& t : tokens) {
    if (isPlainDecimal(t) || isIdentifier(t)) {
      if (isBuiltinFunction(t)) stack << t;
      else output << t;
    } else if (t == u"(") {
      stack << t;
    } else if (t == u")") {
      while (!stack.isEmpty() && stack.last() != u"(") output << stack.takeLast();
      if (!stack.isEmpty()) stack.removeLast();
      // A built-in waits beneath its "(", so it is emitted right after its arguments and ahead of
      // any operator around the call.
      if (!stack.isEmpty() && isBuiltinFunction(stack.last())) output << stack.takeLast();
    } else if (t == u",") {
      while (!stack.isEmpty() && stack.last() != u"(") output << stack.takeLast();
    } else if (isBinaryOrUnaryOperator(t)) {
      // Binary operators pop equal precedence and so group to the left: 8 - 3 - 2 becomes 8 3 - 2
      // -, which is 3. Unary minus must not pop what waits for its operand: 2 * -3 becomes 2 3 u-
      // *.
      const int p = prec(t);
      if (t == u"u-") {
        while (!stack.isEmpty() && prec(stack.last()) > p) output << stack.takeLast();
      } else {
        while (!stack.isEmpty() && prec(stack.last()) >= p) output << stack.takeLast();
      }
      stack << t;
    } else {
      // Takes quoted literals, call tokens and stray symbols as operands.
      output << t;
    }
  }
  while (!stack.isEmpty()) output << stack.takeLast();
  return output;
}

}  // namespace expr
