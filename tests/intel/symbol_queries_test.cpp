// The eight queries of every symbol index, on a small hand-made index: words
// are tokens, listed words are declared at their first occurrence, and every
// later occurrence resolves to the latest declaration before it.

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include "services/intel/symbol_index.h"

namespace {

struct Declared {
  QString name;
  DartSymKind kind;
  QString signature;
};

class ToyIndex : public CodeSymbolIndex {
 public:
  ToyIndex(const QString& text, const QList<Declared>& declared) {
    text_ = text;
    int line = 0;
    for (int i = 0; i < text.size();) {
      const QChar c = text[i];
      if (c == QLatin1Char('\n')) ++line;
      if (c.isSpace()) {
        ++i;
        continue;
      }
      int j = i + 1;
      const bool word = c.isLetter() || c == QLatin1Char('_');
      if (word)
        while (j < text.size() && (text[j].isLetterOrNumber() || text[j] == QLatin1Char('_'))) ++j;
      tokens_.append(IndexToken{text.mid(i, j - i), i, line, word});
      i = j;
    }
    QList<int> stack;
    for (int i = 0; i < tokens_.size(); ++i) {
      const QString& t = tokens_[i].text;
      if (t == "(" || t == "[" || t == "{") stack.append(i);
      else if ((t == ")" || t == "]" || t == "}") && !stack.isEmpty()) bracketPairs_.insert(stack.takeLast(), i);
    }
    QHash<QString, int> latest;
    for (const IndexToken& t : tokens_) {
      if (!t.isIdent || isKeyword(t.text)) continue;
      std::optional<int> id;
      const auto wanted = std::find_if(declared.begin(), declared.end(), [&](const Declared& d) { return d.name == t.text; });
      if (wanted != declared.end() && !latest.contains(t.text)) {
        id = addDecl(DartSymDecl{0, wanted->kind, t.text, t.offset, static_cast<int>(t.text.size()), t.line,
                                 std::nullopt, wanted->signature, {}});
        latest.insert(t.text, *id);
      } else if (latest.contains(t.text)) {
        id = latest.value(t.text);
      }
      addRef(t.text, t.offset, t.line, id);
    }
  }
  bool isKeyword(const QString& word) const override {
    static const QSet<QString> words{"if", "int", "return"};
    return words.contains(word);
  }

 protected:
  QString kindSentence(DartSymKind kind) const override {
    return kind == DartSymKind::function ? QStringLiteral("Ini adalah fungsi") : QStringLiteral("Ini adalah variabel");
  }
};

const QList<Declared> kCalls{{"f", DartSymKind::function, "int f(a, b, c)"},
                             {"g", DartSymKind::function, "int g(x, y)"},
                             {"v", DartSymKind::variable, "v"}};

int caretBefore(const QString& text, const QString& marker, int nth = 0) {
  int at = -1;
  for (int k = 0; k <= nth; ++k) at = text.indexOf(marker, at + 1);
  return at;
}

}  // namespace

TEST(SymbolQueries, SpansAreHalfOpenAndUsesLeadToTheirDeclaration) {
  const QString text = QStringLiteral("total = 1\nprint total\ntotal");
  ToyIndex index(text, {{"total", DartSymKind::variable, "int total"}});
  const int use = caretBefore(text, "total", 1);
  ASSERT_NE(index.refAt(use + 2), nullptr);
  EXPECT_EQ(index.symbolAt(use + 2)->offset, 0);
  EXPECT_EQ(index.definitionAt(use + 2), nullptr);  // a use is no declaration
  EXPECT_EQ(index.definitionAt(4)->name, QStringLiteral("total"));
  // Directly after the last character of a name nothing is found.
  EXPECT_EQ(index.symbolAt(text.size()), nullptr);
  EXPECT_EQ(index.symbolAt(5), nullptr);
  // print resolves to nothing and is no declaration.
  EXPECT_EQ(index.symbolAt(caretBefore(text, "print")), nullptr);
  EXPECT_EQ(index.explainAt(caretBefore(text, "print")), QStringLiteral("Simbol tidak dikenali pada posisi ini."));
  EXPECT_FALSE(index.hoverAt(caretBefore(text, "print")).has_value());
  EXPECT_TRUE(index.referencesAt(caretBefore(text, "print")).isEmpty());
}

TEST(SymbolQueries, ReferencesListTheDeclarationOnceThenTheUsesByOffset) {
  const QString text = QStringLiteral("n = 1\nn = n + 2");
  ToyIndex index(text, {{"n", DartSymKind::variable, "n"}});
  const QList<DartSymRef> refs = index.referencesAt(caretBefore(text, "n", 2));
  ASSERT_EQ(refs.size(), 3);
  EXPECT_EQ(refs[0].offset, 0);
  EXPECT_EQ(refs[0].declId, 0);
  EXPECT_EQ(refs[1].offset, 6);
  EXPECT_EQ(refs[2].offset, 10);
}

