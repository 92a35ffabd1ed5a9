// The content loader on the small course: what it reads from the files,
// the rules of the files, building on first use, and the workspace's view of
// the built-in content.
#include <gtest/gtest.h>

#include <QFile>

#include "data/content_repository.h"
#include "services/projects/code_examples.h"
#include "services/projects/starters.h"
#include "services/tutorial/tutorial_catalog.h"
#include "support/test_env.h"

using content::ContentRepository;

namespace {
const QString kMini = qvtest::dataPath("content/mini");
}

TEST(ContentRepository, ReadsTheCourseFromItsFiles) {
  const ContentRepository repository(kMini);
  const content::Tutorial& t = repository.tutorial("dart");
  ASSERT_TRUE(t.exists);
  EXPECT_TRUE(t.problems.isEmpty()) << t.problems.join('\n').toStdString();
  ASSERT_EQ(t.phases.size(), 1);
  const DartPhase& phase = t.phases[0];
  EXPECT_EQ(phase.icon(), "\U0001F680");
  EXPECT_EQ(phase.quiz().title(), "Ulangan Harian: Dasar");
  EXPECT_EQ(phase.quiz().questions()[1], PhaseQuizQuestion::multipleChoice("Cetak teks?", {"echo", "print", "say", "put"}, 1));

  const DartLesson& first = phase.lessons()[0];
  // The explanation loses the file's one final line feed; a program keeps it.
  EXPECT_TRUE(first.explanation().startsWith("**Halo** adalah"));
  EXPECT_TRUE(first.explanation().endsWith("Halo, Dunia!\n```"));
  EXPECT_EQ(first.code(), "/// Program Halo\nvoid main() {\n  print('Halo, Dunia!');\n}\n");
  EXPECT_EQ(first.exercise(), "Buat program yang:\n1. Menyapa namamu");  // a list of lines, joined
  EXPECT_EQ(t.files[0].lessons[0].code.path, "tutorials/dart/p1/l01-halo.dart");
  EXPECT_EQ(t.files[0].lessons[0].line, 7);

  // A lesson whose program is an example holds the example's text and record.
  const content::ExampleSet& examples = repository.examples("dart");
  EXPECT_EQ(t.files[0].lessons[1].example, 2);
  EXPECT_EQ(phase.lessons()[1].code(), examples.examples[1].code);
  EXPECT_EQ(t.files[0].lessons[1].code.run, examples.files[1].program.run);

  const content::RunRecord& sapa = t.files[0].challenges[0].starter.run;
  EXPECT_TRUE(sapa.present);
  EXPECT_EQ(sapa.stdinText, "Ani\n");
  EXPECT_EQ(sapa.consoleText(), "Nama: ");
  const content::RunRecord& tambah = examples.files[1].program.run;
  EXPECT_EQ(tambah.consoleText(), "=== Tambah ===\n5");
  // A runner's text matches with or without a final line feed; a random
  // program's record lists lines it prints in order, others between them.
  EXPECT_TRUE(tambah.matches("=== Tambah ===\n5"));
  EXPECT_TRUE(tambah.matches("=== Tambah ===\n5\n"));
  QString why;
  EXPECT_FALSE(tambah.matches("=== Tambah ===\n6\n", &why));
  EXPECT_EQ(why, "line 2: printed \"6\", recorded \"5\"");
  EXPECT_FALSE(tambah.matches("=== Tambah ===\n5\n\n"));
  content::RunRecord draw;
  draw.random = true;
  draw.output = {"Mulai", "Selesai"};
  EXPECT_TRUE(draw.matches("Mulai\nAngka: 7\nSelesai"));
  EXPECT_FALSE(draw.matches("Selesai\nMulai", &why));
  EXPECT_EQ(why, "the line \"Selesai\" is not printed (in order)");

  // "Hello World" is the starter made for its project.
  EXPECT_EQ(examples.examples[0].code, dartStarter("hello-world"));
  EXPECT_EQ(examples.files[0].starterProject, "hello-world");
}

