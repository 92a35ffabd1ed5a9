// The phone screen's code: narrower indentation, its own colouring, the
// out-of-sync mark, copying, the toast's time, opening the code editor and
// the PNG export with its clean-up.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "controllers/mobile/mobile_code_text.h"
#include "mobile_fixture.h"
#include "services/translation/code_generator.h"

namespace {

// Not a plain halving: 16 spaces become 8, but 10 become 6 and 3 stay 3, so a remainder too small
// to narrow is kept whole. A tab counts as one character, which turns eight tabs into four spaces.
// Pascal is left alone, and the C row checks that blank lines and the final newline survive.
TEST(MobileCode, IndentationIsNarrowedForWideLanguages) {
  struct Case {
    TargetLang lang;
    QString in, out;
  } cases[] = {
      {TargetLang::python, QString(16, u' ') + "x", QString(8, u' ') + "x"},
      {TargetLang::python, QString(10, u' ') + "x", QString(6, u' ') + "x"},
      {TargetLang::python, "   x", "   x"},
      {TargetLang::dart, "\t\t\t\t\t\t\t\tx", "    x"},
      {TargetLang::pascal, QString(16, u' ') + "x", QString(16, u' ') + "x"},
      {TargetLang::c, "a\n        b\n\n", "a\n    b\n\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(mobileIndentCode(c.in, c.lang), c.out) << c.in.toStdString();
}

// Writes each span as text=class, joined by spaces, and drops spans of pure whitespace so the
// expected strings stay readable. An equals sign in the code therefore shows up as "==base".
QString classesOf(const QString& code, TargetLang lang) {
  QStringList out;
  for (const MobileCodeSpan& s : mobileSyntaxSpans(code, lang))
    if (!code.mid(s.start, s.length).trimmed().isEmpty())
      out << code.mid(s.start, s.length) + "=" + mobileTokenClassName(s.cls);
  return out.join(" ");
}

// Keywords depend on the language: "If" is one in VB but merely a capitalised word in Python. A
// digit inside a name does not start a number, so x1 stays whole, and a quote that is never closed
// still becomes a string.
TEST(MobileCode, TheHighlighterClassesTokens) {
  struct Case {
    TargetLang lang;
    QString code, classes;
  } cases[] = {
      {TargetLang::dart, "if (x) return \"return\";",
       "if=keyword (=base x=base )=base return=keyword \"return\"=string ;=base"},
      {TargetLang::vb, "If x Then", "If=keyword x=base Then=keyword"},
      {TargetLang::python, "If String", "If=capitalised String=capitalised"},
      {TargetLang::java, "String s", "String=keyword s=base"},
      {TargetLang::c, "x = 1; // done\ny = 2.5;",
       "x=base ==base 1=number ;=base // done=comment y=base ==base 2.5=number ;=base"},
      {TargetLang::cpp, "/* a\nb */ int", "/* a\nb */=comment int=keyword"},
      {TargetLang::dart, "x1 'c' \"", "x1=base 'c'=string \"=string"},
  };
  for (const Case& c : cases) EXPECT_EQ(classesOf(c.code, c.lang), c.classes) << c.code.toStdString();
  // Every character belongs to exactly one span, in order.
  const QString code = generateCode(FlowchartModel(), TargetLang::python) + "s = \"a\nb\"";
  // Tracks where the next span must begin: a gap or an overlap fails at the start check, and text
  // left over at the end fails the final size check. The sample ends in a string with a line break
  // inside, so multi-line text is covered too.
  int at = 0;
  for (const MobileCodeSpan& s : mobileSyntaxSpans(code, TargetLang::python)) {
    EXPECT_EQ(s.start, at);
    at += s.length;
  }
  EXPECT_EQ(at, code.size());
}

// The mark records that the chart changed since the last reload, not that the texts differ. The
// shown code follows the edit at once, yet only a reload clears the mark.
TEST(MobileCode, ChangesMarkTheCodeOutOfSyncUntilReloaded) {
  MobileFixture f;
  f.chain({QStringLiteral("x = 1")});
  MobileCodeController& code = f.code();
  code.reloadFromFlowchart();
  EXPECT_FALSE(code.codeOutOfSync());
  EXPECT_TRUE(code.shownCode().contains("x = 1")) << code.shownCode().toStdString();
  f.model.updateNode(2, FlowNodeChanges{.payload = QStringLiteral("x = 2")});
  EXPECT_TRUE(code.codeOutOfSync()) << "marked although the shown code is already the new one";
  EXPECT_TRUE(code.shownCode().contains("x = 2"));
  code.reloadFromFlowchart();
  EXPECT_FALSE(code.codeOutOfSync());
  // Choosing a language regenerates the code without a separate reload, and what is shown is the
  // narrowed text, not the generator's raw output.
  code.chooseLanguage(TargetLang::python);
  EXPECT_EQ(f.state().targetLang, TargetLang::python);
  EXPECT_EQ(code.shownCode(), mobileIndentCode(generateCode(f.model, TargetLang::python), TargetLang::python));
}

TEST(MobileCode, CopyAndToasts) {
  MobileFixture f;
  QStringList clipboard;
  f.code().hooks().copyToClipboard = [&clipboard](const QString& t) { clipboard << t; };
  // Both texts are emptied to reach the nothing-to-copy case; building the chart below fills them
  // again without a reload.
  f.state().generatedCode.clear();
  f.state().shownCode.clear();
  f.code().copyGeneratedCode();
  EXPECT_TRUE(clipboard.isEmpty());
  EXPECT_TRUE(f.toasts.isEmpty()) << "empty code: nothing copied, no toast";
  f.chain({QStringLiteral("x = 1")});
  f.code().copyGeneratedCode();
  ASSERT_EQ(clipboard.size(), 1);
  EXPECT_EQ(clipboard.first(), f.code().shownCode());
  EXPECT_EQ(f.toasts, QStringList{"Source code disalin"});
  // The toast's language is looked up at each copy, so the switch applies to the very next one.
  f.screen.setEnglish(true);
  f.code().copyGeneratedCode();
  EXPECT_EQ(f.toasts.last(), "Source code copied");

  // A toast lasts as long as the step delay, held between 1 and 3000 ms: 5000 is cut to 3000, 0 is
  // raised to 1 and 1000 passes unchanged.
  struct Case {
    int delay, stands;
  } cases[] = {{5000, 3000}, {0, 1}, {1000, 1000}};
  for (const Case& c : cases) {
    // Lets the previous toast run out first, so the measured time belongs to this one alone.
    f.settle();
    f.state().setStepDelayMs(c.delay);
    bool done = false;
    const qint64 start = f.clock.now();
    f.code().showToast("t", [&done] { done = true; });
    EXPECT_EQ(f.state().toastText, "t");
    f.settle();
    EXPECT_TRUE(done);
    EXPECT_EQ(f.clock.now() - start, c.stands);
    EXPECT_TRUE(f.state().toastText.isEmpty());
  }
  EXPECT_EQ(MobileCodeController::toastMs(5000), 3000);
  EXPECT_EQ(MobileCodeController::toastMs(0), 1);
}

// The hook only stores the answer callbacks, which lets the test reply later and check that
// nothing happens before a yes. The caller's callback, which closes its sheet, runs on yes only.
TEST(MobileCode, OpeningTheEditorAsksFirst) {
  MobileFixture f;
  QList<std::function<void(bool)>> asked;
  int opened = 0, closedSheets = 0;
  f.code().hooks().confirmOpenEditor = [&asked](std::function<void(bool)> a) { asked << a; };
  f.code().hooks().openProjectEditor = [&opened] { ++opened; };
  f.code().openCodeEditorWithConfirm([&closedSheets] { ++closedSheets; });
  ASSERT_EQ(asked.size(), 1);
  asked[0](false);
  EXPECT_EQ(opened + closedSheets, 0) << "Tidak leaves the sheet open";
  f.code().openCodeEditorWithConfirm([&closedSheets] { ++closedSheets; });
  asked[1](true);
  EXPECT_EQ(closedSheets, 1);
  EXPECT_EQ(opened, 1);
}

TEST(MobileCode, ExportWritesAUserFileSharesItAndCleansUpAtTheNextStart) {
  // Clears exports left by an earlier run, so the last check speaks only of files made here.
  MobileCodeController::removeSharedExports();
  MobileFixture f;
  QStringList shared;
  f.code().hooks().shareFile = [&shared](const QString& path, const QString& text) {
    shared << path << text;
    return true;
  };
  // No laid-out canvas: nothing to capture.
  f.code().hooks().capturePng = [] { return std::optional<QByteArray>(); };
  // The export sets its flag at once and takes the picture later, during settle, which is why the
  // flag can be seen in between.
  f.code().exportPng();
  EXPECT_TRUE(f.state().exporting) << "the white background is on while the picture is taken";
  f.settle();
  EXPECT_EQ(f.messages, QStringList{"Gagal mengambil screenshot"});
  EXPECT_FALSE(f.state().exporting);
  EXPECT_TRUE(shared.isEmpty());

  f.code().hooks().capturePng = [] { return std::optional<QByteArray>(QByteArray("\x89PNG-bytes")); };
  f.code().exportPng();
  f.settle();
  EXPECT_EQ(f.messages.last(), "Flowchart berhasil diexport!");
  // One share adds two entries, the path and then the text.
  ASSERT_EQ(shared.size(), 2);
  EXPECT_EQ(shared[1], "Flowchart dari Quorvane");
  EXPECT_TRUE(shared[0].startsWith(MobileCodeController::sharedExportFolder() + "/flowchart_"));
  EXPECT_NE(QFileInfo(shared[0]).absolutePath(), QDir::tempPath()) << "a folder of the user's own";
  QFile file(shared[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("\x89PNG-bytes"));
  // Closed before the clean-up below, since Windows refuses to delete a file that is still open.
  file.close();

  // A share that reports false must end in the failure message, even though the picture itself was
  // captured.
  f.code().hooks().shareFile = [](const QString&, const QString&) { return false; };
  f.code().exportPng();
  f.settle();
  EXPECT_TRUE(f.messages.last().startsWith("Export gagal: ")) << f.messages.last().toStdString();

  // Stands for the next start: the file outlives the share, as the receiving app may still be
  // reading it, and goes only with this call.
  MobileCodeController::removeSharedExports();
  EXPECT_FALSE(QFile::exists(shared[0]));
}

}  // namespace
