/*
 * Pins down what code completion answers for Dart, Python, C, C++, Pascal and JavaScript text, and
 * how Dart source is analysed into a document. The completion tests send a text and a caret
 * through a CompletionEngine, mostly by way of ask(), and then read the result by rank with
 * labels() or by name with find(). The document tests call DartDocumentAnalyzer directly and read
 * the symbols, imports and class names it collects. The last test feeds each document into the
 * next incremental analysis, so its steps depend on one another; no engine or analyzer is shared
 * between tests.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "services/intel/completion.h"
#include "services/intel/dart_document.h"
#include "intel_test_util.h"

using completion::scoreFor;

namespace {

// A negative caret stands for the end of the text, so most tests can write the source just up to
// the point where the user is typing. Only the context fields set here vary; a test that needs
// externalSymbols has to build its own context.
CompletionResult ask(CompletionEngine& engine, const QString& lang, const QString& text, int caret = -1, bool force = false) {
  CompletionContext ctx;
  ctx.text = text;
  ctx.caret = caret < 0 ? static_cast<int>(text.size()) : caret;
  ctx.language = lang;
  ctx.force = force;
  return engine.complete(ctx);
}

// Keeps the order of the items, so comparing the list also checks the ranking.
QStringList labels(const CompletionResult& r) {
  QStringList out;
  for (const CompletionItem& i : r.items) out << i.label;
  return out;
}

// The pointer leads into r.items, so it is valid only while that result lives. With a temporary
// from ask() it must be used within the same expression, which is why some checks below ask twice
// instead of storing the pointer. On duplicate labels the first item wins.
const CompletionItem* find(const CompletionResult& r, const QString& label) {
  for (const CompletionItem& i : r.items)
    if (i.label == label) return &i;
  return nullptr;
}

}  // namespace

// Each row is one grade of match against "String", ignoring case: the whole word 2.0, a prefix
// 1.5, a run inside the word 1.0, letters in order with gaps ("s", "t", "g") 0.8, and no match 0.
// An empty word counts as a prefix, so it scores 1.5 as well.
TEST(Completion, Scoring) {
  const QString s = QStringLiteral("String");
  EXPECT_DOUBLE_EQ(scoreFor(QStringLiteral("str"), s), 1.5);
  EXPECT_DOUBLE_EQ(scoreFor(QStringLiteral("ing"), s), 1.0);
  EXPECT_DOUBLE_EQ(scoreFor(QStringLiteral("stg"), s), 0.8);
  EXPECT_DOUBLE_EQ(scoreFor(QStringLiteral("xyz"), s), 0.0);
  EXPECT_DOUBLE_EQ(scoreFor(QString(), s), 1.5);
  EXPECT_DOUBLE_EQ(scoreFor(QStringLiteral("string"), s), 2.0);
}

TEST(Completion, UnknownLanguageGetsTheEmptyAnswer) {
  CompletionEngine engine;
  const auto r = ask(engine, QStringLiteral("html"), QStringLiteral("<p>"));
  EXPECT_TRUE(r.isEmpty());
  // A replaceStart of -1 marks "no answer", which differs from an answer that merely has no items;
  // the Dart member test relies on that difference.
  EXPECT_EQ(r.replaceStart, -1);
}

TEST(DartCompletion, Imports) {
  CompletionEngine engine;
  const QString text = QStringLiteral("import 'dart:m");
  const auto r = ask(engine, QStringLiteral("dart"), text);
  ASSERT_EQ(labels(r), QStringList{QStringLiteral("dart:math")});
  // The insertion closes the quote and the statement. Of its 11 characters the caret passes 10, so
  // it lands between the quote and the semicolon.
  EXPECT_EQ(r.items[0].insertText, QStringLiteral("dart:math';"));
  EXPECT_EQ(r.items[0].caretOffset, 10);
  // The whole URI typed so far is replaced, from its "d" on, not just the "m" after the colon;
  // otherwise "dart:" would appear twice.
  EXPECT_EQ(r.replaceStart, text.indexOf(QLatin1Char('d')));
  // Only the libraries a program here can use: the six "dart:" ones.
  const auto all = ask(engine, QStringLiteral("dart"), QStringLiteral("import '"));
  EXPECT_EQ(labels(all), (QStringList{"dart:async", "dart:collection", "dart:convert", "dart:io", "dart:math", "dart:typed_data"}));
  // With nothing typed after the quote each library gets 1.0, not the 1.5 that scoreFor gives an
  // empty word.
  for (const CompletionItem& i : all.items) EXPECT_DOUBLE_EQ(i.score, 1.0);
  EXPECT_TRUE(find(ask(engine, QStringLiteral("dart"), QStringLiteral("import 'package:")), QStringLiteral("dart:io")) == nullptr);
}

TEST(DartCompletion, Members) {
  CompletionEngine engine;
  const QString text = QStringLiteral("void main() {\n  var s = 'abc';\n  s.");
  auto r = ask(engine, QStringLiteral("dart"), text);
  EXPECT_EQ(r.items.size(), 20);
  // Nothing is typed after the dot yet, so the replaced range starts at the caret itself.
  EXPECT_EQ(r.replaceStart, text.size());
  EXPECT_EQ(r.items[0].detail, QStringLiteral("String"));
  ASSERT_TRUE(find(ask(engine, QStringLiteral("dart"), text + QStringLiteral("sub")), QStringLiteral("substring()")));
  // "substring(" has 10 characters, so the caret ends up between the parentheses.
  EXPECT_EQ(find(ask(engine, QStringLiteral("dart"), text + QStringLiteral("sub")), QStringLiteral("substring()"))->caretOffset, 10);
  // A type name before the dot offers the static members, in this fixed order, which is not
  // alphabetical.
  EXPECT_EQ(labels(ask(engine, QStringLiteral("dart"), QStringLiteral("int."))),
            (QStringList{"parse()", "tryParse()", "fromEnvironment()"}));
  // A class of the file: an answer without items (no global fallback).
  r = ask(engine, QStringLiteral("dart"), QStringLiteral("class Kucing {}\nvoid main() { Kucing."));
  EXPECT_TRUE(r.isEmpty());
  // The engine recognised the member access and answered with an empty list, so replaceStart is
  // set even though there is nothing to show.
  EXPECT_NE(r.replaceStart, -1);
  // "this." and "super." give nothing unless forced.
  EXPECT_EQ(ask(engine, QStringLiteral("dart"), QStringLiteral("this.")).replaceStart, -1);
  // A type of the project falls back to every known member.
  EXPECT_EQ(ask(engine, QStringLiteral("dart"), QStringLiteral("Siswa s = Siswa();\ns.")).items.size(), 20);
  // Fault mended: dart:math has no "Math" class to complete.
  EXPECT_EQ(ask(engine, QStringLiteral("dart"), QStringLiteral("Math.")).replaceStart, -1);
}

// Types are inferred from the initialiser text. Elements give a list its type argument, as in [1,
// 2, 3] to List<int>, while an empty [] stays a plain List and {} a Map. A sign or a missing
// leading zero doesn't hide a number: -7 is int and .5 is double.
TEST(DartCompletion, InferredTypes) {
  DartDocumentAnalyzer analyzer;
  const DartDocument doc = analyzer.analyze(QStringLiteral(
      "var a = <int>[];\nvar b = [1, 2, 3];\nvar c = ['x', 'y'];\nvar d = [];\nvar e = {};\nvar f = 3.14;\nvar g = .5;\n"
      "var h = -7;\nvar p = q;\nvar q = p;\nvar r = r;\nvar t = Random();\n"));
  // An empty expected type means that the name is known but its type can't be found. The loop
  // turns a missing value into "?", so a lookup that returns nothing can't pass for the empty
  // type.
  const struct {
    const char* name;
    const char* type;
  } cases[] = {{"a", "List<int>"}, {"b", "List<int>"}, {"c", "List<String>"}, {"d", "List"}, {"e", "Map"}, {"f", "double"},
               {"g", "double"},    {"h", "int"},       {"p", ""},             {"q", ""},     {"r", ""},   {"t", "Random"}};
  // Fault mended: initialisers that refer to each other end with the empty type.
  for (const auto& c : cases) EXPECT_EQ(doc.typeOf(QString::fromLatin1(c.name)).value_or(QStringLiteral("?")), QString::fromLatin1(c.type)) << c.name;
}

TEST(DartCompletion, Global) {
  CompletionEngine engine;
  auto r = ask(engine, QStringLiteral("dart"), QStringLiteral("std"));
  ASSERT_TRUE(find(r, QStringLiteral("stdout")));
  EXPECT_EQ(find(r, QStringLiteral("stdout"))->kind, SuggestionKind::snippet);
  // The snippet carries the import it needs, even though the source has none yet.
  EXPECT_EQ(find(r, QStringLiteral("stdout"))->imports, QStringList{QStringLiteral("dart:io")});
  // Imported members of the same names give way to the snippets.
  r = ask(engine, QStringLiteral("dart"), QStringLiteral("import 'dart:io';\nstd"));
  int stdoutCount = 0;
  // Adds 1 for each item labelled "stdout", because find() would stop at the first and hide a
  // duplicate.
  for (const CompletionItem& i : r.items) stdoutCount += i.label == QLatin1String("stdout");
  EXPECT_EQ(stdoutCount, 1);
  r = ask(engine, QStringLiteral("dart"), QStringLiteral("fo"));
  ASSERT_TRUE(find(r, QStringLiteral("for")));
  EXPECT_EQ(find(r, QStringLiteral("for"))->kind, SuggestionKind::snippet);
  // Fault mended: dart:math offers pi, and no abs().
  r = ask(engine, QStringLiteral("dart"), QStringLiteral("import 'dart:math';\nvoid main() { p"));
  EXPECT_TRUE(find(r, QStringLiteral("pi")));
  EXPECT_FALSE(find(ask(engine, QStringLiteral("dart"), QStringLiteral("import 'dart:math';\nab")), QStringLiteral("abs()")));
  // Parameters rank first; forced completion lists 24 items.
  const QString text = QStringLiteral("int tambah(int angka, {int lagi = 0}) {\n  var angkaLain = 2;\n  ");
  r = ask(engine, QStringLiteral("dart"), text, -1, true);
  EXPECT_EQ(r.items.size(), 24);
  EXPECT_EQ(r.items[0].label, QStringLiteral("angka"));
  // No word is typed, and an empty word scores 1.5 in scoreFor, so the parameter's 1.6 puts it
  // ahead of a plain match such as angkaLain.
  EXPECT_DOUBLE_EQ(r.items[0].score, 1.6);
  // The same text without force yields nothing, since there is no word at the caret.
  EXPECT_TRUE(ask(engine, QStringLiteral("dart"), text).isEmpty());
  r = ask(engine, QStringLiteral("dart"), text + QStringLiteral("tam"));
  ASSERT_TRUE(find(r, QStringLiteral("tambah()")));
  EXPECT_EQ(find(r, QStringLiteral("tambah()"))->insertText, QStringLiteral("tambah(lagi: )"));
  // "tambah(" is 7 characters and "lagi: " another 6, so offset 13 puts the caret before the
  // closing parenthesis, where the value of the named argument goes. The positional parameter
  // angka is not written out.
  EXPECT_EQ(find(r, QStringLiteral("tambah()"))->caretOffset, 13);
  // Symbols of the project's other files.
  CompletionContext ctx;
  ctx.text = QStringLiteral("hit");
  ctx.caret = 3;
  ctx.language = QStringLiteral("dart");
  // "hit" also occurs inside _hitungRahasia, which scoreFor would grade 1.0, so matching alone
  // doesn't keep it out. A leading underscore makes a Dart name private to its library, and
  // another file can't use it.
  ctx.externalSymbols = {ExternalSymbol{QStringLiteral("hitungLuas"), SuggestionKind::function, QStringLiteral("double"),
                                        QStringLiteral("luas.dart"), {}},
                         ExternalSymbol{QStringLiteral("_hitungRahasia"), SuggestionKind::function, std::nullopt, QString(), {}}};
  r = engine.complete(ctx);
  ASSERT_TRUE(find(r, QStringLiteral("hitungLuas()")));
  // The detail joins the kind, the type and the name of the external symbol; the parentheses come
  // from the engine, not from the symbol's name.
  EXPECT_EQ(find(r, QStringLiteral("hitungLuas()"))->detail, QStringLiteral("fungsi double hitungLuas()"));
  EXPECT_FALSE(find(r, QStringLiteral("_hitungRahasia()")));
}

// The member counts tell which type was found: in Python a string has 16 members here and a list
// 11, while an unknown receiver gets 20.
TEST(OtherCompletion, PythonCAndPascal) {
  CompletionEngine engine;
  auto r = ask(engine, QStringLiteral("python"), QStringLiteral("nama = 'ani'\nnama."));
  EXPECT_EQ(r.items.size(), 16);
  // The string assignment in the middle must not decide the type; if it did, the count would be
  // 16.
  r = ask(engine, QStringLiteral("python"), QStringLiteral("xs = [1]\nxs = 'a'\nxs = [2]\nxs."));
  EXPECT_EQ(r.items.size(), 11);
  EXPECT_EQ(ask(engine, QStringLiteral("python"), QStringLiteral("zz.")).items.size(), 20);
  r = ask(engine, QStringLiteral("python"), QStringLiteral("pr"));
  ASSERT_FALSE(r.isEmpty());
  EXPECT_EQ(r.items[0].label, QStringLiteral("print()"));
  EXPECT_EQ(r.items[0].caretOffset, 6);

  r = ask(engine, QStringLiteral("pascal"), QStringLiteral("wri"));
  ASSERT_GE(r.items.size(), 2);
  EXPECT_EQ(labels(r).mid(0, 2), (QStringList{"write()", "writeln()"}));

  r = ask(engine, QStringLiteral("cpp"), QStringLiteral("#include <"));
  EXPECT_EQ(r.items.size(), 21);
  // "#include <" is 10 characters long, so the replaced range begins right after the bracket.
  EXPECT_EQ(r.replaceStart, 10);
  EXPECT_TRUE(ask(engine, QStringLiteral("c"), QStringLiteral("#include <")).isEmpty());
  // The text ends in "std::", which is 5 characters. The later checks chop exactly those off to
  // put another word in the same place, so a change to the ending must change both chopped(5)
  // calls.
  const QString cpp = QStringLiteral("struct Titik { int x; };\nint tambah(int a, int b) { return a + b; }\nint main() { std::");
  r = ask(engine, QStringLiteral("cpp"), cpp);
  EXPECT_EQ(labels(r).mid(0, 5), (QStringList{"cout", "cin", "cerr", "clog", "endl"}));
  // The five stream names come first; the item right after them scores 0.9.
  EXPECT_DOUBLE_EQ(r.items[5].score, 0.9);
  r = ask(engine, QStringLiteral("cpp"), QStringLiteral("int main() { int v = 0; v."));
  EXPECT_EQ(r.items.size(), 6);
  r = ask(engine, QStringLiteral("cpp"), cpp.chopped(5) + QStringLiteral("tam"));
  ASSERT_TRUE(find(r, QStringLiteral("tambah()")));
  // In C++ the parameter names are filled in as arguments, unlike the Dart insertion above, which
  // leaves positional ones out.
  EXPECT_EQ(find(r, QStringLiteral("tambah()"))->insertText, QStringLiteral("tambah(a, b)"));
  r = ask(engine, QStringLiteral("cpp"), cpp.chopped(5) + QStringLiteral("Tit"));
  ASSERT_TRUE(find(r, QStringLiteral("Titik")));
  EXPECT_EQ(find(r, QStringLiteral("Titik"))->kind, SuggestionKind::type);
}

TEST(OtherCompletion, JavaScript) {
  CompletionEngine engine;
  auto r = ask(engine, QStringLiteral("js"), QStringLiteral("con"));
  EXPECT_EQ(labels(r).mid(0, 6), (QStringList{"console.error()", "console.log()", "console.warn()", "continue", "console", "const"}));
  r = ask(engine, QStringLiteral("javascript"), QStringLiteral("console."));
  EXPECT_EQ(r.items.size(), 8);
  EXPECT_EQ(r.items[0].detail, QStringLiteral("console"));
  // Declarations inside string literals are not symbols: total is offered, while rahasia, which
  // stands only in a string, is not.
  r = ask(engine, QStringLiteral("js"), QStringLiteral("let total = 1;\nvar s = 'let rahasia = 2';\nto"));
  EXPECT_TRUE(find(r, QStringLiteral("total")));
  EXPECT_FALSE(find(ask(engine, QStringLiteral("js"), QStringLiteral("var s = 'let rahasia = 2';\nrah")), QStringLiteral("rahasia")));
}

// The second request moves only the caret to 3, so the earlier analysis is reused and the count
// stays 1. One more character in the text brings a second analysis.
TEST(OtherCompletion, AnUnchangedTextIsAnalysedOnce) {
  CompletionEngine engine;
  const QString text = QStringLiteral("def f(a):\n    return a\nf");
  ask(engine, QStringLiteral("python"), text);
  ask(engine, QStringLiteral("python"), text, 3);
  EXPECT_EQ(engine.analysisCount(), 1);
  ask(engine, QStringLiteral("python"), text + QStringLiteral("x"));
  EXPECT_EQ(engine.analysisCount(), 2);
}

TEST(DartDocument, Lines) {
  DartDocumentAnalyzer analyzer;
  const DartDocument doc = analyzer.analyze(QStringLiteral(
      "var count = 0;\nfinal List<int> xs = [1, 2];\nint n = 5; // lima\nint get total => n;\nif (x) {\n"
      "int tambah(int a, int b) => a + b;\nvoid kirim({required String tujuan, int kali = 1}) {}\n"
      "/*\nimport 'dart:io';\n*/\nvar s = '\nclass Palsu\n';\n"));
  ASSERT_TRUE(doc.symbols.contains(QStringLiteral("count")));
  // The semicolon at the end of the line is dropped from the initialiser. For n below, a comment
  // follows it, so the rest of the line is kept, semicolon and comment included.
  EXPECT_EQ(doc.symbols[QStringLiteral("count")].initializer, QStringLiteral("0"));
  EXPECT_FALSE(doc.symbols[QStringLiteral("count")].type);
  EXPECT_EQ(doc.symbols[QStringLiteral("xs")].type, QStringLiteral("List<int>"));
  EXPECT_EQ(doc.symbols[QStringLiteral("xs")].initializer, QStringLiteral("[1, 2]"));
  EXPECT_EQ(doc.symbols[QStringLiteral("n")].initializer, QStringLiteral("5; // lima"));
  EXPECT_EQ(doc.symbols[QStringLiteral("total")].detail, QStringLiteral("int"));
  EXPECT_FALSE(doc.symbols.contains(QStringLiteral("if")));
  EXPECT_EQ(doc.symbols[QStringLiteral("a")].type, QStringLiteral("int"));
  EXPECT_EQ(doc.symbols[QStringLiteral("tambah")].detail, QStringLiteral("int"));
  EXPECT_TRUE(doc.symbols[QStringLiteral("tambah")].params.isEmpty());
  // Only the required named parameter is listed: kali has a default, and the positional a and b of
  // tambah leave its list empty.
  EXPECT_EQ(doc.symbols[QStringLiteral("kirim")].params, QStringList{QStringLiteral("tujuan")});
  // The modifier stays part of the stored type, so code that compares types has to allow for it.
  EXPECT_EQ(doc.symbols[QStringLiteral("tujuan")].type, QStringLiteral("required String"));
  // This import stands inside a block comment and is listed all the same, whereas the class name
  // inside the string literal below is not taken for a class.
  EXPECT_EQ(doc.imports, QStringList{QStringLiteral("dart:io")});
  EXPECT_FALSE(doc.isClass(QStringLiteral("Palsu")));
  // Strings and comments become spaces one for one and the line break stays, so offsets and line
  // numbers in the masked text still fit the source.
  EXPECT_EQ(DartDocumentAnalyzer::maskCode(QStringLiteral("a = 'x//y' // c\nb")), QStringLiteral("a =            \nb"));
}

