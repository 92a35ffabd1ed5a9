/*
 * Turns the expressions, conditions, statements and labels of a chart into the spelling of a
 * target language, and picks names, types and operands out of such texts. What differs between
 * languages is read from the row syntaxOf returns. A condition is first brought to C notation and
 * then goes through mapExpr, which brackets joined comparisons where the language needs it,
 * converts quotes, and then maps names and operators in the code between the literals. The helpers
 * that rewrite or split code treat quoted text as a unit, so an operator or name inside a literal
 * stays as written. Several answers are kept in per-thread memos keyed by the text, so the
 * functions behind them may depend only on that text and, where there is one memo per language, on
 * the language.
 */
#include "services/translation/codegen_text.h"

#include "services/core/numbers.h"
#include "services/core/text_scan.h"
#include "services/translation/codegen_memo.h"
#include "services/translation/codegen_syntax.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace codegen {

namespace {

// Takes letters of any script, unlike the ASCII tests below. It is used on the character before a
// possible name, so the "a" in "éa" is not taken for a variable of its own.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }
bool isAsciiIdentStart(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
bool isAsciiIdentChar(QChar c) { return isAsciiIdentStart(c) || (c >= u'0' && c <= u'9'); }

// Double and single quotes with backslash escapes.
constexpr qv::ScanRules kLiteralRules{.quotes = u"'\"", .opens = u"", .closes = u""};

// End (exclusive) of the quoted literal opening at i; a backslash takes the
// next character with it; an unclosed literal runs to the end.
int literalEnd(const QString& s, int i, bool* closed = nullptr) {
  // Both quote characters go by the same rules, so a double quote inside a single-quoted text does
  // not end it.
  return static_cast<int>(qv::skipQuoted(s, i, kLiteralRules, closed));
}

// Entries must be in lower case: isGenericNodeLabel trims and lowers the label before looking it
// up.
const QSet<QString>& genericLabels() {
  static const QSet<QString> set = {
      "proses", "proseskan", "output", "input", "kondisi", "keputusan", "decision", "start", "stop",
      "begin", "end", "print", "display", "masukan", "keluaran", "node", "connect", "delay"};
  return set;
}

QString capitalised(const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }

// The text with each quoted literal replaced by what `f` makes of its quote
// and its content (without the closing quote when there is none).
QString rewriteLiterals(const QString& text, const std::function<QString(QChar, const QString&)>& f) {
  QString out;
  int i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (!kLiteralRules.isQuote(c)) {
      out += c;
      ++i;
      continue;
    }
    bool closed = false;
    const int end = literalEnd(text, i, &closed);
    // The length leaves out the opening quote and, if there is one, the closing quote. For 'ab' at
    // 0, end is 4 and the length 4 - 1 - 0 - 1 = 2; for an unclosed 'ab, end is 3 and the length 3
    // - 0 - 1 = 2.
    out += f(c, text.mid(i + 1, (closed ? end - 1 : end) - i - 1));
    i = end;
  }
  return out;
}

}  // namespace

// The work behind the answers kept per text (see codegen_memo.h).
static QString mapExprUncached(const QString& text, TargetLang lang);
static QString mapConditionUncached(const QString& text, TargetLang lang);
static QStringList splitConcatOperandsUncached(const QString& expression);
static QStringList identifiersInUncached(const QString& text);

bool isGenericNodeLabel(const QString& text) {
  static const QRegularExpression nodeN(QStringLiteral("^node\\s+\\d+$"));
  const QString t = text.trimmed().toLower();
  // The prefix test is cheap and spares other labels the pattern match. "Node 12" counts as
  // generic, "node12" and "node a" do not.
  return genericLabels().contains(t) || (t.startsWith(QLatin1String("node")) && nodeN.match(t).hasMatch());
}

bool isSimpleIdentifier(const QString& text) {
  const QStringView t = QStringView(text).trimmed();
  if (t.isEmpty() || !isAsciiIdentStart(t[0])) return false;
  return std::all_of(t.begin() + 1, t.end(), isAsciiIdentChar);
}

