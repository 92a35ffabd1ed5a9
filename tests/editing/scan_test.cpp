// The language-aware scan: what counts as code in each language, and the
// per-line cache giving the same answers as a plain scan from the start after
// any edits.

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "qt_print.h"
#include "services/editing/edit_script.h"
#include "services/editing/editor_buffer.h"
#include "services/editing/source_scan.h"

namespace {

// The state at q and the innermost open "{" there, scanning the whole text
// before q in one go with a stack of braces.
class BraceStack : public LexSink {
 public:
  explicit BraceStack(const QString& text) : text_(text) {}
  void token(const LexToken& t) override {
    if (t.kind != TokenKind::punct || t.end - t.start != 1) return;
    if (text_[t.start] == u'{') open.push_back(t.start);
    else if (text_[t.start] == u'}' && !open.empty()) open.pop_back();
  }
  std::vector<int> open;

 private:
  const QString& text_;
};

std::pair<LexState, std::optional<int>> plainScan(LexLanguage lang, const QString& text, int q) {
  LexState st;
  BraceStack braces(text);
  lexRange(lang, text, 0, q, st, &braces);
  if (braces.open.empty()) return {st, std::nullopt};
  return {st, braces.open.back()};
}

// "‸" marks the offset asked about.
TEST(SourceScan, KnowsEachLanguagesLiteralsAndComments) {
  struct Row {
    const char* language;
    const char* marked;
    bool inside;
  } rows[] = {
      {"c", "x = \"a‸b\";", true},
      {"c", "x = 'a'; ‸", false},
      {"c", "/* a\n b‸ */", true},
      {"c", "// a\n‸b", false},
      {"c", "// a ‸", true},
      {"c", "s = \"open\n‸", false},  // a quote string ends with its line
      {"cpp", "auto r = R\"x(a \" ‸ )\" b)x\"; ", true},
      {"cpp", "auto r = R\"x(a)x\"; ‸", false},
      {"cpp", "int n = 1'000; ‸", false},
      {"javascript", "t = `a ${b} ‸", true},
      {"javascript", "t = `a ${ f(‸) }`", true},
      {"javascript", "r = /it's/; ‸", false},
      {"javascript", "x = a / b; y = '‸'", true},
      {"dart", "s = '${m['k']} ‸';", true},
      {"dart", "s = '''\nit's ‸\n''';", true},
      {"dart", "/* a /* b */ c ‸ */", true},
      {"dart", "r = r'\\'; ‸", false},
      {"python", "# don't\nx = ‸", false},
      {"python", "x = a // b ‸", false},
      {"python", "s = '''a\n'b' ‸", true},
      {"python", "s = rb'\\'' ‸", false},
      {"pascal", "{ it's }\n‸", false},
      {"pascal", "(* a ‸ *)", true},
      {"pascal", "s := 'it''s ‸", true},
      {"pascal", "s := \"a ‸", false},
  };
  for (const Row& r : rows) {
    const MarkedText m = parseMarkedText(QString::fromUtf8(r.marked));
    const SourceScan scan(QString::fromUtf8(r.language));
    EXPECT_EQ(scan.inStringOrComment(m.text, m.selection.base), r.inside)
        << r.language << ": " << r.marked;
  }
}

TEST(SourceScan, InnermostOpenBrace) {
  const QString t = QStringLiteral("a {\n  s = \"{\"; // {\n  b {\n  }\n  ");
  const SourceScan scan(QStringLiteral("c"));
  EXPECT_EQ(scan.innermostOpenBrace(t, t.size()), 2);
  EXPECT_EQ(scan.innermostOpenBrace(t, t.indexOf(u'b') + 3), t.indexOf(u'b') + 2);
  EXPECT_FALSE(scan.innermostOpenBrace(t, 1).has_value());
}

// Random edits to a buffer: the cached scan always answers as a fresh one.
TEST(SourceScan, CacheAgreesWithAPlainScanAfterEdits) {
  const QStringList pieces = {QStringLiteral("{"),  QStringLiteral("}"),   QStringLiteral("\n"),
                              QStringLiteral("\""), QStringLiteral("'"),   QStringLiteral("/*"),
                              QStringLiteral("*/"), QStringLiteral("//"),  QStringLiteral("x = 1;"),
                              QStringLiteral("#"),  QStringLiteral("'''"), QStringLiteral("`${")};
  for (const char* lang : {"c", "python", "dart", "javascript", "pascal"}) {
    QRandomGenerator rng(42);
    QString text;
    for (int i = 0; i < 200; ++i) text += pieces[rng.bounded(pieces.size())];
    EditorBuffer buffer(text, QString::fromLatin1(lang));
    for (int step = 0; step < 300; ++step) {
      const QString& t = buffer.text();
      const int a = rng.bounded(t.size() + 1);
      const int b = std::min<int>(t.size(), a + rng.bounded(4));
      const QString ins = rng.bounded(3) == 0 ? QString() : pieces[rng.bounded(pieces.size())];
      buffer.apply(TextEdit{a, b, ins, TextSelection::collapsed(a)});
      // Near the edit, anywhere, and at the end: lines below an edit are taken
      // back once the scan agrees with them again.
      const int size = int(buffer.text().size());
      for (const int q : {std::min(a + 1, size), int(rng.bounded(size + 1)), size}) {
        const auto [state, brace] = plainScan(buffer.scan().lexLanguage(), buffer.text(), q);
        ASSERT_EQ(buffer.scan().stateAt(buffer.text(), q), state) << lang << " step " << step << " at " << q;
        ASSERT_EQ(buffer.scan().innermostOpenBrace(buffer.text(), q), brace)
            << lang << " step " << step << " at " << q;
      }
    }
  }
}

}  // namespace
