// The content check on a small course (one phase, two lessons, a challenge,
// two questions, two examples): the course as written passes, and each rule
// fails on one small change that breaks it.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "data/content_repository.h"
#include "services/learning/content_check.h"
#include "support/test_env.h"

namespace {

// Copies a folder of tests/data into `to`.
void copyTree(const QString& from, const QString& to) {
  // Only files are listed, at every depth, so a folder without files in the source does not appear
  // in the copy.
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    // The iterator's paths begin with `from`, so cutting that many characters leaves the relative
    // part with its leading slash: "/tutorials/dart/tutorial.json" is appended to `to` as it
    // stands.
    const QString target = to + file.mid(from.size());
    // QFile::copy creates no folders, so the target's parents have to exist first; mkpath also
    // succeeds when they already do.
    QDir().mkpath(QFileInfo(target).path());
    // QFile::copy refuses to overwrite, so the target folder must be fresh. A failed ASSERT leaves
    // only this helper, and the calling test goes on with a partial copy.
    ASSERT_TRUE(QFile::copy(file, target)) << target.toStdString();
  }
}

// The small course in a fresh folder, with one text replaced in one file.
struct Course {
  // Owns the folder on disk, which goes away with the Course. As a member initializer it runs
  // before the constructor body, which already needs the path.
  std::unique_ptr<QTemporaryDir> dir = qvtest::makeTempDir();
  QString root() const { return dir->filePath("content"); }
  QString expect() const { return dir->filePath("expect"); }
  // Content and expectations are both copied, so a test can change either side of the comparison
  // without touching tests/data or another Course.
  Course() {
    copyTree(qvtest::dataPath("content/mini"), root());
    copyTree(qvtest::dataPath("content/mini-expect"), expect());
  }
  // Replaces every occurrence of `from`, not just the first, so a case that means one place needs
  // a text that occurs once. The path is relative to the temporary folder and therefore starts
  // with "content/" or "expect/".
  void replace(const QString& file, const QString& from, const QString& to) {
    QFile f(dir->filePath(file));
    // Opened without QIODevice::Text here and for writing, so line ends pass through unchanged;
    // the case that puts in "\r\n" depends on that.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    // A text that is no longer in the small course fails here by name; otherwise the file would
    // stay as it was and the case would test nothing.
    ASSERT_TRUE(text.contains(from)) << file.toStdString() << ": " << from.toStdString();
    text.replace(from, to);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes may still be buffered at this point; `f` closes and flushes when it goes out of
    // scope, before the caller can run check().
    f.write(text.toUtf8());
  }
  // The repository is built anew on each call, after any replace(), so call replace() first and
  // check() last.
  content_check::Report check() const {
    const content::ContentRepository repository(root());
    return content_check::check(repository, expect());
  }
};

// Puts one finding on each line as file:line: rule: message, for the text of a failed expectation.
QString describe(const content_check::Report& r) {
  QString s;
  for (const content_check::Finding& f : r.findings) s += f.file + ':' + QString::number(f.line) + ": " + f.rule + ": " + f.message + '\n';
  return s;
}

}  // namespace

TEST(ContentCheck, TheSmallCoursePassesAndIsCounted) {
  const Course course;
  const content_check::Report report = course.check();
  EXPECT_TRUE(report.findings.isEmpty()) << describe(report).toStdString();
  // The four numbers are phases, lessons, challenges and questions: one phase with two lessons,
  // one challenge and two questions gives 1/2/1/2.
  EXPECT_EQ(report.counts, (QStringList{"dart 1/2/1/2", "Dart examples 2"}));
}

