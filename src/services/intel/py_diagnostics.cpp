#include "services/intel/py_diagnostics.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <climits>

#include "services/core/ecma_regex.h"
#include "services/intel/token_helpers.h"
#include "services/intel/word_set.h"

namespace {

std::uint8_t kindOf(const std::vector<std::uint8_t>& kinds, int i) { return kinds[i] & pykind::mask; }

bool isName(const PySTok& t) { return t.isIdent && !pywords::isKeyword(t.text); }

bool hintCompatible(const QString& h, const QString& l) {
  return h == l || (h == QLatin1String("float") && l == QLatin1String("int")) ||
         (h == QLatin1String("int") && l == QLatin1String("bool"));
}

bool numeric(const QString& t) {
  return t == QLatin1String("int") || t == QLatin1String("float") || t == QLatin1String("bool");
}

bool opCompatible(const QString& o, const QString& a, const QString& b) {
  if (numeric(a) && numeric(b)) return true;
  if (o == QLatin1String("+"))
    return (a == QLatin1String("str") && b == QLatin1String("str")) || (a == QLatin1String("list") && b == QLatin1String("list"));
  if (o == QLatin1String("*"))
    return (a == QLatin1String("str") && b == QLatin1String("int")) || (a == QLatin1String("int") && b == QLatin1String("str")) ||
           (a == QLatin1String("list") && b == QLatin1String("int")) || (a == QLatin1String("int") && b == QLatin1String("list"));
  // "%" formats a text with any value: "Nilai: %d" % 5.
  if (o == QLatin1String("%")) return a == QLatin1String("str");
  return false;
}

std::optional<QString> stringContent(const QString& t) {
  if (t.size() < 2 || (t.front() != QLatin1Char('"') && t.front() != QLatin1Char('\'')) || t.back() != t.front())
    return std::nullopt;
  return t.mid(1, t.size() - 2);
}

// The 92 built-in names, compared lower-cased; their order is the order of
// suggestions.
const char16_t* const kBuiltins[] = {
    u"open", u"enumerate", u"zip", u"reversed", u"isinstance", u"issubclass", u"chr", u"ord", u"pow", u"divmod",
    u"hex", u"oct", u"bin", u"bytes", u"frozenset", u"super", u"slice", u"iter", u"next", u"all", u"any",
    u"callable", u"getattr", u"setattr", u"hasattr", u"repr", u"help", u"dir", u"id", u"hash", u"format", u"vars",
    u"globals", u"locals", u"memoryview", u"complex", u"object", u"property", u"staticmethod", u"classmethod",
    u"exit", u"quit", u"eval", u"exec", u"input", u"print", u"len", u"range", u"str", u"int", u"float", u"bool",
    u"type", u"sum", u"min", u"max", u"abs", u"round", u"list", u"sorted", u"tuple", u"set", u"dict", u"map",
    u"filter", u"bytearray", u"optional", u"union", u"iterable", u"sequence", u"generator", u"literal", u"final",
    u"classvar", u"noreturn", u"never", u"self", u"typevar", u"generic", u"protocol", u"namedtuple", u"typeddict",
    u"mapping", u"mutablemapping", u"deque", u"defaultdict", u"counter", u"ordereddict", u"chainmap", u"abstractset",
    u"awaitable", u"coroutine"};

// Built-in exceptions and the remaining built-in names, known as well and
// offered after the names above.
const char16_t* const kMoreBuiltins[] = {
    u"exception", u"baseexception", u"valueerror", u"typeerror", u"indexerror", u"keyerror", u"nameerror",
    u"attributeerror", u"zerodivisionerror", u"runtimeerror", u"stopiteration", u"arithmeticerror",
    u"overflowerror", u"floatingpointerror", u"filenotfounderror", u"fileexistserror", u"ioerror", u"oserror",
    u"eoferror", u"importerror", u"modulenotfounderror", u"assertionerror", u"notimplementederror",
    u"recursionerror", u"unicodeerror", u"unicodedecodeerror", u"unicodeencodeerror", u"lookuperror",
    u"keyboardinterrupt", u"systemexit", u"permissionerror", u"timeouterror", u"memoryerror",
    u"unboundlocalerror", u"indentationerror", u"syntaxerror", u"taberror", u"connectionerror",
    u"isadirectoryerror", u"notadirectoryerror", u"generatorexit", u"warning", u"userwarning",
    u"deprecationwarning", u"runtimewarning", u"notimplemented", u"ellipsis", u"breakpoint", u"ascii",
    u"compile", u"delattr", u"aiter", u"anext"};

bool isBuiltinLower(const QString& lower) {
  static const QSet<QString> names = [] {
    QSet<QString> s;
    for (const char16_t* w : kBuiltins) s.insert(QString::fromUtf16(w));
    for (const char16_t* w : kMoreBuiltins) s.insert(QString::fromUtf16(w));
    return s;
  }();
  return names.contains(lower);
}

// Pure keywords ("def", "True") are never offered by edit distance.
bool pureKeyword(const QString& candidate) {
  return pywords::isKeyword(candidate) && !isBuiltinLower(candidate.toLower());
}

// What unknown names are matched against after the declared names: the
// keyword set, then the built-in names.
const QStringList& suggestionExtras() {
  static const QStringList names = [] {
    QStringList list = pywords::keywords();
    for (const char16_t* w : kBuiltins) list << QString::fromUtf16(w);
    return list;
  }();
  return names;
}

// bracketDiagnostics' findings, the brackets found through the kinds: a token
// is read only when a finding names it.
QList<DartDiagnostic> bracketFindings(const QList<PySTok>& tk, const std::vector<std::uint8_t>& kinds) {
  QList<DartDiagnostic> out;
  const DiagSeverity error = DiagSeverity::error;
  std::vector<int> stack;
  for (int i = 0; i < static_cast<int>(kinds.size()); ++i) {
    const std::uint8_t k = kindOf(kinds, i);
    if (pykind::isOpen(k)) {
      stack.push_back(i);
    } else if (pykind::isClose(k)) {
      const PySTok& t = tk[i];
      if (stack.empty()) {
        out.append(diagAt(t, error, QStringLiteral("Penutup '") + t.text + QStringLiteral("' tanpa pembuka."), fix_kinds::removeRange));
        continue;
      }
      const int open = stack.back();
      stack.pop_back();
      // Each closer's kind follows its opener's.
      if (k == kindOf(kinds, open) + 1) continue;
      const PySTok& opener = tk[open];
      out.append(diagAt(t, error,
                        QStringLiteral("Kurung tidak seimbang: '") + opener.text + QStringLiteral("' dibuka tapi ditutup dengan '") +
                            t.text + QStringLiteral("'."),
                        fix_kinds::rename, closerOf(opener.text)));
    }
  }
  for (int i : stack) out.append(diagAt(tk[i], error, QLatin1Char('\'') + tk[i].text + QStringLiteral("' tidak ditutup.")));
  return out;
}

}  // namespace

