/*
 * Pins how C and C++ text is cut into tokens, and how the symbol index built from it declares
 * names and ties uses to declarations. The index tests analyse a short program, look declarations
 * up by name and order of appearance, and find a use by the offset of a piece of the text; equal
 * pointers then mean that the use resolves to that very declaration. The last test goes through
 * the queries: signature help, explanation and rename. Because offsets are found by searching, a
 * change to a snippet can make a piece match at an earlier place.
 */
#include <gtest/gtest.h>

#include "intel_test_util.h"
#include "services/intel/c_symbol_index.h"

using namespace intel_test;

namespace {

QString signatureOf(const CSymbolIndex& index, const QString& name, int nth = 0) {
  const DartSymDecl* d = decl(index, name, nth);
  return d ? d->signature : QStringLiteral("<none>");
}

}  // namespace

// Two closing angle brackets come as two tokens, so that `vector<vector<int>>` can close its lists
// one at a time; `>>=` is therefore split into `>` and `>=`. The suffix f stays in its number, but
// L becomes a token of its own.
TEST(CTokenizer, TokensAsTheIndexSeesThem) {
  const struct {
    const char* source;
    // Blanks after "#" are dropped for include but kept in "# endif", so the two spellings of a
    // directive do not always give the same token. A literal without its closing quote ends at the
    // line break, while a comment left open swallows the rest of the text. A letter such as é does
    // not continue a name and stands alone.
    QStringList tokens;
  } cases[] = {
      {"a->*b", {"a", "->", "*", "b"}},
      {"x >>= 1", {"x", ">", ">=", "1"}},
      {"vector<vector<int>> v;", {"vector", "<", "vector", "<", "int", ">", ">", "v", ";"}},
      {"0x1F 3.14 1.5f 10L 1e+5 2E-3", {"0x1F", "3.14", "1.5f", "10", "L", "1e+5", "2E-3"}},
      {"0x1e+5", {"0x1e", "+", "5"}},  // "e" is a hexadecimal digit, not an exponent
      // A hexadecimal floating number's exponent is "p", with its sign.
      {"0x1p-3 0X1.8P+4 0x2p5", {"0x1p-3", "0X1.8P+4", "0x2p5"}},
      {"s = \"a // b\"; // note\nc = 'x';", {"s", "=", "\"a // b\"", ";", "c", "=", "'x'", ";"}},
      {"/* a\nb */ k /* open", {"k"}},
      {"#  include <stdio.h>", {"#include", "<", "stdio", ".", "h", ">"}},
      {"#define N 3", {"#define", "N", "3"}},
      {"# endif", {"# endif"}},
      {"#", {"#"}},
      {"\"unterminated\nnext", {"\"unterminated", "next"}},
      {"'\\''", {"'\\''"}},
      {"café", {"caf", "é"}},
  };
  for (const auto& c : cases) EXPECT_EQ(tokenTexts(cTokenize(QString::fromUtf8(c.source))), c.tokens) << c.source;
}

TEST(CTokenizer, LinesCountEveryBreakBeforeTheToken) {
  const QList<CTok> tokens = cTokenize(QStringLiteral("a /* x\ny */ b\n\"s\\\nt\" c\n  d"));
  // The comment gives no token and the literal gives one, although it spans two lines. ASSERT
  // stops the test before the checks below could read past the end of the list.
  ASSERT_EQ(tokens.size(), 5);
  EXPECT_EQ(tokens[0].line, 0);
  EXPECT_EQ(tokens[1].line, 1);
  // A token that spans several lines carries the line it starts on.
  EXPECT_EQ(tokens[2].line, 2);
  EXPECT_EQ(tokens[3].line, 3);  // the escaped break inside the literal counts
  EXPECT_EQ(tokens[4].line, 4);
}

