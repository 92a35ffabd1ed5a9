// The content check's rules for the learning modules, the lesson plan and the
// manual: the built-in texts pass, and each rule fails on one small change that breaks it.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "data/content_repository.h"
#include "services/learning/content_check.h"
#include "support/test_env.h"

namespace {

// Breaks a private copy of the content and asks the checker what it finds. Constructing a Copy
// fills a new temporary folder from the built-in resources, replace() changes one passage of one
// file there, and findings() runs one rule over the result. A change counts only if it is made
// before findings() is called. One test expects nothing from the untouched copy; the other expects
// at least one finding from each table row, so the first shows that the second's findings come
// from the change.
struct Copy {
  std::unique_ptr<QTemporaryDir> dir = qvtest::makeTempDir();
  QString root() const { return dir->filePath("content"); }
  Copy() {
    // The iterator does not enter subfolders, so images/manual is named by its full path.
    for (const QString folder : {"modules", "lesson_plan", "manual", "images/manual"}) {
      QDirIterator it(":/data/" + folder, QDir::Files);
      while (it.hasNext()) {
        const QString file = it.next();
        // Cutting the prefix keeps the slash: ":/data/modules/modules.json" becomes root() +
        // "/modules/modules.json".
        const QString target = root() + file.mid(QStringLiteral(":/data").size());
        // QFile::copy() creates no folders, so the target's folder must exist first.
        QDir().mkpath(QFileInfo(target).path());
        EXPECT_TRUE(QFile::copy(file, target)) << target.toStdString();
        // Files copied out of Qt resources are read-only; without this, replace() could not open
        // them for writing.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      }
    }
  }
  void replace(const QString& file, const QString& from, const QString& to) {
    QFile f(root() + '/' + file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    QString text = QString::fromUtf8(f.readAll());
    f.close();
    // A passage that is no longer in the content is reported here by file and text. The ASSERT
    // leaves only this method, so the calling test still goes on to its own check.
    ASSERT_TRUE(text.contains(from)) << file.toStdString() << ": " << from.toStdString();
    // Only the first occurrence changes; a passage that stands in several places must be the
    // intended one at its first.
    text.replace(text.indexOf(from), from.size(), to);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }
  QStringList findings(const QString& rule) const {
    // Built anew on each call, so it works from the files as replace() left them. The expected
    // data lie outside the copy and stay unchanged.
    const content::ContentRepository repository(root());
    QStringList out;
    for (const auto& f : content_check::check(repository, qvtest::dataPath("content/expect"), {rule}).findings)
      out << f.file + ": " + f.message;
    return out;
  }
};

}  // namespace

TEST(LearningContentCheck, TheBuiltInModulesAndPlanPass) {
  const Copy copy;
  EXPECT_EQ(copy.findings("modules"), QStringList());
  EXPECT_EQ(copy.findings("lesson-plan"), QStringList());
  EXPECT_EQ(copy.findings("manual"), QStringList());
}

TEST(LearningContentCheck, EachBreakIsFound) {
  const struct {
    const char* rule;
    const char* file;
    QString from, to;
    const char* says;
  } cases[] = {
      {"modules", "modules/03-percabangan.md", "## Cara Menentukan Kondisi", "## Kondisi", "sections"},
      {"modules", "modules/01-logika-algoritma.md", "## Latihan", "## Soal", "\"Latihan\""},
      {"modules", "modules/02-algoritma-flowchart.md", "# Algoritma & Flowchart", "# Flowchart", "opens with"},
      {"modules", "modules/03-percabangan.md", "diskon 10%.", "diskon 10 persen.", "exercise"},
      {"modules", "modules/modules.json", "pengertian algoritma, ciri-cirinya", "algoritma", "summary"},
      {"modules", "modules/06-fungsi-array.md", "## Apa itu Fungsi?\n", "## Apa itu Fungsi?\n" + QString(400, 'x') + "\n", "characters"},
      {"lesson-plan", "lesson_plan/meeting-03.json", "\"adaTes\": false", "\"adaTes\": true", "flags"},
      {"lesson-plan", "lesson_plan/meeting-04.json", "mengubahnya", "mengubahnnya", "kompetensiAwal"},
      {"lesson-plan", "lesson_plan/meeting-18.json", "Recall ringan", "Francah recall ringan", "deskripsi"},
      {"lesson-plan", "lesson_plan/meeting-02.json", "Pertanyaan pemantik: \\\"", "Pertanyaan: \\\"", "trigger question"},
      {"lesson-plan", "lesson_plan/meeting-07.json",
       "\\\"Kapan kalian memilih for dan kapan memilih while?\\\" \\\"Apa perbedaan break dan continue?\\\"", "dua pertanyaan",
       "reflection question"},
      {"lesson-plan", "lesson_plan/meeting-16.json", "Tahap 1:", "Bagian 1:", "work phases"},
      {"lesson-plan", "lesson_plan/meeting-05.json", "\"nomor\": 5", "\"nomor\": 6", "\"nomor\""},
      {"lesson-plan", "lesson_plan/meeting-09.json", "Slide konsep subprogram", "Slide subprogram", "mediaAlat 1"},
      {"manual", "manual/03-jenis-node-simbol.md", "(wajib, satu).", "(wajib satu).", "byte for byte"},
      {"manual", "manual/01-mulai-cepat.md", "## Selamat Datang", "Selamat Datang", "opens with"},
      {"manual", "manual/13-troubleshooting-faq.md", "**Node tidak bisa digeser?**", "Node tidak bisa digeser?", "bold questions"},
      {"manual", "manual/05-panel-properti.md", "### Judul", "# Judul", "level 2 or 3"},
      {"manual", "manual/10-menyimpan-membuka-mengekspor.md", "### Mengekspor\n", "### Mengekspor\n\n```\nx\n```\n", "fence"},
      {"manual", "manual/07-contoh-siap-pakai.md", "![Contoh flowchart Ganjil/Genap]", "![Contoh Ganjil Genap]", "alt text"},
      {"manual", "manual/09-kode.md", "(manual/panel_kode.svg)", "(manual/panel.svg)", "no drawing"},
      {"manual", "manual/11-pintasan-keyboard.md", "Pintasan keyboard di workbench desktop:",
       "Pintasan keyboard di workbench desktop, yang semuanya bisa kamu pakai tanpa menyentuh tetikus sama sekali:", "wrap"},
      {"manual", "images/manual/simbol_node.svg", "</svg>", "", "SVG"},
      {"manual", "manual/manual.json", "\"Pintasan Keyboard\"", "\"Pintasan\"", "title"},
  };
  for (const auto& c : cases) {
    // A new copy for each row keeps one break from showing up in the next row's findings.
    Copy copy;
    copy.replace(c.file, c.from, c.to);
    const QStringList found = copy.findings(c.rule);
    // The filter is case-sensitive and sees the path too: "SVG" can match a message but not the
    // file name simbol_node.svg. Further findings are allowed, because only the named one matters.
    EXPECT_TRUE(found.filter(c.says).size() >= 1) << c.file << " " << c.says << "\n" << found.join('\n').toStdString();
  }
}
