// Editing commands as tables of (marked text, language, commands) -> marked
// text. "‸" is the caret, "⟦…⟧" a selection (base at "⟦"); the commands are
// those of qrv text-edit and go through the key table like key presses.

#include <gtest/gtest.h>

#include "services/editing/edit_script.h"
#include "qt_print.h"

namespace {

// One table row. It stores bare pointers, so the text behind them must live until runCases
// returns. A row that leaves out message gets nullptr, and its notifications are not checked.
struct Case {
  const char* what;
  const char* language;
  const char* before;
  const char* commands;
  const char* after;
  const char* message = nullptr;  // the last notification, when one is expected
};

// Runs each row on its own text and compares the marked result, so both the text and the caret or
// selection must match. A failed EXPECT lets the later rows run; what tells in the output which
// row it was.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    const QString lang = QString::fromUtf8(c.language);
    // The language name serves as the extension, as in "a.c", except for python and pascal, whose
    // extensions differ from their names.
    const QString file = lang == u"python"   ? QStringLiteral("a.py")
                         : lang == u"pascal" ? QStringLiteral("a.pas")
                                             : QString(QStringLiteral("a.") + lang);
    const ScriptResult r = runEditScript(QString::fromUtf8(c.before), file,
                                         QString::fromUtf8(c.commands), QString::fromUtf8(c.language), 4);
    // Checked first because an unknown command is reported here, which explains a text that did
    // not change as expected.
    EXPECT_TRUE(r.error.isEmpty()) << c.what << ": " << r.error.toStdString();
    EXPECT_EQ(r.marked, QString::fromUtf8(c.after)) << c.what;
    if (c.message) {
      // last() needs a non-empty list, so this is an ASSERT. It returns from runCases at once, and
      // the remaining rows of that table are skipped.
      ASSERT_FALSE(r.messages.isEmpty()) << c.what;
      EXPECT_EQ(r.messages.last(), QString::fromUtf8(c.message)) << c.what;
    }
  }
}

// Enter splits a bracket pair over three lines only when the closer directly follows the caret;
// with a space between, the closer moves down with the caret. Inside a block comment the new line
// keeps the indentation and adds " * ", so three columns become four before the star. The rows
// with apostrophes, "//" in a string and pascal's doubled quotes check that strings and comments
// are told apart per language, since a misread one would hide the bracket that follows.
TEST(EditCommands, EnterKeepsIndentationAndOpensBlocks) {
  runCases({
      {"after an opening brace", "c", "    if (x) {‸", "enter", "    if (x) {\n        ‸"},
      {"between braces", "c", "    f() {‸}", "enter", "    f() {\n        ‸\n    }"},
      {"space before the closer: no split", "c", "f(‸ )", "enter", "f(\n    ‸ )"},
      {"plain line keeps its indentation", "c", "  x = 1;‸", "enter", "  x = 1;\n  ‸"},
      {"line comment continues", "c", "x = 1; // note‸", "enter", "x = 1; // note\n// ‸"},
      {"// in a string is no comment", "c", "s = \"a//b\";‸", "enter", "s = \"a//b\";\n‸"},
      {"inside an unfinished block comment", "c", "/* start\n   more‸", "enter",
       "/* start\n   more\n    * ‸"},
      {"an earlier line comment does not stop a brace", "c", "// note\nif (x) {‸", "enter",
       "// note\nif (x) {\n    ‸"},
      {"python # comment continues", "python", "x = 1  # note‸", "enter", "x = 1  # note\n# ‸"},
      {"python // is floor division", "python", "y = a // b‸", "enter", "y = a // b\n‸"},
      {"python header indents", "python", "    if x > 0:‸", "enter", "    if x > 0:\n        ‸"},
      {"python # don't leaves no string open", "python", "# don't\ndef f(‸)", "enter",
       "# don't\ndef f(\n    ‸\n)"},
      {"pascal { } comment closes", "pascal", "{ it's }\nwriteln(‸)", "enter",
       "{ it's }\nwriteln(\n    ‸\n)"},
      {"pascal '' inside a string", "pascal", "s := 'it''s (';\nf(‸)", "enter",
       "s := 'it''s (';\nf(\n    ‸\n)"},
  });
}