TEST(ContentCheck, EachRuleFailsOnTheChangeThatBreaksIt) {
  const QString json = "content/tutorials/dart/tutorial.json";
  const QString lesson1 = "content/tutorials/dart/p1/l01-halo.lesson.md";
  const QString lesson2 = "content/tutorials/dart/p1/l02-tambah.lesson.md";
  const QString code1 = "content/tutorials/dart/p1/l01-halo.dart";
  const QString starter = "content/tutorials/dart/p1/c1-sapa.dart";
  const QString examples = "content/examples/dart/examples.json";
  const QString expect = "expect/dart.json";
  // `file` starts at the temporary folder while `where` starts inside "content". The two can name
  // different files: a change to expect/dart.json is reported against the content file that no
  // longer agrees with it.
  struct Case {
    QString rule, file, from, to;
    QString where;  // the file the finding names, relative to the content
  };
  const Case cases[] = {
      {"load", json, "p1/l01-halo.dart", "p1/hilang.dart", "tutorials/dart/tutorial.json"},
      {"load", json, "\"phases\"", "\"fase\"", "tutorials/dart/tutorial.json"},
      {"file-form", code1, "  print", "\tprint", "tutorials/dart/p1/l01-halo.dart"},
      {"file-form", code1, "}\n", "}\n\n", "tutorials/dart/p1/l01-halo.dart"},
      {"file-form", lesson2, "**Tambah**.\n", "**Tambah**.\r\n", "tutorials/dart/p1/l02-tambah.lesson.md"},
      {"counts", expect, "\"lessons\": [\"Halo\", \"Tambah\"]", "\"lessons\": [\"Halo\", \"Tambah\", \"Lagi\"]", "tutorials/dart/tutorial.json"},
      {"titles", json, "\"title\": \"Sapa\"", "\"title\": \"Sapaan\"", "tutorials/dart/tutorial.json"},
      {"titles", json, "\"q\": \"Cetak teks?\"", "\"q\": \"Mencetak teks?\"", "tutorials/dart/tutorial.json"},
      {"quiz-question", json, "[\"echo\", \"print\", \"say\", \"put\"]", "[\"echo\", \"print\", \"say\"]", "tutorials/dart/tutorial.json"},
      {"quiz-question", json, "[\"echo\", \"print\", \"say\", \"put\"]", "[\"echo\", \"print\", \"echo\", \"put\"]", "tutorials/dart/tutorial.json"},
      {"quiz-question", json, "\"print\", \"say\", \"put\"], \"a\": 1", "\"print\", \"say\", \"put\"], \"a\": 1, \"type\": \"essay\"",
       "tutorials/dart/tutorial.json"},
      {"options", json, "\"go()\"", "\"pergi()\"", "tutorials/dart/tutorial.json"},
      {"answer-spread", expect, "[1, 1, 0, 0]", "[2, 0, 0, 0]", "tutorials/dart/tutorial.json"},
      {"blocks", expect, "\"tip\": 1", "\"tip\": 2", "tutorials/dart/tutorial.json"},
      {"in-full", code1, "/// Program Halo", "/// Program Halo Dunia", "tutorials/dart/p1/l01-halo.dart"},
      {"empty-text", json, "\"exercise\": \"Ubah angkanya.\"", "\"exercise\": \" \"", "tutorials/dart/tutorial.json"},
      {"placeholder", json, "Ubah angkanya.", "Ubah angkanya. FIXME", "tutorials/dart/tutorial.json"},
      {"placeholder", lesson2, "Lihat contoh", "Lorem ipsum, lihat contoh", "tutorials/dart/p1/l02-tambah.lesson.md"},
      {"first-line", starter, "/// Tantangan 1: Sapa", "// Tantangan 1: Sapa", "tutorials/dart/p1/c1-sapa.dart"},
      {"first-line", starter, "// TODO: cetak", "// cetak", "tutorials/dart/p1/c1-sapa.dart"},
      {"raw-marker", lesson2, "**Tambah**.", "**Tambah**. ```dart", "tutorials/dart/p1/l02-tambah.lesson.md"},
      {"raw-marker", lesson2, "**Tambah**.", "**Tambah**.\n\n:::tip\nBelum ditutup.", "tutorials/dart/p1/l02-tambah.lesson.md"},
      {"inline-marker", lesson2, "**Tambah**.", "**Tambah.", "tutorials/dart/p1/l02-tambah.lesson.md"},
      {"inline-marker", lesson2, "**Tambah**.", "**`Tambah`**.", "tutorials/dart/p1/l02-tambah.lesson.md"},
      {"output-fence", lesson1, "```output\nHalo, Dunia!", "```output\nHalo, Dunia?", "tutorials/dart/p1/l01-halo.lesson.md"},
      {"run-record", json, "\"run\": {\"stdin\": [], \"output\": [\"Halo, Dunia!\"]}", "\"runs\": []", "tutorials/dart/tutorial.json"},
      {"example-set", examples, "\"Menjumlahkan dua angka\"", "\"Menjumlah\"", "examples/dart/examples.json"},
      {"example-set", examples, "\"=== Tambah ===\", ", "", "examples/dart/examples.json"},
      {"example-set", examples, "\"starter\": \"hello-world\"", "\"starter\": \"halo\"", "examples/dart/examples.json"},
      {"explanation-length", expect, "\"codeFirstLine\"", "\"explanationLength\": [1, 30], \"codeFirstLine\"",
       "tutorials/dart/p1/l01-halo.lesson.md"},
      {"forbidden-code", expect, "\"examples\": {", "\"forbiddenCode\": [\"2 \\\\+ 3\"], \"examples\": {", "examples/dart/02-tambah.dart"},
      {"example-lesson", expect, "{\"1.2\": 2}", "{\"1.2\": 1}", "tutorials/dart/tutorial.json"},
  };
  for (const Case& c : cases) {
    // A new copy for each case keeps the changes apart, so a finding cannot come from an earlier
    // row.
    Course course;
    course.replace(c.file, c.from, c.to);
    const content_check::Report report = course.check();
    // One change may break several rules, so other findings are allowed; it is enough that one has
    // the expected rule and file. The line must be at least 1, so a finding without a real line
    // does not count.
    const bool found = std::any_of(report.findings.begin(), report.findings.end(), [&](const content_check::Finding& f) {
      return f.rule == c.rule && f.file == c.where && f.line >= 1;
    });
    EXPECT_TRUE(found) << c.rule.toStdString() << " on " << c.to.toStdString() << "\n" << describe(report).toStdString();
  }
}