bool isNumberLiteral(const QString& text) {
  const QStringView t = QStringView(text).trimmed();
  auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
  // Stricter than labelIsNumber: a minus sign is allowed, but digits must stand on both sides of a
  // point. "-12" and "3.5" pass; "+3", ".5", "3." and "1e3" do not.
  qsizetype i = t.startsWith(u'-') ? 1 : 0;
  const qsizetype wholeStart = i;
  while (i < t.size() && isDigit(t[i])) ++i;
  if (i == wholeStart) return false;
  if (i < t.size() && t[i] == u'.') {
    const qsizetype fractionStart = ++i;
    while (i < t.size() && isDigit(t[i])) ++i;
    if (i == fractionStart) return false;
  }
  return i == t.size();
}

bool isStringLiteral(const QString& text) {
  const QString t = text.trimmed();
  if (t.size() < 2) return false;
  return (t.startsWith(u'\'') && t.endsWith(u'\'')) || (t.startsWith(u'"') && t.endsWith(u'"'));
}

QString sanitizeVarName(const QString& text) {
  // Keeps the first unbroken run of ASCII identifier characters and drops the rest: "3 total_1!"
  // gives "total_1". A text with no ASCII letter or underscore, the empty one included, gives
  // "input".
  const auto first = std::find_if(text.begin(), text.end(), isAsciiIdentStart);
  if (first == text.end()) return QStringLiteral("input");
  const auto end = std::find_if_not(first + 1, text.end(), isAsciiIdentChar);
  return QString(first, end - first);
}

QString stripPrintCall(const QString& text) {
  if (!text.contains(QLatin1String("print"))) return text;
  // The capture is greedy and runs to the last bracket, so "print(f(x));" gives "f(x)". The class
  // [\s\S] lets the argument span several lines, which a plain dot would not.
  static const QRegularExpression re(QStringLiteral("^\\s*print\\s*\\(([\\s\\S]*)\\)\\s*;?\\s*$"));
  const auto m = re.match(text);
  return m.hasMatch() ? m.captured(1).trimmed() : text;
}

QString escapeForDoubleQuote(const QString& text) {
  QString r = text;
  // Works on a copy, since replace changes the string in place. A backslash already in the text is
  // not doubled.
  return r.replace(u'"', QStringLiteral("\\\""));
}

QString escapeForSingleQuote(const QString& text) {
  QString r = text;
  return r.replace(u'\'', QStringLiteral("\\'"));
}

QString convertStringQuotes(const QString& text) {
  // Double-quoted literals keep their content, and every literal leaves with a closing quote, even
  // one that had none.
  return rewriteLiterals(text, [](QChar quote, const QString& content) -> QString {
    if (quote != u'\'') return u'"' + content + u'"';
    QString converted;
    for (int k = 0; k < content.size(); ++k) {
      // A backslash and the character after it are copied as a pair, so an already escaped double
      // quote is not escaped twice. A bare one gets its backslash here: 'a"b' becomes "a\"b".
      if (content[k] == u'\\' && k + 1 < content.size()) {
        converted += content[k];
        converted += content[k + 1];
        ++k;
      } else if (content[k] == u'"') {
        converted += QStringLiteral("\\\"");
      } else {
        converted += content[k];
      }
    }
    return u'"' + converted + u'"';
  });
}

// Each stretch of code between two literals is given to f on its own, so f cannot match a pattern
// that reaches across a literal. The literals are copied unchanged, quotes included.
QString rewriteCodeOutsideQuotes(const QString& text, const std::function<QString(const QString&)>& f) {
  QString out;
  QString run;
  int i = 0;
  while (i < text.size()) {
    const QChar c = text[i];
    if (c == u'\'' || c == u'"') {
      // The code collected so far must be written out before the literal, or the two would change
      // places.
      if (!run.isEmpty()) { out += f(run); run.clear(); }
      const int end = literalEnd(text, i);
      out += text.mid(i, end - i);
      i = end;
    } else {
      run += c;
      ++i;
    }
  }
  if (!run.isEmpty()) out += f(run);
  return out;
}