std::optional<QString> PyDiagnostics::literalType(const QString& t) {
  if (t.isEmpty()) return std::nullopt;
  if ((t.front() == QLatin1Char('"') && t.back() == QLatin1Char('"')) || (t.front() == QLatin1Char('\'') && t.back() == QLatin1Char('\'')))
    return QStringLiteral("str");
  if (t == QLatin1String("True") || t == QLatin1String("False")) return QStringLiteral("bool");
  static const QRegularExpression number(QStringLiteral(R"(^[0-9]+(\.[0-9]+)?$)"));
  if (t.front().isDigit() && number.match(t).hasMatch())
    return t.contains(QLatin1Char('.')) ? QStringLiteral("float") : QStringLiteral("int");
  if (t == QLatin1String("[")) return QStringLiteral("list");
  if (t == QLatin1String("{")) return QStringLiteral("dict");
  return std::nullopt;
}

QList<DartDiagnostic> PyDiagnostics::typeHintMismatches(const QList<PySTok>& tk) { return typeHintMismatches(tk, pySKinds(tk)); }

QList<DartDiagnostic> PyDiagnostics::typeHintMismatches(const QList<PySTok>& tk, const Kinds& kinds) {
  QList<DartDiagnostic> out;
  // Only annotations whose meaning is plain are judged (Any, object or a class name take anything).
  static const WordSet judged{u"int", u"float", u"str", u"bool", u"list", u"dict"};
  for (int i = 0; i + 4 < tk.size(); ++i) {
    if (kindOf(kinds, i + 1) != pykind::colon || kindOf(kinds, i + 3) != pykind::assign) continue;
    if (!isName(tk[i]) || tk[i + 1].text != QLatin1String(":") || !tk[i + 2].isIdent || tk[i + 3].text != QLatin1String("="))
      continue;
    const QString& a = tk[i + 2].text;
    const auto l = literalType(tk[i + 4].text);
    if (!l || !judged.contains(a) || hintCompatible(a, *l)) continue;
    out.append(diagAt(tk[i + 4], DiagSeverity::error,
                      QStringLiteral("Nilai bertipe '") + *l + QStringLiteral("' tidak cocok dengan anotasi tipe '") + a + QStringLiteral("'.")));
  }
  return out;
}

