// The text stages of the code-to-flowchart converter: rewriting, tokenising,
// output expressions and the Pascal front end, each alone on small texts.

#include <gtest/gtest.h>

#include "services/translation/code_to_flowchart_text.h"
#include "tochart_print.h"

using namespace c2f;

namespace {

// "kind:text[detail]" per token, joined by " | ".
QString show(const QList<Token>& tokens) {
  // A token without a detail prints no brackets, while an empty detail would print "[]", so the
  // expected texts tell the two apart.
  QStringList parts;
  for (const Token& t : tokens) {
    QString k;
    switch (t.kind) {
      case TokenType::control: k = "C"; break;
      case TokenType::brace: k = "B"; break;
      case TokenType::semicolon: k = "S"; break;
      case TokenType::function: k = "F"; break;
      case TokenType::variable: k = "V"; break;
      case TokenType::statement: k = "T"; break;
    }
    parts << k + ":" + t.text + (t.detail ? "[" + *t.detail + "]" : QString());
  }
  return parts.join(" | ");
}

struct Registry {
  QList<QPair<QString, QString>> defs;
  // The callback captures this, so the Registry must outlive each tokenize or pascalize call that
  // uses it. Definitions are kept in the order they arrive, header first and body second.
  RegisterFn fn() {
    return [this](const QString& h, const QString& b, const FunctionSource&) { defs.append({h, b}); };
  }
};

// The definitions collected here are dropped with the local Registry; tests that check them create
// their own.
QString tok(const QString& text) {
  Registry r;
  return show(tokenize(text, r.fn()));
}

// Answers that no name belongs to the user's functions. The expression helpers then reduce a call
// such as str(n) to its argument, (n).
const KnownFn noFunctions = [](const QString&) { return false; };

}  // namespace

TEST(Normalize, DropsCommentsAndPreprocessorLinesButNotQuotedText) {
  // The newline after the dropped #include stays, so the lines below keep their numbers.
  EXPECT_EQ(normalize("#include <stdio.h>\nint main() {\n  return 0; // done\n}\n"),
            "\nint main() {\n  return 0; \n}\n");
  // A block comment goes together with the newline inside it, which joins the two lines here.
  EXPECT_EQ(normalize("a = 1; /* x\ny */ b = \"// not # a comment\";"), "a = 1;  b = \"// not # a comment\";");
  // The escaped quote does not end the string, so the first # is still text and the second one
  // starts the comment.
  EXPECT_EQ(normalize("x = 'a\\'#b' # py comment\ny"), "x = 'a\\'#b' \ny");
  EXPECT_EQ(normalize("a /* never closed"), "a ");
  // Python's floor division is no comment.
  EXPECT_EQ(normalize("q = a // b  # bagi bulat\nprint(q)\n"), "q = a // b  \nprint(q)\n");
  // The same two slashes after a semicolon do start a comment.
  EXPECT_EQ(normalize("q = a; // komentar\n"), "q = a; \n");
  EXPECT_EQ(normalize("s = \"unterminated // kept"), "s = \"unterminated // kept");
}

TEST(SwitchToIf, ArmsBecomeAnIfChainWithoutBreaks) {
  EXPECT_EQ(switchToIf("switch (x) { case 1: a = 1; break; case 2: a = 2; break; default: a = 0; }"),
            "if (x == 1) { a = 1; } else if (x == 2) { a = 2; } else { a = 0; } ");
  // A default arm goes last; an arm without break runs on into the next one;
  // unmatched parentheses stay text.
  EXPECT_EQ(switchToIf("switch(k){default: y = 1; case 3: y = 3;}"),
            "if (k == 3) { y = 3; } else { y = 1; y = 3; } ");
  // Labels without code join the arm after them.
  EXPECT_EQ(switchToIf("switch (b) { case 12: case 1: case 2: s = 1; break; case 6: s = 2; break; default: s = 0; }"),
            "if (b == 12 || b == 1 || b == 2) { s = 1; } else if (b == 6) { s = 2; } else { s = 0; } ");
  // Without a case there is nothing to compare, so the constant condition 1 lets the default arm
  // run.
  EXPECT_EQ(switchToIf("switch (x) { default: z = 0; }"), "if (1) { z = 0; } ");
  EXPECT_EQ(switchToIf("switch (x { case 1: }"), "switch (x { case 1: }");
  // A body without labels comes back unchanged, spaces included.
  EXPECT_EQ(switchBodyToIf("x", " nothing here "), " nothing here ");
}

