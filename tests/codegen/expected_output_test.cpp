// Every chart fixture written out in every language, compared byte for byte
// with the stored programs in tests/data/codegen_expected: a change to the
// generator's speed or structure must not change one character it writes.
//
// After an intended change of the output, write the files anew with
//   QV_WRITE_EXPECTED=1 ./tests/test_codegen --gtest_filter='ExpectedOutput.*'
// and review the difference before committing it.

#include "models/flowchart_model.h"
#include "services/core/json.h"
#include "services/translation/code_generator.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSaveFile>

#include <gtest/gtest.h>

namespace {

const char* const kFixtureFolders[] = {"charts", "codegen", "codegen_large"};

QString dataDir() { return QStringLiteral(QV_TEST_DATA_DIR); }

// One file per fixture: each language's program after a header line.
QString generatedForAllLanguages(const FlowchartModel& model) {
  QString out;
  for (TargetLang lang : kAllTargetLangs) {
    out += QStringLiteral("======== ") + targetLangName(lang) + QStringLiteral(" ========\n");
    out += generateCode(model, lang);
  }
  return out;
}

// "line 12: expected «...» but got «...»" for the first line that differs.
std::string firstDifference(const QString& expected, const QString& actual) {
  const QStringList a = expected.split(u'\n'), b = actual.split(u'\n');
  for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
    const QString x = i < a.size() ? a[i] : QStringLiteral("<end>");
    const QString y = i < b.size() ? b[i] : QStringLiteral("<end>");
    if (x != y)
      return QStringLiteral("line %1: expected «%2» but got «%3»").arg(i + 1).arg(x, y).toStdString();
  }
  return "same text";
}

TEST(ExpectedOutput, EveryFixtureInEveryLanguage) {
  QLoggingCategory::setFilterRules(QStringLiteral("quorvane.*.debug=false"));
  const bool write = qEnvironmentVariableIntValue("QV_WRITE_EXPECTED") == 1;
  int compared = 0;
  for (const char* folder : kFixtureFolders) {
    const QDir fixtures(dataDir() + u'/' + QString::fromLatin1(folder));
    const QDir expectedDir(dataDir() + QStringLiteral("/codegen_expected/") + QString::fromLatin1(folder));
    if (write) QDir().mkpath(expectedDir.path());
    const QStringList names = fixtures.entryList({QStringLiteral("*.quorvane")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(names.isEmpty()) << folder;
    for (const QString& name : names) {
      SCOPED_TRACE(QStringLiteral("%1/%2").arg(QString::fromLatin1(folder), name).toStdString());
      QFile file(fixtures.filePath(name));
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      FlowchartModel model;
      model.restoreSnapshot(qv::parseJson(file.readAll()));
      const QString actual = generatedForAllLanguages(model);
      const QString expectedPath = expectedDir.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".txt"));
      if (write) {
        QSaveFile out(expectedPath);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(actual.toUtf8());
        ASSERT_TRUE(out.commit());
        continue;
      }
      QFile expectedFile(expectedPath);
      ASSERT_TRUE(expectedFile.open(QIODevice::ReadOnly)) << "no stored output " << expectedPath.toStdString();
      const QString expected = QString::fromUtf8(expectedFile.readAll());
      EXPECT_TRUE(expected == actual) << firstDifference(expected, actual);
      ++compared;
    }
  }
  if (!write) {
    EXPECT_GT(compared, 30);
  }
}

}  // namespace