QList<DartDiagnostic> PyDiagnostics::conversionWarnings(const QList<PySTok>& tk) { return conversionWarnings(tk, pySKinds(tk)); }

QList<DartDiagnostic> PyDiagnostics::conversionWarnings(const QList<PySTok>& tk, const Kinds& kinds) {
  QList<DartDiagnostic> out;
  static const QRegularExpression intText = ecmaRegex(QStringLiteral(R"(^\s*[+-]?\d+\s*$)"));
  static const QRegularExpression floatText = ecmaRegex(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?\s*$)"));
  // float() also reads infinities and NaN.
  static const QRegularExpression floatWords = ecmaRegex(QStringLiteral(R"(^\s*[+-]?(inf|infinity|nan)\s*$)"), true);
  for (int i = 0; i + 2 < tk.size(); ++i) {
    if ((kindOf(kinds, i) != pykind::intWord && kindOf(kinds, i) != pykind::floatWord) || kindOf(kinds, i + 1) != pykind::openParen)
      continue;
    const bool isInt = tk[i].text == QLatin1String("int");
    if (!(isInt || tk[i].text == QLatin1String("float")) || !tk[i].isIdent || tk[i + 1].text != QLatin1String("(")) continue;
    const auto content = stringContent(tk[i + 2].text);
    if (!content) continue;
    const bool ok = isInt ? intText.match(*content).hasMatch()
                          : floatText.match(*content).hasMatch() || floatWords.match(*content).hasMatch();
    if (ok) continue;
    out.append(diagAt(tk[i + 2], DiagSeverity::warning,
                      tk[i].text + QStringLiteral("('") + *content + QStringLiteral("') akan error di runtime: '") + *content +
                          QStringLiteral("' bukan ") + (isInt ? QStringLiteral("bilangan bulat") : QStringLiteral("angka")) +
                          QLatin1Char('.')));
  }
  return out;
}

QList<DartDiagnostic> PyDiagnostics::opTypeMismatches(const QList<PySTok>& tk) { return opTypeMismatches(tk, pySKinds(tk)); }

