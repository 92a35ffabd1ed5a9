/*
 * Builds a line-based table of the symbols and imports in Dart text using regular expressions, and
 * updates it after an edit without reading every line again. Comments and strings are first
 * blanked at unchanged offsets; each masked line is then matched for a declaration, while import
 * URIs and initializers are read from the raw line. A name maps to its latest declaration, and
 * per-line lists remember what each line contributed so that it can be taken back. The incremental
 * path relies on those lists: it forgets a window of old lines, shifts the rest, parses the new
 * window and falls back to a full analysis when that would not be reliable. Types are inferred on
 * request from the stored initializers.
 */
#include "services/intel/dart_document.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <vector>

#include "services/intel/word_set.h"

namespace {

// The patterns in parseLine match on shape alone, so keywords end up in name or type position: "if
// (x) {" looks like a function named if, and "return x;" like a variable x of type return. This
// list rejects them.
bool isReserved(QStringView w) {
  static const WordSet words{
      u"if",     u"for",    u"while",    u"switch",  u"case",     u"catch",     u"return",   u"throw",  u"import",
      u"export", u"class",  u"extends",  u"implements", u"else",  u"try",       u"break",    u"continue", u"void",
      u"print",  u"stdout", u"stdin",    u"new",     u"this",     u"super",     u"in",       u"is",     u"as",
      u"do",     u"assert", u"static",   u"final",   u"const",    u"var",       u"late",     u"await",  u"async",
      u"get",    u"set",    u"operator", u"factory", u"show",     u"hide",      u"typedef",  u"mixin",  u"enum",
      u"part",   u"library", u"required", u"covariant", u"deferred", u"external", u"rethrow", u"yield", u"with",
      u"on",     u"abstract", u"base",   u"interface", u"sealed"};
  return words.contains(w);
}

// Separate from isReserved because that list holds "void", which is a valid return type in "void
// build(". These words instead mark an expression, as in "return compute(".
bool isHeaderPrefix(QStringView w) {
  static const WordSet words{u"return", u"throw", u"await", u"yield", u"new", u"is", u"as", u"in", u"with", u"factory"};
  return words.contains(w);
}

QRegularExpression re(const char* pattern) { return QRegularExpression(QString::fromLatin1(pattern)); }

// Must be run on the raw line, since masking blanks the quotes and the URI.
const QRegularExpression& importRe() {
  static const QRegularExpression r = re("^\\s*import\\s+['\"]([^'\"]+)['\"]");
  return r;
}

// The parameter text cut at commas outside angle brackets.
QStringList splitParams(const QString& text) {
  QStringList out;
  // "Map<String, int> m, int n" gives "Map<String, int> m" and "int n". The depth never drops
  // below zero, because a stray ">" would otherwise stop later commas from splitting.
  int depth = 0;
  QString cur;
  for (QChar c : text) {
    if (c == QLatin1Char('<')) ++depth;
    else if (c == QLatin1Char('>')) depth = std::max(0, depth - 1);
    if (c == QLatin1Char(',') && depth == 0) {
      out.append(cur.trimmed());
      cur.clear();
      continue;
    }
    cur += c;
  }
  if (!cur.trimmed().isEmpty()) out.append(cur.trimmed());
  return out;
}

// The first "name = " of the raw line (blanks around "=" optional); what
// follows it, without one final ";".
std::optional<QString> rawInit(const QString& raw, const QString& name) {
  // The search is by plain substring, so hits inside other words are passed over until one is
  // followed by "=". For name a in "var a = b;" the first hit is the a of "var", followed by r;
  // the second is the variable, and the result is "b".
  qsizetype end = -1;
  for (qsizetype at = raw.indexOf(name); at >= 0 && end < 0; at = raw.indexOf(name, at + 1)) {
    qsizetype k = at + name.size();
    while (k < raw.size() && raw[k].isSpace()) ++k;
    if (k < raw.size() && raw[k] == QLatin1Char('=')) {
      ++k;
      while (k < raw.size() && raw[k].isSpace()) ++k;
      end = k;
    }
  }
  if (end < 0) return std::nullopt;
  QString rest = raw.mid(end);
  if (rest.endsWith(QLatin1Char(';'))) rest.chop(1);
  return rest.trimmed();
}

DartSymbol symbol(const QString& name, DartSymbolKind kind, int line) {
  DartSymbol s;
  s.name = name;
  s.kind = kind;
  s.line = line;
  return s;
}

// The patterns are tried from strictest to loosest and the first that fits ends the line, so a
// line yields one declaration at most, plus the parameters of a function. Changing the order would
// let the loose variable patterns claim other declarations.
void parseLine(DartDocument& doc, const QString& raw, const QString& masked, int line) {
  // Cheap tests first: most lines fit few of the patterns, and a pattern
  // whose word or bracket is missing cannot match.
  const bool hasImport = raw.contains(QLatin1String("import"));
  if (hasImport) {
    if (const auto m = importRe().match(raw); m.hasMatch()) {
      doc.imports.append(m.captured(1));
      doc.importsByLine[line].append(m.captured(1));
      return;
    }
  }
  const qsizetype firstWord = [&] {
    qsizetype k = 0;
    while (k < masked.size() && masked[k].isSpace()) ++k;
    return k;
  }();
  // Every pattern below starts with an identifier, so lines opening with a brace, a digit or "@"
  // can be dropped at once. Lines that lie wholly in a comment are blank after masking and end
  // here too.
  if (firstWord == masked.size() || !(masked[firstWord].isLetter() || masked[firstWord] == QLatin1Char('_'))) return;
  static const QRegularExpression classRe = re("^\\s*class\\s+([A-Za-z_]\\w*)");
  const bool paren = masked.contains(QLatin1Char('('));
  if (QStringView(masked).mid(firstWord).startsWith(QLatin1String("class"))) {
    if (const auto m = classRe.match(masked); m.hasMatch()) {
      doc.addSymbol(symbol(m.captured(1), DartSymbolKind::klass, line));
      return;
    }
  }
  static const QRegularExpression getterRe =
      re("^\\s*([A-Za-z_]\\w*(?:<[^>]*>)?)\\s+get\\s+([A-Za-z_]\\w*)\\s*(=>|\\{)");
  if (masked.contains(QLatin1String("get"))) {
    if (const auto m = getterRe.match(masked); m.hasMatch()) {
      if (isReserved(m.captured(2))) return;
      // A getter is stored as a function with its type in detail, so "int get total => 1;" answers
      // functionReturnType("total") with int.
      DartSymbol s = symbol(m.captured(2), DartSymbolKind::function, line);
      s.detail = m.captured(1);
      doc.addSymbol(s);
      return;
    }
  }
  // The trailing "{" or "=>" is what tells a declaration from a call: "add(1, 2);" does not match,
  // "int add(int a, int b) {" does. The whole parameter list has to be on this line.
  static const QRegularExpression funcRe = re(
      "^\\s*(?:([A-Za-z_]\\w*(?:<[^>]*>)?\\?{0,1})\\s+)?([A-Za-z_]\\w*)\\s*\\(([^)]*)\\)\\s*(?:async\\s*)?(\\{|=>)");
  const QRegularExpressionMatch fm = (paren && (masked.contains(QLatin1Char('{')) || masked.contains(QLatin1String("=>"))))
                                         ? funcRe.match(masked)
                                         : QRegularExpressionMatch();
  if (const auto& m = fm; m.hasMatch()) {
    if (isReserved(m.captured(2))) return;
    QStringList params;
    for (const QString& pieceIn : splitParams(m.captured(3))) {
      QString piece = pieceIn.trimmed();
      bool named = false;
      if (piece.startsWith(QLatin1Char('{'))) {
        piece = piece.mid(1).trimmed();
        named = true;
      } else if (piece.startsWith(QLatin1Char('['))) {
        piece = piece.mid(1).trimmed();
      }
      if (piece.endsWith(QLatin1Char('}')) || piece.endsWith(QLatin1Char(']'))) piece = piece.chopped(1).trimmed();
      // A default value ("int lagi = 0") is not the name.
      if (const qsizetype eq = piece.indexOf(QLatin1Char('=')); eq >= 0) piece = piece.left(eq).trimmed();
      // The last word is the name and the words before it are joined again as the type, so
      // "Map<String, int> m" gives name m and type "Map<String, int>" although the type contains a
      // blank.
      const QStringList words = piece.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
      if (words.isEmpty()) continue;
      QString name = words.last();
      std::optional<QString> type;
      if (words.size() > 1) type = words.mid(0, words.size() - 1).join(QLatin1Char(' '));
      if (name.contains(QLatin1Char('='))) name = name.left(name.indexOf(QLatin1Char('=')));
      if (type && type->contains(QLatin1Char('='))) type = type->left(type->indexOf(QLatin1Char('='))).trimmed();
      if (named && !name.isEmpty() && !isReserved(name)) params.append(name);
      if (name.isEmpty() || isReserved(name) || name == QLatin1String("this")) continue;
      DartSymbol p = symbol(name, DartSymbolKind::parameter, line);
      p.type = type;
      doc.addSymbol(p);
    }
    // Added after its parameters. On one line the later addSymbol call wins, so a function that
    // shares its name with a parameter is the one found.
    DartSymbol f = symbol(m.captured(2), DartSymbolKind::function, line);
    if (m.capturedStart(1) >= 0) f.detail = m.captured(1);
    f.params = params;
    doc.addSymbol(f);
    return;
  }
  // A header whose parameters start on the next line, such as "int add(". The type is mandatory
  // here, since a bare "add(" is more likely a call. A comment after the bracket does no harm, as
  // it is already blanked.
  static const QRegularExpression headerRe = re("^\\s*([A-Za-z_]\\w*(?:<[^>]*>)?\\?{0,1})\\s+([A-Za-z_]\\w*)\\s*\\(\\s*$");
  const QRegularExpressionMatch hm = paren ? headerRe.match(masked) : QRegularExpressionMatch();
  if (const auto& m = hm; m.hasMatch()) {
    if (isReserved(m.captured(2)) || isHeaderPrefix(m.captured(1))) return;
    // No parameters are collected here; a following line such as "int a," is picked up by the
    // typed variable pattern and stored as a variable.
    DartSymbol f = symbol(m.captured(2), DartSymbolKind::function, line);
    f.detail = m.captured(1);
    doc.addSymbol(f);
    return;
  }
  static const QRegularExpression varDeclRe = re(
      "^\\s*(?:final\\s+|const\\s+|var\\s+|late\\s+)((?:[A-Za-z_]\\w*(?:<[^>]*>)?\\?{0,1})\\s+)?([A-Za-z_]\\w*)\\s*(?:=\\s*([^;]+))?;?");
  if (const auto m = varDeclRe.match(masked); m.hasMatch()) {
    std::optional<QString> type;
    if (m.capturedStart(1) >= 0) type = m.captured(1).trimmed();
    // With two modifiers, as in "late final int x", the pattern takes "final" as the type and
    // "int" as the name. Without this test a variable called int would be stored.
    if (type && isReserved(*type)) return;
    DartSymbol v = symbol(m.captured(2), DartSymbolKind::variable, line);
    v.type = type;
    // Read from the raw line because the masked one has lost its string literals, and type
    // inference needs to see the opening quote.
    v.initializer = rawInit(raw, v.name);
    doc.addSymbol(v);
    return;
  }
  static const QRegularExpression typedDeclRe =
      re("^\\s*([A-Za-z_]\\w*(?:<[^>]*>)?\\?{0,1})\\s+([A-Za-z_]\\w*)\\s*(?:=\\s*([^;]+))?;?");
  if (const auto m = typedDeclRe.match(masked); m.hasMatch()) {
    // This is the loosest pattern: two words in a row are enough. The keyword test therefore does
    // most of the filtering, for instance for "return x;" or "else foo();".
    if (isReserved(m.captured(1)) || isReserved(m.captured(2))) return;
    DartSymbol v = symbol(m.captured(2), DartSymbolKind::variable, line);
    v.type = m.captured(1);
    v.initializer = rawInit(raw, v.name);
    doc.addSymbol(v);
  }
}

}  // namespace