QString mapOperators(const QString& run, TargetLang lang) {
  // The lookahead keeps the "!" of "!=" from becoming the language's word for "not". This matters
  // where notEqualOp is null and "!=" stays in the text.
  static const QRegularExpression bang(QStringLiteral("!(?!=)"));
  // This pattern and the two below also swallow the blanks around the operator, so the replacement
  // in the syntax row has to bring its own. With " mod " as modOp, both "a%b" and "a % b" become
  // "a mod b".
  static const QRegularExpression neq(QStringLiteral("\\s*!=\\s*"));
  static const QRegularExpression eqeq(QStringLiteral("\\s*==\\s*"));
  static const QRegularExpression mod(QStringLiteral("\\s*%\\s*"));
  const LangSyntax& syntax = syntaxOf(lang);
  QString s = run;
  if (syntax.andOp) s.replace(QStringLiteral("&&"), QLatin1String(syntax.andOp));
  if (syntax.orOp) s.replace(QStringLiteral("||"), QLatin1String(syntax.orOp));
  if (syntax.notEqualOp) s.replace(neq, QLatin1String(syntax.notEqualOp));
  if (syntax.equalOp) s.replace(eqeq, QLatin1String(syntax.equalOp));
  if (syntax.modOp) s.replace(mod, QLatin1String(syntax.modOp));
  if (syntax.notOp) s.replace(bang, QLatin1String(syntax.notOp));
  return s;
}

QString mapNames(const QString& run, TargetLang lang) {
  static const QSet<QString> mathFns = {"sqrt", "pow",  "sin", "cos",   "tan",   "asin",
                                        "acos", "atan", "atan2", "exp", "log",   "log10",
                                        "abs",  "floor", "ceil", "round", "max", "min"};
  static const QSet<QString> rubyMath = {"sqrt", "sin", "cos",  "tan", "asin", "acos",
                                         "atan", "atan2", "exp", "log", "log10"};
  // Words that never take the variable sigil.
  static const QSet<QString> sigilFree = {"true", "false", "null", "and", "or", "not", "M_PI"};
  // variableSigil is dereferenced below, so a row without a sigil must hold an empty string there,
  // not null.
  const LangSyntax& syntax = syntaxOf(lang);
  QString out;
  int i = 0;
  while (i < run.size()) {
    const QChar c = run[i];
    // A name after "." is a member and one after "$" already has its sigil, so neither is mapped.
    // A name also cannot start in the middle of a longer word.
    const bool startsIdent = isAsciiIdentStart(c) && (i == 0 || (!isWordChar(run[i - 1]) && run[i - 1] != u'.' &&
                                                                 run[i - 1] != u'$'));
    if (!startsIdent) {
      // Without this the "x1F" of "0x1F" or the "e3" of "2e3" could be looked at as a name. A
      // leading point takes the member after it along, so ".length" is copied in one piece.
      if (c.isDigit() || c == u'.') {
        // A number (with its exponent or hex digits) is copied whole.
        int j = i;
        while (j < run.size() && (isWordChar(run[j]) || run[j] == u'.')) ++j;
        if (j == i) j = i + 1;
        out += run.mid(i, j - i);
        i = j;
        continue;
      }
      out += c;
      ++i;
      continue;
    }
    int j = i;
    while (j < run.size() && isAsciiIdentChar(run[j])) ++j;
    const QString name = run.mid(i, j - i);
    int k = j;
    while (k < run.size() && run[k].isSpace()) ++k;
    // Blanks may stand between the name and its bracket, so "sqrt (x)" is a call too. A called
    // name never gets the sigil, whether or not it is a known math function.
    const bool isCall = k < run.size() && run[k] == u'(';
    QString mapped = name;
    if (isCall && mathFns.contains(name)) {
      switch (syntax.mathNames) {
        case MathNames::mathObject:
          mapped = QStringLiteral("Math.") + name;
          break;
        case MathNames::mathCapitalised:
          // Only "ceil" has a different name in this spelling; the others just gain a capital, as
          // in Math.Pow.
          mapped = QStringLiteral("Math.") + (name == QLatin1String("ceil") ? QStringLiteral("Ceiling") : capitalised(name));
          break;
        case MathNames::mathModule:
          // Functions such as abs, floor and pow are not in the set and keep their plain spelling.
          if (rubyMath.contains(name)) mapped = QStringLiteral("Math.") + name;
          break;
        case MathNames::plain:
          break;
      }
    } else if (!isCall && name == QLatin1String("pi")) {
      // With a null piName the word stays as it is, and since this branch has taken it, it does
      // not get a variable sigil either.
      if (syntax.piName) mapped = QLatin1String(syntax.piName);
    } else if (!isCall && syntax.trueName && (name == QLatin1String("true") || name == QLatin1String("false"))) {
      mapped = QLatin1String(name == QLatin1String("true") ? syntax.trueName : syntax.falseName);
    } else if (!isCall && *syntax.variableSigil && !sigilFree.contains(name)) {
      // Also before a ".": in the sigil language that is concatenation.
      mapped = QLatin1String(syntax.variableSigil) + name;
    }
    out += mapped;
    i = j;
  }
  return out;
}