QList<DartDiagnostic> PyDiagnostics::opTypeMismatches(const QList<PySTok>& tk, const Kinds& kinds) {
  QList<DartDiagnostic> out;
  static const WordSet operators{u"+", u"-", u"*", u"/", u"//", u"%", u"**"};
  for (int i = 0; i + 2 < tk.size(); ++i) {
    const std::uint8_t k = kindOf(kinds, i + 1);
    if (k != pykind::plus && k != pykind::minus && k != pykind::star && k != pykind::slash && k != pykind::slashSlash &&
        k != pykind::percent && k != pykind::starStar)
      continue;
    // Only literals have a type here ("[" and "{" after the operator too):
    // other operands are passed over without reading their tokens.
    const std::uint8_t right = kindOf(kinds, i + 2);
    if (kindOf(kinds, i) != pykind::literal ||
        (right != pykind::literal && right != pykind::openBracket && right != pykind::openBrace))
      continue;
    const QString& o = tk[i + 1].text;
    if (!operators.contains(o)) continue;
    // An opening bracket ends no operand: the operator after it is a sign
    // (xs[-1], [-1, 2], {-1: 0}).
    if (tk[i].text == QLatin1String("[") || tk[i].text == QLatin1String("{")) continue;
    const auto a = literalType(tk[i].text), b = literalType(tk[i + 2].text);
    if (!a || !b || opCompatible(o, *a, *b)) continue;
    out.append(diagAt(tk[i + 1], DiagSeverity::error,
                      QStringLiteral("Tipe tidak cocok: operator '") + o + QStringLiteral("' tidak bisa dipakai untuk '") + *a +
                          QStringLiteral("' dan '") + *b + QStringLiteral("'.")));
  }
  return out;
}

QList<DartDiagnostic> PyDiagnostics::returnTypeMismatches(const QList<PySTok>& tk, const std::vector<int>& indents) {
  const Kinds kinds = pySKinds(tk);
  return returnTypeMismatches(tk, kinds, PyKindPartners(kinds), indents);
}

QList<DartDiagnostic> PyDiagnostics::returnTypeMismatches(const QList<PySTok>& tk, const Kinds& kinds, const PyKindPartners& partner,
                                                          const std::vector<int>& indents) {
  struct Header {
    std::optional<QString> annotation;
    int indent, line;
  };
  static const WordSet known{u"int", u"float", u"str", u"bool"};
  auto indentOf = [&](int line) { return line >= 0 && line < static_cast<int>(indents.size()) ? indents[line] : 0; };
  QList<Header> headers;
  bool anyAnnotation = false;
  for (int i = 0; i + 2 < tk.size(); ++i) {
    if (kindOf(kinds, i) != pykind::def) continue;
    if (tk[i].text != QLatin1String("def") || !tk[i + 1].isIdent || tk[i + 2].text != QLatin1String("(")) continue;
    const auto close = partner(i + 2);
    if (!close) continue;
    Header h{std::nullopt, indentOf(tk[i].line), tk[i].line};
    const int c = *close;
    if (c + 3 < tk.size() && tk[c + 1].text == QLatin1String("-") && tk[c + 2].text == QLatin1String(">") &&
        tk[c + 3].isIdent && known.contains(tk[c + 3].text)) {
      h.annotation = tk[c + 3].text;
      anyAnnotation = true;
    }
    headers.append(h);
  }
  QList<DartDiagnostic> out;
  if (!anyAnnotation) return out;
  for (int i = 0; i + 1 < tk.size(); ++i) {
    if (kindOf(kinds, i) != pykind::ret) continue;
    const auto l = literalType(tk[i + 1].text);
    if (!l) continue;
    const int a = indentOf(tk[i].line);
    const Header* owner = nullptr;
    for (const Header& h : headers) {
      if (h.line > tk[i].line) break;
      if (h.line == tk[i].line || h.indent < a) owner = &h;
    }
    if (!owner || !owner->annotation || hintCompatible(*owner->annotation, *l)) continue;
    out.append(diagAt(tk[i + 1], DiagSeverity::error,
                      QStringLiteral("Fungsi beranotasi '-> ") + *owner->annotation + QStringLiteral("' mengembalikan nilai bertipe '") +
                          *l + QStringLiteral("'.")));
  }
  return out;
}

