// The formatter on a corpus of real files (tests/data/format/<language>/):
// every result keeps the tokens (and Python's blocks), formatting twice
// changes nothing, and the re-indenters manage without the safety net.

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "services/editing/code_formatter.h"
#include "services/editing/source_tokens.h"
#include "support/test_env.h"

namespace {

struct CorpusFile {
  QString path;
  QString name;
  QString text;
};

const QList<CorpusFile>& corpus() {
  // A static local is filled on the first call, so the tests share one read of the files and the
  // returned reference stays valid.
  static const QList<CorpusFile> files = [] {
    QList<CorpusFile> out;
    QDirIterator it(qvtest::dataPath("format"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      out.append({path, QFileInfo(path).fileName(), qvtest::readTextFile(path)});
    }
    // The directory iterator promises no order. Sorting by path makes failures come out in the
    // same order on each machine.
    std::sort(out.begin(), out.end(),
              [](const CorpusFile& a, const CorpusFile& b) { return a.path < b.path; });
    return out;
  }();
  return files;
}

TEST(FormatCorpus, HasEnoughOfEveryLanguage) {
  QMap<QString, int> perFolder;
  int long1000 = 0;
  for (const CorpusFile& f : corpus()) {
    // The folder directly above the file counts as its language, whatever the extension says.
    ++perFolder[QFileInfo(f.path).dir().dirName()];
    if (f.text.count(u'\n') > 1000) ++long1000;
  }
  // A missing folder yields 0 here and fails like one with too few files.
  for (const char* lang : {"c", "cpp", "java", "js", "dart", "python", "pascal", "text"})
    EXPECT_GE(perFolder.value(lang), 20) << lang;
  EXPECT_GE(long1000, 6);
}

TEST(FormatCorpus, KeepsTokensAndIsIdempotent) {
  for (const CorpusFile& f : corpus()) {
    // The token comparison needs the lexer that fits the file, and that is chosen by extension.
    const LexLanguage lang = lexLanguageForExtension(formatter::extensionOf(f.name));
    for (int width : {4, 8}) {
      // The file name goes in as well, since it decides which rules apply.
      const QString once = formatSource(f.name, f.text, width);
      EXPECT_TRUE(sameTokens(f.text, once, lang)) << f.path.toStdString() << " width " << width;
      EXPECT_EQ(formatSource(f.name, once, width), once)
          << f.path.toStdString() << " width " << width << " is not idempotent";
      EXPECT_FALSE(once.contains(u'\r')) << f.path.toStdString();
    }
  }
}

// The net is a backstop: the re-indenters themselves must keep every token.
TEST(FormatCorpus, ReindentersNeedNoSafetyNet) {
  for (const CorpusFile& f : corpus()) {
    const formatter::Kind kind = formatter::kindForFileName(f.name);
    // Files of this kind have no re-indenter that could be checked.
    if (kind == formatter::Kind::whitespace) continue;
    const LexLanguage lang = lexLanguageForExtension(formatter::extensionOf(f.name));
    // Called directly, past formatSource, so that a lost token shows up here instead of being
    // hidden by a fallback to the input.
    const QString out = kind == formatter::Kind::python ? formatter::formatPython(f.text, 4)
                                                         : formatter::formatBraced(f.text, 4, lang);
    EXPECT_TRUE(sameTokens(f.text, out, lang)) << f.path.toStdString();
  }
}

}  // namespace