// Pascal writes every text in single quotes and doubles a quote inside;
// a backslash escapes nothing there.
static QString toPascalQuotes(const QString& text) {
  return rewriteLiterals(text, [](QChar, const QString& content) -> QString {
    QString lit;
    for (int k = 0; k < content.size(); ++k) {
      QChar ch = content[k];
      // Only a backslash before a quote or another backslash is dropped, so 'it\'s' becomes
      // 'it''s'. Before any other character it is kept as text: \n stays two characters.
      if (ch == u'\\' && k + 1 < content.size() && (content[k + 1] == u'\'' || content[k + 1] == u'"' || content[k + 1] == u'\\')) {
        ch = content[++k];
      }
      if (ch == u'\'') lit += QStringLiteral("''");
      else lit += ch;
    }
    return u'\'' + lit + u'\'';
  });
}

namespace {

// Brackets around every comparison that && or || joins ("(a <> 0) and (b = 1)"):
// where "and" and "or" bind tighter than comparisons.
QString groupJoinedComparisons(const QString& text) {
  const qv::ScanRules rules = qv::ScanRules::script();
  auto wholeBracket = [&](const QString& t) {
    // Checks that the first bracket closes at the very end. "(a) && (b)" starts and ends with
    // brackets but is not one bracketed whole, and stripping its ends would break it.
    return t.startsWith(u'(') && qv::matchingClose(t, 0, rules) == t.size() - 1;
  };
  QStringList pieces, joins;
  qsizetype from = 0;
  bool comparison = false;
  QList<bool> compares;
  qv::TextScanner scan(text, rules);
  while (scan.next()) {
    // Joins and comparisons inside brackets belong to the inner expression; the recursive call
    // below deals with them.
    if (scan.depth() != 0) continue;
    const qsizetype i = scan.pos();
    const QChar c = scan.ch(), d = qv::charAt(text, i + 1);
    if ((c == u'&' || c == u'|') && d == c) {
      pieces << text.mid(from, i - from).trimmed();
      compares << comparison;
      comparison = false;
      joins << QString(2, c);
      from = i + 2;
      // Moves past both characters of the join, so the second "&" or "|" is not examined again.
      scan.skipTo(from);
    } else if (c == u'<' || c == u'>' || ((c == u'=' || c == u'!') && d == u'=')) {
      comparison = true;
    }
  }
  // The text after the last join is a piece too, so there is always one piece more than there are
  // joins.
  pieces << text.mid(from).trimmed();
  compares << comparison;
  QString out;
  for (qsizetype k = 0; k < pieces.size(); ++k) {
    QString p = pieces[k];
    const bool negated = p.startsWith(u'!') && wholeBracket(p.mid(1).trimmed());
    const QString inner = negated ? p.mid(1).trimmed() : p;
    // A bracketed piece is grouped inside and gets its own brackets back, not a second pair. "a !=
    // 0 && !(b == 1 || c)" becomes "(a != 0) && !((b == 1) || c)". A lone comparison without a
    // join stays bare.
    if (wholeBracket(inner)) p = (negated ? QStringLiteral("!") : QString()) + u'(' + groupJoinedComparisons(inner.mid(1, inner.size() - 2)) + u')';
    else if (compares[k] && !joins.isEmpty()) p = u'(' + p + u')';
    out += p;
    if (k < joins.size()) out += u' ' + joins[k] + u' ';
  }
  return out;
}

}  // namespace

