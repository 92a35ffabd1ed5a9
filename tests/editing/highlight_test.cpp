// The editor's syntax colouring: word classes per language, the C mode
// derived from the C++ one, and comment and string state carried over lines.

#include <gtest/gtest.h>

#include "qt_print.h"
#include "services/editing/syntax_highlight.h"

namespace {

// The class of the span covering `word` in `line` ("" when it is plain).
QString classOf(const HighlightMode& mode, const QString& text, const QString& word, int line = 0) {
  // The lookup takes the first occurrence of the word in the line, so a row must pick a word whose
  // first match is the one it means: "a" in `<a href=...>` is found at column 1, the tag name.
  const QStringList lines = text.split(u'\n');
  const int col = int(lines[line].indexOf(word));
  EXPECT_GE(col, 0) << word.toStdString();
  // Only the word's first column is tested against the spans, and the first span covering it wins.
  // For "'Budi'" that is column 13, the opening quote.
  for (const TextSpan& t : highlightText(mode, text))
    if (t.line == line && t.span.start <= col && col < t.span.start + t.span.length) return t.span.cls;
  // A null QString compares equal to an empty one, so rows that expect plain text can simply give
  // "".
  return {};
}

TEST(Highlight, WordClassesByLanguage) {
  struct Case {
    const char* lang;
    const char* text;
    const char* word;
    const char* cls;
  };
  // The first rows pair the two C family modes on the same words: "namespace" and "std" are plain
  // in C but coloured in C++, while printf and NULL keep their classes in C. "BEGIN" in capitals
  // shows that Pascal keywords match in either case.
  const Case cases[] = {
      {"c", "namespace std { int x; }", "namespace", ""},
      {"c", "namespace std { int x; }", "std", ""},
      {"c", "printf(\"%d\", NULL);", "printf", "built_in"},
      {"c", "printf(\"%d\", NULL);", "NULL", "literal"},
      {"c", "_Bool ok = restrict;", "_Bool", "keyword"},
      {"c", "_Static_assert(1, \"x\");", "_Static_assert", "keyword"},
      {"c", "vector<int> v;", "vector", ""},
      {"cpp", "namespace a { std::vector<int> v; }", "namespace", "keyword"},
      {"cpp", "namespace a { std::vector<int> v; }", "std", "built_in"},
      {"cpp", "template <typename T> T f();", "template", "keyword"},
      {"python", "def f(x): return None  # don't", "def", "keyword"},
      {"python", "def f(x): return None  # don't", "None", "literal"},
      {"python", "def f(x): return None  # don't", "# don't", "comment"},
      {"python", "print(len(s))", "len", "built_in"},
      {"pascal", "BEGIN WriteLn('x') END.", "BEGIN", "keyword"},
      {"pascal", "{ komentar } x := 1;", "{ komentar }", "comment"},
      {"dart", "final name = 'Budi'; // nama", "'Budi'", "string"},
      {"dart", "final name = 'Budi'; // nama", "// nama", "comment"},
      {"javascript", "let r = /a+b/g;", "/a+b/g", "regexp"},
      {"java", "String s = \"x\"; int n = 42;", "42", "number"},
      {"html", "<a href=\"x.html\">k</a>", "a", "keyword"},
      {"html", "<a href=\"x.html\">k</a>", "href", "property"},
      {"html", "<a href=\"x.html\">k</a>", "\"x.html\"", "string"},
      {"c", "#include <stdio.h>", "#include", "meta"},
      {"c", "#include <stdio.h>", "<stdio.h>", "meta-string"},
      {"c", "int total = hitung(3);", "hitung", "function"},
  };
  // Failed expectations do not stop the loop, so one run reports each wrong row with its language,
  // word and source text.
  for (const Case& c : cases)
    EXPECT_EQ(classOf(highlightModeForKey(c.lang), c.text, c.word), QString::fromLatin1(c.cls))
        << c.lang << ": " << c.word << " in " << c.text;
}

TEST(Highlight, CModeIsBuiltOnceAndLeavesCppAlone) {
  // Addresses are compared, not contents: repeated calls must hand out one object, and the lookup
  // by key must return that same object rather than a copy.
  EXPECT_EQ(&cLang(), &cLang());
  EXPECT_EQ(&highlightModeForKey("c"), &cLang());
  EXPECT_EQ(cLang().aliases, (QStringList{"c", "h"}));
  // C++ must still know the words that C drops. This would fail if deriving the C mode changed the
  // C++ mode in place.
  EXPECT_EQ(cppLang().classOf("namespace"), "keyword");
  EXPECT_EQ(cppLang().classOf("nullptr"), "literal");
  EXPECT_EQ(cLang().classOf("nullptr"), "");
}

TEST(Highlight, CommentsAndStringsCarryOverLines) {
  const QString text = "int a; /* mulai\nmasih komentar\nselesai */ int b;\nchar *s = \"x\";";
  const HighlightMode& c = cLang();
  EXPECT_EQ(classOf(c, text, "masih", 1), "comment");
  EXPECT_EQ(classOf(c, text, "selesai", 2), "comment");
  EXPECT_EQ(classOf(c, text, "int", 2), "keyword");
  EXPECT_EQ(classOf(c, text, "char", 3), "keyword");
  // A Python triple-quoted string spans lines; a "#" inside it is no comment.
  const QString py = "s = \"\"\"satu\n# dua\n\"\"\"\nx = 1  # tiga";
  EXPECT_EQ(classOf(highlightModeForKey("python"), py, "# dua", 1), "string");
  EXPECT_EQ(classOf(highlightModeForKey("python"), py, "# tiga", 3), "comment");
  // An HTML comment over two lines.
  const QString html = "<!-- a\nb --> <p>";
  EXPECT_EQ(classOf(highlightModeForKey("html"), html, "b", 1), "comment");
  EXPECT_EQ(classOf(highlightModeForKey("html"), html, "p", 1), "keyword");
}

TEST(Highlight, StateAtLineEndsSettlesAfterAComment) {
  // The state after each line: equal states mean the following lines need
  // no new highlighting.
  HighlightState a, b;
  // The state is passed in and updated in place, so the two calls on `a` must run in text order:
  // the first leaves the comment open, the second starts inside it and closes it.
  highlightLine(cLang(), "int x; /* buka", a);
  EXPECT_FALSE(a == HighlightState{});
  highlightLine(cLang(), "tutup */ int y;", a);
  EXPECT_TRUE(a == HighlightState{});
  // A line comment ends with its line, so nothing carries over and the state is back at its
  // default.
  highlightLine(cLang(), "// baris komentar", b);
  EXPECT_TRUE(b == HighlightState{});
}

}  // namespace