TEST(Pythonize, IndentationBecomesBraces) {
  // Indentation is removed and each step back becomes a closing brace. For elif and else that
  // brace shares the line with the keyword, which gives the C form of the chain.
  EXPECT_EQ(pythonize("if x > 0:\n    print(1)\nelif x < 0:\n    print(2)\nelse:\n    print(3)\nprint(4)\n"),
            "if x > 0 {\nprint(1)\n} else if x < 0 {\nprint(2)\n} else {\nprint(3)\n}\nprint(4)\n");
  // A body on the header's own line gets both braces on that line.
  EXPECT_EQ(pythonize("if a:\n  b\nfor i in range(3): print(i)\n"), "if a {\nb\n}\nfor i in range(3) { print(i) }\n");
  // Text that already uses braces passes through with its indentation intact.
  EXPECT_EQ(pythonize("int main() {\n  return 0;\n}\n"), "int main() {\n  return 0;\n}\n");
  // The step back before "return 2" closes the if, and the end of the text closes the def.
  EXPECT_EQ(pythonize("def f(n):\n  if n:\n    return 1\n  return 2\n"),
            "def f(n) {\nif n {\nreturn 1\n}\nreturn 2\n}\n");
}

TEST(Tokenize, CProgramWithIncludeAndMain) {
  const QString src = normalize("#include <stdio.h>\nint main() {\n  int n;\n  int m = 5;\n  x = 5;\n  i++;\n  return 0;\n}\n");
  // The header of main leaves no token, but its braces do. Declarations and assignments take their
  // semicolon with them, while i++ and return leave it as a token of its own.
  EXPECT_EQ(tok(src), "B:{ | V:n[int n] | V:m[int m = 5] | V:x[x = 5] | T:i++ | S:; | T:return 0 | S:; | B:}");
}

TEST(Tokenize, ScanfPrintfAndPythonInput) {
  // One call that reads two variables becomes two tokens, one per variable. In the next case the
  // argument has no &, and the detail is the whole call.
  EXPECT_EQ(tok("scanf(\"%d %d\", &a, &b);"), "T:scanf[&a] | T:scanf[&b] | S:;");
  EXPECT_EQ(tok("scanf(\"%d\", p);"), "T:scanf[scanf(\"%d\", p)] | S:;");
  EXPECT_EQ(tok("printf(\"%d\\n\", x);"), "T:printf[printf(\"%d\\n\", x)] | S:;");
  // The detail is the target variable, a space and then the reading expression. A bare input()
  // shrinks to its parentheses, while a conversion around it is kept.
  EXPECT_EQ(tok("n = int(input(\"N: \"))\nname = input()\n"),
            "T:pyinput[n int(input(\"N: \"))] | T:pyinput[name ()]");
  EXPECT_EQ(tok("print('a', b)"), "T:print['a', b]");
}

TEST(Tokenize, LoopsAndBranches) {
  // The end of a range is exclusive, hence the "<": with n = 3 the condition is i < 4 and i takes
  // 1, 2 and 3. A single argument, as in the next case, starts the count at 0.
  EXPECT_EQ(tok("for i in range(1, n + 1) {\nprint(i)\n}\n"),
            "C:for[i = 1; i < n + 1; i = i + 1] | B:{ | T:print[i] | B:}");
  EXPECT_EQ(tok("for i in range(5) {\n}\n"), "C:for[i = 0; i < 5; i = i + 1] | B:{ | B:}");
  // A loop over a list's items keeps its header, marked: a run stops there.
  EXPECT_EQ(tok("for x in daftar {\nprint(x)\n}\n"), "T:for x in daftar | B:{ | T:print[x] | B:}");
  // An empty initialiser keeps its semicolon, so the detail still has three parts.
  EXPECT_EQ(tok("for (; i < 3; i++) { }"), "C:for[; i < 3; i++] | B:{ | B:}");
  EXPECT_EQ(tok("while (i <= n) { i = i + 1; }"), "C:while | T:i <= n | B:{ | V:i[i = i + 1] | B:}");
  // pythonize has to run first, since it turns elif into the "else if" seen here. Each condition
  // follows its control token as a statement token, whole even when it contains a call.
  EXPECT_EQ(tok(pythonize("if a:\n    x = 1\nelif cek(a) and b:\n    x = 2\nelse:\n    x = 3\n")),
            "C:if | T:a | B:{ | V:x[x = 1] | B:} | C:else if | T:cek(a) and b | B:{ | V:x[x = 2] | B:} | "
            "C:else | B:{ | V:x[x = 3] | B:}");
  EXPECT_EQ(tok("if (a > b) {\n} else if (a < b) {\n} else {\n}"),
            "C:if | T:a > b | B:{ | B:} | C:else if | T:a < b | B:{ | B:} | C:else | B:{ | B:}");
}

