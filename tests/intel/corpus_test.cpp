// Valid learner programs (tests/data/intel, the programs of tests/data/c,
// dart, python and pascal, and the formatter's corpus the toolchains compile)
// get no error, no missing-semicolon warning and no unused or never-read
// warning on a name they use. The toolchains tests build and run the same
// programs, so they are known to be valid.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "intel_test_util.h"
#include "services/intel/source_analysis.h"
#include "support/test_env.h"

namespace {

struct Program {
  QString path;
  QString language;
};

QList<Program> programs() {
  QList<Program> list;
  const struct {
    const char* dir;
    const char* pattern;
    const char* language;
  } folders[] = {{"intel/c", "*.c", "c"},          {"intel/cpp", "*.cpp", "cpp"}, {"intel/python", "*.py", "python"},
                 {"intel/pascal", "*.pas", "pascal"}, {"c", "*.c", "c"},           {"c", "*.cpp", "cpp"},
                 {"intel/dart", "*.dart", "dart"},    {"dart", "*.dart", "dart"},  {"python", "*.py", "python"},
                 {"pascal", "*.pas", "pascal"},       {"format/c", "*.c", "c"},    {"format/cpp", "*.cpp", "cpp"},
                 {"format/python", "*.py", "python"}, {"format/pascal", "*.pas", "pascal"},
                 {"format/dart", "*.dart", "dart"}};
  for (const auto& f : folders) {
    const QDir dir(qvtest::dataPath(QString::fromLatin1(f.dir)));
    for (const QString& name : dir.entryList({QString::fromLatin1(f.pattern)}, QDir::Files, QDir::Name))
      list.append(Program{dir.filePath(name), QString::fromLatin1(f.language)});
  }
  return list;
}

// The name a "never used" or "never read" warning is about.
QString unusedName(const DartDiagnostic& d) {
  static const QRegularExpression re(
      QStringLiteral("^(?:Nilai variabel|The declaration|The field) '([^']+)' "));
  const auto m = re.match(d.message);
  return m.hasMatch() ? m.captured(1) : QString();
}

bool usedElsewhere(const QString& text, const QString& name, int declOffset) {
  const QRegularExpression word(QStringLiteral("\\b") + QRegularExpression::escape(name) + QStringLiteral("\\b"));
  for (auto it = word.globalMatch(text); it.hasNext();)
    if (it.next().capturedStart() != declOffset) return true;
  return false;
}

}  // namespace

// Programs whose findings are right: exception_dasar.py raises NameError and
// TypeError on purpose inside try, so its two errors are what the checks
// should say.
const QStringList& skipped() {
  static const QStringList names{"exception_dasar.py"};
  return names;
}

TEST(LearnerCorpus, ValidProgramsGetNoFalseFindings) {
  const QList<Program> list = programs();
  ASSERT_GE(list.size(), 200);
  for (const Program& p : list) {
    if (skipped().contains(QFileInfo(p.path).fileName())) continue;
    const QString text = qvtest::readTextFile(p.path);
    ASSERT_FALSE(text.isEmpty()) << p.path.toStdString();
    const QList<DartDiagnostic> found = diagnosticsFor(p.language, text).value();
    const bool ownCorpus = p.path.contains(QLatin1String("/intel/")) || p.path.contains(QLatin1String("/data/dart/"));
    for (const DartDiagnostic& d : found) {
      const QString name = unusedName(d);
      const bool falseFinding = ownCorpus || d.severity == DiagSeverity::error || d.message.startsWith(QLatin1String("Kemungkinan")) ||
                                (!name.isEmpty() && usedElsewhere(text, name, d.offset));
      EXPECT_FALSE(falseFinding) << QFileInfo(p.path).fileName().toStdString() << " line " << d.lineOf(text) << ": "
                                 << intel_test::describe(d, text).toStdString();
    }
  }
}
