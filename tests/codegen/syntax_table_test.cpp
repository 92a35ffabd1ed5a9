// The syntax table: how its forms are written out, and that every language's
// row holds the forms the generator cannot do without.

#include "services/translation/codegen_syntax.h"

#include <gtest/gtest.h>

using namespace codegen;

TEST(SyntaxForms, IndentSlotsAndEmptyLines) {
  // '>' indents one level deeper than the form's depth; a slot's value is
  // written as it stands, even when it holds "%1" itself.
  EXPECT_EQ(fillForm(">if not (%1):\n>>break", 1, 4, {QStringLiteral("a == '%1%2'")}),
            QStringLiteral("        if not (a == '%1%2'):\n            break\n"));
  // A trailing line break gives an empty line, without blanks.
  EXPECT_EQ(fillForm("def f():\n>pass\n", 0, 2), QStringLiteral("def f():\n  pass\n\n"));
  EXPECT_EQ(fillLine("for (%1; %2; %3) {", {"i = 0", "i < n", "i++"}), QStringLiteral("for (i = 0; i < n; i++) {"));
  // A slot without a value, and a '%' that starts no slot, stay as written.
  EXPECT_EQ(fillLine("scanf(\"%d\", &%1); %2", {"x"}), QStringLiteral("scanf(\"%d\", &x); %2"));
  EXPECT_TRUE(fillForm(nullptr, 3, 4).isEmpty());
}

TEST(SyntaxForms, QuoteEscapes) {
  const QString t = QStringLiteral("a'b\"c\\d");
  struct Case { QuoteEscape escape; const char* out; };
  const Case cases[] = {
      {QuoteEscape::backslashSingle, "a\\'b\"c\\d"},       {QuoteEscape::backslashDouble, "a'b\\\"c\\d"},
      {QuoteEscape::fullBackslashSingle, "a\\'b\"c\\\\d"}, {QuoteEscape::fullBackslashDouble, "a'b\\\"c\\\\d"},
      {QuoteEscape::doubledSingle, "a''b\"c\\d"},          {QuoteEscape::doubledDouble, "a'b\"\"c\\d"},
  };
  for (const Case& c : cases) EXPECT_EQ(escapeText(t, c.escape), QString::fromLatin1(c.out)) << c.out;
}

TEST(SyntaxTable, EveryRowHoldsTheFormsTheWalkNeeds) {
  for (TargetLang lang : kAllTargetLangs) {
    const LangSyntax& s = syntaxOf(lang);
    SCOPED_TRACE(s.name);
    EXPECT_EQ(targetLangFromName(QString::fromLatin1(s.name)), lang);  // rows in the order of the languages
    EXPECT_GT(s.indentWidth, 0);
    for (const char* form : {s.lineComment, s.commentOpen, s.statementEnd, s.assignSymbol, s.notForm, s.emptyText,
                             s.caseEquals, s.ifElse.first, s.ifElse.otherwise, s.whileOpen, s.foreverOpen, s.doOpen,
                             s.doClose, s.stopLine, s.exitLine, s.dispatchStart, s.dispatchGo, s.dispatchOpen,
                             s.dispatchFirstCase, s.dispatchCase, s.dispatchClose})
      EXPECT_NE(form, nullptr);
    // A block ends with a closing line or, where indentation ends it, may
    // need a statement of its own.
    EXPECT_TRUE(s.loopClose || s.emptyBlock);
    // A multi-way branch is a switch or a chain of tests.
    EXPECT_TRUE(s.hasSwitch || (s.caseChain.first && s.caseChain.next && s.caseChain.otherwise));
    // Reading: an assignment from a read line, or a statement that reads into the variable.
    for (int column = 0; column < 3; ++column)
      EXPECT_TRUE(s.readInto[column] || (s.readLine && s.readAssign) || (column == 0 && s.cStrings)) << column;
    // Printing: a call, or C's printf.
    EXPECT_TRUE(s.printForm || s.cStrings);
    // A typed hoisted declaration has a type and a zero for every kind.
    if (s.kindZeros[0]) {
      for (int k = 0; k < 4; ++k) EXPECT_TRUE(s.kindTypes[k] && s.kindZeros[k]) << k;
    }
  }
}
