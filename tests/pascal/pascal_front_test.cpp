// The Pascal front end through the engine: every syntax message with its line,
// the lenient forms it accepts, and the bounds that keep a hostile text from
// exhausting the stack.

#include <gtest/gtest.h>

#include "services/runners/pascal/pascal_engine.h"
#include "services/runners/pascal/pascal_parser.h"

namespace {

// Feeds source text through the whole engine and keeps the returned text alone, so printed output
// and an error line arrive in one string while the status and the time-out flag are dropped. The
// tests below compare that string in full: a missing newline, or output printed ahead of a syntax
// error, fails them.
QString run(const QString& source, const QString& input = {}) {
  return pascal::runPascalProgram(source, input).text;
}

// Builds the full error text from a message body. It ends without a newline, so text following the
// message would fail the comparison too.
QString errorLine(const QString& message) { return QStringLiteral("[Quorvane Pascal Runner v1] Error: ") + message; }

// A faulty program and the message expected for it, without the prefix that errorLine adds.
struct Case {
  const char* source;
  const char* message;
};

// The expected text is the error by itself, even for programs with a complete writeln before the
// fault: parsing has to fail before the first statement runs.
TEST(PascalFront, SyntaxMessagesNameTheirLine) {
  const Case cases[] = {
      {"", "Program kosong."},
      {"{ only }\n(* comments *)\n// here\n", "Program kosong."},
      {"begin\n{ never closed\nend.", "Baris 2: komentar tidak ditutup dengan }"},
      {"begin (* open\n\nend.", "Baris 1: komentar tidak ditutup dengan *)"},
      {"begin\n writeln('broken\n');\nend.", "Baris 2: string tidak ditutup dengan kutip tunggal"},
      {"begin writeln(\"x\") end.", "Baris 1: karakter tidak dikenal '\"'"},
      {"begin\n x := #65;\nend.", "Baris 2: karakter tidak dikenal '#'"},
      {"program p;\nwriteln('x');", "Baris 2: diharapkan 'begin', ditemukan 'writeln'"},
      {"begin\n writeln('a');\n", "Baris 3: blok 'begin' belum ditutup dengan 'end'"},
      {"begin ; end.", "Baris 1: statement tidak dikenali (';')."},
      {"begin 5 end.", "Baris 1: statement tidak dikenali (angka 5)."},
      {"begin hello end.", "Baris 1: statement tidak dikenali setelah 'hello'"},
      {"begin\n if 1 > 0 writeln('x');\nend.", "Baris 2: diharapkan 'then' setelah kondisi if"},
      {"begin while true writeln('x'); end.", "Baris 1: diharapkan 'do' setelah kondisi while"},
      {"begin repeat writeln('x');", "Baris 1: 'repeat' belum ditutup dengan 'until'"},
      {"var i: integer;\nbegin for i in 1 do ; end.", "Baris 2: diharapkan ':=' pada perulangan for"},
      {"var i: integer;\nbegin for i := 1 upto 3 do ; end.", "Baris 2: diharapkan 'to' atau 'downto'"},
      {"var i: integer;\nbegin for i := 1 to 3 writeln(i); end.", "Baris 2: diharapkan 'do' pada perulangan for"},
      {"var n: integer;\nbegin case n 1: ; end; end.", "Baris 2: diharapkan 'of' pada case"},
      {"var n: integer;\nbegin case n of 1: writeln('a');", "Baris 2: 'case' belum ditutup dengan 'end'"},
      {"var x: longint;\nbegin end.", "Baris 1: tipe data 'longint' tidak dikenal."},
      {"var\n  a: array[1..5] of integer;\nbegin end.",
       "Baris 2: tipe 'array' belum didukung interpreter Pascal Quorvane (pelajari lewat bahasa lain)."},
      {"var x: 5;\nbegin end.", "Baris 1: diharapkan tipe data, ditemukan angka 5"},
      {"var s: string[10];\nbegin end.", "Baris 1: diharapkan ';', ditemukan '['"},
      {"const n: integer = 5;\nbegin end.", "Baris 1: diharapkan '=', ditemukan ':'"},
      {"begin writeln(1 + ) end.", "Baris 1: ekspresi tidak lengkap (')')."},
      {"begin writeln(3 3.50) end.", "Baris 1: diharapkan ')', ditemukan angka 3.5"},
      {"begin x := 2.50 1.0 end.", "Baris 1: statement tidak dikenali (angka 1.0)."},
      {"begin writeln(1 & 2) end.", "Baris 1: diharapkan ')', ditemukan '&'"},
      {"begin writeln('a' 'b') end.", "Baris 1: diharapkan ')', ditemukan string 'b'"},
      {"procedure p(a: integer; ); begin end;\nbegin end.", "Baris 1: diharapkan nama, ditemukan ')'"},
      {"procedure p: integer; begin end;\nbegin end.", "Baris 1: diharapkan ';', ditemukan ':'"},
      {"begin writeln(9223372036854775808) end.",
       "Baris 1: bilangan 9223372036854775808 terlalu besar (batasnya 9223372036854775807)."},
  };
  // EXPECT lets the remaining cases run after a mismatch, and the streamed source tells which one
  // failed.
  for (const Case& c : cases)
    EXPECT_EQ(run(QString::fromUtf8(c.source)), errorLine(QString::fromUtf8(c.message))) << c.source;
}

TEST(PascalFront, LineNumbersCountTheWholeText) {
  // A five-line comment ahead of the error, and the end of the text.
  EXPECT_EQ(run("{ satu\n dua\n tiga\n empat\n lima }\nbegin\n  x := ;\nend."),
            errorLine("Baris 7: ekspresi tidak lengkap (';')."));
  // With no newline at the end, the text stops on the same line as the last statement, so the
  // report says 3 and not 4.
  EXPECT_EQ(run("begin\n  writeln(1);\n  writeln(2)"), errorLine("Baris 3: blok 'begin' belum ditutup dengan 'end'"));
  // The tokenizer reads past the main block: an unclosed comment there counts.
  EXPECT_EQ(run("begin writeln(1) end.\n{ tail"), errorLine("Baris 2: komentar tidak ditutup dengan }"));
  // The counterpart of the case above: this tail splits into tokens without an error, and the
  // parser ignores what follows the final "end.".
  EXPECT_EQ(run("begin writeln(1) end.\nanything ( at all"), "1\n");
}

// These programs must be accepted and also mean the right thing, so each is judged by what it
// prints.
TEST(PascalFront, LenientFormsRunAsWritten) {
  struct Ok {
    const char* source;
    const char* output;
  };
  // In "a > 0 and b > 0" the comparisons must bind tighter than "and"; standard Pascal would group
  // "0 and b" first. A single "=" at statement level assigns, a missing semicolon between
  // statements is tolerated, and so is one before else: with a = 1 the then branch sets 2 and the
  // else branch is skipped.
  const Ok cases[] = {
      {"BEGIN WriteLn('Hai'); writeln('Hai') END.", "Hai\nHai\n"},
      {"var X: Integer; begin x = 5; writeln(X) end.", "5\n"},
      {"var i: integer; begin for i = 1 to 3 do write(i) end.", "123"},
      {"begin writeln('a') writeln('b') end.", "a\nb\n"},
      {"var a, b: integer; begin a := 1; b := 2; if a > 0 and b > 0 then writeln('ya') end.", "ya\n"},
      {"var a, b: boolean; begin a := true; b := false; writeln(not a = b) end.", "TRUE\n"},
      {"var a, b: integer; begin a := 1; b := 2;\n"
       " if (a != b) && !(a > b) || false then writeln('c-style') end.",
       "c-style\n"},
      {"begin writeln('It''s', '''') end.", "It's'\n"},
      {"var n: integer; begin n := 3; case n of 1..5: writeln('range') end end.", "range\n"},
      {"begin writeln(1.5 + 1) end.", "2.5\n"},
      {"var a: integer; begin a := 1; if a = 1 then a := 2; else a := 3; writeln(a) end.", "2\n"},
      {"program P; uses crt, sysutils; begin writeln('ok') end.", "ok\n"},
      {"begin writeln; write; writeln() end.", "\n\n"},
      // Statements that end a block need no semicolon, exit and calls included.
      {"procedure p; begin writeln('p') end;\nbegin if true then p else p end.", "p\n"},
      {"function f(n: integer): integer; begin f := n; exit end;\nbegin writeln(f(3)) end.", "3\n"},
      {"var i: integer; begin for i := 1 to 9 do begin write(i); if i = 3 then break end end.", "123"},
      // A routine header without a body behaves as forward.
      {"procedure p; forward;\nprocedure p; begin writeln('full') end;\nbegin p end.", "full\n"},
      {"function f: integer;\nfunction f: integer; begin f := 7 end;\nbegin writeln(f()) end.", "7\n"},
  };
  for (const Ok& c : cases) EXPECT_EQ(run(QString::fromUtf8(c.source)), QString::fromUtf8(c.output)) << c.source;
}

// Because a header without a body counts as forward, a nested routine could be mistaken for a
// forward header followed by a separate routine. These cases fix where the line between the two
// runs.
TEST(PascalFront, NestedRoutineIsRefusedWithItsLine) {
  // The block after dalam ends in "end;" and a further block ends in "end.", so the first one has
  // to be the body of luar.
  const QString src =
      "procedure luar;\n"
      "  procedure dalam;\n"
      "  begin writeln('dalam') end;\n"
      "begin dalam end;\n"
      "begin luar end.";
  // The line reported is that of the inner header, while the name quoted is that of the outer
  // routine.
  EXPECT_EQ(run(src), errorLine("Baris 2: prosedur atau fungsi di dalam 'luar' (bersarang) belum didukung "
                                "interpreter Pascal Quorvane; pindahkan ke luar, sebelum 'luar'."));
  // After local sections there is no doubt at all.
  EXPECT_EQ(run("function f(n: integer): integer;\nvar k: integer;\n\nfunction g: integer; begin g := 1 end;\n"
                "begin f := g() end;\nbegin writeln(f(1)) end."),
            errorLine("Baris 4: prosedur atau fungsi di dalam 'f' (bersarang) belum didukung "
                      "interpreter Pascal Quorvane; pindahkan ke luar, sebelum 'f'."));
  // Headers followed by their full declarations (a unit's two sections) are not nesting.
  EXPECT_EQ(run("function a: integer;\nfunction b: integer;\nfunction a: integer; begin a := 1 end;\n"
                "function b: integer; begin b := a() + 1 end;\nbegin writeln(b()) end."),
            "2\n");
}

TEST(PascalFront, NestingIsBoundedWithAMessage) {
  // Taken from the parser's constant, so the expected message follows when the limit changes.
  const QString limit = QString::number(pascal::kMaxNesting);
  const QString message = "program bersarang terlalu dalam (lebih dari " + limit + " tingkat).";
  // Fifty levels past the limit, so the test does not depend on the exact level at which the
  // parser gives up.
  const int deep = pascal::kMaxNesting + 50;
  // Parentheses, unary chains and statements.
  EXPECT_EQ(run("begin writeln(" + QString(deep, '(') + "1" + QString(deep, ')') + ") end."),
            errorLine("Baris 1: " + message));
  // A chain of prefix operators has no brackets, yet it must count towards the same limit.
  EXPECT_EQ(run("begin writeln(" + QString("not ").repeated(deep) + "true) end."), errorLine("Baris 1: " + message));
  EXPECT_EQ(run(QString("begin ").repeated(deep) + QString(" end").repeated(deep) + "."),
            errorLine("Baris 1: " + message));
  // A flat operator chain is no nesting: it runs up to its own bound on
  // its length, past which it is refused as too long an expression.
  EXPECT_EQ(run("begin writeln(1" + QString(" + 1").repeated(deep) + ") end."), QString::number(deep + 1) + "\n");
  // The leading 0 plus 9999 additions makes 10000 terms, exactly the longest chain accepted.
  EXPECT_EQ(run("begin writeln(0" + QString(" + 1").repeated(9999) + ") end."), "9999\n");
  // One term more, 10001, is refused. Using multiplication here shows that the bound covers that
  // operator as well as addition.
  EXPECT_EQ(run("begin writeln(0" + QString(" * 1").repeated(10000) + ") end."),
            errorLine("Baris 1: ekspresi terlalu panjang (lebih dari 10.000 suku)."));
  // Just inside the bound everything runs.
  const int fine = pascal::kMaxNesting / 2;
  // Half the limit leaves room for levels taken up by the enclosing block and call.
  EXPECT_EQ(run("begin writeln(" + QString(fine, '(') + "1" + QString(fine, ')') + ") end."), "1\n");
  EXPECT_EQ(run("begin writeln(0" + QString(" + 1").repeated(fine) + ") end."), QString::number(fine) + "\n");
}

}  // namespace