TEST(Tokenize, DoWhileIsAPostTestLoopAndKeepsWhatFollows) {
  // The condition stands last in the source but is attached to the do token in front, and the
  // closing while leaves no token that could pass for a second loop.
  EXPECT_EQ(tok("do {\n  i++;\n} while (i < 3);\nprintf(\"x\");\n"),
            "C:do[i < 3] | B:{ | T:i++ | S:; | B:} | T:printf[printf(\"x\")] | S:;");
}

TEST(Tokenize, FunctionsAreRegisteredAndLabelled) {
  Registry r;
  const auto tokens = tokenize("int luas(int p, int l) {\n  return p * l;\n}\nint main() {\n}\n", r.fn());
  // The braces left here belong to main. The body of luas goes to the registry and is absent from
  // the tokens.
  EXPECT_EQ(show(tokens), "F:FUNCTION: luas(int p, int l) | B:{ | B:}");
  ASSERT_EQ(r.defs.size(), 1);
  EXPECT_EQ(r.defs[0].first, "int luas(int p, int l)");
  Registry py;
  EXPECT_EQ(show(tokenize(pythonize("def kuadrat(x):\n    return x * x\nprint(kuadrat(3))\n"), py.fn())),
            "F:FUNCTION: kuadrat(x) | T:print[kuadrat(3)]");
  ASSERT_EQ(py.defs.size(), 1);
  EXPECT_EQ(py.defs[0].first, "def kuadrat(x)");
  Registry dart;
  // An arrow function has no braces, so its expression is registered as a return statement.
  EXPECT_EQ(show(tokenize("int dua(int a) => a * 2;\nvoid main() {\n}\n", dart.fn())), "F:FUNCTION: dua(int a) | B:{ | B:}");
  ASSERT_EQ(dart.defs.size(), 1);
  EXPECT_EQ(dart.defs[0].second, "return a * 2");
  EXPECT_EQ(tok("from math import sqrt\nx = 1\n"), "V:math[from math import sqrt] | V:x[x = 1]");
  // Type definitions vanish with their members, whether or not a semicolon follows the closing
  // brace.
  EXPECT_EQ(tok("struct P { int x; };\nclass A { int y; }\nz = 2;"), "V:z[z = 2]");
}

TEST(Tokenize, UnbalancedCallKeepsTheStatementAndWarns) {
  Registry r;
  QStringList warnings;
  const auto tokens =
      tokenize("print(\"a\"\nx = 1\nprint(x)\n", r.fn(), [&](const QString& w) { warnings << w; });
  // The open parenthesis costs just its own line: that text stays as a statement without detail,
  // and the next two lines are tokenised as usual.
  EXPECT_EQ(show(tokens), "T:print(\"a\" | V:x[x = 1] | T:print[x]");
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].startsWith("Baris 1:")) << warnings[0].toStdString();
}

TEST(Tokenize, CppStreamsReadLikePrintfAndScanf) {
  EXPECT_EQ(tok("cin >> a >> b;\ncout << \"Hasil: \" << a + b << endl;"),
            "T:scanf[&a] | T:scanf[&b] | S:; | T:cout[cout << \"Hasil: \" << a + b << endl] | S:;");
  // The sum needs its parentheses because + works from the left: with a = 1 and b = 2 the text
  // would otherwise end in 12 instead of 3.
  EXPECT_EQ(coutToExpr("cout << \"Hasil: \" << a + b << endl", noFunctions), "'Hasil: ' + (a + b) + '\\n'");
  // The text moves from double to single quotes, so the apostrophe must be escaped.
  EXPECT_EQ(coutToExpr("std::cout << \"it's\"", noFunctions), "'it\\'s'");
}

