/*
 * Feeds short Pascal sources to the tokenizer, the symbol index and the diagnostics, and compares
 * what comes back with exact texts. The symbol tests pick a place in the source by a snippet and
 * ask which declaration the name there leads to. The diagnostics tests turn findings into strings,
 * so severity, flagged text, message and suggested fix are checked together. Valid programs must
 * give an empty list, which guards against false alarms as much as the other cases guard against
 * missed errors.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "intel_test_util.h"
#include "services/intel/pascal_diagnostics.h"

using namespace intel_test;

namespace {

// The source goes in twice because the expected lines quote the flagged piece of code, as in
// "error `totl` ...", besides the message.
QStringList diagnose(const QString& source) { return describeAll(PascalDiagnostics::analyze(source), source); }

// Builds the message alone; the cases put the severity and quoted name before it and a fix such as
// "[rename total]" after it.
QString undeclared(const QString& name) {
  return QStringLiteral("Nama '") + name + QStringLiteral("' belum dideklarasikan — tambahkan di bagian var.");
}

}  // namespace

// Operators of two characters stay whole, while ".." and "$FF" leave nothing behind and "#13"
// leaves only "#". A doubled quote does not end a string, so 'it''s' vanishes as one piece. An
// unclosed "(*" swallows the rest of the source.
TEST(PascalTokenizer, CommentsStringsAndNumbersMakeNoToken) {
  const struct {
    const char* source;
    QStringList tokens;
  } cases[] = {
      {"x := 'total' + s; { total } (* y *) // z", {"x", ":=", "+", "s", ";"}},
      {"if a <> b then c <= 1.5", {"if", "a", "<>", "b", "then", "c", "<="}},
      {"'it''s' k", {"k"}},
      {"a[1..10] $FF #13", {"a", "[", "]", "#"}},
      {"(* a\n*) q (* open", {"q"}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokenTexts(pascalTokenize(QString::fromUtf8(c.source))), c.tokens) << c.source;
  EXPECT_EQ(pascalTokenize(QStringLiteral("{ a\nb } c")).first().line, 1);
}

TEST(PascalSymbolIndex, SectionsHeadersAndSignatures) {
  const QString text = QStringLiteral("program Hello;\n"
                                      "uses crt;\n"
                                      "const MAX = 10;\n"
                                      "var total, n: integer;\n"
                                      "function sum(a, b: integer): integer;\n"
                                      "begin sum := a + b; end;\n"
                                      "procedure hello;\n"
                                      "begin writeln('hi'); end;\n"
                                      "begin Total := sum(n, MAX); end.\n");
  const PascalSymbolIndex idx = PascalSymbolIndex::analyze(text);
  // The program name and the units after "uses" are not uses of variables; a reference here could
  // be reported as undeclared.
  EXPECT_EQ(refAtOffset(idx, at(text, "Hello")), nullptr);
  EXPECT_EQ(refAtOffset(idx, at(text, "crt")), nullptr);
  EXPECT_EQ(decl(idx, "MAX")->signature, QStringLiteral("const MAX"));
  // A signature puts the type before the name, and each name of a shared group such as "total, n:
  // integer" gets its own.
  EXPECT_EQ(decl(idx, "total")->signature, QStringLiteral("integer total"));
  EXPECT_EQ(decl(idx, "a")->kind, DartSymKind::parameter);
  EXPECT_EQ(decl(idx, "a")->signature, QStringLiteral("integer a"));
  EXPECT_LT(decl(idx, "b")->id, decl(idx, "sum")->id);  // parameters first
  EXPECT_EQ(decl(idx, "sum")->signature, QStringLiteral("function sum(integer a; integer b): integer"));
  EXPECT_EQ(decl(idx, "hello")->signature, QStringLiteral("procedure hello()"));
  EXPECT_EQ(resolved(idx, at(text, "Total")), decl(idx, "total"));  // names compare without case
  // The closing bracket in the snippet picks the use in the call, not the constant's declaration.
  EXPECT_EQ(resolved(idx, at(text, "MAX)")), decl(idx, "MAX"));
}

// A modifier before a parameter group used to stop the header reader for
// good: the analysis never returned.
TEST(PascalSymbolIndex, ParameterModifiersAreSkipped) {
  const QString text = QStringLiteral("procedure swap(var a, b: integer; const c: array of integer; out d: real);\n"
                                      "begin end;\n");
  // A steady clock is not moved by changes to the system time, so the measured span is the real
  // one.
  const auto start = std::chrono::steady_clock::now();
  const PascalSymbolIndex idx = PascalSymbolIndex::analyze(text);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  // The modifiers are left out of the signature, "a, b" is split into two parameters, and "array
  // of integer" is shortened to "array".
  EXPECT_EQ(decl(idx, "swap")->signature, QStringLiteral("procedure swap(integer a; integer b; array c; real d)"));
  for (const char* name : {"a", "b", "c", "d"}) EXPECT_EQ(decl(idx, QString::fromLatin1(name))->kind, DartSymKind::parameter) << name;
}

TEST(PascalSymbolIndex, QueriesSpeakPascal) {
  const QString text = QStringLiteral("function twice(x: integer): integer;\nbegin twice := 2 * x; end;\nbegin writeln(twice(4)); end.\n");
  const PascalSymbolIndex idx = PascalSymbolIndex::analyze(text);
  const auto sig = idx.signatureAt(at(text, "4)"));
  // Stops the test here when no call is found, since the next line reads the optional's value.
  ASSERT_TRUE(sig.has_value());
  EXPECT_EQ(sig->decl.name, QStringLiteral("twice"));
  // Only the first line of the explanation is compared. It counts source lines from 1, unlike the
  // tokens.
  EXPECT_EQ(idx.explainAt(at(text, "twice(4")).section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("Ini adalah fungsi/prosedur `twice` dideklarasikan di baris 1."));
  // Reserved words are refused as new names in any case, because Pascal reads "begin" and "BEGIN"
  // as the same word.
  for (const char* word : {"begin", "BEGIN", "Record"})
    EXPECT_FALSE(idx.renameAt(at(text, "x:"), QString::fromLatin1(word)).has_value()) << word;
}

// An assignment does not declare its target, so "y := 1; y := y + 1" gives three findings, one for
// each use, with repeats kept. A suggestion appears when a similar name is declared, as "total" is
// for "totl".
TEST(PascalDiagnostics, UndeclaredNamesWithSuggestions) {
  const struct {
    const char* source;
    QStringList expected;
  } cases[] = {
      {"var total: integer;\nbegin Total := 5; end.", {}},
      {"var total: integer;\nbegin totl := 5; end.", {"error `totl` " + undeclared("totl") + " [rename total]"}},
      {"begin Writeln(1); WRITELN(2); readln; x := True; end.", {"error `x` " + undeclared("x")}},
      {"begin y := 1; y := y + 1; end.",
       {"error `y` " + undeclared("y"), "error `y` " + undeclared("y"), "error `y` " + undeclared("y")}},
      {"program Hello;\nuses crt;\nbegin end.", {}},
      {"var s: string;\nbegin s := 'total'; { total } end.", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(diagnose(QString::fromUtf8(c.source)), c.expected) << c.source;
}

// Words in any case, types that run to their ";", records, enumerations and
// the usual routines of the system and crt units.
TEST(PascalDiagnostics, NoFalseFindingsOnValidPrograms) {
  // The fourth program reaches record fields through "s." and uses "Senin" as a plain value, so
  // enumeration members must count as declared. The last one has a typed constant followed by a
  // second one without a new "const".
  const char* valid[] = {
      "Var x: Integer;\nBEGIN\n  X := 1;\n  WriteLn(x);\nEND.",
      "var a: array[1..5] of integer;\n    b: integer;\nbegin a[1] := b; end.",
      "uses crt;\nvar n: longint; c: char;\nbegin clrscr; read(n); inc(n); dec(n, 2); c := readkey; textcolor(yellow); end.",
      "type TSiswa = record nama: string; nilai: integer; end;\n     THari = (Senin, Selasa);\n"
      "var s: TSiswa; h: THari;\nbegin s.nama := 'A'; s.nilai := 1; h := Senin; end.",
      "procedure swap(var a, b: integer);\nvar t: integer;\nbegin t := a; a := b; b := t; end;\nbegin end.",
      "const N: integer = 3;\n      M = 4;\nbegin writeln(N + M); end.",
  };
  for (const char* source : valid) EXPECT_EQ(diagnose(QString::fromUtf8(source)), QStringList()) << source;
}
