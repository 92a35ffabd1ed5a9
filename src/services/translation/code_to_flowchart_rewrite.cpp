// Scanning helpers and the language-neutral rewrites: comment removal,
// switch-to-if and indentation-to-braces. Plus the helpers of the function
// registry, which the tokeniser and the Pascal stage share.

#include <QRegularExpression>

#include "services/core/text_scan.h"
#include "services/translation/code_to_flowchart_text.h"

namespace c2f {

namespace {

using qv::charAt;

// Quoted stretches (double, single or back quote) hide brackets.
int matchPair(const QString& text, int a, QStringView open, QStringView close) {
  return static_cast<int>(qv::matchingClose(text, a, {.opens = open, .closes = close}));
}

}  // namespace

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

QStringList splitTopLevelArgs(const QString& text) {
  return qv::splitTopLevel(text, u',', {.quotes = u"\"'"});
}

// ---- _normalize ---------------------------------------------------------------

// Python has no "//" comments, and there "//" is floor division. A text is
// taken for Python when none of its lines ends like a C-family or Pascal
// statement or block.
bool floorDivisionText(const QString& text) {
  for (const QStringView line : QStringView(text).split('\n')) {
    QStringView t = line;
    if (const qsizetype c = t.indexOf(QLatin1String("//")); c >= 0) t = t.left(c);
    t = t.trimmed();
    if (t.endsWith(';') || t.endsWith('{') || t.endsWith('}')) return false;
  }
  return text.contains(QLatin1String("//"));
}

QString normalize(const QString& text) {
  const bool keepDoubleSlash = floorDivisionText(text);
  QString out;
  out.reserve(text.size());
  const int n = text.size();
  int i = 0;
  while (i < n) {
    const QChar c = text[i];
    if (qv::ScanRules::script().isQuote(c)) {
      i = static_cast<int>(qv::copyQuoted(text, i, out));
      continue;
    }
    if (c == '/' && charAt(text, i + 1) == '/' && !keepDoubleSlash) {
      while (i < n && text[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && charAt(text, i + 1) == '*') {
      const int end = text.indexOf(QStringLiteral("*/"), i + 2);
      if (end < 0) break;
      i = end + 2;
      continue;
    }
    if (c == '#') {
      while (i < n && text[i] != '\n') ++i;
      continue;
    }
    out += c;
    ++i;
  }
  return out;
}

// ---- _switchToIf --------------------------------------------------------------

QString switchBodyToIf(const QString& expression, const QString& body) {
  struct Arm {
    QString code;
    std::optional<QString> expr;
  };
  static const QRegularExpression caseRe(QStringLiteral("\\bcase\\b"));
  static const QRegularExpression defaultRe(QStringLiteral("\\bdefault\\b"));
  QList<Arm> arms;
  bool open = false;
  int codeStart = 0;
  std::optional<QString> openExpr;
  const int n = body.size();
  qv::TextScanner scan(body, {.quotes = u"\"'", .opens = u"{", .closes = u"}"});
  while (scan.next()) {
    const int i = static_cast<int>(scan.pos());
    const QChar c = scan.ch();
    if (scan.depth() == 0 && (c == 'c' || c == 'd')) {
      const bool isCase = caseRe.match(body, i, QRegularExpression::NormalMatch,
                                       QRegularExpression::AnchorAtOffsetMatchOption)
                              .hasMatch();
      const bool isDefault =
          !isCase && defaultRe
                         .match(body, i, QRegularExpression::NormalMatch,
                                QRegularExpression::AnchorAtOffsetMatchOption)
                         .hasMatch();
      if (isCase || isDefault) {
        if (open) arms.append({body.mid(codeStart, i - codeStart), openExpr});
        const int wordLen = isCase ? 4 : 7;
        const int colon = body.indexOf(':', i + wordLen);
        open = true;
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
  if (open) arms.append({body.mid(codeStart), openExpr});
  if (arms.isEmpty()) return body;
  static const QRegularExpression breakRe(QStringLiteral("\\bbreak\\s*;"));
  QString out;
  for (int k = 0; k < arms.size(); ++k) {
    QString code = arms[k].code;
    code.remove(breakRe);
    code = code.trimmed();
    if (!arms[k].expr) {
      out += "else { " + code + " } ";
    } else if (k == 0) {
      out += "if (" + expression + " == " + *arms[k].expr + ") { " + code + " } ";
    } else {
      out += "else if (" + expression + " == " + *arms[k].expr + ") { " + code + " } ";
    }
  }
  return out;
}

QString switchToIf(const QString& text) {
  static const QRegularExpression switchRe(QStringLiteral("\\bswitch\\s*\\("));
  QString out;
  int n = 0;
  while (n < text.size()) {
    const QChar c = text[n];
    if (c == 's') {
      const auto m = switchRe.match(text, n, QRegularExpression::NormalMatch,
                                    QRegularExpression::AnchorAtOffsetMatchOption);
      if (m.hasMatch()) {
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
    if (t.isEmpty()) continue;
    int ind = 0;
    while (ind < l.size() && (l[ind] == ' ' || l[ind] == '\t')) ++ind;
    entries.append({ind, t});
  }
  static const QRegularExpression headerRe(
      QStringLiteral("^(if|elif|else|while|for|def|try|except|finally|with|class)\\b"));
  static const QRegularExpression elseWordRe(QStringLiteral("^(elif|else)\\b"));
  static const QRegularExpression colonEndRe(QStringLiteral(":\\s*$"));
  QString out;
  QList<int> stack;
  for (int k = 0; k < entries.size(); ++k) {
    const int indent = entries[k].indent;
    QString line = entries[k].text;
    const bool e = line.startsWith(QLatin1String("elif")) || line.startsWith(QLatin1String("else"));
    if (!e) {
      while (!stack.isEmpty() && stack.last() >= indent) {
        stack.removeLast();
        out += "}\n";
      }
    }
    if (headerRe.match(line).hasMatch()) {
      const int next = k + 1 < entries.size() ? entries[k + 1].indent : -1;
      if (e) {
        while (!stack.isEmpty() && stack.last() > indent) {
          stack.removeLast();
          out += "}\n";
        }
        if (!stack.isEmpty() && stack.last() >= indent) stack.removeLast();
        QString rest = line;
        rest.remove(elseWordRe);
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
  while (!stack.isEmpty()) {
    stack.removeLast();
    out += "}\n";
  }
  return out;
}

// ---- function registry helpers ----------------------------------------------

QString functionLabel(const QString& header) {
  static const QRegularExpression re(QStringLiteral("([A-Za-z_][A-Za-z0-9_]*)\\s*(\\([^)]*\\))"));
  const auto m = re.match(header);
  if (m.hasMatch()) return QStringLiteral("FUNCTION: ") + m.captured(1) + m.captured(2);
  return QStringLiteral("FUNCTION: ") + header.trimmed();
}

QStringList splitFunctionBody(const QString& body) {
  QStringList out;
  qsizetype start = 0;
  auto cut = [&](qsizetype end) {
    const QString s = body.mid(start, end - start).trimmed();
    if (!s.isEmpty()) out << s;
    start = end + 1;
  };
  qv::TextScanner scan(body, {.opens = u"{", .closes = u"}"});
  while (scan.next()) {
    const QChar c = scan.ch();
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
  for (QString piece : splitTopLevelArgs(m.captured(2))) {
    piece = piece.trimmed();
    if (piece.isEmpty() || piece == QLatin1String("self") || piece == QLatin1String("this")) continue;
    const auto d = defaultRe.match(piece);
    if (d.hasMatch()) piece = piece.left(d.capturedStart()).trimmed();
    const auto id = lastIdRe.match(piece);
    if (!id.hasMatch()) continue;
    if (!def.params.contains(id.captured(1))) def.params << id.captured(1);
  }
  def.body = normalizeFunctionStmts(splitFunctionBody(body));
  return def;
}

}  // namespace c2f
