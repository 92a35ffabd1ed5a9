// Dart completion: library URIs inside an import line, members after a dot,
// and everything else (the file's names, the project's, imported library
// members, types, keywords and snippets).

#include <QRegularExpression>

#include "services/intel/completion_p.h"

namespace completion {
namespace {

struct Library {
  QString uri;
  QStringList members;  // "()" marks a function
};

// The long lists are adjacent literals that join into one, so each piece but the last must end in
// a blank or two names would fuse. Extra blanks are dropped.
QStringList words(const char* text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// Only libraries a Quorvane Dart program can use. dart:math offers its real
// names: "pi", and no "abs()" (abs is a member of num).
const QList<Library>& libraries() {
  // Built on the first call and shared afterwards, so the references handed out stay valid; the
  // other tables here work the same way.
  static const QList<Library> libs = {
      {QStringLiteral("dart:async"), words("Future Stream Timer Completer Duration")},
      {QStringLiteral("dart:collection"), words("HashMap HashSet Queue LinkedList")},
      {QStringLiteral("dart:convert"), words("jsonDecode() jsonEncode() utf8 base64")},
      {QStringLiteral("dart:io"), words("stdout stdin File Directory")},
      {QStringLiteral("dart:math"), words("sqrt() pow() min() max() Random pi")},
      {QStringLiteral("dart:typed_data"), words("Uint8List Int8List ByteData")},
  };
  return libs;
}

// Names reachable through the type itself, as in "int.parse()". memberCompletion looks here before
// it asks for the type of a variable.
const QHash<QString, QStringList>& staticMembers() {
  static const QHash<QString, QStringList> table = {
      {QStringLiteral("String"), words("fromCharCode() fromCharCodes() fromEnvironment()")},
      {QStringLiteral("int"), words("parse() tryParse() fromEnvironment()")},
      {QStringLiteral("double"), words("parse() tryParse() fromEnvironment()")},
      {QStringLiteral("bool"), words("fromEnvironment() hasEnvironment()")},
      {QStringLiteral("List"), words("empty filled() generate() of() from() unmodifiable()")},
      {QStringLiteral("Map"), words("empty fromIterable() fromEntries() of() from() unmodifiable()")},
      {QStringLiteral("Set"), words("empty of() from() unmodifiable()")},
  };
  return table;
}

// type holds the bare name, without type arguments or "?", since it is compared with the outcome
// of baseType.
struct MemberRow {
  QString type;
  QStringList members;
};

const QList<MemberRow>& instanceMembers() {
  static const QList<MemberRow> rows = {
      {QStringLiteral("String"),
       words("length isEmpty isNotEmpty contains() startsWith() endsWith() indexOf() lastIndexOf() substring() trim() "
             "trimLeft() trimRight() toLowerCase() toUpperCase() replaceAll() replaceFirst() replaceRange() split() "
             "splitMapJoin() compareTo() codeUnitAt() runes codeUnits padLeft() padRight() toString() allMatches() "
             "matchAsPrefix()")},
      {QStringLiteral("int"),
       words("abs() ceil() floor() round() truncate() clamp() compareTo() remainder() toDouble() toString() isEven isOdd "
             "isNaN isNegative sign bitLength toRadixString() hashCode")},
      {QStringLiteral("double"),
       words("abs() ceil() floor() round() truncate() clamp() compareTo() remainder() toInt() toString() isNaN isInfinite "
             "isFinite isNegative sign ceilToDouble() floorToDouble() roundToDouble() truncateToDouble() toStringAsFixed() "
             "toStringAsPrecision() toStringAsExponential() hashCode")},
      {QStringLiteral("bool"), words("toString() hashCode")},
      {QStringLiteral("List"),
       words("length isEmpty isNotEmpty first last add() addAll() insert() insertAll() remove() removeAt() removeLast() "
             "removeRange() removeWhere() clear() sort() shuffle() indexOf() lastIndexOf() contains() elementAt() "
             "firstWhere() lastWhere() singleWhere() where() map() expand() reduce() fold() every() any() join() sublist() "
             "take() skip() takeWhile() skipWhile() toList() toSet() asMap() fillRange() setAll() setRange() getRange() "
             "replaceRange() cast() forEach() reversed single toString() hashCode")},
      {QStringLiteral("Map"),
       words("length isEmpty isNotEmpty keys values entries containsKey() containsValue() addAll() addEntries() "
             "putIfAbsent() remove() removeWhere() clear() update() updateAll() map() forEach() cast() toString() hashCode")},
      {QStringLiteral("Set"),
       words("length isEmpty isNotEmpty first last add() addAll() remove() removeAll() removeWhere() clear() contains() "
             "containsAll() intersection() union() difference() lookup() where() map() expand() reduce() fold() every() "
             "any() join() toList() toSet() cast() toString() hashCode")},
      {QStringLiteral("Random"), words("nextInt() nextDouble() nextBool() toString()")},
      {QStringLiteral("DateTime"),
       words("year month day hour minute second millisecond microsecond weekday add() subtract() difference() isAfter() "
             "isBefore() isAtSameMomentAs() compareTo() toUtc() toLocal() toString() hashCode")},
      {QStringLiteral("StringBuffer"),
       words("write() writeAll() writeln() writeCharCode() clear() toString() length isEmpty isNotEmpty hashCode")},
      {QStringLiteral("RegExp"),
       words("pattern isCaseSensitive isMultiLine isDotAll isUnicode hasMatch() stringMatch() firstMatch() allMatches() "
             "matchAsPrefix() toString() hashCode")},
  };
  return rows;
}

// The fallback when a receiver has a type that no row covers. Rows are simply joined, so a name
// such as toString() is in it once per row that has it.
const QStringList& allMembers() {
  static const QStringList all = [] {
    QStringList out;
    for (const MemberRow& r : instanceMembers()) out += r.members;
    return out;
  }();
  return all;
}

const QStringList& typeList() {
  static const QStringList types = words(
      "int double String bool List Map Set num dynamic Object void StringBuffer DateTime Random RegExp Stream Future "
      "Iterable Function");
  return types;
}

const QStringList& keywordList() {
  static const QStringList kw = words(
      "abstract as assert async await break case catch class const continue covariant default deferred do dynamic else "
      "enum export extends extension external factory false final finally for Function get hide if implements import in "
      "interface is late library mixin new null on operator part rethrow return set show static super switch sync this "
      "throw true try typedef var void while with yield");
  return kw;
}

// Each row gives the key matched against the typed word, the inserted body, the detail text and
// the imports the body relies on. The importio group lists none because its body is itself the
// import.
const QList<Snippet>& snippets() {
  static const QList<Snippet> list = {
      {QStringLiteral("for"), QStringLiteral("for (var i = 0; i < 10; i++) {\n  $0\n}"), QStringLiteral("For loop template"), {}},
      {QStringLiteral("main"), QStringLiteral("void main() {\n  $0\n}"), QStringLiteral("Main function"), {}},
      {QStringLiteral("print"), QStringLiteral("print('$0');"), QStringLiteral("Print to console"), {}},
      {QStringLiteral("stdout"), QStringLiteral("stdout.write('$0');"), QStringLiteral("Write to stdout"), {QStringLiteral("dart:io")}},
      {QStringLiteral("stdin"), QStringLiteral("stdin.readLineSync();"), QStringLiteral("Read line from stdin"), {QStringLiteral("dart:io")}},
      {QStringLiteral("random"), QStringLiteral("final r = Random();"), QStringLiteral("Random instance"), {QStringLiteral("dart:math")}},
      {QStringLiteral("intparse"), QStringLiteral("int.parse('$0');"), QStringLiteral("Parse int"), {}},
      {QStringLiteral("inttryparse"), QStringLiteral("int.tryParse('$0');"), QStringLiteral("Try-parse int"), {}},
      {QStringLiteral("doubleparse"), QStringLiteral("double.parse('$0');"), QStringLiteral("Parse double"), {}},
      {QStringLiteral("doubletryparse"), QStringLiteral("double.tryParse('$0');"), QStringLiteral("Try-parse double"), {}},
      {QStringLiteral("if"), QStringLiteral("if ($0) {\n  \n}"), QStringLiteral("If statement"), {}},
      {QStringLiteral("while"), QStringLiteral("while ($0) {\n  \n}"), QStringLiteral("While loop"), {}},
      {QStringLiteral("switch"), QStringLiteral("switch ($0) {\n  case :\n    break;\n  default:\n    break;\n}"),
       QStringLiteral("Switch statement"), {}},
      {QStringLiteral("class"), QStringLiteral("class $0 {\n  \n}"), QStringLiteral("Class declaration"), {}},
      {QStringLiteral("try"), QStringLiteral("try {\n  $0\n} catch (e) {\n  \n}"), QStringLiteral("Try-catch"), {}},
      {QStringLiteral("importio"), QStringLiteral("import 'dart:io';"), QStringLiteral("Import dart:io"), {}},
      {QStringLiteral("importmath"), QStringLiteral("import 'dart:math';"), QStringLiteral("Import dart:math"), {}},
      {QStringLiteral("importconvert"), QStringLiteral("import 'dart:convert';"), QStringLiteral("Import dart:convert"), {}},
      {QStringLiteral("importasync"), QStringLiteral("import 'dart:async';"), QStringLiteral("Import dart:async"), {}},
  };
  return list;
}

// Names that globalCompletion must not list as symbols of the document. print, stdout and stdin
// are included although they are ordinary names in Dart; the snippet table has an entry for each
// of the three.
bool isReservedName(const QString& w) {
  static const QSet<QString> reserved = [] {
    const QStringList l = words(
        "if for while switch case catch return throw import export class extends implements else try break continue void "
        "print stdout stdin new this super in is as do assert static final const var late await async get set operator "
        "factory show hide typedef mixin enum part library required covariant deferred external rethrow yield with on "
        "abstract base interface sealed");
    return QSet<QString>(l.begin(), l.end());
  }();
  return reserved.contains(w);
}

// "Map<String, List<int>>?" becomes "Map": cutting at the first "<" removes the outer "?" as well.
// The chop is for plain types such as "int?".
QString baseType(const QString& t) {
  QString s = t.trimmed();
  const qsizetype lt = s.indexOf(QLatin1Char('<'));
  if (lt >= 0) s = s.left(lt);
  if (s.endsWith(QLatin1Char('?'))) s.chop(1);
  return s.trimmed();
}

std::pair<QString, int> callSnippet(const QString& name, const QStringList& params) {
  // The caret goes just inside the parentheses: for "run()" it is 3 + 1 = 4.
  if (params.isEmpty()) return {name + QStringLiteral("()"), static_cast<int>(name.size()) + 1};
  QStringList parts;
  for (const QString& p : params) parts << p + QStringLiteral(": ");
  // The 3 covers "(" and ": ", which puts the caret at the first value: f with a and b gives "f(a:
  // , b: )" and 1 + 1 + 3 = 5.
  return {name + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')'),
          static_cast<int>(name.size() + params.first().size()) + 3};
}

// Answers only when the caret is inside an import's still open quotes and a known URI starts with
// the typed text. In other cases it returns nullopt, and completeDart tries the next source.
std::optional<CompletionResult> importCompletion(const QString& text, int caret) {
  // At caret 0 the search below would start from -1, which Qt takes as the last character of the
  // text.
  if (caret <= 0) return std::nullopt;
  const qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n'), caret - 1) + 1;
  const QString before = text.mid(lineStart, caret - lineStart);
  static const QRegularExpression head(QStringLiteral("^\\s*import\\s+"));
  // The capture runs to the caret and may hold no quote, so a URI whose quotes are already closed
  // before the caret does not match.
  static const QRegularExpression open(QStringLiteral("^\\s*import\\s+['\"]([^'\"]*)$"));
  if (!head.match(before).hasMatch()) return std::nullopt;
  const QRegularExpressionMatch m = open.match(before);
  if (!m.hasMatch()) return std::nullopt;
  const QString typed = m.captured(1);
  QStringList candidates;
  // A partial scheme such as "da" offers nothing; the typed text must be empty or contain the
  // whole "dart:".
  if (typed.isEmpty() || typed.startsWith(QLatin1String("dart:"))) {
    for (const Library& lib : libraries())
      if (lib.uri.startsWith(typed)) candidates << lib.uri;
  }
  if (candidates.isEmpty()) return std::nullopt;
  CompletionResult r;
  for (const QString& uri : candidates.mid(0, 12)) {
    CompletionItem i;
    i.label = uri;
    i.kind = SuggestionKind::import;
    i.score = typed.isEmpty() ? 1.0 : scoreFor(typed, uri);
    i.insertText = uri + QStringLiteral("';");
    // The caret goes after the quote and before the ";": for dart:io that is 7 + 1 = 8.
    i.caretOffset = static_cast<int>(uri.size()) + 1;
    r.items << i;
  }
  orderByScore(r.items, 12);
  r.replaceStart = caret - static_cast<int>(typed.size());
  return r;
}

// Finds the word before the dot, works out its type and offers that type's members. Just the
// nearest name is looked at, so in "a.b.c" the lookup is for b alone.
std::optional<CompletionResult> memberCompletion(const DartDocument& doc, const QString& text, int caret) {
  const auto [typed, start] = wordBefore(text, caret);
  const int dot = start - 1;
  if (dot < 0 || text[dot] != QLatin1Char('.')) return std::nullopt;
  bool isCall = false;
  int end = dot;  // the receiver word ends here
  if (dot > 0 && text[dot - 1] == QLatin1Char(')')) {
    int depth = 1;
    // Walks back to the "(" matching the ")" before the dot. In "foo.bar(1).le" the dot is at 10,
    // the walk stops at 7, and the word before it is bar.
    int k = dot - 2;
    for (; k >= 0; --k) {
      if (text[k] == QLatin1Char(')')) ++depth;
      else if (text[k] == QLatin1Char('(') && --depth == 0) break;
    }
    if (k < 0) return std::nullopt;
    end = k;
    isCall = true;
  }
  int rs = end;
  while (rs > 0 && isWordChar(text[rs - 1])) --rs;
  const QString receiver = text.mid(rs, end - rs);
  // An empty receiver covers a dot after a string literal or a grouped expression, and a leading
  // digit covers a number such as "1.". For this and super, nullopt leads to globalCompletion,
  // which lists the document's own names.
  if (receiver.isEmpty() || receiver[0].isDigit() || receiver == QLatin1String("this") || receiver == QLatin1String("super"))
    return std::nullopt;
  // A call's result is a value, so static names are offered only for a bare word.
  if (!isCall) {
    auto it = staticMembers().constFind(receiver);
    if (it != staticMembers().constEnd()) return buildMemberItems(*it, typed, dot, std::nullopt);
  }
  // A class of the document hands over an empty member list, and neither the type lookup nor the
  // allMembers fallback is reached.
  if (doc.isClass(receiver)) return buildMemberItems({}, typed, dot, std::nullopt);
  const std::optional<QString> type = isCall ? doc.functionReturnType(receiver) : doc.typeOf(receiver);
  // An unknown type yields no member list at all; a known type without a row yields allMembers.
  if (!type || type->isEmpty()) return std::nullopt;
  const QString base = baseType(*type);
  const QStringList* members = &allMembers();
  for (const MemberRow& row : instanceMembers())
    if (row.type == base) members = &row.members;
  return buildMemberItems(*members, typed, dot, base);
}

// Each source appends to the same items list through the item lambda, so a name that several
// sources offer can be in the list more than once when finishGlobal receives it.
CompletionResult globalCompletion(const DartDocument& doc, const QString& text, int caret,
                                  const QList<ExternalSymbol>& external, bool force) {
  // Plain variables, not a structured binding: the lambdas below use the
  // word, and clang before 16 cannot capture a binding.
  const std::pair<QString, int> before = wordBefore(text, caret);
  const QString& word = before.first;
  const int start = before.second;
  // Without a typed word there is nothing to match, so candidates are gathered only when the
  // caller forces it.
  if (word.isEmpty() && !force) return {};
  QList<CompletionItem> items;
  // Scores one candidate and appends it when it matches. The pointer is valid only until the next
  // append, which may move the elements, so callers fill in imports at once; null means the
  // candidate was dropped.
  auto item = [&](const QString& label, const QString& match, std::optional<QString> detail, SuggestionKind kind,
                  const QString& insert, std::optional<int> caretOffset, double bonus = 0) -> CompletionItem* {
    // The bonus is left out of the test below, so it can raise a match but not rescue a name that
    // scored 0.
    const double score = scoreFor(word, match);
    if (score <= 0) return nullptr;
    CompletionItem i;
    i.label = label;
    i.detail = std::move(detail);
    i.kind = kind;
    i.score = score + bonus;
    i.insertText = insert;
    i.caretOffset = caretOffset;
    items.append(i);
    return &items.last();
  };
  for (const QString& name : doc.symbolOrder) {
    const DartSymbol& s = doc.symbols[name];
    if (isReservedName(name)) continue;
    // Tries the declared type, then inference from the initializer, and settles for var when
    // neither is present.
    auto typeText = [&] {
      if (s.type && !s.type->isEmpty()) return *s.type;
      if (!s.initializer) return QStringLiteral("var");
      return dartInferType(*s.initializer, doc);
    };
    switch (s.kind) {
      case DartSymbolKind::function: {
        const auto [insert, caretAt] = callSnippet(name, s.params);
        item(name + QStringLiteral("()"), name,
             QStringLiteral("fungsi ") + (s.detail ? *s.detail + QLatin1Char(' ') : QString()) + name + QLatin1Char('(') +
                 s.params.join(QStringLiteral(", ")) + QLatin1Char(')'),
             SuggestionKind::function, insert, caretAt);
        break;
      }
      case DartSymbolKind::parameter:
        // The 0.1 lifts a parameter's score above that of other names that match equally well.
        item(name, name, QStringLiteral("parameter ") + typeText() + QLatin1Char(' ') + name, SuggestionKind::variable, name,
             std::nullopt, 0.1);
        break;
      case DartSymbolKind::klass:
        item(name, name, QStringLiteral("class ") + name, SuggestionKind::class_, name, std::nullopt);
        break;
      case DartSymbolKind::variable: {
        QString detail = QStringLiteral("memanggil ") + typeText() + QLatin1Char(' ') + name;
        if (s.initializer && !s.initializer->isEmpty()) detail += QStringLiteral(" = ") + *s.initializer;
        item(name, name, detail, SuggestionKind::variable, name, std::nullopt);
        break;
      }
    }
  }
  for (const ExternalSymbol& e : external) {
    // A leading underscore makes a Dart name private to its library, so another library cannot use
    // it.
    if (e.name.startsWith(QLatin1Char('_'))) continue;
    if (e.kind == SuggestionKind::class_) {
      item(e.name, e.name, e.sourceFile, SuggestionKind::class_, e.name, std::nullopt);
    } else if (e.kind == SuggestionKind::function) {
      const auto [insert, caretAt] = callSnippet(e.name, e.params);
      item(e.name + QStringLiteral("()"), e.name,
           QStringLiteral("fungsi ") + (e.detail ? *e.detail + QLatin1Char(' ') : QString()) + e.name + QLatin1Char('(') +
               e.params.join(QStringLiteral(", ")) + QLatin1Char(')'),
           SuggestionKind::function, insert, caretAt);
    } else {
      // Takes every kind other than class and function. The source file is shown when known,
      // otherwise a text built from the name.
      item(e.name, e.name, e.sourceFile.isEmpty() ? QStringLiteral("variabel ") + e.name : e.sourceFile,
           SuggestionKind::variable, e.name, std::nullopt);
    }
  }
  for (const QString& uri : doc.imports) {
    for (const Library& lib : libraries()) {
      if (lib.uri != uri) continue;
      for (const QString& m : lib.members) {
        const bool call = m.endsWith(QLatin1String("()"));
        // "sqrt()" is matched as "sqrt" but inserted whole, with the caret at 5, between the
        // parentheses.
        const QString bare = call ? m.chopped(2) : m;
        item(m, bare, call ? QStringLiteral("imported function") : QStringLiteral("imported type"),
             call ? SuggestionKind::function : SuggestionKind::type, m,
             call ? std::optional<int>(static_cast<int>(bare.size()) + 1) : std::nullopt);
      }
    }
  }
  // These are offered whether or not the document imports a library for them, so Random, Future
  // and Stream carry an import along.
  for (const QString& t : typeList()) {
    if (CompletionItem* i = item(t, t, QStringLiteral("type"), SuggestionKind::type, t, std::nullopt)) {
      if (t == QLatin1String("Random")) i->imports = {QStringLiteral("dart:math")};
      else if (t == QLatin1String("Future") || t == QLatin1String("Stream")) i->imports = {QStringLiteral("dart:async")};
    }
  }
  for (const QString& k : keywordList()) item(k, k, QStringLiteral("keyword"), SuggestionKind::keyword, k, std::nullopt);
  for (const Snippet& s : snippets())
    if (CompletionItem* i = item(s.key, s.key, s.detail, SuggestionKind::snippet, s.body, snippetCaret(s.body)))
      i->imports = s.imports;
  finishGlobal(items, false);
  CompletionResult r;
  r.items = items;
  r.replaceStart = start;
  return r;
}

}  // namespace

// The first source that returns a value wins; nullopt passes the caret on. globalCompletion comes
// last since it has no way to decline. The import check must precede it, or the text in the quotes
// would be completed as an ordinary word.
CompletionResult completeDart(const DartDocument& doc, const CompletionContext& ctx, int caret) {
  if (auto r = importCompletion(ctx.text, caret)) return *r;
  if (auto r = memberCompletion(doc, ctx.text, caret)) return *r;
  return globalCompletion(doc, ctx.text, caret, ctx.externalSymbols, ctx.force);
}

}  // namespace completion