// A unit is four columns here. Shift-tab takes at most that much, so six spaces become two and two
// become none. Tab skips empty lines and a last line the selection only touches at its start. The
// backwards row expects a forward selection afterwards, as its result has no caret mark after "⟦".
TEST(EditCommands, TabAndShiftTab) {
  runCases({
      {"tab inserts a unit", "c", "a‸b", "tab", "a    ‸b"},
      {"shift-tab removes what there is", "c", "  x‸", "shift-tab", "x‸"},
      {"shift-tab without indentation", "c", "x‸", "shift-tab", "x‸"},
      {"selection ending at a line start leaves that line", "c", "⟦a\nb\n⟧c", "tab",
       "⟦    a\n    b\n⟧c"},
      {"empty lines stay empty", "c", "⟦a\n\nb⟧", "tab", "⟦    a\n\n    b⟧"},
      {"dedent a selection", "c", "⟦  a\n      b⟧", "shift-tab", "⟦a\n  b⟧"},
      {"a backwards selection starts at its first line after", "c", "x\n⟦‸ab\ncd⟧", "tab",
       "x\n⟦    ab\n    cd⟧"},
  });
}

// Whether a typed character pairs depends on the text around the caret: a quote after a letter
// stays single, and nothing pairs inside a string or comment. Typing a closer that is already
// there moves over it, so "(" and ")" give one pair and not "())". Backspace removes both halves
// only when the pair is empty.
TEST(EditCommands, BracketsAndQuotesPair) {
  runCases({
      {"( pairs, ) steps over", "c", "x = ‸", "type:(; type:)", "x = ()‸"},
      {"quote after a letter stays single", "c", "a‸", "type:\"", "a\"‸"},
      {"quote after a space pairs", "c", "a ‸", "type:\"", "a \"‸\""},
      {"no pairing in a string", "c", "s = \"‸\"", "type:(", "s = \"(‸\""},
      {"no pairing after //", "c", "// ‸", "type:(", "// (‸"},
      {"a quote steps over its twin inside a string", "c", "\"ab‸\"", "type:\"", "\"ab\"‸"},
      {"an opener wraps a selection", "c", "⟦abc⟧", "type:[", "[abc]‸"},
      {"backspace in an empty pair", "c", "{‸}", "backspace", "‸"},
      {"backspace before a letter", "c", "(‸a", "backspace", "‸a"},
      {"a letter replaces a selection", "c", "⟦abc⟧", "type:x", "x‸"},
      {"python: a comment's apostrophe opens no string", "python", "# don't\nx = ‸", "type:(",
       "# don't\nx = (‸)"},
      {"pascal: no pairing inside { }", "pascal", "{ x‸ }", "type:(", "{ x(‸ }"},
  });
}

// A typed "}" takes the indentation of the line with the matching open brace, so from column 8 it
// lands at column 4 below "if (a) {". This needs a blank line before the caret and a brace still
// open; otherwise the character is inserted as is. After enter between braces, it joins the closer
// below and no second one appears. Counting the brace in the string would leave the last row's
// closer at column 2.
TEST(EditCommands, ClosingBraceFindsItsIndentation) {
  runCases({
      {"blank middle line merges with the closer", "c", "  if (x) {‸}", "enter; type:}",
       "  if (x) {\n  }‸"},
      {"also with text after", "c", "if (x) {‸}\nfoo();", "enter; type:}", "if (x) {\n}‸\nfoo();"},
      {"dedents on a blank line", "c", "void f() {\n    if (a) {\n        x();\n        ‸", "type:}",
       "void f() {\n    if (a) {\n        x();\n    }‸"},
      {"no open brace: typed as is", "c", "  ‸", "type:}", "  }‸"},
      {"text before the caret: typed as is", "c", "f() {\n  x = 1‸", "type:}", "f() {\n  x = 1}‸"},
      {"a brace in a string is not counted", "c", "f() {\n  s = \"{\";\n  ‸", "type:}",
       "f() {\n  s = \"{\";\n}‸"},
  });
}

// Markers come off only when every selected line has one; a mixed selection gets one more on each
// line. Unlike tab, a selection ending at a line start includes that line. The block command wraps
// the word at the caret and selects it inside the markers, unwraps when the caret or selection is
// in a comment, and does nothing on white space.
TEST(EditCommands, CommentToggles) {
  runCases({
      {"comment a C line", "c", "int x;‸", "comment", "// int x;‸"},
      {"and back", "c", "int x;‸", "comment; comment", "int x;‸"},
      {"mixed lines are commented as a whole", "c", "⟦a\n// b⟧", "comment", "⟦// a\n// // b⟧"},
      {"python marker without a space", "python", "#x‸", "comment", "x‸"},
      {"a selection ending at a line start takes that line", "c", "⟦a\n⟧b", "comment", "⟦// a\n⟧// b"},
      {"the caret keeps its distance from the code's start", "c", "    foo‸ = 1;", "comment",
       "    // ‸foo = 1;"},
      {"block: the word at the caret", "c", "x = co‸unt;", "block-comment", "x = /*⟦count⟧*/;"},
      {"block: unwrap a selected comment", "c", "⟦/* a */⟧", "block-comment", "⟦ a ⟧"},
      {"block: caret inside a comment", "c", "/* a‸b */", "block-comment", " a‸b "},
      {"block: caret on white space", "c", "a ‸ b", "block-comment", "a ‸ b"},
  });
}

