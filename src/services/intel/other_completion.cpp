// Completion for Python, C and C++, Pascal and JavaScript: member lists after
// a dot (and C++'s "::" and "#include <"), then the generic global answer.

#include <QRegularExpression>

#include "services/intel/completion_p.h"

namespace completion {
namespace {

// Splits a space-separated table into labels. Adjacent literals are joined by the compiler with
// nothing between them, so a continued line must end in a space: without it "abs()" and "round()"
// at a seam would become one label. Doubled or trailing spaces do no harm, as empty parts are
// dropped.
QStringList words(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Only the body is decoded as UTF-8. Key and detail go through Latin-1, so text beyond that range
// would be garbled in them.
Snippet snip(const char* key, const char* body, const char* detail) {
  return Snippet{QString::fromLatin1(key), QString::fromUtf8(body), QString::fromLatin1(detail), {}};
}

// --- Python ---

const GenericTables& pythonTables() {
  // Filled by position: callable names, then keywords, then snippets, the same order completeC()
  // uses. The language tables are data only; genericGlobal() does the work on them. Built once and
  // handed out by const reference.
  static const GenericTables t{
      words("print() len() range() input() int() str() float() bool() list() dict() tuple() set() sum() max() min() "
            "abs() round() sorted() type() isinstance() enumerate() zip() open() format() pow() reversed() any() all()"),
      words("False None True and as assert async await break class continue def del elif else except finally for from "
            "global if import in is lambda nonlocal not or pass raise return try while with yield"),
      {snip("for", "for i in range(10):\n    $0", "For loop"), snip("if", "if $0:\n    ", "If statement"),
       snip("while", "while $0:\n    ", "While loop"), snip("def", "def $0():\n    ", "Function definition"),
       snip("class", "class $0:\n    ", "Class definition"),
       snip("try", "try:\n    \nexcept Exception as e:\n    ", "Try-except"),
       snip("main", "if __name__ == '__main__':\n    $0", "Main guard"), snip("elif", "elif $0:", "Elif branch")}};
  return t;
}

const QStringList& pyStr() {
  static const QStringList l = words(
      "lower() upper() strip() split() join() replace() find() startswith() endswith() count() isdigit() isalpha() "
      "title() capitalize() format() index()");
  return l;
}
const QStringList& pyList() {
  static const QStringList l = words("append() extend() insert() remove() pop() index() count() sort() reverse() clear() copy()");
  return l;
}
const QStringList& pyDict() {
  static const QStringList l = words("keys() values() items() get() setdefault() update() pop() popitem() clear() copy()");
  return l;
}
const QStringList& pySet() {
  static const QStringList l = words("add() remove() discard() union() intersection() difference() clear() copy()");
  return l;
}
const QStringList& pyAll() {
  // The four lists are simply joined, so a name that several types share, such as clear() of list,
  // dict and set, occurs more than once. Keeping the lists in functions means they are built by
  // this very call if nobody asked for them before.
  static const QStringList l = pyStr() + pyList() + pyDict() + pySet();
  return l;
}

// Guesses the receiver's type from the first characters of the value last assigned to it. The
// whole text is searched, including what follows the caret. A value that starts with none of the
// known openings, such as a number or the result of a call, leaves the type open and brings the
// members of all four types.
QStringList pyMembersFor(const QString& text, const QString& receiver) {
  // The receiver becomes part of a pattern, hence the escape. "\b" keeps "s" from matching at the
  // end of "items =".
  const QRegularExpression re(QStringLiteral("\\b") + QRegularExpression::escape(receiver) + QStringLiteral("\\s*=\\s*"));
  qsizetype last = -1;
  // Matches come from left to right, so the loop leaves the end of the last one. For x = "a"
  // followed on the next line by x = [1] the ends are 4 and 12; the text from 12 starts with "[",
  // and x counts as a list.
  for (auto it = re.globalMatch(text); it.hasNext();) last = it.next().capturedEnd(0);
  if (last < 0) return pyAll();
  const QString rest = text.mid(last).trimmed();
  if (rest.startsWith(QLatin1Char('"')) || rest.startsWith(QLatin1Char('\''))) return pyStr();
  if (rest.startsWith(QLatin1Char('['))) return pyList();
  if (rest.startsWith(QLatin1Char('{'))) return pyDict();
  if (rest.startsWith(QLatin1String("set("))) return pySet();
  return pyAll();
}

// The receiver word ending at the dot before the caret's word, or none.
std::optional<std::pair<QString, int>> receiverBeforeDot(const QString& text, int caret, QString& typed) {
  // In "ab.le" with the caret at 5 the word is "le" and starts at 3. The dot is then at 2, the
  // walk back stops at 0, and the result is "ab" with 2. The typed word is handed out even when
  // there is no dot.
  const auto [word, start] = wordBefore(text, caret);
  typed = word;
  // A word at the very start of the text gives -1 here, which must be tested before the text is
  // indexed.
  const int dot = start - 1;
  if (dot < 0 || text[dot] != QLatin1Char('.')) return std::nullopt;
  // The walk may not move at all, as in "foo().", where ")" stands before the dot. The receiver is
  // then empty, so callers have to check it or look it up in a table without an empty key.
  int rs = dot;
  while (rs > 0 && isWordChar(text[rs - 1])) --rs;
  return std::make_pair(text.mid(rs, dot - rs), dot);
}

// --- C and C++ ---

const QStringList& cBuiltins() {
  static const QStringList l = words(
      "printf() scanf() puts() gets() getchar() putchar() strlen() strcmp() strcpy() strcat() atoi() atof() pow() "
      "sqrt() fabs() abs() rand() srand() time() malloc() free() fopen() fclose() fprintf() fscanf() fgets() fputs() "
      "exit() toupper() tolower()");
  return l;
}
const QStringList& cKeywords() {
  static const QStringList l = words(
      "int float double char void long short unsigned signed const static extern register volatile auto restrict "
      "inline return if else for while do switch case default break continue goto struct union enum typedef sizeof "
      "include define main NULL");
  return l;
}
// Appended to cKeywords() for C++, so it holds only words that list lacks. A word put in both
// would be offered from both. The same goes for cppSnippets() and cSnippets().
const QStringList& cppKeywords() {
  static const QStringList l = words(
      "bool true false string class namespace template typename new delete public private protected virtual operator "
      "friend this using constexpr consteval override final nullptr cout cin endl vector map set list std stringstream "
      "explicit mutable noexcept static_assert decltype alignas");
  return l;
}
const QList<Snippet>& cSnippets() {
  static const QList<Snippet> l = {
      snip("for", "for (int i = 0; i < 10; i++) {\n  $0\n}", "For loop"),
      snip("while", "while ($0) {\n  \n}", "While loop"),
      snip("if", "if ($0) {\n  \n}", "If statement"),
      snip("main", "int main() {\n  $0\n  return 0;\n}", "Main function"),
      snip("include", "#include <stdio.h>", "Include header"),
      snip("scanf", "scanf(\"%d\", &$0);", "Read input"),
      snip("switch", "switch ($0) {\n  case :\n    break;\n  default:\n    break;\n}", "Switch statement"),
      snip("struct", "struct $0 {\n  \n};", "Struct declaration"),
      snip("typedef", "typedef struct  {\n  \n} $0;", "Typedef struct")};
  return l;
}
const QList<Snippet>& cppSnippets() {
  static const QList<Snippet> l = {snip("cout", "cout << $0 << endl;", "Print to console"),
                                   snip("cin", "cin >> $0;", "Read input"),
                                   snip("class", "class $0 {\npublic:\n  ();\n};", "Class declaration")};
  return l;
}
// Bare names, inserted as they stand: the closing ">" is not part of what gets typed for the user.
const QStringList& headers() {
  static const QStringList l = words(
      "iostream string vector array map unordered_map set unordered_set queue stack utility tuple algorithm cmath "
      "cstdio cstdlib cstring cctype cstdint memory functional");
  return l;
}

// The key is the word written before the dot, compared exactly, and not the type of a variable.
// "vector." finds a row; a variable v declared as a vector does not, and is served from the
// declarations in cppContexts().
struct CppRow {
  QString key;
  QStringList members;
};
const QList<CppRow>& cppMembers() {
  // Shared by map, unordered_map and set, so a change here reaches all three. unordered_set has a
  // list of its own, without begin() and end(). It must be initialised before rows, which copies
  // from it.
  static const QStringList assoc = words("size() empty() clear() count() find() insert() erase() begin() end()");
  static const QList<CppRow> rows = {
      {QStringLiteral("cout"), {QStringLiteral("cout")}},
      {QStringLiteral("cin"), {QStringLiteral("cin")}},
      {QStringLiteral("cerr"), {QStringLiteral("cerr")}},
      {QStringLiteral("clog"), {QStringLiteral("clog")}},
      {QStringLiteral("endl"), {QStringLiteral("endl")}},
      {QStringLiteral("string"), words("length() size() empty() clear() substr() find() append() compare() c_str() push_back()")},
      {QStringLiteral("vector"), words("push_back() pop_back() size() empty() clear() at() front() back() begin() end()")},
      {QStringLiteral("array"), words("size() fill() at() front() back() begin() end()")},
      {QStringLiteral("map"), assoc},
      {QStringLiteral("unordered_map"), assoc},
      {QStringLiteral("set"), assoc},
      {QStringLiteral("unordered_set"), words("size() empty() clear() count() find() insert() erase()")},
      {QStringLiteral("queue"), words("push() pop() front() back() empty() size()")},
      {QStringLiteral("stack"), words("push() pop() top() empty() size()")},
      {QStringLiteral("pair"), words("first second")},
      {QStringLiteral("tuple"), words("get()")},
      {QStringLiteral("sort"), words("sort()")},
      {QStringLiteral("find"), words("find()")},
      {QStringLiteral("max"), words("max()")},
      {QStringLiteral("min"), words("min()")},
  };
  return rows;
}

// The label is also the inserted text. Callers that want the caret somewhere inside it set
// caretOffset afterwards.
CompletionItem plainItem(const QString& label, const QString& detail, SuggestionKind kind, double score) {
  CompletionItem i;
  i.label = label;
  i.insertText = label;
  i.detail = detail;
  i.kind = kind;
  i.score = score;
  return i;
}

// Handles three places, judged by the text right before the caret: after "::", after "." and after
// "#include <". An empty result tells completeC() to give the general answer. Because the trigger
// must touch the caret, typing one letter after the dot already leads to the general answer. The
// caret must lie within the text, from 0 to its size, since characters before it are indexed
// directly.
CompletionResult cppContexts(const QString& text, int caret, const QList<DartSymDecl>& decls) {
  CompletionResult r;
  if (caret >= 2 && text.mid(caret - 2, 2) == QLatin1String("::")) {
    // For "std::" with the caret at 5, rs starts at 3 and walks back to 0, which makes the
    // qualifier "std".
    int rs = caret - 2;
    while (rs > 0 && isWordChar(text[rs - 1])) --rs;
    const QString qualifier = text.mid(rs, caret - 2 - rs);
    QStringList names;
    QList<double> scores;
    // Only "std" brings the fixed stream names. The declared names below are added whatever the
    // qualifier is, with a lower score.
    if (qualifier == QLatin1String("std"))
      for (const char* n : {"cout", "cin", "cerr", "clog", "endl"}) {
        names << QString::fromLatin1(n);
        scores << 1.0;
      }
    // Skipping names already present also settles ties: after "std::" a declaration called cout
    // does not replace the entry scored 1.0.
    for (const DartSymDecl& d : decls)
      if (!d.name.isEmpty() && !names.contains(d.name)) {
        names << d.name;
        scores << 0.9;
      }
    // names and scores are parallel lists; a name added above needs its score in the same step, or
    // the indexes drift apart.
    for (qsizetype k = 0; k < names.size(); ++k) {
      const bool std = names[k] == QLatin1String("std");
      r.items << plainItem(names[k], std ? QStringLiteral("namespace") : QStringLiteral("symbol"),
                           std ? SuggestionKind::keyword : SuggestionKind::variable, scores[k]);
    }
    orderByScore(r.items, 24);
    // Nothing has been typed after the trigger yet, so there is no text to replace and the item
    // goes in at the caret. The other two contexts do the same.
    r.replaceStart = caret;
    return r;
  }
  if (caret >= 1 && text[caret - 1] == QLatin1Char('.')) {
    int rs = caret - 1;
    while (rs > 0 && isWordChar(text[rs - 1])) --rs;
    const QString receiver = text.mid(rs, caret - 1 - rs);
    QStringList candidates;
    for (const CppRow& row : cppMembers())
      if (row.key == receiver) candidates += row.members;
    // The declared type is not looked at: a variable of this name gets the same six container
    // calls whether it is a vector or an int.
    for (const DartSymDecl& d : decls)
      if (d.kind == DartSymKind::variable && d.name == receiver)
        candidates += words("push_back() pop_back() size() empty() clear() append()");
    // An unknown receiver gives an empty result, not an empty popup, so completeC() can still fall
    // back to its tables.
    if (candidates.isEmpty()) return {};
    for (const QString& c : candidates) {
      CompletionItem i = plainItem(c, QStringLiteral("member"), SuggestionKind::member, 1.0);
      // Puts the caret between the parentheses: in "size()" the "(" is at 4, so the offset is 5.
      // Plain fields such as "first" keep the default.
      if (c.contains(QLatin1String("()"))) i.caretOffset = static_cast<int>(c.indexOf(QLatin1Char('('))) + 1;
      r.items << i;
    }
    orderByScore(r.items, 24);
    r.replaceStart = caret;
    return r;
  }
  static const QRegularExpression include(QStringLiteral("#include\\s*<$"));
  // The pattern sees only the text up to the caret, so its "$" stands for the caret. The length
  // test is a cheap way out before that text is copied; the pattern decides.
  if (caret >= 8 && include.match(text.left(caret)).hasMatch()) {
    for (const QString& h : headers()) r.items << plainItem(h, QStringLiteral("header"), SuggestionKind::import, 1.0);
    orderByScore(r.items, 24);
    r.replaceStart = caret;
    return r;
  }
  return {};
}

// --- Pascal ---

const GenericTables& pascalTables() {
  static const GenericTables t{
      words("writeln() write() readln() length() abs() sqr() sqrt() trunc() round() odd() chr() ord() upcase() "
            "lowercase() pred() succ()"),
      words("program var const begin end if then else while do repeat until for to downto case of and or not div mod "
            "procedure function exit integer real string char boolean true false"),
      {snip("program", "program Nama;\nbegin\n  \nend.", "Struktur program"),
       snip("if", "if  then\n  \nelse\n  ;", "If-then-else"), snip("while", "while  do begin\n  \nend;", "While loop"),
       snip("repeat", "repeat\n  \nuntil ;", "Repeat-until loop"),
       snip("for", "for i := 1 to 10 do begin\n  \nend;", "For loop"),
       snip("case", "case  of\n  1: ;\nelse\n  ;\nend;", "Case statement"),
       snip("procedure", "procedure nama();\nbegin\n  \nend;", "Procedure"),
       snip("function", "function nama(): integer;\nbegin\n  \n  nama := ;\nend;", "Function")}};
  return t;
}

// --- JavaScript ---

const GenericTables& jsTables() {
  // Dotted entries such as "Math.floor()" are full labels for the general answer, where no object
  // has been typed yet. After "Math." the short names in jsMembers() are used instead, so a new
  // function usually belongs in both tables.
  static const GenericTables t{
      words("console.log() console.warn() console.error() parseInt() parseFloat() isNaN() Number() String() Array() "
            "Object() Boolean() JSON.stringify() JSON.parse() Math.floor() Math.ceil() Math.round() Math.random() "
            "Math.max() Math.min() Math.sqrt() Math.pow() Math.abs() Math.PI alert() prompt() Date()"),
      words("while do switch case break continue new class import from export default typeof instanceof this null "
            "undefined true false async await try catch finally throw in of delete"),
      {snip("for", "for (let i = 0; i < 10; i++) {\n  $0\n}", "For loop"), snip("while", "while ($0) {\n  \n}", "While loop"),
       snip("if", "if ($0) {\n  \n}", "If statement"), snip("function", "function $0() {\n  \n}", "Function declaration"),
       snip("console", "console.log($0)", "Log to console"), snip("const", "const $0 = ;", "Constant declaration"),
       snip("let", "let $0 = ;", "Variable declaration"), snip("class", "class $0 {\n  \n}", "Class declaration"),
       snip("try", "try {\n  \n} catch (e) {\n  \n}", "Try-catch")}};
  return t;
}

const QHash<QString, QStringList>& jsMembers() {
  static const QHash<QString, QStringList> t = {
      {QStringLiteral("console"), words("log() warn() error() info() table() dir() time() timeEnd()")},
      {QStringLiteral("Math"), words("floor() ceil() round() random() max() min() sqrt() pow() abs() PI E sin() cos() tan()")},
      {QStringLiteral("JSON"), words("stringify() parse()")},
      {QStringLiteral("document"), words("getElementById() querySelector() querySelectorAll() createElement() title body")},
      {QStringLiteral("window"), words("alert() prompt() confirm() setTimeout() setInterval() location innerWidth innerHeight")},
  };
  return t;
}

// Keeps the first occurrence of each name, in text order. The pattern must have a first group,
// which holds the name.
QStringList uniqueMatches(const QRegularExpression& re, const QString& text) {
  QStringList out;
  for (auto it = re.globalMatch(text); it.hasNext();) {
    const QString name = it.next().captured(1);
    if (!out.contains(name)) out << name;
  }
  return out;
}

}  // namespace

CompletionResult completePython(const CompletionContext& ctx, int caret, const QList<DartSymDecl>& decls) {
  QString typed;
  // The digit test keeps "3." apart from a member access: there the dot is a decimal point. That
  // case, and a dot with no word before it, goes to the general answer.
  if (const auto recv = receiverBeforeDot(ctx.text, caret, typed); recv && !recv->first.isEmpty() && !recv->first[0].isDigit())
    return buildMemberItems(pyMembersFor(ctx.text, recv->first), typed, recv->second, std::nullopt);
  return genericGlobal(ctx.text, caret, ctx.force, pythonTables(), decls);
}

CompletionResult completeC(const CompletionContext& ctx, int caret, const QList<DartSymDecl>& decls, bool cpp) {
  if (cpp) {
    CompletionResult r = cppContexts(ctx.text, caret, decls);
    if (!r.isEmpty()) return r;
  }
  // A fresh table for each call, because the C++ words are appended to it. The lists from
  // cKeywords() and cSnippets() are shared statics and must stay plain C.
  GenericTables t{cBuiltins(), cKeywords(), cSnippets()};
  if (cpp) {
    t.keywords += cppKeywords();
    t.snippets += cppSnippets();
  }
  return genericGlobal(ctx.text, caret, ctx.force, t, decls);
}

CompletionResult completePascal(const CompletionContext& ctx, int caret, const QList<DartSymDecl>& decls) {
  // Pascal has no stage for members after a dot; the caret always gets the general answer.
  return genericGlobal(ctx.text, caret, ctx.force, pascalTables(), decls);
}

// Takes no declarations, unlike the other languages: function and variable names are picked from
// the text by pattern. A dot after one of the objects in jsMembers() is answered first, and a dot
// after any other receiver falls through to the general answer.
CompletionResult completeJavaScript(const CompletionContext& ctx, int caret) {
  QString typed;
  if (const auto recv = receiverBeforeDot(ctx.text, caret, typed); recv && recv->second > 0) {
    auto it = jsMembers().constFind(recv->first);
    if (it != jsMembers().constEnd()) return buildMemberItems(*it, typed, recv->second, recv->first);
  }
  // Names are searched in the masked text, while genericGlobal() still receives the original, to
  // which the caret belongs.
  const QString masked = DartDocumentAnalyzer::maskCode(ctx.text);
  // Only the name right after the keyword is taken: "let a = 1, b = 2" yields a and not b.
  static const QRegularExpression varRe(QStringLiteral("\\b(?:const|let|var)\\s+([A-Za-z_$]\\w*)"));
  static const QRegularExpression funcRe(QStringLiteral("\\bfunction\\s+([A-Za-z_$]\\w*)\\s*\\("));
  return genericGlobal(ctx.text, caret, ctx.force, jsTables(), {}, uniqueMatches(funcRe, masked), uniqueMatches(varRe, masked));
}

}  // namespace completion