QString mapExpr(const QString& text, TargetLang lang) {
  // The language number is the index, so the values of TargetLang must run from 0 without gaps up
  // to the size of kAllTargetLangs. Being thread_local, the memos need no lock.
  thread_local TextMemo<QString> memo[kAllTargetLangs.size()];
  return memo[static_cast<int>(lang)].get(text, [&] { return mapExprUncached(text, lang); });
}

static QString mapExprUncached(const QString& text, TargetLang lang) {
  if (text.isEmpty()) return QStringLiteral("false");
  QString s = text;
  // Must come before the operators are mapped, because the grouping looks for the C forms "&&",
  // "||" and "!=".
  if (syntaxOf(lang).groupComparisons && (s.contains(QLatin1String("&&")) || s.contains(QLatin1String("||"))))
    s = groupJoinedComparisons(s);
  switch (syntaxOf(lang).literalQuotes) {
    case LiteralQuotes::pascal: s = toPascalQuotes(s); break;
    case LiteralQuotes::doubled: s = convertStringQuotes(s); break;
    case LiteralQuotes::asWritten: break;
  }
  // Names go first, so that operator words put in by mapOperators are not taken for variables and
  // given a sigil. A Pascal literal such as 'it''s' is seen here as two literals side by side,
  // both copied unchanged.
  return rewriteCodeOutsideQuotes(s, [lang](const QString& run) { return mapOperators(mapNames(run, lang), lang); });
}

QString mapCondition(const QString& text, TargetLang lang) {
  thread_local TextMemo<QString> memo[kAllTargetLangs.size()];
  return memo[static_cast<int>(lang)].get(text, [&] { return mapConditionUncached(text, lang); });
}

QString conditionInCNotation(const QString& text) {
  // The lookarounds demand a whole word, so "band" and "and_1" are left alone. "and", "or" and
  // "not" count only in lower case, while "mod" and "div" are taken in any case.
  static const QRegularExpression andW(QStringLiteral("(?<![A-Za-z0-9_])and(?![A-Za-z0-9_])"));
  static const QRegularExpression orW(QStringLiteral("(?<![A-Za-z0-9_])or(?![A-Za-z0-9_])"));
  static const QRegularExpression notW(QStringLiteral("(?<![A-Za-z0-9_])not(?![A-Za-z0-9_])\\s*"));
  static const QRegularExpression modW(QStringLiteral("(?<![A-Za-z0-9_])[mM][oO][dD](?![A-Za-z0-9_])"));
  static const QRegularExpression divW(QStringLiteral("(?<![A-Za-z0-9_])[dD][iI][vV](?![A-Za-z0-9_])"));
  static const QRegularExpression ltgt(QStringLiteral("<>"));
  // A single "=" that is not part of ==, !=, <=, >=.
  static const QRegularExpression single(QStringLiteral("(?<![=!<>])=(?!=)"));
  return rewriteCodeOutsideQuotes(text.trimmed(), [](const QString& run) {
    QString s = run;
    s.replace(andW, QStringLiteral("&&"));
    s.replace(orW, QStringLiteral("||"));
    // The pattern took the blanks after the word as well, so "not x" becomes "!x".
    s.replace(notW, QStringLiteral("!"));
    s.replace(modW, QStringLiteral("%"));
    s.replace(divW, QStringLiteral("/"));
    s.replace(ltgt, QStringLiteral("!="));
    s.replace(single, QStringLiteral("=="));
    return s;
  });
}

static QString mapConditionUncached(const QString& text, TargetLang lang) {
  return mapExpr(conditionInCNotation(text), lang);
}