QList<DartDiagnostic> PyDiagnostics::blockHeaderColons(const PySymbolIndex& index) {
  QList<DartDiagnostic> out;
  const QList<PySTok>& tk = index.tokens();
  const Kinds& kinds = index.tokenKinds();
  const int n = static_cast<int>(tk.size());
  // Lines inside open brackets belong to the header they continue: a logical
  // line runs from its marked first token to the next one.
  int first = 0;
  while (first < n) {
    int last = first;
    bool colon = kindOf(kinds, first) == pykind::colon;
    while (last + 1 < n && !(kinds[last + 1] & pykind::lineStart)) {
      ++last;
      if (kindOf(kinds, last) == pykind::colon) colon = true;
    }
    // The header words have kinds of their own, so only a finding reads a token.
    const std::uint8_t k = kindOf(kinds, first);
    if ((k == pykind::header || k == pykind::def) && !colon)
      out.append(diagAt(tk[last], DiagSeverity::warning,
                        QStringLiteral("Baris header blok (") + tk[first].text + QStringLiteral(") diakhiri dengan titik dua (:)."),
                        fix_kinds::rename, tk[last].text + QLatin1Char(':')));
    first = last + 1;
  }
  return out;
}

namespace {

// The names one line imports, if it is an import line.
void importsOfLine(QStringView raw, QSet<QString>& names) {
  const QStringView view = raw.trimmed();
  const bool plain = view.startsWith(QLatin1String("import "));
  if (!plain && !view.startsWith(QLatin1String("from "))) return;
  static const QRegularExpression fromImport = ecmaRegex(QStringLiteral(R"(^from\s+([\w.]+)\s+import\s+(.+)$)"));
  auto lastPiece = [](const QString& part) {
    const QStringList pieces = part.trimmed().split(QStringLiteral(" as "));
    QString piece = pieces.last().trimmed();
    piece.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return piece.trimmed();
  };
  if (plain) {
    const QString line = view.toString();
    for (const QString& part : line.mid(7).split(QLatin1Char(','))) {
      const QString piece = lastPiece(part);
      if (!piece.isEmpty()) names.insert(piece.section(QLatin1Char('.'), 0, 0));
    }
    return;
  }
  const QRegularExpressionMatch m = fromImport.match(view.toString());
  if (!m.hasMatch()) return;
  names.insert(m.captured(1).section(QLatin1Char('.'), 0, 0));
  for (const QString& part : m.captured(2).split(QLatin1Char(','))) {
    const QString piece = lastPiece(part);
    if (!piece.isEmpty()) names.insert(piece);
  }
}

}  // namespace

QSet<QString> PyDiagnostics::importedNames(const QString& text) {
  QSet<QString> names;
  // Lines are looked at in place: only import lines become strings of their own.
  const QStringView all(text);
  for (qsizetype from = 0; from <= all.size();) {
    qsizetype nl = all.indexOf(QLatin1Char('\n'), from);
    if (nl < 0) nl = all.size();
    importsOfLine(all.mid(from, nl - from), names);
    from = nl + 1;
  }
  return names;
}

std::optional<QString> PyDiagnostics::suggest(const QStringList& candidates, const QString& name) {
  return spellingSuggestion(candidates, name, pureKeyword);
}

