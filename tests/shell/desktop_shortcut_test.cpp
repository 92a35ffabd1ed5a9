// The desktop link: made, remade as a link, and never written through.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "services/platform/desktop_shortcut_service.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {

QString makeProgram(const QString& dir) {
  const QString path = dir + "/bin/Quorvane";
  QDir().mkpath(dir + "/bin");
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write("#!/bin/true\n");
  return path;
}

TEST(DesktopShortcut, NeedsTheDesktopFolder) {
  auto home = qvtest::makeTempDir();
  const QString program = makeProgram(home->path());
  EXPECT_FALSE(DesktopShortcutService::createShortcut(home->path(), program));
  EXPECT_FALSE(QFileInfo::exists(home->path() + "/Desktop"));
  EXPECT_FALSE(DesktopShortcutService::createShortcut("", program));
}

TEST(DesktopShortcut, LinkIsMadeAndReplacedWithoutFollowingTheOldOne) {
  auto home = qvtest::makeTempDir();
  const QString program = makeProgram(home->path());
  QDir().mkpath(home->path() + "/Desktop");
  const QString link = home->path() + "/Desktop/Quorvane";

  ASSERT_TRUE(DesktopShortcutService::createShortcut(home->path(), program));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), program);

  // An old link to a folder (as a previous install might have left): it is
  // replaced, and the folder gains no entry.
  const QString oldTarget = home->path() + "/OldInstall";
  QDir().mkpath(oldTarget);
  QFile::remove(link);
  fs::create_directory_symlink(oldTarget.toStdString(), link.toStdString());
  ASSERT_TRUE(DesktopShortcutService::createShortcut(home->path(), program));
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), program);
  EXPECT_TRUE(QDir(oldTarget).isEmpty());

  // Again with the link present: same link, the desktop holds nothing else.
  ASSERT_TRUE(DesktopShortcutService::createShortcut(home->path(), program));
  EXPECT_EQ(QDir(home->path() + "/Desktop").entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                       QDir::NoDotAndDotDot),
            QStringList{"Quorvane"});
}

TEST(DesktopShortcut, UsersOwnFileOrFolderIsLeftAlone) {
  auto home = qvtest::makeTempDir();
  const QString program = makeProgram(home->path());
  QDir().mkpath(home->path() + "/Desktop/Quorvane");
  QFile mine(home->path() + "/Desktop/Quorvane/notes.txt");
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.close();
  EXPECT_FALSE(DesktopShortcutService::createShortcut(home->path(), program));
  EXPECT_TRUE(QFileInfo(home->path() + "/Desktop/Quorvane").isDir());
  EXPECT_EQ(QDir(home->path() + "/Desktop/Quorvane").entryList(QDir::Files), QStringList{"notes.txt"});
}

// A program path with shell characters is a path, nothing more.
TEST(DesktopShortcut, ProgramPathIsNeverCommandText) {
  auto home = qvtest::makeTempDir();
  const QString dir = home->path() + "/we ird;$(touch pwned)";
  const QString program = makeProgram(dir);
  QDir().mkpath(home->path() + "/Desktop");
  ASSERT_TRUE(DesktopShortcutService::createShortcut(home->path(), program));
  EXPECT_EQ(QFileInfo(home->path() + "/Desktop/Quorvane").symLinkTarget(), program);
  EXPECT_FALSE(QFileInfo::exists("pwned"));
}

}  // namespace