TEST(SymbolQueries, SignatureHelpFindsTheInnermostOpenCall) {
  const struct {
    const char* text;
    const char* caretBefore;  // the caret stands before this marker's first occurrence
    const char* callee;       // nullptr: no signature
    int active;
  } cases[] = {
      {"f(a, g(b, c), d)", "c", "g", 1},
      {"f(a, g(b, c), d)", "d", "f", 2},
      {"f(a, b", nullptr, "f", 1},     // unclosed, caret at the end
      {"f(a,b)", ",", "f", 1},         // a top-level comma at the caret counts
      {"f()", ")", "f", 0},            // caret between the brackets: the call is open
      {"f(a)", ")", "f", 0},           // caret right before ")"
      {"f(a) + 1", "+", nullptr, 0},   // after the call
      {"f(a)", "(", nullptr, 0},       // before the "("
      {"if(v)", ")", nullptr, 0},      // a keyword before "("
      {"v(a)", ")", nullptr, 0},       // a variable is not callable here
      {"w(a)", ")", nullptr, 0},       // an unresolved name
      {"(a, b)", "b", nullptr, 0},     // nothing before "("
      {"f(a, [b, c], d)", "c", "f", 1},
  };
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.text);
    ToyIndex index(text, kCalls);
    const int caret = c.caretBefore ? caretBefore(text, QString::fromLatin1(c.caretBefore)) : text.size();
    const auto sig = index.signatureAt(caret);
    if (!c.callee) {
      EXPECT_FALSE(sig.has_value()) << c.text << " at " << caret;
      continue;
    }
    ASSERT_TRUE(sig.has_value()) << c.text << " at " << caret;
    EXPECT_EQ(sig->decl.name, QString::fromLatin1(c.callee)) << c.text;
    EXPECT_EQ(sig->activeParam, c.active) << c.text;
    EXPECT_EQ(text[sig->openParenOffset], QLatin1Char('(')) << c.text;
  }
}

TEST(SymbolQueries, CallSignaturesCompareByDeclarationIdAndPosition) {
  const QString text = QStringLiteral("f(a, b)");
  ToyIndex first(text, kCalls), second(text, kCalls);
  const auto a = first.signatureAt(2), b = second.signatureAt(2), c = first.signatureAt(5);
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(*a, *b);
  EXPECT_EQ(qHash(*a), qHash(*b));
  EXPECT_NE(*a, *c);  // another argument
}

TEST(SymbolQueries, RenameReplacesEveryOccurrenceOrRefuses) {
  const QString text = QStringLiteral("v = 1\nprint v\nv = v");
  ToyIndex index(text, kCalls);
  EXPECT_EQ(index.renameAt(0, QStringLiteral("  count \t")), QStringLiteral("count = 1\nprint count\ncount = count"));
  for (const char* bad : {"", "   ", "1abc", "a-b", "v", "n ame", "nämé"})
    EXPECT_FALSE(index.renameAt(0, QString::fromUtf8(bad)).has_value()) << bad;
  // A keyword of the index's language would break the program.
  EXPECT_FALSE(index.renameAt(0, QStringLiteral("return")).has_value());
  EXPECT_FALSE(index.renameAt(caretBefore(text, "print"), QStringLiteral("x")).has_value());  // no symbol
  // The index is not changed by a rename.
  EXPECT_EQ(index.text(), text);
}

TEST(SymbolQueries, HoverAndExplanation) {
  const QString once = QStringLiteral("\nv");
  ToyIndex single(once, kCalls);
  const auto hover = single.hoverAt(1);
  ASSERT_TRUE(hover.has_value());
  EXPECT_EQ(hover->title, QStringLiteral("v"));
  EXPECT_EQ(hover->line, 2);
  // The signature equals the name and the name occurs once: one line only.
  EXPECT_EQ(single.explainAt(1), QStringLiteral("Ini adalah variabel `v` dideklarasikan di baris 2."));

  const QString twice = QStringLiteral("f(1)\nf(2)");
  ToyIndex calls(twice, kCalls);
  EXPECT_EQ(calls.hoverAt(5)->title, QStringLiteral("int f(a, b, c)"));
  EXPECT_EQ(calls.explainAt(5), QStringLiteral("Ini adalah fungsi `f` dideklarasikan di baris 1.\n"
                                               "Tanda tangan: `int f(a, b, c)`\n"
                                               "Dipakai 2 kali di file ini."));
}