// Text without any token still gives an index whose lists can be asked, all of them empty.
TEST(CSymbolIndex, EmptyTextAndIncludeLines) {
  const CSymbolIndex empty = CSymbolIndex::analyze(QString());
  EXPECT_TRUE(empty.tokens().isEmpty());
  EXPECT_TRUE(empty.decls().isEmpty());
  EXPECT_TRUE(empty.refs().isEmpty());
  EXPECT_TRUE(empty.bracketPairs().isEmpty());

  // The names in an include line are cut into tokens like any others, but the index passes over
  // that line: stdio and h add neither a declaration nor a reference to the counts below.
  const CSymbolIndex index = CSymbolIndex::analyze(QStringLiteral("#include <stdio.h>\nint main() {\n}\n"));
  ASSERT_EQ(index.decls().size(), 1);
  EXPECT_EQ(index.decls()[0].kind, DartSymKind::function);
  EXPECT_EQ(index.decls()[0].signature, QStringLiteral("int main()"));
  EXPECT_TRUE(index.decls()[0].params.isEmpty());
  // The name in a declaration counts as a reference to itself, which the usage count in the last
  // test includes too.
  ASSERT_EQ(index.refs().size(), 1);  // main's own occurrence only
}

// Signatures are put together from tokens and not copied from the text. static and const are left
// out, `(void)` becomes an empty list, array brackets and default values disappear, and main
// without a type is given int. A type of two words, such as `unsigned long`, stays whole.
TEST(CSymbolIndex, FunctionsParametersAndSignatures) {
  const QString text = QStringLiteral("int add(int a, int b) { return a + b; }\n"
                                      "static const char *greet(void) { return \"hi\"; }\n"
                                      "unsigned long big(unsigned long n, const char *s, int arr[], double x = 1.5);\n"
                                      "main() { }\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  EXPECT_EQ(signatureOf(index, "add"), QStringLiteral("int add(int a, int b)"));
  ASSERT_EQ(decl(index, "add")->params.size(), 2);
  EXPECT_EQ(decl(index, "a")->kind, DartSymKind::parameter);
  EXPECT_EQ(signatureOf(index, "a"), QStringLiteral("int a"));
  EXPECT_EQ(signatureOf(index, "b"), QStringLiteral("int b"));
  // The piece reaches beyond the name so that the search lands in the body; a plain "a" would
  // already match in the word add.
  EXPECT_EQ(resolved(index, at(text, "a + b")), decl(index, "a"));
  EXPECT_EQ(resolved(index, at(text, "b; }")), decl(index, "b"));
  EXPECT_EQ(signatureOf(index, "greet"), QStringLiteral("char * greet()"));
  EXPECT_EQ(signatureOf(index, "big"), QStringLiteral("unsigned long big(unsigned long n, char s, int arr, double x)"));
  EXPECT_EQ(decl(index, "n"), nullptr);  // prototype parameters are not declared
  EXPECT_EQ(signatureOf(index, "main"), QStringLiteral("int main()"));
}

// A use takes the nearest declaration above it. sq(1) stands above both and finds none, sq(2)
// finds the prototype, and sq(3) finds the definition, which by then is the later of the two.
TEST(CSymbolIndex, PrototypeAndDefinitionResolveByPosition) {
  const QString text = QStringLiteral("int f1(void) { return sq(1); }\n"
                                      "int sq(int x);\n"
                                      "int f2(void) { return sq(2); }\n"
                                      "int sq(int x) { return x * x; }\n"
                                      "int f3(void) { return sq(3); }\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  EXPECT_EQ(declCount(index, "sq"), 2);
  EXPECT_EQ(declCount(index, "x"), 1);  // only the definition's x
  EXPECT_EQ(resolved(index, at(text, "sq(1)")), nullptr);
  EXPECT_EQ(resolved(index, at(text, "sq(2)")), decl(index, "sq", 0));
  EXPECT_EQ(resolved(index, at(text, "sq(3)")), decl(index, "sq", 1));
  // A call at the start of a statement is no declaration and resolves to nothing.
  const QString call = QStringLiteral("int main() { printf(\"%d\", 1); x = foo(1); }\nint foo(int a) { return a; }");
  // Without a type in front, `printf(` could pass for a function that leaves out its return type,
  // as `main() { }` does in an earlier test; here it opens a statement inside a body.
  const CSymbolIndex calls = CSymbolIndex::analyze(call);
  EXPECT_EQ(declCount(calls, "printf"), 0);
  // The call is still recorded as a reference, only without a declaration id. An unresolved name
  // and a place with no reference at all are thus different results, and the null check has to
  // come first.
  ASSERT_NE(refAtOffset(calls, at(call, "printf")), nullptr);
  EXPECT_FALSE(refAtOffset(calls, at(call, "printf"))->declId.has_value());
  // The definition of foo stands below main, and position counts even though the name is declared
  // in the same text.
  EXPECT_EQ(resolved(calls, at(call, "foo(1)")), nullptr);  // declared only further down
}

// One program holds the different ways to introduce a type or a member, followed by a main that
// uses them, so a type missed in the upper lines also shows in the variables declared further
// down.
TEST(CSymbolIndex, MacrosTypedefsTagsAndMembers) {
  const QString text = QStringLiteral("#define MAX 100\n"
                                      "typedef struct { int x; int y; } Point;\n"
                                      "struct P { int x; double y; };\n"
                                      "union U { int i; float f; } u;\n"
                                      "struct Node { int val; };\n"
                                      "struct Node;\n"
                                      "int main() {\n"
                                      "  int a[MAX];\n"
                                      "  a[0] = MAX;\n"
                                      "  Point pt;\n"
                                      "  struct P p, *q;\n"
                                      "  struct Node *head = 0;\n"
                                      "  p.y = q->y + head->val;\n"
                                      "}\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  // A macro has the same kind as a typedef; only the signature, "#define MAX" against "typedef
  // Point", tells them apart.
  EXPECT_EQ(decl(index, "MAX")->kind, DartSymKind::cTypedef);
  EXPECT_EQ(signatureOf(index, "MAX"), QStringLiteral("#define MAX"));
  EXPECT_EQ(refAtOffset(index, at(text, "MAX;")), nullptr);  // a macro used as a value makes no reference
  EXPECT_EQ(signatureOf(index, "a"), QStringLiteral("int a"));
  EXPECT_EQ(signatureOf(index, "Point"), QStringLiteral("typedef Point"));
  EXPECT_EQ(decl(index, "Point")->kind, DartSymKind::cTypedef);
  // Point has no tag, so this variable depends on the typedef line having made the name a type.
  EXPECT_EQ(signatureOf(index, "pt"), QStringLiteral("Point pt"));
  EXPECT_EQ(signatureOf(index, "P"), QStringLiteral("struct P"));
  EXPECT_EQ(decl(index, "P")->kind, DartSymKind::cStruct);
  // The typedef's members are not recorded; the tag's are.
  EXPECT_EQ(signatureOf(index, "x"), QStringLiteral("struct P.x"));
  EXPECT_EQ(signatureOf(index, "y"), QStringLiteral("struct P.y"));
  EXPECT_EQ(signatureOf(index, "U"), QStringLiteral("union U"));
  EXPECT_EQ(decl(index, "U")->kind, DartSymKind::cUnion);
  // u stands between the closing brace and the semicolon, so its type is the union that was just
  // defined.
  EXPECT_EQ(signatureOf(index, "u"), QStringLiteral("union U u"));
  // A second mention of a tag without a body refers to the first.
  EXPECT_EQ(declCount(index, "Node"), 1);
  // "Node;" first matches in the bare `struct Node;`, as the definition above has a brace after
  // the name. This is the second mention meant here.
  EXPECT_EQ(resolved(index, at(text, "Node;", 0)), decl(index, "Node"));
  EXPECT_EQ(signatureOf(index, "head"), QStringLiteral("struct Node head"));
  EXPECT_EQ(signatureOf(index, "q"), QStringLiteral("struct P q"));
  // Names behind a dot or an arrow are looked up as members. p.y and `q->y` both lead to the one y
  // that is recorded, and `head->val` reaches val through a pointer.
  EXPECT_EQ(resolved(index, at(text, "y = q")), decl(index, "y"));
  EXPECT_EQ(resolved(index, at(text, "y + head")), decl(index, "y"));
  EXPECT_EQ(resolved(index, at(text, "val;\n}")), decl(index, "val"));
}

// The tokenizer writes `# include` as "#include", which the index takes for a directive. Other
// words keep their blank, as "# endif" does in the tokenizer test, and so are not recognised.
TEST(CSymbolIndex, DirectiveLinesAreSkippedWhateverTheirSpacing) {
  const QString text = QStringLiteral("# include <stdio.h>\n#define SQ(x) \\\n  ((x) * (x))\nint k;\n# pragma once\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  EXPECT_EQ(refAtOffset(index, at(text, "stdio")), nullptr);
  EXPECT_EQ(refAtOffset(index, at(text, "x) * ")), nullptr);  // a continued directive line
  // k is found only if the skipping stops where the continued define ends; if it ran one line
  // further, this declaration would be lost.
  EXPECT_EQ(decl(index, "k")->kind, DartSymKind::variable);
  // "# pragma" with a blank is no directive word: its line is read as code.
  ASSERT_NE(refAtOffset(index, at(text, "once")), nullptr);
}

// Further declarators, enum constants, library and class types: without
// them every later use was an unknown name.
TEST(CSymbolIndex, EveryDeclaratorAndEveryUsualTypeDeclares) {
  // In the line that declares i, n, arr and last, the commas inside `f(1, 2)` and `{1, 2, 3}`
  // belong to the initialisers. Only a comma outside brackets starts another declarator; otherwise
  // last would be missed or a value taken for a name.
  const QString text = QStringLiteral("enum Color { RED, GREEN = 3 };\n"
                                      "typedef enum { ON, OFF } Mode;\n"
                                      "int main() {\n"
                                      "  int a, b;\n"
                                      "  int *p, *q;\n"
                                      "  int i = 0, n = f(1, 2), arr[3] = {1, 2, 3}, last;\n"
                                      "  string s;\n"
                                      "  vector<int> v;\n"
                                      "  map<string, int> m;\n"
                                      "  std::string t = \"x\";\n"
                                      "  auto k = 5;\n"
                                      "  FILE *fp = stdout;\n"
                                      "  ifstream in(\"data.txt\");\n"
                                      "  for (auto e : v) { }\n"
                                      "  Mode mode = ON;\n"
                                      "  return RED + b;\n"
                                      "}\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  // Each declarator repeats the type with its own star, so q in `int *p, *q` reads "int * q".
  // Constants show the tag of their enum, as in "enum Color.RED"; the enum behind Mode has no tag,
  // which leaves "enum ON".
  const struct {
    const char* name;
    const char* signature;
  } expected[] = {
      {"a", "int a"},           {"b", "int b"},         {"p", "int * p"},        {"q", "int * q"},
      {"i", "int i"},           {"n", "int n"},         {"arr", "int arr"},      {"last", "int last"},
      {"s", "string s"},        {"v", "vector<int> v"}, {"m", "map<string, int> m"}, {"t", "std::string t"},
      {"k", "auto k"},          {"fp", "FILE * fp"},    {"in", "ifstream in"},   {"e", "auto e"},
      {"mode", "Mode mode"},    {"RED", "enum Color.RED"}, {"GREEN", "enum Color.GREEN"}, {"ON", "enum ON"},
  };
  for (const auto& e : expected) {
    const DartSymDecl* d = decl(index, QString::fromLatin1(e.name));
    // Leaves the test before d is read through a null pointer, so names further down the table
    // stay unchecked after a miss.
    ASSERT_NE(d, nullptr) << e.name;
    EXPECT_EQ(d->signature, QString::fromLatin1(e.signature)) << e.name;
  }
  EXPECT_EQ(decl(index, "RED")->kind, DartSymKind::cEnum);
  // The constant is used in main, far outside the braces of its enum: unlike the names of a block,
  // enum constants stay visible after the closing brace.
  EXPECT_EQ(resolved(index, at(text, "RED + b")), decl(index, "RED"));
  EXPECT_EQ(resolved(index, at(text, "b;\n}")), decl(index, "b"));
  EXPECT_EQ(resolved(index, at(text, "ON;")), decl(index, "ON"));
  // f is only called, as the initialiser of n, and must not pass for one more declarator of that
  // list.
  EXPECT_EQ(declCount(index, "f"), 0);
}

// The definition opens with `struct Node *`, just like a variable of that type; the parameter list
// after the name makes it a function. Taken for a variable, newNode would have the wrong kind and
// v would be no parameter.
TEST(CSymbolIndex, FunctionReturningAStructPointerIsAFunction) {
  const QString text = QStringLiteral("struct Node { int v; };\n"
                                      "struct Node *newNode(int v) {\n"
                                      "  struct Node *n = 0;\n"
                                      "  return n;\n"
                                      "}\n"
                                      "int main() { struct Node *x = newNode(1); return x->v; }\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  const DartSymDecl* f = decl(index, "newNode");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->kind, DartSymKind::function);
  EXPECT_EQ(f->signature, QStringLiteral("struct Node * newNode(int v)"));
  // The tag is mentioned again inside the struct's users: in the return type, in the local n and
  // in main. These mentions refer back to the one declaration and add none.
  EXPECT_EQ(declCount(index, "Node"), 1);
  EXPECT_EQ(resolved(index, at(text, "Node *newNode")), decl(index, "Node"));
  EXPECT_EQ(resolved(index, at(text, "newNode(1)")), f);
  // The member v of Node is the first declaration of that name, so the parameter is number 1.
  EXPECT_EQ(decl(index, "v", 1)->kind, DartSymKind::parameter);
}

// Covers a class from its members to their use through an object and a pointer, with one method
// whose body stands outside the class.
TEST(CSymbolIndex, ClassesMembersConstructorsAndObjects) {
  const QString text = QStringLiteral("class Titik {\n"
                                      "public:\n"
                                      "  int x, y;\n"
                                      "  Titik(int a, int b) : x(a), y(b) {}\n"
                                      "  int jumlah() const;\n"
                                      "};\n"
                                      "int Titik::jumlah() const { return x + y; }\n"
                                      "int main() {\n"
                                      "  Titik t(1, 2);\n"
                                      "  Titik *p = &t;\n"
                                      "  return t.jumlah() + p->x;\n"
                                      "}\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  EXPECT_EQ(signatureOf(index, "Titik"), QStringLiteral("class Titik"));
  EXPECT_EQ(signatureOf(index, "x"), QStringLiteral("class Titik.x"));
  EXPECT_EQ(signatureOf(index, "y"), QStringLiteral("class Titik.y"));
  EXPECT_TRUE(index.isMember(decl(index, "x")->id));
  // The constructor shares its name with the class and is a declaration of its own, hence number
  // 1. Its signature has no return type, and the initialiser list after it is left out.
  EXPECT_EQ(signatureOf(index, "Titik", 1), QStringLiteral("Titik(int a, int b)"));
  EXPECT_EQ(decl(index, "a")->kind, DartSymKind::parameter);
  // In `x(a)` the two names resolve to different kinds: x is the member being set, a is the
  // constructor's parameter.
  EXPECT_EQ(resolved(index, at(text, "x(a)")), decl(index, "x"));
  EXPECT_EQ(resolved(index, at(text, "a), y")), decl(index, "a"));
  EXPECT_EQ(signatureOf(index, "jumlah"), QStringLiteral("int jumlah()"));
  // This body lies outside the braces of the class, yet its plain x still resolves to the member,
  // as it would inside.
  EXPECT_EQ(resolved(index, at(text, "x + y")), decl(index, "x"));
  EXPECT_EQ(signatureOf(index, "t"), QStringLiteral("Titik t"));
  // `Titik t(1, 2);` has the outline of a prototype, but the brackets hold values and no typed
  // parameters, so it declares an object.
  EXPECT_EQ(decl(index, "t")->kind, DartSymKind::variable);
  EXPECT_EQ(signatureOf(index, "p"), QStringLiteral("Titik * p"));
  // The call resolves to the declaration in the class body, the first jumlah, although the
  // definition outside the class stands nearer to it.
  EXPECT_EQ(resolved(index, at(text, "jumlah() +")), decl(index, "jumlah"));
  EXPECT_EQ(resolved(index, at(text, "x;\n}")), decl(index, "x"));
}

// Being the nearest declaration above is not enough: the block that holds it must still be open at
// the use. The names x and n are each declared twice to tell the two rules apart.
TEST(CSymbolIndex, NamesOfClosedBlocksAreOutOfSight) {
  const QString text = QStringLiteral("int main() {\n"
                                      "  int x = 1;\n"
                                      "  {\n"
                                      "    int x = 2;\n"
                                      "    x++;\n"
                                      "  }\n"
                                      "  return x;\n"
                                      "}\n"
                                      "int other(int n) { return n; }\n"
                                      "int n = 3;\n"
                                      "int last() { return n; }\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  // Inside the block the second x hides the first. At `return x` the inner one is still the nearer
  // above, but its brace has closed, so the outer one counts again.
  EXPECT_EQ(resolved(index, at(text, "x++")), decl(index, "x", 1));
  EXPECT_EQ(resolved(index, at(text, "x;\n}")), decl(index, "x", 0));
  // A parameter is seen in its function's body only.
  EXPECT_EQ(resolved(index, at(text, "n; }", 0)), decl(index, "n", 0));
  // The second "n; }" lies in last, where the parameter of other is gone; what remains is the
  // global n, the second declaration of the name.
  EXPECT_EQ(resolved(index, at(text, "n; }", 1)), decl(index, "n", 1));
}

// `MAX * n` looks like a pointer declaration, a type followed by a star and a name, and MAX does
// have the kind of a typedef. Here it follows `=` or `?` instead of opening a statement, so it is
// a product.
TEST(CSymbolIndex, TypeNamesInsideExpressionsDeclareNothing) {
  const QString text = QStringLiteral("#define MAX 10\n"
                                      "int main() {\n"
                                      "  int n = 2, total;\n"
                                      "  total = MAX * n;\n"
                                      "  total = n > 1 ? MAX * n : 0;\n"
                                      "  return total;\n"
                                      "}\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  // A second n declared by mistake would also take over the uses that follow it, which the two
  // checks below would show.
  EXPECT_EQ(declCount(index, "n"), 1);
  EXPECT_EQ(resolved(index, at(text, "n;\n")), decl(index, "n"));
  EXPECT_EQ(resolved(index, at(text, "n : 0")), decl(index, "n"));
}

// The template line declares T with the kind of a typedef. That lets T serve as the return type
// and makes a and b parameters instead of unknown words.
TEST(CSymbolIndex, TemplateParametersAreTypes) {
  const QString text = QStringLiteral("template <typename T>\nT biggest(T a, T b) { return a > b ? a : b; }\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  EXPECT_EQ(decl(index, "T")->kind, DartSymKind::cTypedef);
  EXPECT_EQ(signatureOf(index, "biggest"), QStringLiteral("T biggest(T a, T b)"));
  EXPECT_EQ(resolved(index, at(text, "a : b")), decl(index, "a"));
}

TEST(CSymbolIndex, QueriesSpeakCAndRefuseItsKeywords) {
  const QString text = QStringLiteral("int add(int a, int b) { return a + b; }\nint main() { return add(1, 2); }\n");
  const CSymbolIndex index = CSymbolIndex::analyze(text);
  // The 2 lies behind one comma of the call, so the active parameter is 1 counted from 0, which is
  // b.
  const int call = at(text, "2)");
  const auto sig = index.signatureAt(call);
  ASSERT_TRUE(sig.has_value());
  EXPECT_EQ(sig->decl.name, QStringLiteral("add"));
  EXPECT_EQ(sig->activeParam, 1);
  EXPECT_FALSE(index.signatureAt(at(text, "a + b")).has_value());  // "return" is no call
  // The explanation counts lines from 1, whereas tokens count them from 0. The two uses are the
  // name in the declaration itself and the call in main.
  EXPECT_EQ(index.explainAt(at(text, "add(1")), QStringLiteral("Ini adalah fungsi `add` dideklarasikan di baris 1.\n"
                                                              "Tanda tangan: `int add(int a, int b)`\n"
                                                              "Dipakai 2 kali di file ini."));
  // Started on the declaration of the parameter, the rename also changes its use in the body and
  // returns the whole new text. The a in add and in main stays, as names are replaced and not
  // letters.
  EXPECT_EQ(index.renameAt(at(text, "a, int"), QStringLiteral("x")),
            QStringLiteral("int add(int x, int b) { return x + b; }\nint main() { return add(1, 2); }\n"));
  // The same position accepts x above, so the refusal is due to the new word alone. The list mixes
  // words of C with words of C++, since one index serves both.
  for (const char* word : {"while", "int", "bool", "nullptr", "constexpr"})
    EXPECT_FALSE(index.renameAt(at(text, "a, int"), QString::fromLatin1(word)).has_value()) << word;
}