void DartDocument::addSymbol(const DartSymbol& s) {
  auto it = symbols.find(s.name);
  if (it != symbols.end() && it->line > s.line) {
    namesByLine[s.line].append(s.name);
    if (s.kind == DartSymbolKind::klass) {
      if (!classNames.contains(s.name)) classNames.append(s.name);
      // Listed for its line too, so forgetting the line forgets the class.
      classesByLine[s.line].append(s.name);
    }
    return;
  }
  // A redeclared name keeps its first place in symbolOrder, which therefore holds each name of
  // symbols once.
  if (it == symbols.end()) symbolOrder.append(s.name);
  symbols.insert(s.name, s);
  namesByLine[s.line].append(s.name);
  if (s.kind == DartSymbolKind::klass) {
    if (!classNames.contains(s.name)) classNames.append(s.name);
    classesByLine[s.line].append(s.name);
  }
}

// Undoes what addSymbol and the import branch of parseLine stored for the line. It does not bring
// back an earlier declaration of the same name; the caller has to parse that line again.
void DartDocument::removeSymbolsOnLine(int line) {
  for (const QString& name : namesByLine.take(line)) {
    auto it = symbols.find(name);
    // The name may be held by a later line, in which case the symbol has to stay.
    if (it != symbols.end() && it->line == line) {
      symbols.erase(it);
      symbolOrder.removeOne(name);
    }
  }
  for (const QString& name : classesByLine.take(line)) {
    // take() has already removed this line's entry, so the search covers only other lines that
    // declare the same class.
    bool elsewhere = false;
    for (const QStringList& names : std::as_const(classesByLine)) elsewhere = elsewhere || names.contains(name);
    if (!elsewhere) classNames.removeAll(name);
  }
  // Removes one entry per listed URI, so the same import on another line remains.
  for (const QString& uri : importsByLine.take(line)) imports.removeOne(uri);
}

