// The source formatter: whole-file cases, the spacing pass, one-line block
// expansion and the safety net.

#include <gtest/gtest.h>

#include "services/editing/code_formatter.h"
#include "services/editing/source_tokens.h"

namespace {

QString lines(std::initializer_list<const char*> ls) {
  QStringList out;
  for (const char* l : ls) out << QString::fromUtf8(l);
  return out.join(u'\n');
}

// One input and its expected result. The file name matters only for its extension, which picks the
// rules; the first field labels a failure.
struct FormatCase {
  const char* what;
  const char* file;
  QString input;
  QString expected;
};

// The second check starts from the expected text, not from the first result. It therefore also
// proves that the expected text written in the case is itself stable, even when the first check
// fails.
void runFormatCases(const std::vector<FormatCase>& cases, int width = 4) {
  for (const FormatCase& c : cases) {
    EXPECT_EQ(formatSource(QString::fromUtf8(c.file), c.input, width), c.expected) << c.what;
    // Formatting is idempotent.
    EXPECT_EQ(formatSource(QString::fromUtf8(c.file), c.expected, width), c.expected)
        << c.what << " (second pass)";
  }
}

// The semicolons in a for header neither break the line nor get a space after them, while those in
// the expanded body end a line each. A .txt file only has its white space cleaned: carriage
// returns and trailing blanks go, and the three blank lines between a and b become two.
TEST(FormatSource, WholeFilesAsTheExamplesShow) {
  runFormatCases({
      {"python if/else", "a.py", lines({"if umur>=17:", "  print(\"Dewasa\")", "else:", "  print(\"Anak\")"}),
       lines({"if umur >= 17:", "    print(\"Dewasa\")", "else:", "    print(\"Anak\")"})},
      {"one-line main", "a.c", "int main(){printf(\"hi\");return 0;}",
       lines({"int main() {", "    printf(\"hi\");", "    return 0;", "}"})},
      {"for loop", "a.c", "for(int i=0;i<n;i++){sum+=i;}",
       lines({"for (int i = 0;i < n;i++) {", "    sum += i;", "}"})},
      {"unindented C", "a.c",
       lines({"int main() {", "int n;", "if (n > 0) {", "printf(\"pos\\n\");", "}", "else {",
              "printf(\"neg\\n\");", "}", "return 0;", "}"}),
       lines({"int main() {", "    int n;", "    if (n > 0) {", "        printf(\"pos\\n\");", "    }",
              "    else {", "        printf(\"neg\\n\");", "    }", "    return 0;", "}"})},
      {"text clean-up", "notes.txt", "a  \r\n\r\n\r\n\r\nb\t\r\n\r\n", "a\n\n\nb"},
      {"else-if chain", "a.c", "void f() { if (a) { x(); } else if (b) { y(); } }",
       lines({"void f() {", "    if (a) {", "        x();", "    } else if (b) {", "        y();", "    }", "}"})},
  });
}

// Depth comes from open brackets alone, so the body of a for without braces stays at the level of
// its header, and brackets inside strings and comments do not count. Preprocessor lines are
// indented like code. In a raw string the later lines keep even their trailing blanks, since those
// are part of the value. Unlike in a .txt file, the three blank lines in the middle all stay; just
// those at the end are dropped.
TEST(FormatSource, BraceLanguageIndentation) {
  runFormatCases({
      {"} else { at depth 2", "a.c", lines({"void f() {", "if (a) {", "if (b) {", "x();", "} else {", "y();", "}", "}", "}"}),
       lines({"void f() {", "    if (a) {", "        if (b) {", "            x();", "        } else {",
              "            y();", "        }", "    }", "}"})},
      {"continued call", "a.c", lines({"foo(a,", "b);", "int a[] = {1,", "2};"}),
       lines({"foo(a,", "    b);", "int a[] = {1,", "    2};"})},
      {"cascade", "a.dart", lines({"var s = StringBuffer()", "..write('a');"}),
       lines({"var s = StringBuffer()", "    ..write('a');"})},
      {"braces in literals", "a.c", lines({"String t = \"}\"; // {", "x();"}),
       lines({"String t = \"}\"; // {", "x();"})},
      {"body without braces", "a.c", lines({"for (;;)", "x();"}), lines({"for (;;)", "x();"})},
      {"preprocessor", "a.c", lines({"#include <stdio.h>", "int f() {", "#ifdef X", "return 1;", "#endif", "}"}),
       lines({"#include <stdio.h>", "int f() {", "    #ifdef X", "    return 1;", "    #endif", "}"})},
      {"raw string lines stay", "a.cpp", lines({"void f() {", "auto s = R\"(abc", "   def  ", "  )\";", "x();", "}"}),
       lines({"void f() {", "    auto s = R\"(abc", "   def  ", "  )\";", "    x();", "}"})},
      {"blank lines kept, trailing ones dropped", "a.c", "a\r\n\r\n\r\n\r\nb\r\n\r\n", "a\n\n\n\nb"},
      {"only blank lines", "a.c", "\n  \n\t\n", ""},
      {"extension in any case", "Main.CPP", "int main(){return 0;}", lines({"int main() {", "    return 0;", "}"})},
  });
  // A name without a known extension gets white-space cleaning only. The tab in front of b must
  // survive, as a makefile needs it.
  EXPECT_EQ(formatSource("makefile", "a:\n\tb  \n"), "a:\n\tb");
  // Pascal is neither re-indented nor respaced: "x:=1" stays tight and keeps its two columns, and
  // just the trailing blanks go.
  EXPECT_EQ(formatSource("prog.pas", "begin  \n  x:=1;\nend."), "begin\n  x:=1;\nend.");
  EXPECT_EQ(formatSource("a.c", ""), "");
}

// A closing line takes back a "(" only while that "(" still adds a level: the
// "(" of f(() { is taken over by the "{", so "});" lines up with f(() {.
TEST(FormatSource, ClosingLineOfACallbackLinesUpWithItsOpener) {
  // In the nested call nothing takes the brackets over, so both count: after "f(g(1," two are open
  // and the next line stands at 8. "2)," closes one, which puts "3);" at 4, and x() is back at 0.
  // In the callbacks the line opens both "(" and "{", yet the body moves by one level only.
  runFormatCases({
      {"dart forEach", "a.dart", lines({"void main() {", "list.forEach((x) {", "print(x);", "});", "}"}),
       lines({"void main() {", "    list.forEach((x) {", "        print(x);", "    });", "}"})},
      {"js callback", "a.js", lines({"setTimeout(() => {", "run();", "}, 10);"}),
       lines({"setTimeout(() => {", "    run();", "}, 10);"})},
      {"nested call still closes", "a.c", lines({"f(g(1,", "2),", "3);", "x();"}),
       lines({"f(g(1,", "        2),", "    3);", "x();"})},
  });
}

// Lines inside literals that span lines come out as they came and move no depth.
TEST(FormatSource, MultiLineLiteralsAndCommentsKeepTheirLines) {
  // The literals hold an unbalanced "{" on purpose: if it counted, the line after the literal
  // would be one level too deep. The closing quotes also keep their column, because moving them
  // could change the value. A block comment is different: its lines shift together by the 4
  // columns its first line moves, so " * if" ends up at column 5 and the stars stay aligned.
  runFormatCases({
      {"dart triple string", "a.dart",
       lines({"void main() {", "var s = '''", "  { a=b", "''';", "print(s);", "}"}),
       lines({"void main() {", "    var s = '''", "  { a=b", "''';", "    print(s);", "}"})},
      {"js template", "a.js", lines({"function f() {", "const t = `", "  ${a}+{", "`;", "return t;", "}"}),
       lines({"function f() {", "    const t = `", "  ${a}+{", "`;", "    return t;", "}"})},
      {"java text block", "A.java",
       lines({"class A {", "String s = \"\"\"", "    {x=1", "    \"\"\";", "}"}),
       lines({"class A {", "    String s = \"\"\"", "    {x=1", "    \"\"\";", "}"})},
      {"block comment moves with its first line", "a.c",
       lines({"void f() {", "/**", " * if (x) {", " */", "x();", "}"}),
       lines({"void f() {", "    /**", "     * if (x) {", "     */", "    x();", "}"})},
  });
}

// Code typed without indentation is nested by its keywords: a case goes one level under its match,
// and a body one level under its case, try or except. In the docstring the first line moves with
// the code while the later ones stay, since they are string content. The statement after it
// returns to the level of the block.
TEST(FormatSource, PythonBlocks) {
  runFormatCases({
      {"brackets", "a.py", lines({"data = [1,", "  2,", "  3]", "foo(a,", "b", ")"}),
       lines({"data = [1,", "    2,", "    3]", "foo(a,", "    b", ")"})},
      {"backslash", "a.py", lines({"total = 1 + \\", "  2"}), lines({"total = 1 + \\", "    2"})},
      {"match typed flat", "a.py", lines({"match x:", "case 1:", "print(1)", "case _:", "print(2)"}),
       lines({"match x:", "    case 1:", "        print(1)", "    case _:", "        print(2)"})},
      {"try typed flat", "a.py", lines({"try:", "x()", "except ValueError:", "pass", "finally:", "done()"}),
       lines({"try:", "    x()", "except ValueError:", "    pass", "finally:", "    done()"})},
      {"column 0 after a blank", "a.py", lines({"def f():", "  return 1", "", "print(f())"}),
       lines({"def f():", "    return 1", "", "print(f())"})},
      {"docstring", "a.py", lines({"def f(x):", "  \"\"\"doc", "    more", "  \"\"\"", "  return x"}),
       lines({"def f(x):", "    \"\"\"doc", "    more", "  \"\"\"", "    return x"})},
      {"blank lines not capped", "a.py", "a\n\n\n\n\nb\n\n", "a\n\n\n\n\nb"},
  });
  // The same text as in the last case above under another extension: the four blank lines that
  // Python keeps are cut to two in a text file.
  EXPECT_EQ(formatSource("notes.txt", "a\n\n\n\n\nb\n\n"), "a\n\n\nb");
}

// Each statement stays in the block its own indentation puts it in.
TEST(FormatSource, PythonStatementsKeepTheirBlocks) {
  // Indentation decides the blocks here, whatever its width: steps of 2 or 3 columns become 4.
  // "exception_count" and "elsewhere" begin like except and else, and matching by prefix would
  // take them for clauses of the try above. A comment in column 0 stays there without ending the
  // function, so "return a" keeps its level. The "#" inside a string must not start a comment, or
  // "end=''" after it would not get its space.
  runFormatCases({
      {"back to the outer block without a blank", "a.py",
       lines({"if x:", "  a()", "else:", "  b()", "print(1)"}),
       lines({"if x:", "    a()", "else:", "    b()", "print(1)"})},
      {"def right after a block", "a.py", lines({"def f():", "  for i in r:", "    g(i)", "def h():", "  pass"}),
       lines({"def f():", "    for i in r:", "        g(i)", "def h():", "    pass"})},
      {"a name that begins like a keyword", "a.py",
       lines({"for e in xs:", "  try:", "    f(e)", "  except E:", "    pass", "  exception_count += 1",
              "  elsewhere = 2"}),
       lines({"for e in xs:", "    try:", "        f(e)", "    except E:", "        pass",
              "    exception_count += 1", "    elsewhere = 2"})},
      {"triple string after code", "a.py", lines({"def f():", "  s = \"\"\"", "x = 1", "    y=2", "\"\"\"", "  print(s)"}),
       lines({"def f():", "    s = \"\"\"", "x = 1", "    y=2", "\"\"\"", "    print(s)"})},
      {"a comment does not close a block", "a.py", lines({"def f():", "  a = 1", "# note", "  return a"}),
       lines({"def f():", "    a = 1", "# note", "    return a"})},
      {"keyword argument and string with a hash", "a.py",
       lines({"if ok:", "   print('# not a comment',end='')", "   f(x=1)"}),
       lines({"if ok:", "    print('# not a comment', end='')", "    f(x=1)"})},
  });
}

// Broken code must not make formatting drift: a second pass over the result
// changes nothing, also where a one-line block follows an unclosed bracket.
TEST(FormatSource, BrokenCodeFormatsStably) {
  // No expected layout is given, since broken code has no single right one. The inputs leave a
  // string, a parenthesis or a square bracket open, so the depth in the following lines is
  // unreliable.
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"a.c", "int main(){\nprintf(\"oops);\nif(a){b();}\nreturn 0;\n}"},
      {"A.java", "class A {\nA(int m; }\nvoid f() { g(); }\n}"},
      {"a.js", "console.log([...rang { yield a; [a, b] = [b, a + b]; }\n}\nconst t = (n) => {\nreturn n;\n};"},
      {"a.py", "def f(:\n  x = [1,\nif y:\n    pass\n  )\nz = 1"},
  };
  for (const auto& c : cases) {
    // What counts is that this first result is a fixed point. If a second pass moved a line,
    // saving with formatting on would change the file again and again.
    const QString once = formatSource(QString::fromUtf8(c.file), QString::fromUtf8(c.text), 4);
    EXPECT_EQ(formatSource(QString::fromUtf8(c.file), once, 4), once) << c.text;
  }
}

