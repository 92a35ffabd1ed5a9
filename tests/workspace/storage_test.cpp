// Projects on disk: layout, meta file, refusals of unsafe names and links.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "services/files/private_files.h"
#include "services/projects/project_storage.h"
#include "support/test_env.h"

namespace {

// Each test gets a fresh store and an empty projects folder. Nothing is cleared afterwards, so
// what a test leaves stays on disk until the next SetUp().
class StorageTest : public ::testing::Test {
 protected:
  // The removal is recursive, so projectsDir() has to lie under the test home, which the first
  // test checks.
  void SetUp() override { QDir(ProjectStorage::projectsDir()).removeRecursively(); }
  // Only builds the path. Tests that need a folder without a meta file create it themselves.
  QString dir(const QString& p) { return QDir(ProjectStorage::projectsDir()).filePath(p); }
  QByteArray meta(const QString& p) {
    QFile f(dir(p) + "/.project.json");
    // The placeholder keeps a missing meta file apart from an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  ProjectStorage store;
};

TEST_F(StorageTest, FoldersLiveUnderHomeDocuments) {
  EXPECT_EQ(ProjectStorage::projectsDir(), QDir(qvtest::testHome()).filePath("Documents/Quorvane/projects"));
  // SetUp() has just removed the folder, so asking for its path must also create it again.
  EXPECT_TRUE(QDir(ProjectStorage::projectsDir()).exists());
}

TEST_F(StorageTest, CreateWritesStarterAndCompactMeta) {
  ASSERT_TRUE(store.createProject("p", "pascal"));
  QStringList files = store.listFiles("p");
  // Sorted first, so the comparison does not depend on the order in which the folder is listed.
  files.sort();
  EXPECT_EQ(files, QStringList({".project.json", "main.pas"}));
  EXPECT_EQ(meta("p"), R"({"entry":"main.pas","language":"pascal"})");
  EXPECT_EQ(store.getEntryFile("p"), "main.pas");
  EXPECT_EQ(store.getProjectLanguage("p"), "pascal");
  // An existing project is left untouched.
  store.writeFile("p", "main.pas", "mine");
  EXPECT_FALSE(store.createProject("p", "dart"));
  EXPECT_EQ(store.readFile("p", "main.pas"), "mine");
  EXPECT_EQ(store.listProjects(), QStringList({"p"}));
}

TEST_F(StorageTest, MetaReadsLeniently) {
  QDir().mkpath(dir("m"));
  EXPECT_EQ(store.getEntryFile("m"), std::nullopt);
  // The folder was made by hand and nothing in this test has written a meta file yet, but the
  // listing must include one.
  EXPECT_TRUE(store.listFiles("m").contains(".project.json"));
  // Blank text, a root that is not an object, broken JSON and an entry of the wrong type must all
  // read as no value, so a damaged meta file does not stop a project from opening.
  for (const char* damaged : {"  \n ", "[1,2]", "{broken", "{\"entry\": 3}"}) {
    QFile f(dir("m") + "/.project.json");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
    f.close();
    EXPECT_EQ(store.getEntryFile("m"), std::nullopt) << damaged;
    EXPECT_EQ(store.getProjectLanguage("m"), std::nullopt) << damaged;
  }
  QFile f(dir("m") + "/.project.json");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(R"({"language":"c","extra":[1]})");
  f.close();
  EXPECT_TRUE(store.setEntryFile("m", "a.c"));
  // Keys the store does not use, such as "extra", survive the update, and the new entry is added
  // after them.
  EXPECT_EQ(meta("m"), R"({"language":"c","extra":[1],"entry":"a.c"})");
  // Setting the entry of a project that does not exist must fail without creating its folder.
  EXPECT_FALSE(store.setEntryFile("gone", "a.c"));
  EXPECT_FALSE(QDir(dir("gone")).exists());
}

TEST_F(StorageTest, FileAndProjectOperations) {
  ASSERT_TRUE(store.createProject("a", "dart"));
  ASSERT_TRUE(store.createProject("b", "c"));
  // A missing file reads as empty text, so readFile() alone cannot tell it from an empty file.
  EXPECT_EQ(store.readFile("a", "missing.dart"), "");
  EXPECT_FALSE(store.deleteFile("a", "missing.dart"));
  EXPECT_TRUE(store.writeFile("a", "u.dart", "x"));
  EXPECT_TRUE(store.deleteFile("a", "u.dart"));
  // Renaming onto an existing project is refused, which protects the contents of "b". The next
  // line refuses a source that does not exist.
  EXPECT_FALSE(store.renameProject("a", "b"));
  EXPECT_FALSE(store.renameProject("none", "c"));
  EXPECT_TRUE(store.renameProject("a", "c"));
  EXPECT_EQ(store.getProjectDir("a"), std::nullopt);
  EXPECT_TRUE(store.deleteProject("c"));
  EXPECT_FALSE(store.deleteProject("c"));
}

TEST_F(StorageTest, RefusesUnsafeNamesAndLinks) {
  ASSERT_TRUE(store.createProject("p", "dart"));
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "x\ny"}) {
    EXPECT_FALSE(store.writeFile("p", bad, "x")) << bad;
    EXPECT_FALSE(store.createProject(bad, "dart")) << bad;
    // This is the costliest case to get wrong: joined to the projects folder, "" and "." name the
    // folder itself and ".." its parent, so a recursive delete would take every project.
    EXPECT_FALSE(store.deleteProject(bad)) << bad;
    EXPECT_FALSE(store.renameProject("p", bad)) << bad;
  }
  EXPECT_FALSE(store.writeFile("p", QString("a") + QChar(0) + "b", "x"));
  // After all the refused calls the project must still be there under its own name.
  EXPECT_TRUE(QFile::exists(dir("p") + "/main.dart"));

