// The pair table, the text field's diff-based pairing and the editor's
// reaction to characters that arrive through an input method.

#include <gtest/gtest.h>

#include "qt_print.h"
#include "services/editing/edit_script.h"
#include "services/editing/pairing.h"

namespace {

TEST(PairTable, ClosersAndClosingChars) {
  struct Row {
    const char* s;
    const char* closer;
    bool closing;
  } rows[] = {{"(", ")", false}, {"[", "]", false}, {"{", "}", false}, {"'", "'", true},
              {"\"", "\"", true}, {")", "", true}, {"]", "", true},   {"}", "", true},
              {"a", "", false},  {"((", "", false}, {"", "", false}};
  for (const Row& r : rows) {
    EXPECT_EQ(closingFor(QString::fromUtf8(r.s)), QString::fromUtf8(r.closer)) << r.s;
    EXPECT_EQ(isClosingChar(QString::fromUtf8(r.s)), r.closing) << r.s;
  }
  EXPECT_EQ(firstDiff(u"abc", u"abd"), 2);
  EXPECT_EQ(firstDiff(u"ab", u"abc"), 2);
  EXPECT_TRUE(inStringOrComment(u"x = 'a", 6));
  EXPECT_TRUE(inStringOrComment(u"a // b", 6));
  EXPECT_FALSE(inStringOrComment(u"/* a */ b", 9));
}

// One keystroke in the auto-closing text field: (old, new, caret) -> value.
TEST(AutoPairDiff, TypedAndDeletedCharacters) {
  struct Row {
    const char* what;
    const char* before;  // marked: the field before the keystroke
    const char* after;   // marked: the field as the keystroke left it
    const char* result;  // marked, or nullptr for no correction
  } rows[] = {
      {"( in an empty field", "‸", "(‸", "(‸)"},
      {") steps over", "(‸)", "()‸)", "()‸"},
      {"quote after a letter", "n‸", "n'‸", nullptr},
      {"quote after a space", "n ‸", "n '‸", "n '‸'"},
      {"{ after // anywhere earlier", "// x ‸", "// x {‸", nullptr},
      {"backspace in [ ]", "[‸]", "‸]", "‸"},
      {"delete in [ ]", "[‸]", "[‸", "‸"},
      {"backspace after ()", "()‸", "(‸", "‸"},
      {"paste of several characters", "‸", "(a‸", nullptr},
      {"a selection that is not collapsed", "‸", "⟦(⟧", nullptr},
  };
  for (const Row& r : rows) {
    const MarkedText before = parseMarkedText(QString::fromUtf8(r.before));
    const MarkedText after = parseMarkedText(QString::fromUtf8(r.after));
    const auto v = applyAutoPairDiff(before.text, after.text, after.selection);
    if (!r.result) {
      EXPECT_FALSE(v.has_value()) << r.what;
      continue;
    }
    ASSERT_TRUE(v.has_value()) << r.what;
    EXPECT_EQ(markText(v->text, TextSelection::collapsed(v->caret)), QString::fromUtf8(r.result)) << r.what;
  }
}

// Text from an input method: the editor compares the text before and after.
TEST(ImeAutoPair, ReactsLikeTheKeys) {
  struct Row {
    const char* what;
    const char* language;
    const char* before;
    const char* after;
    const char* result;  // nullptr: left as it arrived
  } rows[] = {
      {"opener pairs", "c", "x ‸", "x (‸", "x (‸)"},
      {"closer over its twin", "c", "f(‸)", "f()‸)", "f()‸"},
      {"brace on a blank line dedents", "c", "f() {\n  x();\n      ‸", "f() {\n  x();\n      }‸",
       "f() {\n  x();\n}‸"},
      {"opener in a comment", "c", "// ‸", "// (‸", nullptr},
      {"python: apostrophe in a comment does not open a string", "python", "# don't\n‸",
       "# don't\n[‸", "# don't\n[‸]"},
      {"deleting an opener takes its closer", "c", "(‸)", "‸)", "‸"},
  };
  for (const Row& r : rows) {
    const MarkedText before = parseMarkedText(QString::fromUtf8(r.before));
    const MarkedText after = parseMarkedText(QString::fromUtf8(r.after));
    const EditContext ctx{after.text, after.selection, QString::fromUtf8(r.language)};
    const auto edit = imeAutoPair(before.text, ctx);
    if (!r.result) {
      EXPECT_FALSE(edit.has_value()) << r.what;
      continue;
    }
    ASSERT_TRUE(edit.has_value()) << r.what;
    EXPECT_EQ(markText(edit->applyTo(after.text), edit->selection), QString::fromUtf8(r.result)) << r.what;
  }
}

}  // namespace