struct SpacingCase {
  const char* in;
  const char* out;
};

// Spacing is checked on single lines, without indentation or block expansion. The result is fed
// back in, because a rule that adds a space must recognise its own output and not add another.
void runSpacing(const std::vector<SpacingCase>& cases, LexLanguage lang) {
  for (const SpacingCase& c : cases) {
    const QString in = QString::fromUtf8(c.in);
    // respaceLine is used rather than normalizeSpacing, so the token check for the line is part of
    // what is tested.
    const QString out = formatter::respaceLine(in, formatter::SpacingContext{lang});
    EXPECT_EQ(out, QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(formatter::respaceLine(out, formatter::SpacingContext{lang}), out) << c.in << " (again)";
  }
}

// Spaces are added but existing ones are not removed: "a  =  b" and "a , b" stay as typed. A sign
// is binary after an operand, as in "(a)-b" or "'a'-'0'", and unary after an operator, "return" or
// an opening bracket.
TEST(NormalizeSpacing, BraceLanguages) {
  // Where a character has several meanings the line is left as typed. "*" may be a pointer, so
  // "b*-c" stays tight, as do "<<" and "?:". "<" is spaced in the comparison "x<3" but not in type
  // arguments, where the comma still gets its space. Text in strings, raw strings, comments and
  // include lines is not touched.
  runSpacing({{"for(int i=0;i<n;i++){sum+=i;}", "for (int i = 0;i < n;i++) {sum += i;}"},
              {"if(x==1&&y!=2){", "if (x == 1 && y != 2) {"},
              {"p->x=-1;", "p->x = -1;"},
              {"return -1;", "return -1;"},
              {"f(&x, *p)", "f(&x, *p)"},
              {"a=b*-c;", "a = b*-c;"},
              {"x[i-1]", "x[i - 1]"},
              {"(a)-b", "(a) - b"},
              {"'a'-'0'", "'a' - '0'"},
              {"z=a/b%c", "z = a / b % c"},
              {"a&b|c", "a & b | c"},
              {"a&&b||c", "a && b || c"},
              {"cout<<x<<endl;", "cout<<x<<endl;"},
              {"std::cout<<x;", "std::cout<<x;"},
              {"std::vector<int> v;", "std::vector<int> v;"},
              {"i++;j--;", "i++;j--;"},
              {"x = a?b:c;", "x = a?b:c;"},
              {"a::b=c;", "a::b = c;"},
              {"template<typename T>", "template<typename T>"},
              {"map<string,int> m;", "map<string, int> m;"},
              {"int *p = &x;", "int *p = &x;"},
              {"int* p;", "int* p;"},
              {"auto f = [=](int x){return x;};", "auto f = [=](int x) {return x;};"},
              {"}while(x<3);", "}while (x < 3);"},
              {"else{", "else {"},
              {"foo(){", "foo() {"},
              {"printf(\"a=%d,b=%d\\n\",a,b); // a=b", "printf(\"a=%d,b=%d\\n\", a, b); // a=b"},
              {"s = R\"(a=b)\"+t;", "s = R\"(a=b)\" + t;"},
              {"/* a=b */x=1;", "/* a=b */x = 1;"},
              {"#include<stdio.h>", "#include<stdio.h>"},
              {"a , b", "a , b"},
              {"f(a,)", "f(a, )"},
              {"a  =  b", "a  =  b"}},
             LexLanguage::cpp);
}

// Operators of three or more characters, compound assignments and exponents
// come out whole; type arguments stay tight.
TEST(NormalizeSpacing, WholeTokensAndTypeArguments) {
  // The backslash in "?\?=" belongs to C++, not to the test input: it keeps the compiler from
  // reading a trigraph. "1e-5" is one number, but in "0x1e-5" the e is a hex digit, so the minus
  // there is a subtraction. "<b&&c>" has the outline of type arguments, yet "&&" cannot stand
  // between them, so both signs are treated as comparisons. The shift ">>>" stays tight, while its
  // assignment form is spaced.
  runSpacing({{"x<<=1;y>>=2;z>>>=3;", "x <<= 1;y >>= 2;z >>>= 3;"},
              {"a?\?=b;c===d;e!==f;", "a ?\?= b;c === d;e !== f;"},
              {"k&=1;m|=2;n^=3;q~/=2;", "k &= 1;m |= 2;n ^= 3;q ~/= 2;"},
              {"c=a<=>b;", "c = a <=> b;"},
              {"x=a>>>2;", "x = a>>>2;"},
              {"d=1e-5+2.5E+3-x;", "d = 1e-5 + 2.5E+3 - x;"},
              {"h=0x1e-5;", "h = 0x1e - 5;"},
              {"List<Foo> xs = [];", "List<Foo> xs = [];"},
              {"Map<String,List<int>> m={};", "Map<String, List<int>> m = {};"},
              {"ArrayList<Integer> xs=new ArrayList<>();", "ArrayList<Integer> xs = new ArrayList<>();"},
              {"var a=<int>[1,2];", "var a = <int>[1, 2];"},
              {"if(a<b&&c>d)x=1;", "if (a < b && c > d)x = 1;"},
              {"int i=a<b?c:d;", "int i = a < b?c:d;"}},
             LexLanguage::dart);
  // A slash after "=" starts a regular expression, whose "=" must stay tight; after an operand it
  // divides, as in "a/b/c". A template literal is kept whole, including the code inside "${b+c}".
  runSpacing({{"var r=/a=b/g.test(s)+1;", "var r = /a=b/g.test(s) + 1;"},
              {"let t=`a=${b+c}`+d;", "let t = `a=${b+c}` + d;"},
              {"x=a/b/c;", "x = a / b / c;"}},
             LexLanguage::javascript);
}

// Inside parentheses "=" marks a default or a keyword argument and stays tight, while ":=" is
// spaced even there. "//" is floor division and not a comment, "**" is left as typed, and the text
// after "#" is not touched.
TEST(NormalizeSpacing, Python) {
  runSpacing({{"x=y//2  # a//b", "x = y // 2  # a//b"},
              {"elif(x>1):", "elif (x > 1):"},
              {"print(a,b)", "print(a, b)"},
              {"def f(a=1, *args, **kw):", "def f(a=1, *args, **kw):"},
              {"y = x**2", "y = x**2"},
              {"x//=2", "x //= 2"},
              {"if (n:=len(a))>10: pass", "if (n := len(a)) > 10: pass"},
              {"s = 'don''t'#x=1", "s = 'don''t'#x=1"}},
             LexLanguage::python);
}

// The block is split at its semicolons, so "break;" gets its own line after "case 1: a();", while
// the enum's list without semicolons stays on one. An if with else is laid out inside a function
// or a loop, but not when it is the whole line itself. Initialisers, structs, do loops, callbacks,
// bare blocks, macros and blocks with a trailing comment are declined too.
TEST(OneLineBlock, ExpandedLayouts) {
  const QString unit(4, u' ');
  struct Case {
    const char* in;
    std::vector<const char*> out;  // empty: not expanded
  } cases[] = {
      {"int main(){printf(\"hi\");return 0;}", {"int main() {", "    printf(\"hi\");", "    return 0;", "}"}},
      {"if(x>0){y=1;}", {"if (x > 0) {", "    y = 1;", "}"}},
      {"else { y(); }", {"else {", "    y();", "}"}},
      {"switch (x) { case 1: a(); break; default: b(); }",
       {"switch (x) {", "    case 1: a();", "    break;", "    default: b();", "}"}},
      {"enum Color { red, green }", {"enum Color {", "    red, green", "}"}},
      {"if (s == \"{\") { x(); }", {"if (s == \"{\") {", "    x();", "}"}},
      {"void f() { if (a) { x(); } else { y(); } }",
       {"void f() {", "    if (a) {", "        x();", "    } else {", "        y();", "    }", "}"}},
      {"void f() { int x = 0; if (a) { x = 1; } else { x = 2; } print(x); }",
       {"void f() {", "    int x = 0;", "    if (a) {", "        x = 1;", "    } else {", "        x = 2;", "    }",
        "    print(x);", "}"}},
      {"void f() { if (a) { x(); } else if (b==1) { y(); } else { z(); } return; }",
       {"void f() {", "    if (a) {", "        x();", "    } else if (b == 1) {", "        y();", "    } else {",
        "        z();", "    }", "    return;", "}"}},
      {"while (x) { if (a) { b(); } else { if (c) { d(); } } }",
       {"while (x) {", "    if (a) {", "        b();", "    } else {", "        if (c) {", "            d();",
        "        }", "    }", "}"}},
      {"if (a) { x(); } else { y(); }", {}},
      {"if (a) { if (b) { x(); } else { y(); } }", {}},
      {"void f() { for (;;) { a(); } }", {}},
      {"int a[] = {1, 2, 3};", {}},
      {"struct P { int x; };", {}},
      {"do { i++; } while (i < 5);", {}},
      {"if (a) { b(); } // note", {}},
      {"foo(() { bar(); });", {}},
      {"{ a(); }", {}},
      {"#define B { x(); }", {}},
  };
  for (const Case& c : cases) {
    const auto got = formatter::expandOneLineBlock(QString::fromUtf8(c.in), unit);
    // An empty list stands for "must be declined", which differs from a result without lines: the
    // returned optional itself has to be empty.
    if (c.out.empty()) {
      EXPECT_FALSE(got.has_value()) << c.in;
      continue;
    }
    QStringList want;
    for (const char* l : c.out) want << QString::fromUtf8(l);
    // An ASSERT rather than an EXPECT, because the next line dereferences the optional, which is
    // undefined when it is empty. A failure here ends the whole test, including the later cases.
    ASSERT_TRUE(got.has_value()) << c.in;
    EXPECT_EQ(*got, want) << c.in;
  }
}

// The net tells a harmless change from one that alters the program.
TEST(SafetyNet, TokenStreamsSeeWhatMatters) {
  // Two texts and whether they count as the same program. Blanks between tokens do not matter, nor
  // do those in comments; blanks inside strings, raw strings, regular expressions and templates
  // do. In Python the block a line belongs to counts but not the width of its indentation, and a
  // line inside open brackets may stand anywhere. Joining two statements on one line is a change
  // even though the words are the same.
  struct Case {
    const char* what;
    LexLanguage lang;
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"spacing", LexLanguage::c, "int x=1;", "int   x = 1 ;", true},
      {"split operator", LexLanguage::python, "x //= 2", "x // = 2", false},
      {"split exponent", LexLanguage::dart, "x = 1e-5;", "x = 1e - 5;", false},
      {"string content", LexLanguage::c, "s = \"a b\";", "s = \"a  b\";", false},
      {"comment spacing", LexLanguage::c, "x; // a  b", "x; //a b", true},
      {"raw string", LexLanguage::cpp, "R\"(a\n  b)\"", "R\"(a\nb)\"", false},
      {"regex", LexLanguage::javascript, "r = /a b/;", "r = /a  b/;", false},
      {"template", LexLanguage::javascript, "t = `a ${ b }`;", "t = `a ${b}`;", false},
      {"python block", LexLanguage::python, "if a:\n    b()\nc()", "if a:\n    b()\n    c()", false},
      {"python indent width", LexLanguage::python, "if a:\n  b()\nc()", "if a:\n    b()\nc()", true},
      {"python continuation", LexLanguage::python, "f(a,\nb)", "f(a,\n        b)", true},
      {"python logical lines", LexLanguage::python, "a = 1\nb = 2", "a = 1 b = 2", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sameTokens(QString::fromUtf8(c.a), QString::fromUtf8(c.b), c.lang), c.same) << c.what;
}

// A respaced line whose tokens would change keeps its own spacing: Python 2's
// "<>" is one token that the operator rules would split into "< >".
TEST(SafetyNet, LineKeepsItsSpacingWhenRespacingWouldChangeIt) {
  const formatter::SpacingContext py{LexLanguage::python};
  // This is the plain rule without the check. It splits the operator, and the same pass would also
  // have spaced "x=1".
  EXPECT_EQ(formatter::normalizeSpacing(QStringLiteral("if a<>b: x=1"), py), "if a < > b: x = 1");
  // The tokens differ, so the whole line is given back as it came: "x=1" stays tight too, although
  // spacing that part would have been harmless.
  EXPECT_EQ(formatter::respaceLine(QStringLiteral("if a<>b: x=1"), py), "if a<>b: x=1");
  // The fallback works line by line. The first line is still spaced, and just the one with "<>" is
  // kept.
  EXPECT_EQ(formatSource("a.py", "y=2\nif a<>b: x=1\n", 4), "y = 2\nif a<>b: x=1");
}

}  // namespace