  // A link inside the project is never written through, and a linked project
  // folder is not written into.
  auto outside = qvtest::makeTempDir();
  const QString target = outside->filePath("victim.txt");
  QFile t(target);
  ASSERT_TRUE(t.open(QIODevice::WriteOnly));
  t.write("keep");
  t.close();
  ASSERT_TRUE(QFile::link(target, dir("p") + "/link.dart"));
  EXPECT_FALSE(store.writeFile("p", "link.dart", "overwritten"));
  ASSERT_TRUE(QFile::link(outside->path(), dir("linked")));
  EXPECT_FALSE(store.writeFile("linked", "victim.txt", "overwritten"));
  // Deleting a linked project succeeds but may remove only the link. The read below proves that
  // the file behind it is still there, and that neither write reached it.
  EXPECT_TRUE(store.deleteProject("linked"));
  QFile check(target);
  ASSERT_TRUE(check.open(QIODevice::ReadOnly));
  EXPECT_EQ(check.readAll(), "keep");
}

}  // namespace

TEST_F(StorageTest, ASaveCutOffBeforeItsRenameLeavesNoFileToSee) {
  ASSERT_TRUE(store.createProject("p", "dart"));
  ASSERT_TRUE(store.writeFile("p", "main.dart", "void main() {}"));
  // What a save killed after writing its temporary file and before the
  // rename leaves: one from an earlier run, and one of a save under way now.
  auto leave = [&](const QString& name, int ageSecs) {
    QFile f(dir("p") + u'/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("void main() { half");
    // The text must reach the disk before the time is set. Otherwise the buffered write at close
    // would come later and make the file look new again.
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSecs), QFileDevice::FileModificationTime));
  };
  // The two leftovers differ in age, one hour against none, because age is what tells an abandoned
  // save from one still running.
  leave(".main.dart.qvsave-Ab12Cd", 3600);
  leave(".main.dart.qvsave-Zz99yy", 0);
  leave("main.dart.Ab12Cd", 3600);  // a student's own file with a look-alike name stays

  // The listing also does the cleaning: it hides both temporary files but deletes only the old
  // one.
  QStringList files = store.listFiles("p");
  files.sort();
  EXPECT_EQ(files, QStringList({".project.json", "main.dart", "main.dart.Ab12Cd"}));
  EXPECT_FALSE(QFile::exists(dir("p") + "/.main.dart.qvsave-Ab12Cd"));  // the old one is gone
  EXPECT_TRUE(QFile::exists(dir("p") + "/.main.dart.qvsave-Zz99yy"));   // a save under way is left alone
  EXPECT_EQ(store.readFile("p", "main.dart"), "void main() {}");
}

TEST_F(StorageTest, WholeFileWritesKeepTheFileAndLeaveNothingBeside) {
  const QString folder = dir("loose");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + "/chart.json";
  ASSERT_TRUE(writeWholeFile(path, "one"));
  EXPECT_EQ(QFile::permissions(path) & QFileDevice::ReadOther, QFileDevice::ReadOther);  // a new file is readable as usual
  // Taking away the right to read for others makes these permissions differ from those of a new
  // file, so the check below can tell whether a rewrite keeps them.
  ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
  ASSERT_TRUE(writeWholeFile(path, "two"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "two");
  // Qt also reports the rights of the current user, in the bits 0x0700. They are masked out so
  // that only owner, group and others are compared.
  EXPECT_EQ(QFile::permissions(path) & ~QFileDevice::Permissions(0x0700),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);  // kept
  // Hidden files are listed too, because a temporary file left by a save has a name that starts
  // with a dot.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"chart.json"});

  // A folder that refuses the write: an error, and the old file whole.
  ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
  QFile probe(folder + "/probe");
  // Root may write despite the folder's permissions, so the refusal is checked only if this probe
  // fails to open.
  if (!probe.open(QIODevice::WriteOnly)) {  // not when the tests run as root
    QString error;
    EXPECT_FALSE(writeWholeFile(path, "three", &error));
    EXPECT_FALSE(error.isEmpty());
  }
  // The folder needs its write permission back, or the next SetUp() could not delete the files in
  // it.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // f is still open from the earlier read, and open() fails on a file that is already open.
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "two");
}