// Ctrl+F takes the word before the caret and selects that occurrence, not the first in the text.
// "=>" separates query and replacement. A dot matches only a dot, so "axb" stays and the count is
// 2. A search without a match leaves the text alone and names the query in the message.
TEST(EditCommands, FindAndReplace) {
  runCases({
      {"seeded from the word before the caret", "c", "total = 1;\nx = total‸;", "key:Ctrl+F",
       "total = 1;\nx = ⟦total⟧;"},
      {"next wraps to the first", "c", "ab ab ab‸", "find:ab; next", "⟦ab⟧ ab ab"},
      {"prev from the first goes to the last", "c", "‸ab ab ab", "find:ab; prev", "ab ab ⟦ab⟧"},
      {"the query is literal", "c", "a.b axb a.b‸", "replace-all:a.b=>X", "X axb X‸", "2 diganti"},
      {"case does not matter", "python", "Print print PRINT", "replace-all:Print=>p", "p p p", "3 diganti"},
      {"an empty replacement deletes", "c", "a1a2a3", "replace-all:a=>", "123", "3 diganti"},
      {"nothing found", "c", "abc", "replace-all:zz=>y", "abc", "Tidak ditemukan: zz"},
  });
}

TEST(EditCommands, NavigationAndFormat) {
  QString twenty;
  for (int i = 1; i <= 20; ++i) twenty += QStringLiteral("line %1\n").arg(i);
  twenty.chop(1);
  // These named strings own the bytes that the c_str() pointers in the rows refer to.
  const std::string twentyText = twenty.toStdString();
  const std::string twentyEnd = QString(twenty + QStringLiteral("‸")).toStdString();
  const std::string twentyStart = QString(QStringLiteral("‸") + twenty).toStdString();
  // Line numbers out of range are clamped: 1000 goes to the end of the text and 0 to its start.
  // The second row moves the caret to 30 first, so that the jump back is visible. Selecting a line
  // leaves out its newline. Format keeps the plain character offset: 21 is the end of the old text
  // and falls after "retu" in the new one.
  runCases({
      {"go to line 1000", "c", twentyText.c_str(), "goto:1000", twentyEnd.c_str()},
      {"go to line 0", "c", twentyText.c_str(), "caret:30; goto:0", twentyStart.c_str()},
      {"go to line 2", "c", "a\nbc\nd", "goto:2", "a\n‸bc\nd"},
      {"select the line", "c", "ab\ncd‸e\nf", "select-line", "ab\n⟦cde⟧\nf"},
      {"select the empty first line", "c", "‸\nabc", "select-line", "‸\nabc"},
      {"format keeps the caret's offset", "c", "int main(){return 0;}‸", "format",
       "int main() {\n    retu‸rn 0;\n}", "Diformat"},
      {"format of formatted code still says so", "c", "x = 1;‸", "format", "x = 1;‸", "Diformat"},
  });
}

// The tables trust this notation, so parsing and marking must be exact inverses.
TEST(EditCommands, MarkedTextRoundTrips) {
  // Covers a caret, both selection directions, no mark at all, an empty text and a fully selected
  // one.
  for (const char* s : {"ab‸c", "a⟦bc⟧d", "a⟦‸bc⟧d", "plain", "‸", "⟦x⟧"}) {
    const MarkedText m = parseMarkedText(QString::fromUtf8(s));
    EXPECT_EQ(markText(m.text, m.selection), QString::fromUtf8(s));
  }
  const MarkedText back = parseMarkedText(QString::fromUtf8("a⟦‸bc⟧"));
  // The base is given first: 3 is the end of "abc" and 1 is the caret.
  EXPECT_EQ(back.selection, TextSelection::range(3, 1));
  // Text without marks has no selection, which is different from a caret at 0.
  EXPECT_FALSE(parseMarkedText(QStringLiteral("plain")).selection.isValid());
  // An unknown command must set error, or the first check in runCases would miss a misspelt one.
  EXPECT_FALSE(runEditScript(QStringLiteral("x"), "a.c", QStringLiteral("jump")).error.isEmpty());
}

}  // namespace