// Moves entries at or after from. With a negative delta the caller must have cleared the lines
// being closed up; otherwise two keys could become equal and the second insert would replace the
// first line's names.
void DartDocument::shiftLines(int from, int delta) {
  if (delta == 0) return;
  auto shift = [&](QMap<int, QStringList>& map) {
    QMap<int, QStringList> out;
    for (auto it = map.cbegin(); it != map.cend(); ++it) out.insert(it.key() >= from ? it.key() + delta : it.key(), it.value());
    map = out;
  };
  shift(namesByLine);
  shift(importsByLine);
  shift(classesByLine);
  for (DartSymbol& s : symbols)
    if (s.line >= from) s.line += delta;
}

std::optional<QString> DartDocument::functionReturnType(const QString& name) const {
  auto it = symbols.constFind(name);
  if (it == symbols.constEnd() || it->kind != DartSymbolKind::function) return std::nullopt;
  return it->detail;
}

namespace {

QString inferTypeGuarded(const QString& init, const DartDocument& doc, QSet<QString>& visiting);

// A function gives its return type, then a written type counts, and only then is the initializer
// examined. nullopt means the name is unknown or carries no type information; an empty string
// means there is an initializer but no type could be told from it.
std::optional<QString> typeOfGuarded(const DartDocument& doc, const QString& name, QSet<QString>& visiting) {
  auto it = doc.symbols.constFind(name);
  if (it == doc.symbols.constEnd()) return std::nullopt;
  if (it->kind == DartSymbolKind::function) return it->detail;
  if (it->type && !it->type->isEmpty()) return it->type;
  if (!it->initializer) return std::nullopt;
  // "var a = b; var b = a;" would never end.
  if (visiting.contains(name)) return QString();
  // Holds only the names on the current chain, hence the removal afterwards. For "var a = b; var b
  // = a;" a query for a visits a, then b, then meets a again and gets an empty type back.
  visiting.insert(name);
  const QString t = inferTypeGuarded(*it->initializer, doc, visiting);
  visiting.remove(name);
  return t;
}

// Judges by the text alone, mostly by how it begins, and returns an empty string when nothing
// fits, as for "a + b".
QString inferTypeGuarded(const QString& initIn, const DartDocument& doc, QSet<QString>& visiting) {
  const QString init = initIn.trimmed();
  if (init.isEmpty()) return {};
  if (init == QLatin1String("true") || init == QLatin1String("false")) return QStringLiteral("bool");
  // The integer pattern must cover the whole text, so "3 + x" gets no type. The double pattern is
  // tied only to the start, so "1.5 * x" counts as double.
  static const QRegularExpression intRe(QStringLiteral("^[+-]?\\d+$"));
  static const QRegularExpression doubleRe(QStringLiteral("^[+-]?\\d*\\.\\d+"));
  if (intRe.match(init).hasMatch()) return QStringLiteral("int");
  if (doubleRe.match(init).hasMatch()) return QStringLiteral("double");
  if (init.startsWith(QLatin1Char('"')) || init.startsWith(QLatin1Char('\'')) || init.startsWith(QLatin1String("r\"")) ||
      init.startsWith(QLatin1String("r'")))
    return QStringLiteral("String");
  static const QRegularExpression typedList(QStringLiteral("^<([^>]+)>\\s*\\["));
  if (const auto m = typedList.match(init); m.hasMatch()) return QStringLiteral("List<") + m.captured(1) + QLatin1Char('>');
  if (init.startsWith(QLatin1Char('['))) {
    // A list that continues on later lines does not end in "]" here; its elements are not examined
    // and the result is plain List.
    const QString inner = init.endsWith(QLatin1Char(']')) ? init.mid(1, init.size() - 2) : QString();
    QStringList elements;
    for (const QString& e : inner.split(QLatin1Char(',')))
      if (!e.trimmed().isEmpty()) elements.append(e.trimmed());
    // Has to come before the all_of tests, which are true for an empty list and would make "[]" a
    // List<int>. "[1, 2]" is List<int>, while "[1, 'a']" passes neither test and stays List.
    if (elements.isEmpty()) return QStringLiteral("List");
    if (std::all_of(elements.begin(), elements.end(), [&](const QString& e) { return intRe.match(e).hasMatch(); }))
      return QStringLiteral("List<int>");
    if (std::all_of(elements.begin(), elements.end(),
                    [](const QString& e) { return e.startsWith(QLatin1Char('"')) || e.startsWith(QLatin1Char('\'')); }))
      return QStringLiteral("List<String>");
    return QStringLiteral("List");
  }
  if (init.startsWith(QLatin1Char('{'))) return QStringLiteral("Map");
  static const QList<std::pair<QRegularExpression, QString>> ctor = {
      {QRegularExpression(QStringLiteral("^Random\\s*\\(")), QStringLiteral("Random")},
      {QRegularExpression(QStringLiteral("^DateTime\\b")), QStringLiteral("DateTime")},
      {QRegularExpression(QStringLiteral("^StringBuffer\\s*\\(")), QStringLiteral("StringBuffer")},
      {QRegularExpression(QStringLiteral("^RegExp\\s*\\(")), QStringLiteral("RegExp")},
      {QRegularExpression(QStringLiteral("^int\\.(parse|tryParse)")), QStringLiteral("int")},
      {QRegularExpression(QStringLiteral("^double\\.(parse|tryParse)")), QStringLiteral("double")},
  };
  for (const auto& [r, type] : ctor)
    if (r.match(init).hasMatch()) return type;
  // A lone name is looked up in the document, which may lead to another initializer; visiting is
  // passed along to stop cycles.
  static const QRegularExpression ident(QStringLiteral("^[A-Za-z_]\\w*$"));
  if (ident.match(init).hasMatch()) return typeOfGuarded(doc, init, visiting).value_or(QString());
  return {};
}

}  // namespace