QList<DartDiagnostic> PyDiagnostics::undefinedNames(const QString& text, const PySymbolIndex& index) {
  QList<DartDiagnostic> out;
  // importedNames, read from the only lines that can import.
  QSet<QString> imported;
  {
    const std::vector<int>& starts = index.lineStarts();
    const QStringView all(text);
    for (int line : index.importLines()) {
      const int from = starts[line];
      const int to = line + 1 < static_cast<int>(starts.size()) ? starts[line + 1] - 1 : static_cast<int>(all.size());
      importsOfLine(all.mid(from, to - from), imported);
    }
  }
  // "from m import *" brings names the check cannot list.
  if (imported.contains(QStringLiteral("*"))) return out;
  // Keywords outside the tools' set; "match" and "case" only start a statement.
  static const WordSet moreKeywords{u"async", u"await"};
  static const WordSet softKeywords{u"match", u"case"};
  // The declared names and the spelling candidates are gathered only once a
  // name is left unresolved; most files have none.
  QSet<QString> declared;
  QStringList candidates;
  bool gathered = false;
  QHash<QString, std::optional<QString>> suggestions;
  for (int unresolved : index.unresolvedRefs()) {
    const DartSymRef& r = index.refs()[unresolved];
    const QString& n = r.name;
    if (n.startsWith(QLatin1Char('_')) || pywords::isKeyword(n) || isBuiltinLower(n.toLower()) || imported.contains(n) ||
        moreKeywords.contains(n))
      continue;
    int k = r.offset - 1;
    while (k >= 0 && (text[k] == QLatin1Char(' ') || text[k] == QLatin1Char('\t'))) --k;
    if (k >= 0 && text[k] == QLatin1Char('.')) continue;
    if ((k < 0 || text[k] == QLatin1Char('\n')) && softKeywords.contains(n)) continue;
    if (!gathered) {
      for (const DartSymDecl& d : index.decls()) declared.insert(d.name.toLower());
      candidates = spellingCandidates(index.decls(), suggestionExtras());
      gathered = true;
    }
    if (declared.contains(n.toLower())) continue;
    auto found = suggestions.constFind(n);
    if (found == suggestions.cend()) found = suggestions.insert(n, suggest(candidates, n));
    out.append(unknownNameError(
        r, QStringLiteral("Nama '") + n + QStringLiteral("' belum didefinisikan — periksa ejaannya atau buat variabelnya lebih dulu."),
        *found));
  }
  return out;
}