namespace {

// The document's content without the order maps keep.
QString canonical(const DartDocument& d) {
  // Two documents compare equal when their sorted names, imports and classes agree, along with
  // each symbol's line, kind, type, initialiser and parameters. A symbol's detail is left out, and
  // a missing type or initialiser reads the same as an empty one.
  QStringList parts;
  QStringList names = d.symbols.keys();
  names.sort();
  for (const QString& n : names) {
    const DartSymbol& s = d.symbols[n];
    parts << n + QLatin1Char('@') + QString::number(s.line) + QLatin1Char(':') + QString::number(int(s.kind)) + s.type.value_or(QString()) +
                 QLatin1Char('=') + s.initializer.value_or(QString()) + QLatin1Char('|') + s.params.join(QLatin1Char(','));
  }
  // A line with an empty name list is skipped, so it equals a line without an entry. Within a line
  // the order of the names still counts.
  for (auto it = d.namesByLine.cbegin(); it != d.namesByLine.cend(); ++it)
    if (!it.value().isEmpty()) parts << QStringLiteral("L") + QString::number(it.key()) + it.value().join(QLatin1Char(','));
  QStringList imports = d.imports, classes = d.classNames;
  imports.sort();
  classes.sort();
  parts << imports.join(QLatin1Char(',')) << classes.join(QLatin1Char(','));
  return parts.join(QLatin1Char('\n'));
}

}  // namespace