std::optional<QString> DartDocument::typeOf(const QString& name) const {
  QSet<QString> visiting;
  return typeOfGuarded(*this, name, visiting);
}

QString dartInferType(const QString& initializer, const DartDocument& document) {
  QSet<QString> visiting;
  return inferTypeGuarded(initializer, document, visiting);
}

namespace {

// Where the masking scan stands between two characters.
struct MaskState {
  enum Mode { code, string, lineComment, blockComment } mode = code;
  // A single quote character is enough for triple quotes: three in a row open, close and open
  // again, so the scan is still inside the string afterwards, provided no such quote stands alone
  // in the text between.
  QChar quote;
  int commentDepth = 0;  // block comments nest
  // The remembered quote matters only inside a string, the depth only in a comment.
  friend bool operator==(const MaskState& a, const MaskState& b) {
    return a.mode == b.mode && (a.mode != string || a.quote == b.quote) &&
           (a.mode != blockComment || a.commentDepth == b.commentDepth);
  }
};

// Scans text[from, to) from state st; when out is given, writes the masked
// characters into it at the same offsets.
void maskScan(QStringView text, qsizetype from, qsizetype to, MaskState& st, QChar* out) {
  auto blank = [&](qsizetype i) {
    if (out) out[i] = QLatin1Char(' ');
  };
  // Reads one character ahead and may consume two at once. Callers end the range just after a line
  // break or at the end of the text, so no such pair is cut in half and st can be used to carry on
  // from there.
  for (qsizetype i = from; i < to; ++i) {
    const QChar c = text[i];
    const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
    switch (st.mode) {
      case MaskState::code:
        if (c == QLatin1Char('/') && (next == QLatin1Char('/') || next == QLatin1Char('*'))) {
          blank(i);
          if (i + 1 < text.size()) blank(i + 1);
          st.mode = next == QLatin1Char('/') ? MaskState::lineComment : MaskState::blockComment;
          st.commentDepth = 1;
          ++i;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
          blank(i);
          st.quote = c;
          st.mode = MaskState::string;
        }
        break;
      case MaskState::string:
        if (c == QLatin1Char('\\')) {
          blank(i);
          if (i + 1 < text.size()) {
            // An escaped quote is consumed here and does not end the string. A line break after
            // the backslash is kept, because the masked text must split into the same lines as the
            // raw one.
            if (next != QLatin1Char('\n')) blank(i + 1);
            ++i;
          }
        } else if (c == st.quote) {
          blank(i);
          st.mode = MaskState::code;
        } else if (c != QLatin1Char('\n')) {
          blank(i);
        }
        break;
      case MaskState::lineComment:
        if (c == QLatin1Char('\n')) st.mode = MaskState::code;
        else blank(i);
        break;
      case MaskState::blockComment:
        if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
          blank(i);
          blank(i + 1);
          ++i;
          if (--st.commentDepth == 0) st.mode = MaskState::code;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
          blank(i);
          blank(i + 1);
          ++i;
          ++st.commentDepth;
        } else if (c != QLatin1Char('\n')) {
          blank(i);
        }
        break;
    }
  }
}