TEST(FunctionRegistry, HeadersBodiesAndLabels) {
  // Types, the default value and self are all dropped from the parameter list. In the body, "}
  // else {" is split so that the closing brace stands on a line of its own.
  auto def = parseFunctionDefinition("int maks(int a, int b = 2, self)",
                                     "\n  if (a > b) {\n    return a;\n  } else {\n    return b;\n  }\n");
  ASSERT_TRUE(def);
  EXPECT_EQ(def->name, "maks");
  EXPECT_EQ(def->params, QStringList({"a", "b"}));
  EXPECT_EQ(def->body, QStringList({"if (a > b) {", "return a;", "}", "else {", "return b;", "}"}));
  EXPECT_FALSE(parseFunctionDefinition("procedure tampil", "x"));
  // A semicolon separates statements only outside braces and quotes, so the one-line if stays in
  // one piece.
  EXPECT_EQ(splitFunctionBody("if (x) { a = 1; b = 2; }\ns = \"a;b\"; t"),
            QStringList({"if (x) { a = 1; b = 2; }", "s = \"a;b\"", "t"}));
  EXPECT_EQ(functionLabel("int luas (int p, int l)"), "FUNCTION: luas(int p, int l)");
  // A header without a parameter list has no name to cut out, so the label takes it whole.
  EXPECT_EQ(functionLabel("procedure sapa"), "FUNCTION: procedure sapa");
  // Commas inside parentheses, brackets or quotes do not split, and empty arguments are dropped.
  EXPECT_EQ(splitTopLevelArgs(" a, f(b, c), 'x,y', [1, 2],, "), QStringList({"a", "f(b, c)", "'x,y'", "[1, 2]"}));
}

TEST(Helpers, StartsWithMatchAndTypeStart) {
  EXPECT_TRUE(startsWithWord("if (x)", 0, "if"));
  EXPECT_FALSE(startsWithWord("iffy", 0, "if"));
  // A negative position is answered with false, so callers may look before the start of the text.
  EXPECT_FALSE(startsWithWord("if", -1, "if"));
  // The quoted parenthesis at index 6 is skipped and the inner pair closes at 12, which leaves 13
  // for the outer one.
  EXPECT_EQ(matchParen("f(a, \")\", (b))", 1), 13);
  EXPECT_EQ(matchParen("f(a", 1), -1);
  EXPECT_EQ(matchBrace("{ '}' { } }", 0), 10);
  // Case matters: i, S and L are accepted here, while I, s and l are refused below.
  for (QChar c : QStringLiteral("_vfidSbLM")) EXPECT_TRUE(isTypeStart(c));
  for (QChar c : QStringLiteral("clxIs9")) EXPECT_FALSE(isTypeStart(c));
}

TEST(OutputExpressions, Printf) {
  const struct {
    const char* call;
    const char* expr;
  } cases[] = {
      {R"(printf("Halo 'dunia'\n"))", R"('Halo \'dunia\'\n')"},
      {R"(printf("Hasil: %d\n", n * 2))", R"('Hasil: ' + n * 2 + '\n')"},
      {R"(printf("%d%%", p))", R"(p + '%')"},
      {R"(printf("%ld-%lld", a, b))", R"(a + '-' + b)"},
      {R"(printf("%.2f", x))", R"(round((x) * 100.0) / 100.0)"},
      {R"(printf("%5d|%-3s|%.0f", a, s, r))", R"(a + '|' + s + '|' + round(r))"},
      {R"(printf("%d %d", a))", R"(a + ' %d')"},
      {R"(printf("%y", a))", R"('%y')"},
      {R"(printf("%d", strlen(s)))", R"((s))"},
      {R"(printf)", R"('')"},
      {R"(printf("Jumlah: %d, selisih: %d\n", a + b, a - b))", R"('Jumlah: ' + (a + b) + ', selisih: ' + (a - b) + '\n')"},
  };
  // Widths are dropped, and a placeholder without an argument stays as text. For "%.2f", 3.14159
  // becomes 314.159, is rounded to 314 and divided back to 3.14. A product needs no parentheses
  // beside +, but a sum or difference gets them.
  for (const auto& c : cases) EXPECT_EQ(printfToExpr(c.call, noFunctions), c.expr) << c.call;
}