// The lines the findings name are where the fault stands.
TEST(ContentCheck, FindingsNameTheirLine) {
  Course course;
  course.replace("content/tutorials/dart/tutorial.json", "\"title\": \"Sapa\"", "\"title\": \"Sapaan\"");
  // Taking away the closing ** leaves an opened marker without its end. Neither this change nor
  // the one above adds or removes a line break, so the line numbers expected below are those of
  // the files in tests/data.
  course.replace("content/tutorials/dart/p1/l01-halo.lesson.md", "Jalankan dengan **Run**.", "Jalankan dengan **Run.");
  const content_check::Report report = course.check();
  // Compared as a whole, message included: rewording the message or moving the challenge's title
  // in the small course's tutorial.json means updating this value.
  const content_check::Finding title{"tutorials/dart/tutorial.json", 22, "titles",
                                     "challenge 1.1 title is \"Sapaan\", expected \"Sapa\""};
  EXPECT_TRUE(report.findings.contains(title)) << describe(report).toStdString();
  // Only the rule and the line are compared here, so the wording of this message may change
  // freely.
  const bool marker = std::any_of(report.findings.begin(), report.findings.end(), [](const content_check::Finding& f) {
    return f.rule == "inline-marker" && f.line == 9;
  });
  EXPECT_TRUE(marker) << describe(report).toStdString();
}

// The content compiled into the application keeps every rule; the same
// check runs as `qrv content check` (ctest content.check).
TEST(ContentCheck, TheBuiltInContentPasses) {
  // Uses the full expectations in content/expect, not the small course's, and reads them straight
  // from tests/data because nothing is changed here.
  const content_check::Report report =
      content_check::check(content::ContentRepository::builtIn(), qvtest::dataPath("content/expect"));
  EXPECT_TRUE(report.findings.isEmpty()) << describe(report).toStdString();
}