QString mapStatement(const QString& statement, TargetLang lang) {
  static const QRegularExpression assign(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\s*=(?!=)"));
  const LangSyntax& syntax = syntaxOf(lang);
  const QLatin1String end(syntax.statementEnd);
  // Languages without a statement end return here, before the assignment symbol is looked at.
  if (end.isEmpty()) return statement;
  QString s = statement;
  if (QLatin1String(syntax.assignSymbol) != QLatin1String("=")) {
    const auto m = assign.match(s);
    // Only an assignment that opens the statement is changed: "x = 5" becomes "x := 5" where the
    // symbol is ":=". A declaration such as "int x = 5" does not match, as its first word is not
    // followed by "=".
    if (m.hasMatch()) s = m.captured(1) + u' ' + QLatin1String(syntax.assignSymbol) + s.mid(m.capturedEnd(0));
  }
  if (!s.endsWith(end)) s += end;
  return s;
}

QString inferType(const QString& value, TargetLang lang) {
  static const QRegularExpression intRe(QStringLiteral("^\\s*-?\\d+\\s*$"));
  static const QRegularExpression decRe(QStringLiteral("^\\s*-?\\d+\\.\\d+\\s*$"));
  // The value's class, the same in every language: 0 int, 1 decimal,
  // 2 boolean, 3 quoted, 4 other.
  thread_local TextMemo<int> memo;
  // Only the class is remembered, not the type name, so one memo serves all languages. The numbers
  // must match the column order of inferredTypes, which is indexed with them below.
  const int cls = memo.get(value, [&] {
    const QString v = value.trimmed();
    const QString lower = v.toLower();
    if (intRe.match(v).hasMatch()) return 0;
    if (decRe.match(v).hasMatch()) return 1;
    if (lower == QLatin1String("true") || lower == QLatin1String("false")) return 2;
    if (!v.isEmpty() && ((v.startsWith(u'\'') && v.endsWith(u'\'')) || (v.startsWith(u'"') && v.endsWith(u'"'))))
      return 3;
    return 4;
  });
  return QString::fromLatin1(syntaxOf(lang).inferredTypes[cls]);
}

QStringList splitConcatOperands(const QString& expression) {
  thread_local TextMemo<QStringList> memo;
  return memo.get(expression, [&] { return splitConcatOperandsUncached(expression); });
}

static QStringList splitConcatOperandsUncached(const QString& expression) {
  QStringList parts;
  qsizetype from = 0;
  // Only round brackets nest here. "'a+b' + f(x + 1) + y" gives three operands, since a "+" in
  // quotes or brackets does not split. An expression without a "+" comes back as a single operand,
  // also when it is empty.
  qv::TextScanner scan(expression, {.quotes = kLiteralRules.quotes, .opens = u"(", .closes = u")", .allowNegativeDepth = true});
  while (scan.next()) {
    if (scan.ch() == u'+' && scan.depth() == 0) {
      parts << expression.mid(from, scan.pos() - from).trimmed();
      from = scan.pos() + 1;
    }
  }
  parts << expression.mid(from).trimmed();
  return parts;
}

bool labelIsNumber(const QString& label) {
  const QString t = label.trimmed();
  if (t.isEmpty()) return false;
  if (qv::parseInt64(t)) return true;
  // Wider than isNumberLiteral: "+5", ".5", "3." and "1e3" count as numbers. A whole number too
  // large for 64 bits is also accepted by this pattern.
  static const QRegularExpression realRe(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
  return realRe.match(t).hasMatch();
}

QString literalFor(const QString& label, TargetLang lang, bool forceString) {
  if (!forceString && labelIsNumber(label)) {
    const QString t = label.trimmed();
    // The number is written anew from its parsed value, not copied as typed. If neither parser
    // accepts the label, it goes on to be quoted as text.
    if (auto i = qv::parseInt64(t)) return qv::formatInt(*i);
    if (auto r = qv::parseReal(t)) return qv::formatReal(*r);
  }
  // Both kinds of quote are escaped whichever one encloses the text, so the two backslash styles
  // can share the result. The Pascal case starts again from the label, as these backslashes would
  // be printed there.
  QString esc = label;
  esc.replace(u'\'', QStringLiteral("\\'"));
  esc.replace(u'"', QStringLiteral("\\\""));
  switch (syntaxOf(lang).literalQuotes) {
    case LiteralQuotes::doubled:
      return u'"' + esc + u'"';
    case LiteralQuotes::pascal: {
      // Pascal doubles a quote inside a literal; a backslash means nothing there.
      QString p = label;
      p.replace(u'\'', QStringLiteral("''"));
      return u'\'' + p + u'\'';
    }
    case LiteralQuotes::asWritten:
      break;
  }
  return u'\'' + esc + u'\'';
}

QString emitEquals(TargetLang lang, bool forceString, const QString& label, const QString& var) {
  const QString lit = literalFor(label, lang, forceString);
  const LangSyntax& syntax = syntaxOf(lang);
  // The method and the strcmp call apply only when the caller forces text: label "yes" and
  // variable s give s.equals("yes") or strcmp(s, "yes") == 0. Otherwise caseEquals joins the two
  // sides, and it carries its own blanks.
  if (forceString && syntax.textEquality == TextEquality::equalsMethod) return var + QStringLiteral(".equals(") + lit + u')';
  if (forceString && syntax.textEquality == TextEquality::strcmpCall)
    return QStringLiteral("strcmp(") + var + QStringLiteral(", ") + lit + QStringLiteral(") == 0");
  return var + QLatin1String(syntax.caseEquals) + lit;
}

QStringList identifiersIn(const QString& text) {
  thread_local TextMemo<QStringList> memo;
  return memo.get(text, [&] { return identifiersInUncached(text); });
}

static QStringList identifiersInUncached(const QString& text) {
  QStringList names;
  // The rewriting helper serves only to walk the code between the literals; each run is returned
  // unchanged and the resulting text is dropped.
  rewriteCodeOutsideQuotes(text, [&names](const QString& run) {
    int i = 0;
    while (i < run.size()) {
      const QChar c = run[i];
      if (isAsciiIdentStart(c) && (i == 0 || (!isWordChar(run[i - 1]) && run[i - 1] != u'.'))) {
        int j = i;
        while (j < run.size() && isAsciiIdentChar(run[j])) ++j;
        int k = j;
        while (k < run.size() && run[k].isSpace()) ++k;
        // Called functions are left out, repeated names are kept in order: "a + max(b, a)" gives
        // a, b, a. Words such as "true" are not filtered and appear as names.
        if (!(k < run.size() && run[k] == u'(')) names << run.mid(i, j - i);
        i = j;
      } else if (c.isDigit()) {
        while (i < run.size() && (isWordChar(run[i]) || run[i] == u'.')) ++i;
      } else {
        ++i;
      }
    }
    return run;
  });
  return names;
}

ValueKind kindOfWrittenType(const QString& type) {
  // The whole type must match an entry after trimming and lowering, so "String?" is text, while
  // "int?" or "var" ends as unknown.
  const QString t = type.trimmed().toLower();
  static const QSet<QString> ints = {"int", "integer", "long", "short", "byte", "int64", "int32", "longint"};
  static const QSet<QString> reals = {"double", "float", "real", "decimal", "num", "single", "extended"};
  static const QSet<QString> texts = {"string", "string?", "str", "char*", "std::string", "char"};
  static const QSet<QString> bools = {"bool", "boolean"};
  if (ints.contains(t)) return ValueKind::integer;
  if (reals.contains(t)) return ValueKind::real;
  if (texts.contains(t)) return ValueKind::text;
  if (bools.contains(t)) return ValueKind::boolean;
  return ValueKind::unknown;
}

QString writtenTypeOf(const QString& statement) {
  static const QRegularExpression decl(QStringLiteral(
      "^(?:(?:final|const|late|var)\\s+)?([A-Za-z_][A-Za-z0-9_<>\\[\\]?]*)\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*="));
  thread_local TextMemo<QString> memo;
  return memo.get(statement, [&] {
    // "final int x = 5" gives "int" and "x = 5" gives an empty string. In "var x = 5" nothing is
    // left to be the type once "var" is skipped, so the match falls back to "var" itself.
    const auto m = decl.match(statement.trimmed());
    return m.hasMatch() ? m.captured(1) : QString();
  });
}

Assignment assignmentIn(const QString& statement) {
  // The value is matched lazily, which leaves a closing ";" and the blanks around it to the tail:
  // "x = a + 1 ;" gives x and "a + 1". The option lets the value run over several lines. The name
  // must open the statement, so "int x = 5" yields an empty Assignment.
  static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*(.+?)\\s*;?\\s*$"),
                                     QRegularExpression::DotMatchesEverythingOption);
  thread_local TextMemo<Assignment> memo;
  return memo.get(statement, [&] {
    const auto m = re.match(statement);
    return m.hasMatch() ? Assignment{true, m.captured(1), m.captured(2)} : Assignment{};
  });
}

}  // namespace codegen