TEST(OutputExpressions, PrintInterpolationAndCalls) {
  // Python prints a space between arguments, so the comma becomes a joined ' '.
  EXPECT_EQ(pyPrintToExpr("\"Nilai:\", x", noFunctions), "\"Nilai:\" + ' ' + x");
  EXPECT_EQ(pyPrintToExpr("", noFunctions), "''");
  EXPECT_EQ(pyPrintToExpr("\"Selisih:\", a - b, -c", noFunctions), "\"Selisih:\" + ' ' + (a - b) + ' ' + -c");
  EXPECT_EQ(pyPrintToExpr("f\"Luas {p * l} m\"", noFunctions), "'Luas ' + (p * l) + ' m'");
  // Both interpolation forms become joined parts in parentheses, and the escaped dollar sign stays
  // a plain character.
  EXPECT_EQ(pyArgToExpr("'Hai $nama, umur ${u + 1} \\$5'"), "'Hai ' + (nama) + ', umur ' + (u + 1) + ' $5'");
  // A call to an unknown function is replaced by its first argument, or by 0 if it has none. The
  // name the callback accepts, kali, and the built-in sqrt stay calls.
  EXPECT_EQ(replaceCalls("foo(a, b) + bar() + sqrt(int(x)) + kali(2, 3)",
                         [](const QString& n) { return n == "kali"; }),
            "(a) + 0 + sqrt((x)) + kali(2, 3)");
  EXPECT_EQ(replaceCalls("str(n) + 'f(x)'", noFunctions), "(n) + 'f(x)'");
  EXPECT_EQ(scanfVarName("&umur"), "umur");
  EXPECT_EQ(scanfVarName("scanf(\"%d\", n)"), "n");
  // With no variable after the format text the name is empty.
  EXPECT_EQ(scanfVarName("scanf(\"%d\")"), "");
}

TEST(Pascal, DetectionAndPreprocessing) {
  EXPECT_TRUE(looksLikePascal("x := 1"));
  EXPECT_FALSE(looksLikePascal("s = \"a := b\""));
  EXPECT_TRUE(looksLikePascal("writeln('a')"));
  // A name after a dot is a method call, so it does not count as Pascal's writeln. The next check
  // shows that the match is case-sensitive.
  EXPECT_FALSE(looksLikePascal("stdout.writeln('a');"));
  EXPECT_FALSE(looksLikePascal("WriteLn('a')"));
  // The doubled quote keeps the Pascal string open, so {x} inside it is not taken for a comment.
  // The "end" within endValue is left alone because operators and keywords match as whole words.
  EXPECT_EQ(pascalPreprocessOperators("a <> b { c } (* d *) x div 2 mod y endValue 'it''s {x}'"),
            "a != b   x ~/ 2 % y endValue 'it''s {x}'");
}

TEST(Pascal, StatementRewrites) {
  Registry r;
  auto pas = [&](const QString& s) { return pascalize(s, r.fn()); };
  EXPECT_EQ(pas("if x > 0 then writeln('a') else writeln('b');"),
            "if x > 0 { print('a', sep='') }else { print('b', sep='');}");
  EXPECT_EQ(pas("begin if c then x := 1 end."), "{ if c { x = 1 }}");
  EXPECT_EQ(pas("if c then begin x := 1 end else y := 2;"), "if c { x = 1 } else { y = 2;}");
  // The test sits at the end of an endless loop, so the body runs at least once. The until
  // condition is used without negation: from x = 5 the body makes 6, and 6 > 5 breaks.
  EXPECT_EQ(pas("repeat x := x + 1 until x > 5; y := 1;"),
            "while (1) { x = x + 1 if (x > 5) { break; }} y = 1;");
  // The if block must close before the until test; inside it, the loop could end only when c
  // holds.
  EXPECT_EQ(pas("repeat if c then x := 1 until d;"), "while (1) { if c { x = 1 }if (d) { break; }}");
  // Both bounds of a Pascal for are inclusive, hence <= here and >= with a step of -1 for downto.
  EXPECT_EQ(pas("for i := 1 to n do x := i;"), "for (i = 1; i <= n; i = i + 1) {x = i;}");
  EXPECT_EQ(pas("for i := 10 downto 1 do writeln(i);"), "for (i = 10; i >= 1; i = i - 1) {print(i, sep='');}");
  EXPECT_EQ(pas("for i = 1 do x := 1;"), "for i = 1 { x = 1;}");
  // Pascal puts nothing between arguments, hence the empty sep. The empty end marks write, which
  // does not finish the line.
  EXPECT_EQ(pas("writeln; writeln(); write('N: ');"), "print('', sep=''); print('', sep=''); print('N: ', sep='', end='');");
  EXPECT_EQ(pas("writeln(c:0:1, ' C');"), "print(c:0:1, ' C', sep='');");
  EXPECT_EQ(pas("readln; readln(a, b);"), "scanf(); scanf(&a, &b);");
  EXPECT_EQ(pas("writeln('J: ', a + b);"), "print('J: ', a + b, sep='');");
  EXPECT_EQ(pas("program p;\nvar a, b: integer;\n  c: real;\nbegin a := 1; end."), "\n;\n{ a = 1; }");
  EXPECT_EQ(pas("const N = 10; M = 2;\nbegin x := N; end."), "N = 10;M = 2;{ x = N; }");
  // Labels in a list are joined with or, and a range becomes two inclusive comparisons: hari = 5
  // passes >= 4 and <= 6, so x becomes 3.
  EXPECT_EQ(pas("case hari of 1: x := 1; 2, 3: x := 2; 4..6: x := 3; else x := 0 end;"),
            "if (hari == 1) { x = 1; } else if (hari == 2 or hari == 3) { x = 2; } else if (hari >= 4 and "
            "hari <= 6) { x = 3; } else { x = 0; }");
  // Without "of" the case header stays as text, but the assignment after it is still rewritten.
  EXPECT_EQ(pas("case k x := 1;"), "case k x = 1;");
}