// Fault mended: after an edit that adds or removes lines, the lines after it
// move with it, so the incremental document equals a full parse.
TEST(DartDocument, IncrementalEqualsFullAfterRandomEdits) {
  // The pieces are chosen to collide: a is declared in two ways, so both analyses must pick the
  // same line for it, and "x" has no line break, so it glues itself to whatever follows.
  const QStringList pieces = {QStringLiteral("var a = 1;\n"), QStringLiteral("int b = 2;\n"), QStringLiteral("class K {}\n"),
                              QStringLiteral("import 'dart:io';\n"), QStringLiteral("void f(int x) {\n"), QStringLiteral("}\n"),
                              QStringLiteral("x"), QStringLiteral("\n"), QStringLiteral("String s = 'q';\n"), QStringLiteral("var a = 'z';\n")};
  // The fixed seed makes each run repeat the same edits, so a failing step can be reproduced.
  QRandomGenerator rng(1234);
  DartDocumentAnalyzer analyzer;
  QString text;
  for (int k = 0; k < 40; ++k) text += pieces[rng.bounded(pieces.size())];
  DartDocument doc = analyzer.analyze(text);
  for (int step = 0; step < 250; ++step) {
    QString next = text;
    // The added 1 lets an edit fall at the very end of the text and keeps the bound above zero
    // when the text is empty.
    const int at = rng.bounded(static_cast<int>(next.size()) + 1);
    switch (rng.bounded(3)) {
      case 0: next.insert(at, pieces[rng.bounded(pieces.size())]); break;
      // Removes 0 to 11 characters; QString cuts the count off at the end of the text.
      case 1: next.remove(at, rng.bounded(12)); break;
      // The literal holds 8 characters, so indexes 0 to 7 never reach its terminator. Single
      // quotes, braces and line breaks are among them because one such character can change how
      // the following lines are read.
      default: next.insert(at, QChar(u"ab=;\n{}'"[rng.bounded(8)]));
    }
    // The result becomes the starting point of the next step, so an error would be carried along.
    // The check below therefore stops the test at the first difference.
    doc = analyzer.analyzeIncremental(text, next, doc);
    text = next;
    ASSERT_EQ(canonical(doc), canonical(analyzer.analyze(text))) << "step " << step << "\n" << text.toStdString();
  }
}