QList<DartDiagnostic> PyDiagnostics::unusedVariables(const QString& text, const PySymbolIndex& index) {
  QList<DartDiagnostic> out;
  const QList<DartSymDecl>& decls = index.decls();
  const QList<DartSymRef>& refs = index.refs();
  const QList<PySTok>& tk = index.tokens();

  // Whether a physical line holds an "=", looked at only for the
  // declarations that get that far.
  const std::vector<int>& lineStarts = index.lineStarts();
  const int physicalLines = static_cast<int>(lineStarts.size());
  auto lineHasAssign = [&](int line) {
    const int from = lineStarts[line];
    const int to = line + 1 < physicalLines ? lineStarts[line + 1] : static_cast<int>(text.size());
    return QStringView(text).mid(from, to - from).contains(QLatin1Char('='));
  };
  // The checks below need tables of the whole file; they are built only when
  // some value could be unread: a variable no other reference reads, assigned
  // on a line with "=", outside a class body. In most files every value is
  // read somewhere.
  bool anyCandidate = false;
  for (const DartSymDecl& d : decls) {
    if (d.kind != DartSymKind::variable || d.name.startsWith(QLatin1Char('_')) || index.readElsewhere(d.id)) continue;
    if (d.line < 0 || d.line >= physicalLines || !lineHasAssign(d.line) || index.inClassBody(d.id)) continue;
    anyCandidate = true;
    break;
  }
  if (!anyCandidate) return out;

  // Uses and assignments are kept per name with their offsets beside them, so
  // the searches below stay inside one small array instead of jumping through
  // the whole reference and declaration lists.
  struct At {
    int offset;
    int index;  // of the reference, or the declaration's id
  };
  auto byOffset = [](std::vector<At>& list) {
    if (!std::is_sorted(list.begin(), list.end(), [](const At& a, const At& b) { return a.offset < b.offset; }))
      std::stable_sort(list.begin(), list.end(), [](const At& a, const At& b) { return a.offset < b.offset; });
  };
  // One pass over the declarations: their offsets, and the variables by name.
  std::vector<int> declOffset(decls.size());
  QHash<QString, std::vector<At>> variablesByName;  // declarations in text order
  for (int i = 0; i < decls.size(); ++i) {
    const DartSymDecl& d = decls[i];
    declOffset[i] = d.offset;
    if (d.kind == DartSymKind::variable) variablesByName[d.name].push_back(At{d.offset, d.id});
  }
  for (auto& list : variablesByName) byOffset(list);
  std::vector<bool> readByRef(decls.size(), false);
  QHash<QString, std::vector<At>> refsByName;  // references by offset, declarations' own left out
  for (int r = 0; r < refs.size(); ++r) {
    const DartSymRef& ref = refs[r];
    const bool valid = ref.declId && *ref.declId >= 0 && *ref.declId < decls.size();
    if (valid && declOffset[*ref.declId] == ref.offset) continue;
    if (valid) readByRef[*ref.declId] = true;
    refsByName[ref.name].push_back(At{ref.offset, r});
  }
  for (auto& list : refsByName) byOffset(list);
  static const std::vector<At> none;
  auto listOf = [](const QHash<QString, std::vector<At>>& lists, const QString& name) -> const std::vector<At>& {
    const auto found = lists.constFind(name);
    return found == lists.cend() ? none : *found;
  };

  // Logical lines that start with a token, their indentation and first token.
  struct Line {
    int line, indent, start, end;  // offsets of the first and past the last token
    int first;                     // token index
  };
  std::vector<Line> lines;
  {
    // Only the first and last token of each logical line are read.
    const Kinds& kinds = index.tokenKinds();
    const int n = static_cast<int>(tk.size());
    for (int i = 0; i < n;) {
      int last = i;
      while (last + 1 < n && !(kinds[last + 1] & pykind::lineStart)) ++last;
      lines.push_back(Line{index.logicalLineOf(tk[i].line), index.logicalIndentOf(tk[i].line), tk[i].offset,
                           tk[last].offset + static_cast<int>(tk[last].text.size()), i});
      i = last + 1;
    }
  }
  const int lineCount = static_cast<int>(lines.size());
  auto lineAt = [&](int offset) {
    auto it = std::upper_bound(lines.begin(), lines.end(), offset, [](int off, const Line& l) { return off < l.start; });
    return static_cast<int>(it - lines.begin()) - 1;
  };
  static const WordSet branchSwitch{u"else", u"elif", u"except", u"finally", u"case"};
  std::vector<int> switches;  // line indices of branch switches, ascending
  for (int l = 0; l < lineCount; ++l)
    if (branchSwitch.contains(tk[lines[l].first].text)) switches.push_back(l);
  // Loops: a for or while line and every deeper-indented line after it.
  struct Loop {
    int start, end;
  };
  std::vector<Loop> loops;
  for (int l = 0; l < lineCount; ++l) {
    const QString& first = tk[lines[l].first].text;
    if (first != QLatin1String("for") && first != QLatin1String("while")) continue;
    int last = l;
    while (last + 1 < lineCount && lines[last + 1].indent > lines[l].indent) ++last;
    if (last > l) loops.push_back(Loop{lines[l].start, lines[last].end});
  }

  // A reference that reads some value of the name in scope.
  auto readsInScope = [&](const DartSymRef& r, int scope) {
    return !r.declId || index.scopeOf(*r.declId) == scope;
  };
  // Loops nest by indentation: each one's nearest enclosing loop, so the
  // loops holding an offset are the last one starting before it and its
  // enclosing ones (walking every earlier loop for each declaration made a
  // file of many loops quadratic).
  std::vector<int> enclosing(loops.size(), -1);
  {
    std::vector<int> open;
    for (int i = 0; i < static_cast<int>(loops.size()); ++i) {
      while (!open.empty() && loops[open.back()].end <= loops[i].start) open.pop_back();
      enclosing[i] = open.empty() ? -1 : open.back();
      open.push_back(i);
    }
  }
  auto lastLoopFrom = [&](int offset) {
    return static_cast<int>(std::upper_bound(loops.begin(), loops.end(), offset,
                                             [](int off, const Loop& l) { return off < l.start; }) -
                            loops.begin()) - 1;
  };
  auto firstUseAtOrAfter = [](const std::vector<At>& uses, int offset) {
    return std::lower_bound(uses.begin(), uses.end(), offset, [](const At& u, int off) { return u.offset < off; });
  };

  for (const DartSymDecl& d : decls) {
    if (d.kind != DartSymKind::variable || d.name.startsWith(QLatin1Char('_'))) continue;
    if (readByRef[d.id]) continue;
    // The declaration's line must hold an "=" (a bare loop target is no value).
    if (d.line < 0 || d.line >= physicalLines || !lineHasAssign(d.line)) continue;
    // Class attributes are read through the class or its objects.
    if (index.inClassBody(d.id)) continue;
    const int scope = index.scopeOf(d.id);
    const std::vector<At>& uses = listOf(refsByName, d.name);
    const int declLine = lineAt(d.offset);
    if (declLine < 0) continue;

    // Assigned in a loop and read anywhere in it: the next round reads it.
    bool read = false;
    for (int l = lastLoopFrom(d.offset); l >= 0 && !read; l = enclosing[l]) {
      const Loop* loop = &loops[l];
      if (d.offset >= loop->end) continue;
      for (auto u = firstUseAtOrAfter(uses, loop->start); u != uses.end() && u->offset < loop->end; ++u) {
        if (u->offset != d.offset && readsInScope(refs[u->index], scope)) {
          read = true;
          break;
        }
      }
    }
    // Read later, before a later assignment that surely replaces it (one not
    // in another branch of an if/try and not in a deeper block).
    if (!read) {
      // The first later read; without one nothing can make the value read.
      int firstRead = -1;
      for (auto u = firstUseAtOrAfter(uses, lines[declLine].end); u != uses.end(); ++u) {
        if (u->offset != d.offset && readsInScope(refs[u->index], scope)) {
          firstRead = u->offset;
          break;
        }
      }
      if (firstRead >= 0) {
        read = true;
        const int indent = lines[declLine].indent;
        // Branch switches (else, elif, except, ...) left of the assignment
        // between it and a later one put the later one in another branch.
        auto sw = std::upper_bound(switches.begin(), switches.end(), declLine);
        int minSwitch = INT_MAX;
        const std::vector<At>& others = listOf(variablesByName, d.name);
        auto other = std::upper_bound(others.begin(), others.end(), lines[declLine].end,
                                      [](int off, const At& o) { return off < o.offset; });
        for (; other != others.end() && other->offset < firstRead; ++other) {
          if (index.scopeOf(other->index) != scope) continue;
          const int oLine = lineAt(other->offset);
          if (oLine < 0) continue;
          for (; sw != switches.end() && *sw < oLine; ++sw)
            if (lines[*sw].indent < indent) minSwitch = std::min(minSwitch, lines[*sw].indent);
          if (lines[oLine].indent > indent || minSwitch < lines[oLine].indent) continue;
          // Replaced before the read, unless the read is on the replacing line itself.
          read = firstRead <= lines[oLine].end;
          break;
        }
      }
    }
    if (read) continue;
    out.append(DartDiagnostic{DiagSeverity::warning,
                              QStringLiteral("Nilai variabel '") + d.name +
                                  QStringLiteral("' di baris ini tidak pernah dibaca — hapus atau pakai nilainya."),
                              d.offset, d.length, std::nullopt, std::nullopt});
  }
  return out;
}

QList<DartDiagnostic> PyDiagnostics::analyze(const QString& text) {
  const PySymbolIndex index = PySymbolIndex::analyze(text, false);
  const QList<PySTok>& tokens = index.tokens();
  const Kinds& kinds = index.tokenKinds();
  QList<DartDiagnostic> out = bracketFindings(tokens, kinds);
  out += typeHintMismatches(tokens, kinds);
  out += conversionWarnings(tokens, kinds);
  out += opTypeMismatches(tokens, kinds);
  const PyKindPartners partners(kinds);
  out += returnTypeMismatches(tokens, kinds, partners, index.lineIndents());
  out += callArgTypeMismatches(tokens, kinds, partners, index.lineIndents());
  out += blockHeaderColons(index);
  out += undefinedNames(text, index);
  out += unusedVariables(text, index);
  sortByOffset(out);
  return out;
}