TEST(Pascal, WidthsAndParameterLists) {
  EXPECT_EQ(pascalWritelnArg("x:8:2"), "round((x) * 100.0) / 100.0");
  // The factor stops at nine decimals even though twelve are asked for.
  EXPECT_EQ(pascalWritelnArg("x:0:12"), "round((x) * 1000000000.0) / 1000000000.0");
  EXPECT_EQ(pascalWritelnArg("x:5"), "x");
  EXPECT_EQ(pascalWritelnArg("x:0:0"), "x");
  EXPECT_EQ(pascalWritelnArg("'a:b'"), "'a:b'");
  EXPECT_EQ(stripPascalParamTypes("p, l: integer"), "p, l");
  // Groups divided by semicolons become one comma list, without var and the types.
  EXPECT_EQ(stripPascalParamTypes("var a: integer; b: real"), "a, b");
}

TEST(Pascal, RoutinesAreRegisteredWithResultsKeptUntilTheEnd) {
  Registry r;
  const QString out = pascalize(
      "function faktorial(n: integer): integer;\nbegin\n  if n <= 1 then faktorial := 1 else faktorial := n * "
      "faktorial(n - 1);\nend;\nprocedure sapa;\nbegin\n  writeln('hai');\nend;\nbegin\n  x := faktorial(5);\nend.",
      r.fn());
  // Each routine leaves a label line where it stood, and the main block follows with its own
  // braces.
  EXPECT_EQ(out, "FUNCTION: faktorial(n: integer);\nFUNCTION: procedure sapa;\n{\n  x = faktorial(5);\n}");
  ASSERT_EQ(r.defs.size(), 2);
  EXPECT_EQ(r.defs[0].first, "faktorial(n)");
  auto def = parseFunctionDefinition(r.defs[0].first, r.defs[0].second);
  ASSERT_TRUE(def);
  EXPECT_EQ(def->params, QStringList({"n"}));
  // Assigning to the function's name does not leave the routine in Pascal, so it stays an
  // assignment and the return comes last. For n = 1 the first branch sets faktorial to 1 and the
  // final line returns it.
  EXPECT_EQ(def->body, QStringList({"if n <= 1 {", "faktorial = 1", "}", "else {", "faktorial = n * faktorial(n - 1)",
                                    "}", "}", "return faktorial"}));
  // A routine without parameters is registered with an empty list.
  EXPECT_EQ(r.defs[1].first, "sapa()");
}

TEST(Pascal, SingleStatementBranchesInRoutinesEndAtTheirStatement) {
  const QStringList lines = normalizeFunctionStmts(splitFunctionBody(pascalFunctionBody(
      "var r: integer;\nbegin\n  if a > b then r := a else r := b;\n  r := r * 2;\n  if r > 10 then exit(10);\n"
      "  maks := r;\nend;",
      "maks")));
  // The else block closes before the doubling, so that line runs after either branch: a = 3 and b
  // = 2 give r = 3, then 6. An exit with a value becomes a return of that value.
  EXPECT_EQ(lines, QStringList({"var r: integer", "if a > b {", "r = a", "}", "else {", "r = b", "}", "r = r * 2",
                                "if r > 10 {", "return 10", "}", "maks = r", "}", "return maks"}));
  // The false argument marks a procedure, so no final return of a result is added, and a bare exit
  // becomes a bare return.
  const QStringList proc = splitFunctionBody(pascalFunctionBody("begin if x then exit; y := 1; end;", "p", false));
  EXPECT_EQ(proc, QStringList({"if x {", "return", "}", "y = 1", "}"}));
}