TEST(ContentRepository, LanguageKeysAndAbsentContent) {
  for (const auto& [key, tutorial, examples] : {std::tuple{"dart", "dart", "dart"}, std::tuple{"java", "dart", "dart"},
                                                std::tuple{"", "dart", "dart"}, std::tuple{"Python", "dart", "dart"},
                                                std::tuple{"python", "python", "python"}, std::tuple{"c", "c", "c"},
                                                std::tuple{"cpp", "cpp", "c"}, std::tuple{"pascal", "pascal", "pascal"}}) {
    EXPECT_EQ(ContentRepository::tutorialFolder(key), tutorial) << key;
    EXPECT_EQ(ContentRepository::examplesFolder(key), examples) << key;
  }
  const ContentRepository repository(kMini);
  EXPECT_FALSE(repository.tutorial("pascal").exists);
  EXPECT_TRUE(repository.tutorial("pascal").phases.isEmpty());
  EXPECT_EQ(repository.tutorialFolders(), QStringList{"dart"});
  EXPECT_EQ(repository.exampleFolders(), QStringList{"dart"});
}

// Nothing is read when a repository is made; each list is built once, on
// its first use, and then the same object is handed out.
TEST(ContentRepository, BuildsOnFirstUseOnce) {
  const int before = ContentRepository::buildCount();
  const ContentRepository repository(kMini);
  EXPECT_EQ(ContentRepository::buildCount(), before);
  const content::Tutorial* first = &repository.tutorial("dart");
  const int built = ContentRepository::buildCount();
  EXPECT_EQ(built, before + 2);  // the tutorial and the example set its lesson names
  EXPECT_EQ(&repository.tutorial("java"), first);
  EXPECT_EQ(&repository.examples("dart"), &repository.examples(""));
  EXPECT_EQ(ContentRepository::buildCount(), built);
  EXPECT_EQ(repository.tutorial("pascal").phases.size(), 0);  // absent: nothing to build
  EXPECT_EQ(ContentRepository::buildCount(), built);
}

// What cannot be read is a problem with its line, beside what can.
TEST(ContentRepository, ProblemsNameFileAndLine) {
  auto dir = qvtest::makeTempDir();
  const QString root = dir->path();
  QDir().mkpath(root + "/tutorials/dart");
  QFile json(root + "/tutorials/dart/tutorial.json");
  ASSERT_TRUE(json.open(QIODevice::WriteOnly));
  json.write(R"({
  "phases": [
    {
      "title": "A",
      "lessons": [
        {"title": "x", "explanation": "../luar.md", "code": "ada.dart", "exercise": 3}
      ],
      "challenges": [{"title": "c", "description": "d", "starter": "ada.dart", "run": {"output": [], "fails": 3}}],
      "quiz": {"title": "q", "questions": [{"q": 1}]}
    }
  ]
})");
  json.close();
  QFile bad(root + "/tutorials/dart/ada.dart");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("void main() {}\n\xff\n");
  bad.close();
  const ContentRepository repository(root);
  const content::Tutorial& t = repository.tutorial("dart");
  ASSERT_EQ(t.phases.size(), 1);
  EXPECT_EQ(t.phases[0].lessons().size(), 1);
  const QString all = t.problems.join('\n');
  EXPECT_TRUE(all.contains("tutorials/dart/tutorial.json:6: \"../luar.md\" is not a file inside the tutorial's folder")) << all.toStdString();
  EXPECT_TRUE(all.contains("tutorials/dart/tutorial.json:6: tutorials/dart/ada.dart is not valid UTF-8")) << all.toStdString();
  EXPECT_TRUE(all.contains("tutorial.json:6: \"exercise\": expected a text or a list of lines")) << all.toStdString();
  EXPECT_TRUE(all.contains("tutorial.json:8: \"fails\": expected the name the program stops on")) << all.toStdString();
  EXPECT_TRUE(all.contains("tutorial.json:9: field \"q\": expected text")) << all.toStdString();
  EXPECT_FALSE(all.contains("\"icon\""));  // an absent icon is empty; the check's empty-text rule says so
}