// "ab\ncd" gives 0 and 3. There is at least one entry, and a final line break adds an empty last
// line, which matches the count of split on "\n".
std::vector<qsizetype> lineStartsOf(QStringView text) {
  std::vector<qsizetype> starts{0};
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == QLatin1Char('\n')) starts.push_back(i + 1);
  return starts;
}

}  // namespace

// The result has the same length and the same line breaks as text, so offsets and line numbers
// hold for both.
QString DartDocumentAnalyzer::maskCode(const QString& text) {
  QString out = text;
  MaskState st;
  maskScan(text, 0, text.size(), st, out.data());
  return out;
}

// Masks the block as a whole before splitting, since a comment or string can span lines. The scan
// starts in code mode, so the block must not begin inside either.
void DartDocumentAnalyzer::parseBlockInto(DartDocument& document, const QString& text, int firstLine) {
  const QStringList raw = text.split(QLatin1Char('\n'));
  const QStringList masked = maskCode(text).split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < raw.size() && i < masked.size(); ++i)
    parseLine(document, raw[i], masked[i], firstLine + static_cast<int>(i));
}

DartDocument DartDocumentAnalyzer::analyze(const QString& text) const {
  DartDocument doc;
  parseBlockInto(doc, text, 0);
  return doc;
}

// Expects old to be the analysis of oldText, with line numbers counted from 0. Where the edit is
// too large or its effect cannot be confined to a window, it returns a full analysis instead.
DartDocument DartDocumentAnalyzer::analyzeIncremental(const QString& oldText, const QString& newText,
                                                      const DartDocument& old) const {
  if (oldText.isEmpty()) return analyze(newText);
  // Lines as views: a one-character edit in a long file copies no line.
  const std::vector<qsizetype> sa = lineStartsOf(oldText), sb = lineStartsOf(newText);
  const int na = static_cast<int>(sa.size()), nb = static_cast<int>(sb.size());
  auto lineOf = [](const QString& text, const std::vector<qsizetype>& starts, int k) {
    const qsizetype end = k + 1 < static_cast<int>(starts.size()) ? starts[k + 1] - 1 : text.size();
    return QStringView(text).mid(starts[k], end - starts[k]);
  };
  int first = -1;
  for (int k = 0; k < std::min(na, nb); ++k)
    if (lineOf(oldText, sa, k) != lineOf(newText, sb, k)) {
      first = k;
      break;
    }
  // No common line differs, so the texts are equal or one merely has extra lines at the end.
  if (first < 0) return analyze(newText);
  // Trims equal lines from the bottom. For old lines A B C and new lines A X B C, first is 1 and
  // the loop stops at lastA 0 and lastB 1: nothing was replaced and one line was inserted.
  int lastA = na - 1, lastB = nb - 1;
  while (lastA >= first && lastB >= first && lineOf(oldText, sa, lastA) == lineOf(newText, sb, lastB)) {
    --lastA;
    --lastB;
  }
  const int span = std::max(lastA, lastB) - first;
  if (span > 100 || span > nb / 2.0) return analyze(newText);
  // The window: the changed lines with two lines of context on each side.
  // Old lines after it move by the number of lines the edit added.
  const int from = std::max(0, first - 2);
  // Both ends are found the same way, so newTo - oldTo equals nb - na. In the example above the
  // windows are 0..2 and 0..3, and the old lines from 3 on move by 1.
  const int oldTo = std::min(na - 1, lastA + 2);
  const int newTo = std::min(nb - 1, lastB + 2);
  // The window may start inside a string or comment opened above it, and an
  // opened or closed quote changes how every later line reads: the scan of
  // both windows must end in one state, or the whole text is read again.
  MaskState atFrom;
  // Lines before the window are equal in both texts, so one scan gives the starting state for
  // both.
  maskScan(newText, 0, sb[from], atFrom, nullptr);
  const qsizetype oldEnd = oldTo + 1 < na ? sa[oldTo + 1] : oldText.size();
  const qsizetype newEnd = newTo + 1 < nb ? sb[newTo + 1] : newText.size();
  MaskState oldState = atFrom, newState = atFrom;
  maskScan(oldText, sa[from], oldEnd, oldState, nullptr);
  QString masked = newText.mid(sb[from], newEnd - sb[from]);
  {
    // Scan the window in place: offsets relative to its start.
    MaskState st = atFrom;
    maskScan(QStringView(newText).mid(sb[from], newEnd - sb[from]), 0, masked.size(), st, masked.data());
    newState = st;
  }
  if (!(oldState == newState)) return analyze(newText);
  const QStringList maskedLines = masked.split(QLatin1Char('\n'));

  DartDocument doc = old;
  QSet<QString> forgotten;
  for (int line = from; line <= oldTo; ++line) {
    // Names are collected before the removal, which takes the line's list away.
    for (const QString& name : doc.namesByLine.value(line)) forgotten.insert(name);
    doc.removeSymbolsOnLine(line);
  }
  // Has to sit between the removal and the parsing: the old window is empty by then, so no entries
  // collide, and the new lines are compared with line numbers that are already those of the new
  // text.
  doc.shiftLines(oldTo + 1, nb - na);
  for (int line = from; line <= newTo; ++line)
    parseLine(doc, lineOf(newText, sb, line).toString(), maskedLines.value(line - from), line);
  // A name whose winning line went may still be declared on other lines.
  QSet<int> again;
  for (const QString& name : forgotten) {
    // Lines outside the window that declare the name and would win over
    // what the document now holds for it (the latest line wins).
    auto now = doc.symbols.constFind(name);
    const int holds = now == doc.symbols.constEnd() ? -1 : now->line;
    for (auto it = doc.namesByLine.cbegin(); it != doc.namesByLine.cend(); ++it)
      if ((it.key() < from || it.key() > newTo) && it.key() > holds && it.value().contains(name)) again.insert(it.key());
  }
  if (!again.isEmpty()) {
    // Masking the whole text is put off until here, as most of its lines lie outside the masked
    // window.
    const QString all = maskCode(newText);
    // The set has no fixed order, which does not affect the winner because addSymbol lets the
    // latest line win. Clearing each line first keeps its names and imports from being listed
    // twice.
    for (int line : again) {
      doc.removeSymbolsOnLine(line);
      if (line < nb) {
        const QStringView raw = lineOf(newText, sb, line);
        parseLine(doc, raw.toString(), QStringView(all).mid(sb[line], raw.size()).toString(), line);
      }
    }
  }
  return doc;
}
