// Scanning helpers and the language-neutral rewrites: comment removal,
// switch-to-if and indentation-to-braces. Plus the helpers of the function
// registry, which the tokeniser and the Pascal stage share.

#include <QRegularExpression>
#include <algorithm>

#include "services/core/text_scan.h"
#include "services/translation/code_to_flowchart_match.h"
#include "services/translation/code_to_flowchart_text.h"

namespace c2f {

namespace {

using qv::charAt;

// Quoted stretches (double, single or back quote) hide brackets.
int matchPair(const QString& text, int a, QStringView open, QStringView close) {
  // Callers read a negative result as "no matching close"; the cast narrows the scanner's index to
  // the int that the rest of the code uses.
  return static_cast<int>(qv::matchingClose(text, a, {.opens = open, .closes = close}));
}

}  // namespace

// Checks only the right-hand edge: "for" is refused in "format" but accepted at the very end of
// the text. The character before `a` is not looked at, so a caller that needs a whole word must
// know that one begins there.
bool startsWithWord(const QString& text, int a, const QString& word) {
  if (a < 0 || a + word.size() > text.size()) return false;
  if (QStringView(text).mid(a, word.size()) != word) return false;
  const qsizetype after = a + word.size();
  return after >= text.size() || !qv::isAsciiWordChar(text[after]);
}

int matchParen(const QString& text, int a) { return matchPair(text, a, u"(", u")"); }
int matchBrace(const QString& text, int a) { return matchPair(text, a, u"{", u"}"); }

bool isTypeStart(QChar c) {
  static const QString starts = QStringLiteral("_vfidSbLM");
  return !c.isNull() && starts.contains(c);
}

// A comma inside double or single quotes does not split, so a default value such as ',' stays
// within its own argument.
QStringList splitTopLevelArgs(const QString& text) {
  return qv::splitTopLevel(text, u',', {.quotes = u"\"'"});
}

// ---- _normalize ---------------------------------------------------------------

// Python has no "//" comments, and there "//" is floor division. A text is
// taken for Python when none of its lines ends like a C-family or Pascal
// statement or block.
bool floorDivisionText(const QString& text) {
  // One line that ends in ";", "{" or "}" settles the answer for the whole text. "x = 1; // note"
  // is cut to "x = 1;" and gives false, while "x = a // b" is cut to "x = a" and decides nothing.
  for (const QStringView line : QStringView(text).split('\n')) {
    QStringView t = line;
    // The cut comes before the test because trailing comment text would otherwise hide the
    // terminator.
    if (const qsizetype c = t.indexOf(QLatin1String("//")); c >= 0) t = t.left(c);
    t = t.trimmed();
    if (t.endsWith(';') || t.endsWith('{') || t.endsWith('}')) return false;
  }
  return text.contains(QLatin1String("//"));
}

// Replaces each lone surrogate with one replacement character, so length and indexes stay the
// same. switchBodyToIf, switchToIf and rewriteCasts call it before matching with the unchecked
// options; keep that order, since those matches rely on well-formed text.
QString validUtf16(const QString& text) {
  if (QStringView(text).isValidUtf16()) return text;
  QString out = text;
  for (qsizetype i = 0; i < out.size(); ++i) {
    const QChar c = out[i];
    // A proper high and low pair is stepped over as a unit, so its low half is not mistaken for a
    // lone one on the next round.
    if (c.isHighSurrogate() && i + 1 < out.size() && out[i + 1].isLowSurrogate()) ++i;
    else if (c.isSurrogate()) out[i] = QChar::ReplacementCharacter;
  }
  return out;
}

// Copies the text character by character, leaving out comments. The choice between the two comment
// rule sets is made once for the whole text, so "//" means the same on each line.
QString normalize(const QString& text) {
  // C-family comments (Python's "//" is floor division), and "#" lines:
  // preprocessor lines and Python comments alike. An unclosed "/*" takes the
  // rest of the text.
  constexpr qv::ScanRules kCComments{.lineComment = u"//", .blockOpen = u"/*", .blockClose = u"*/"};
  constexpr qv::ScanRules kBlockComments{.blockOpen = u"/*", .blockClose = u"*/"};
  constexpr qv::ScanRules kHashLines{.lineComment = u"#"};
  const qv::ScanRules& comments = floorDivisionText(text) ? kBlockComments : kCComments;
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const QChar c = text[i];
    // Quotes are tested before comments, so a "#" or "//" inside a string is copied with it and
    // does not start a comment.
    if (qv::ScanRules::script().isQuote(c)) {
      i = qv::copyQuoted(text, i, out);
      continue;
    }
    // skipComment returns the position it was given when no comment starts there. The second call
    // reuses `end`, so whichever rule matched supplies the place to go on from.
    if (qsizetype end = qv::skipComment(text, i, comments); end != i || (end = qv::skipComment(text, i, kHashLines)) != i) {
      i = end;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// ---- _switchToIf --------------------------------------------------------------

QString switchBodyToIf(const QString& expression, const QString& bodyIn) {
  // Works in three passes: cut the body into arms at its labels, merge the arms into branches,
  // then print the branches as one chain. With expression "x", the body "case 1: case 2: a; break;
  // default: b;" becomes "if (x == 1 || x == 2) { a; } else { b; }".
  const QString body = validUtf16(bodyIn);
  struct Arm {
    QString code;
    // Empty for a default arm, which has no value to compare with.
    std::optional<QString> expr;
  };
  static const QRegularExpression caseRe(QStringLiteral("\\bcase\\b"));
  static const QRegularExpression defaultRe(QStringLiteral("\\bdefault\\b"));
  QList<Arm> arms;
  // `open`, `codeStart` and `openExpr` describe the arm being read. It is stored only when the
  // next label or the end of the body shows where its code stops.
  bool open = false;
  int codeStart = 0;
  std::optional<QString> openExpr;
  const int n = body.size();
  // Only braces count towards depth, so labels of a switch nested in its own braces stay part of
  // the enclosing arm's code. Quoted text is passed over.
  qv::TextScanner scan(body, {.quotes = u"\"'", .opens = u"{", .closes = u"}"});
  while (scan.next()) {
    const int i = static_cast<int>(scan.pos());
    const QChar c = scan.ch();
    // The letter test is a cheap filter before the regular expressions run. Their word boundary
    // then rejects the "case" inside "lowercase".
    if (scan.depth() == 0 && (c == 'c' || c == 'd')) {
      const bool isCase = caseRe.match(body, i, QRegularExpression::NormalMatch, kAnchoredUnchecked)
                              .hasMatch();
      const bool isDefault =
          !isCase && defaultRe
                         .match(body, i, QRegularExpression::NormalMatch, kAnchoredUnchecked)
                         .hasMatch();
      if (isCase || isDefault) {
        if (open) arms.append({body.mid(codeStart, i - codeStart), openExpr});
        const int wordLen = isCase ? 4 : 7;
        const int colon = body.indexOf(':', i + wordLen);
        open = true;
        // Without a colon, the rest of the body is taken as the label's value; setting `codeStart`
        // to the end leaves the arm with empty code.
        if (colon < 0) {
          codeStart = n;
          openExpr = isCase ? std::optional<QString>(body.mid(i + 4).trimmed()) : std::nullopt;
          break;
        }
        codeStart = colon + 1;
        openExpr = isCase ? std::optional<QString>(body.mid(i + 4, colon - i - 4).trimmed())
                          : std::nullopt;
        scan.skipTo(colon + 1);
      }
    }
  }
  // The last arm has no following label to close it, so it is stored here.
  if (open) arms.append({body.mid(codeStart), openExpr});
  // With no label at top level there is nothing to test, and the body comes back without a
  // condition around it.
  if (arms.isEmpty()) return body;
  static const QRegularExpression breakRe(QStringLiteral("\\bbreak\\s*;"));
  static const QRegularExpression endsRe(QStringLiteral("(\\bbreak\\s*;|\\breturn\\b[^;]*;)\\s*$"));

  // Labels without code join the arm that follows them ("case 1: case 2:");
  // an arm whose code does not end in break or return runs on into the next
  // arm's code, as the switch does.
  struct Branch {
    QStringList labels;  // case values
    bool isDefault = false;
    QString code;
  };
  QList<Branch> branches;
  Branch group;
  for (int k = 0; k < arms.size(); ++k) {
    if (arms[k].expr) group.labels << *arms[k].expr;
    else group.isDefault = true;
    // The last arm becomes a branch even when empty; otherwise the labels gathered in `group`
    // would be lost.
    if (arms[k].code.trimmed().isEmpty() && k + 1 < arms.size()) continue;
    QString code = arms[k].code.trimmed();
    // Fall-through is reproduced by copying code: "case 1: a; case 2: b; break;" gives the first
    // branch "a; b; break;" and the second "b; break;".
    for (int j = k + 1; j < arms.size() && !endsRe.match(code).hasMatch(); ++j) code += " " + arms[j].code.trimmed();
    group.code = code;
    branches.append(group);
    group = Branch{};
  }
  // The default arm goes last, where an else can stand.
  std::stable_partition(branches.begin(), branches.end(), [](const Branch& b) { return !b.isDefault; });
  QString out;
  bool first = true;
  for (const Branch& b : branches) {
    QString code = b.code;
    code.remove(breakRe);
    code = code.trimmed();
    // Labels that share the default's code are not printed, since the else already takes their
    // values. When default is the only branch there is no if to attach to, hence "if (1)". The
    // partition put it last, so the loop can stop.
    if (b.isDefault) {
      out += (first ? QStringLiteral("if (1) { ") : QStringLiteral("else { ")) + code + " } ";
      break;
    }
    QStringList tests;
    for (const QString& label : b.labels) tests << expression + " == " + label;
    out += (first ? QStringLiteral("if (") : QStringLiteral("else if (")) + tests.join(QStringLiteral(" || ")) + ") { " +
           code + " } ";
    first = false;
  }
  return out;
}

// Copies the text through and replaces a switch only when both its parentheses and its braces are
// matched. If either fails, the "s" is copied like other characters and the scan moves on.
QString switchToIf(const QString& textIn) {
  const QString text = validUtf16(textIn);
  static const QRegularExpression switchRe(QStringLiteral("\\bswitch\\s*\\("));
  QString out;
  int n = 0;
  while (n < text.size()) {
    const QChar c = text[n];
    if (c == 's') {
      const auto m = switchRe.match(text, n, QRegularExpression::NormalMatch, kAnchoredUnchecked);
      if (m.hasMatch()) {
        // The pattern ends with "(", so the last matched character is the bracket that matchParen
        // needs.
        const int p = m.capturedEnd() - 1;
        const int q = matchParen(text, p);
        if (q >= 0) {
          const QString expr = text.mid(p + 1, q - p - 1).trimmed();
          const int ob = text.indexOf('{', q + 1);
          const int cb = ob >= 0 ? matchBrace(text, ob) : -1;
          if (ob >= 0 && cb >= 0) {
            out += switchBodyToIf(expr, text.mid(ob + 1, cb - ob - 1));
            n = cb + 1;
            while (n < text.size() && text[n] == ';') ++n;
            continue;
          }
        }
      }
    }
    out += c;
    ++n;
  }
  return out;
}

// ---- _pythonize ---------------------------------------------------------------

QString pythonize(const QString& text) {
  // A single line ending in ":" that does not start with "case " or "default" makes the whole text
  // count as indentation-based. Without such a line the text is returned unchanged.
  const QStringList lines = text.split('\n');
  bool python = false;
  for (const QString& l : lines) {
    const QString t = l.trimmed();
    if (!t.isEmpty() && t.endsWith(':') && !t.startsWith(QLatin1String("case ")) &&
        !t.startsWith(QLatin1String("default"))) {
      python = true;
      break;
    }
  }
  if (!python) return text;

  struct Entry {
    int indent;
    QString text;
  };
  QList<Entry> entries;
  for (const QString& l : lines) {
    const QString t = l.trimmed();
    // Blank lines are dropped so that their indentation neither closes a block nor hides the depth
    // of the next real line.
    if (t.isEmpty()) continue;
    // Indentation is counted in characters: a tab weighs the same as one space.
    int ind = 0;
    while (ind < l.size() && (l[ind] == ' ' || l[ind] == '\t')) ++ind;
    entries.append({ind, t});
  }
  static const QRegularExpression headerRe(
      QStringLiteral("^(if|elif|else|while|for|def|try|except|finally|with|class)\\b"));
  static const QRegularExpression elseWordRe(QStringLiteral("^(elif|else)\\b"));
  static const QRegularExpression colonEndRe(QStringLiteral(":\\s*$"));
  QString out;
  // Holds the indents of headers whose blocks are still open, innermost last. Popping one normally
  // prints its "}"; the exception is the block that an elif or else continues.
  QList<int> stack;
  for (int k = 0; k < entries.size(); ++k) {
    const int indent = entries[k].indent;
    QString line = entries[k].text;
    const bool e = line.startsWith(QLatin1String("elif")) || line.startsWith(QLatin1String("else"));
    // A line at or left of an open header's indent ends that block. An elif or else is left out
    // because its rewritten line carries the closing brace itself.
    if (!e) {
      while (!stack.isEmpty() && stack.last() >= indent) {
        stack.removeLast();
        out += "}\n";
      }
    }
    if (headerRe.match(line).hasMatch()) {
      // The -1 for the last line can never be deeper than the header, so a header with nothing
      // after it takes the one-line path.
      const int next = k + 1 < entries.size() ? entries[k + 1].indent : -1;
      if (e) {
        while (!stack.isEmpty() && stack.last() > indent) {
          stack.removeLast();
          out += "}\n";
        }
        // The loop above removed the deeper blocks, so a match here is the block at the same
        // indent. It is popped without printing, because the "} else" below closes it.
        if (!stack.isEmpty() && stack.last() >= indent) stack.removeLast();
        QString rest = line;
        rest.remove(elseWordRe);
        // For "elif x > 1:" the rest becomes "x > 1" and the line "} else if x > 1 {"; for a plain
        // "else:" the rest is empty.
        rest = rest.trimmed();
        rest.remove(colonEndRe);
        rest = rest.trimmed();
        const bool elif = line.startsWith(QLatin1String("elif"));
        const QString head = elif ? QStringLiteral("} else if") : QStringLiteral("} else");
        line = rest.isEmpty() ? QString(head + QStringLiteral(" {")) : QString(head + QLatin1Char(' ') + rest + QStringLiteral(" {"));
        stack.append(indent);
      } else if (indent < next) {
        line.replace(colonEndRe, QStringLiteral(" {"));
        stack.append(indent);
      } else {
        // The body sits on the header's own line, or is absent: "if a: b" becomes "if a { b }".
        // Nothing is pushed, since the block is closed at once.
        const int colon = line.indexOf(':');
        if (colon >= 0) {
          line = line.left(colon).trimmed() + " { " + line.mid(colon + 1).trimmed() + " }";
        } else {
          line = line + " { }";
        }
      }
    }
    out += line + "\n";
  }
  // Blocks still open at the end of the text have no later line to close them.
  while (!stack.isEmpty()) {
    stack.removeLast();
    out += "}\n";
  }
  return out;
}

// ---- function registry helpers ----------------------------------------------

QString functionLabel(const QString& header) {
  // Takes the first name followed by a parenthesised list, so "int add(int a, int b)" gives
  // "FUNCTION: add(int a, int b)". A header without one is shown whole.
  static const QRegularExpression re(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*(\\([^)]*\\))"));
  const auto m = re.match(header);
  if (m.hasMatch()) return QStringLiteral("FUNCTION: ") + m.captured(1) + m.captured(2);
  return QStringLiteral("FUNCTION: ") + header.trimmed();
}

QStringList splitFunctionBody(const QString& body) {
  QStringList out;
  qsizetype start = 0;
  // Stores the trimmed text from `start` up to `end` and steps over the separator, which is why
  // the pieces carry no closing ";". Empty pieces are dropped.
  auto cut = [&](qsizetype end) {
    const QString s = body.mid(start, end - start).trimmed();
    if (!s.isEmpty()) out << s;
    start = end + 1;
  };
  qv::TextScanner scan(body, {.opens = u"{", .closes = u"}"});
  while (scan.next()) {
    const QChar c = scan.ch();
    // A newline cuts at any brace depth, a ";" only outside braces: "a; { b; c; }" on one line
    // gives "a" and "{ b; c; }".
    if (c == '\n' || (c == ';' && scan.depth() == 0)) cut(scan.pos());
  }
  cut(body.size());
  return out;
}

QStringList normalizeFunctionStmts(const QStringList& lines) {
  static const QRegularExpression re(QStringLiteral("}\\s*else\\b"));
  QStringList out;
  for (const QString& line : lines) {
    const auto m = re.match(line);
    if (!m.hasMatch()) {
      out << line;
      continue;
    }
    // The +1 keeps the brace with the first part, so "} else {" becomes "}" and "else {". Only the
    // first such place in a line is split.
    const int cut = m.capturedStart() + 1;
    const QString a = line.left(cut).trimmed();
    const QString b = line.mid(cut).trimmed();
    if (!a.isEmpty()) out << a;
    if (!b.isEmpty()) out << b;
  }
  return out;
}

std::optional<FunctionDefinition> parseFunctionDefinition(const QString& header,
                                                          const QString& body) {
  static const QRegularExpression headRe(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*\\(([^)]*)\\)"));
  static const QRegularExpression defaultRe(QStringLiteral("\\s*="));
  static const QRegularExpression lastIdRe(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
  const auto m = headRe.match(header);
  if (!m.hasMatch()) return std::nullopt;
  FunctionDefinition def;
  def.name = m.captured(1);
  // Each parameter is reduced to its last identifier, so "int a, float b = 2" yields "a" and "b".
  // Receivers named self or this are skipped, and a repeated name is kept once.
  for (QString piece : splitTopLevelArgs(m.captured(2))) {
    piece = piece.trimmed();
    if (piece.isEmpty() || piece == QLatin1String("self") || piece == QLatin1String("this")) continue;
    // The default value is cut off first; otherwise the identifier search at the end of "b = c"
    // would find "c".
    const auto d = defaultRe.match(piece);
    if (d.hasMatch()) piece = piece.left(d.capturedStart()).trimmed();
    const auto id = lastIdRe.match(piece);
    // A piece with no identifier at its end, such as "...", adds no parameter.
    if (!id.hasMatch()) continue;
    if (!def.params.contains(id.captured(1))) def.params << id.captured(1);
  }
  def.body = normalizeFunctionStmts(splitFunctionBody(body));
  return def;
}

}  // namespace c2f

namespace c2f {

namespace {

// Double and single quotes with backslash escapes; no brackets.
constexpr qv::ScanRules kQuotes{.quotes = u"\"'", .opens = u"", .closes = u""};

// The dot counts, so "3.5" and "a.b" are each one atom.
bool isAtomChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; }

// The start of the operand that ends just before `end` (an atom, a bracketed
// group, or a call or index on an atom); -1 when there is none.
int operandStart(const QString& t, int end) {
  int i = end;
  while (i > 0 && t[i - 1].isSpace()) --i;
  if (i == 0) return -1;
  // Walks back over groups one at a time, then over the atom before them: for "f(x)[1] ** 2" it
  // passes "[1]", then "(x)", and stops at "f".
  while (i > 0 && (t[i - 1] == u')' || t[i - 1] == u']')) {
    const QChar close = t[i - 1];
    const QChar open = close == u')' ? u'(' : u'[';
    int depth = 0;
    int j = i - 1;
    for (; j >= 0; --j) {
      if (t[j] == close) ++depth;
      else if (t[j] == open && --depth == 0) break;
    }
    if (j < 0) return -1;
    i = j;
  }
  while (i > 0 && isAtomChar(t[i - 1])) --i;
  return i < end ? i : -1;
}

// The end of the operand that begins at `start` (a sign, an atom, and the
// calls, indexes and groups after it); -1 when there is none.
int operandEnd(const QString& t, int start) {
  int i = start;
  while (i < t.size() && t[i].isSpace()) ++i;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  const int atom = i;
  while (i < t.size() && isAtomChar(t[i])) ++i;
  while (i < t.size() && (t[i] == u'(' || t[i] == u'[')) {
    const int close = t[i] == u'(' ? matchParen(t, i) : int(t.indexOf(u']', i));
    if (close < 0) return -1;
    i = close + 1;
  }
  // Compared with `atom`, not `start`, so a sign with nothing after it is no operand.
  return i > atom ? i : -1;
}

}  // namespace

QString rewritePowerOperators(const QString& text) {
  // Each round rewrites one operator and rescans: "a ** b ** c" becomes "a ** pow(b, c)" and then
  // "pow(a, pow(b, c))". Operators inside quotes are not seen by the scanner.
  QString t = text;
  // The rightmost "**" first: the operator groups from the right.
  for (int guard = 0; guard < 10000; ++guard) {
    int at = -1;
    qv::TextScanner scan(t, kQuotes);
    while (scan.next()) {
      if (scan.ch() == u'*' && charAt(t, scan.pos() + 1) == u'*') {
        // Overwritten at each hit, so the rightmost operator remains when the scan ends.
        at = int(scan.pos());
        scan.skipTo(scan.pos() + 2);
      }
    }
    if (at < 0) break;
    const int ls = operandStart(t, at);
    const int re = operandEnd(t, at + 2);
    // An operator without both operands ends the whole rewrite, so those to its left stay as
    // written too.
    if (ls < 0 || re < 0) break;
    const bool assign = re < t.size() && t[at + 2] == u'=';
    if (assign) break;  // "x **= 2" stays as written
    const QString left = t.mid(ls, at - ls).trimmed();
    const QString right = t.mid(at + 2, re - at - 2).trimmed();
    t = t.left(ls) + QStringLiteral("pow(") + left + QStringLiteral(", ") + right + u')' + t.mid(re);
  }
  return t;
}

QString rewriteCasts(const QString& text) {
  // Listing "long" before "long long" does no harm: the closing bracket must follow the type, so
  // the matcher goes on to the longer alternative.
  static const QRegularExpression castRe(
      QStringLiteral(R"(\(\s*(double|float|int|long|long long|long double)\s*\)\s*)"));
  QString t = validUtf16(text);
  int from = 0;
  for (int guard = 0; guard < 10000; ++guard) {
    const auto m = castRe.match(t, from, QRegularExpression::NormalMatch, kUnchecked);
    if (!m.hasMatch()) break;
    const int start = int(m.capturedStart(0));
    const int operand = int(m.capturedEnd(0));
    const int end = operandEnd(t, operand);
    // A bracketed type with no operand after it is left alone. Moving `from` past it keeps the
    // next search from finding it again.
    if (end < 0) {
      from = operand;
      continue;
    }
    const QString value = t.mid(operand, end - operand).trimmed();
    // "(double) a / b" becomes "(a * 1.0) / b", and "(int) f(x)" becomes "trunc(f(x))". The cast
    // covers just the operand that operandEnd finds, not the rest of the expression.
    const bool floating = m.captured(1) == u"double" || m.captured(1) == u"float" || m.captured(1) == u"long double";
    const QString replaced = floating ? QString(QStringLiteral("(") + value + QStringLiteral(" * 1.0)"))
                                      : QString(QStringLiteral("trunc(") + value + u')');
    t = t.left(start) + replaced + t.mid(end);
    from = start + int(replaced.size());
  }
  return t;
}

namespace {

// Unlike startsWithWord, checks the characters on both sides, so "if" is not found in "elif" or
// "iffy".
bool wordAtPos(const QString& t, int i, QLatin1StringView w) {
  if (!QStringView(t).mid(i).startsWith(w)) return false;
  const auto isWord = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
  if (i > 0 && isWord(t[i - 1])) return false;
  const int after = i + int(w.size());
  return after >= t.size() || !isWord(t[after]);
}

int skipBlank(const QString& t, int i) {
  while (i < t.size() && t[i].isSpace()) ++i;
  return i;
}

// The end (exclusive) of the statement that begins at or after `pos`: a
// block, a brace-less if/while/for with its body (and else), or a simple
// statement up to its ";".
int statementExtent(const QString& t, int pos, int depth = 0) {
  // For "if (a) x; else y; z;" the result lies just after "y;": the call recurses for the body and
  // again for the else part. The depth limit bounds that recursion on long nested chains.
  int i = skipBlank(t, pos);
  if (i >= t.size() || depth > 200) return i;
  if (t[i] == u'{') {
    const int close = matchBrace(t, i);
    // An unclosed brace or parenthesis makes the statement run to the end of the text.
    return close < 0 ? int(t.size()) : close + 1;
  }
  for (const char* kw : {"if", "while", "for"}) {
    const QLatin1StringView w(kw);
    if (!wordAtPos(t, i, w)) continue;
    const int open = skipBlank(t, i + int(w.size()));
    if (open >= t.size() || t[open] != u'(') break;
    const int close = matchParen(t, open);
    if (close < 0) return int(t.size());
    int end = statementExtent(t, close + 1, depth + 1);
    if (w == QLatin1StringView("if")) {
      const int e = skipBlank(t, end);
      if (wordAtPos(t, e, QLatin1StringView("else"))) end = statementExtent(t, e + 4, depth + 1);
    }
    return end;
  }
  // A simple statement: to its ";" outside quotes and brackets.
  qv::TextScanner scan(t, {.quotes = kQuotes.quotes, .opens = u"([", .closes = u")]", .allowNegativeDepth = true}, i);
  while (scan.next()) {
    const QChar c = scan.ch();
    // Stops before the brace, so a last statement without ";" does not swallow the "}" of the
    // block around it.
    if (c == u'{' || c == u'}') return int(scan.pos());
    // A ";" inside brackets does not end the statement. Negative depth is accepted so that a stray
    // closing bracket cannot hide the real end.
    if (c == u';' && scan.depth() <= 0) return int(scan.pos()) + 1;
  }
  return int(t.size());
}

}  // namespace

QString braceSingleStatements(const QString& text) {
  // Edits the text in place and keeps walking forward, so a nested body is reached after its
  // parent is wrapped: "if (a) if (b) x;" becomes "if (a) { if (b) x; }" and then "if (a) { if (b)
  // { x; } }".
  QString t = text;
  for (int i = 0; i < t.size(); ++i) {
    if (kQuotes.isQuote(t[i])) {
      // The -1 offsets the loop's own increment, so the scan resumes right after the closing
      // quote.
      i = int(qv::skipQuoted(t, i, kQuotes)) - 1;
      continue;
    }
    int bodyStart = -1;
    bool closesDo = false;  // a do-while's closing while
    for (const char* kw : {"if", "while", "for"}) {
      const QLatin1StringView w(kw);
      if (!wordAtPos(t, i, w)) continue;
      const int open = skipBlank(t, i + int(w.size()));
      if (open < t.size() && t[open] == u'(') {
        const int close = matchParen(t, open);
        if (close >= 0) bodyStart = close + 1;
      }
      if (w == QLatin1StringView("while")) {
        // A "}" just before the word is taken as the end of a do block. In "do { x; } while (a);"
        // the ";" is then left in place and not turned into an empty block.
        int before = i - 1;
        while (before >= 0 && t[before].isSpace()) --before;
        closesDo = before >= 0 && t[before] == u'}';
      }
      break;
    }
    if (bodyStart < 0 && wordAtPos(t, i, QLatin1StringView("else"))) {
      const int next = skipBlank(t, i + 4);
      // An "else if" gets no braces around its if; that if is visited later and has its own body
      // wrapped.
      if (!wordAtPos(t, next, QLatin1StringView("if"))) bodyStart = i + 4;
    }
    if (bodyStart < 0) continue;
    const int first = skipBlank(t, bodyStart);
    // An empty statement as the body ("for (i = 0; i < n; i++);"): an empty
    // block, so that what follows is not read as the body.
    if (first < t.size() && t[first] == u';' && !closesDo && !wordAtPos(t, i, QLatin1StringView("else"))) {
      t = t.left(first) + QStringLiteral("{ }") + t.mid(first + 1);
      continue;
    }
    // A body in braces, an empty body, or a do-while's closing while.
    if (first >= t.size() || t[first] == u'{' || t[first] == u';') continue;
    const int end = statementExtent(t, first);
    // The extent is empty when a "}" stands where the body should be; there is nothing to wrap.
    if (end <= first) continue;
    t = t.left(first) + QStringLiteral("{ ") + t.mid(first, end - first) + QStringLiteral(" }") + t.mid(end);
  }
  return t;
}

}  // namespace c2f
