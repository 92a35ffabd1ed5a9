#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "services/core/preferences.h"
#include "support/test_env.h"

namespace {
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

TEST(Preferences, TypedValuesSurviveAReload) {
  auto dir = qvtest::makeTempDir();
  const QString path = dir->path() + "/sub/prefs.json";
  {
    Preferences p(path);
    p.setString("app_locale_tag", "id");
    p.setInt("onboarding_version", 3);
    p.setDouble("desktop_zoom", 1.25);
    p.setBool("desktop_show_grid", false);
    p.setStringList("desktop_recent_files", {"/a.quorvane", "/b.quorvane"});
    p.setDouble("whole_real", 2.0);
    EXPECT_TRUE(p.flush());
  }
  Preferences p(path);
  EXPECT_EQ(p.getString("app_locale_tag"), "id");
  EXPECT_EQ(p.getInt("onboarding_version"), 3);
  EXPECT_DOUBLE_EQ(p.getDouble("desktop_zoom"), 1.25);
  EXPECT_FALSE(p.getBool("desktop_show_grid", true));
  EXPECT_EQ(p.getStringList("desktop_recent_files"), QStringList({"/a.quorvane", "/b.quorvane"}));
  // A real stays a real even when it is whole.
  EXPECT_FALSE(p.integer("whole_real").has_value());
  EXPECT_DOUBLE_EQ(p.getDouble("whole_real"), 2.0);
}

TEST(Preferences, WrongTypeOrMissingGivesTheDefault) {
  std::unique_ptr<Preferences> p(Preferences::createInMemory());
  p->setString("s", "text");
  p->setInt("i", 5);
  p->setBool("b", true);
  struct Case {
    const char* what;
    bool usedDefault;
  } cases[] = {
      {"int of text", p->getInt("s", 42) == 42},
      {"bool of int", p->getBool("i", false) == false},
      {"string of bool", p->getString("b", "d") == "d"},
      {"list of text", p->getStringList("s", {"d"}) == QStringList{"d"}},
      {"double of text", p->getDouble("s", 0.5) == 0.5},
      {"missing", p->getInt("nope", 9) == 9},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.usedDefault) << c.what;
  EXPECT_DOUBLE_EQ(p->getDouble("i"), 5.0) << "integers read as reals";
}

TEST(Preferences, ChangeSignalOnlyOnRealChanges) {
  std::unique_ptr<Preferences> p(Preferences::createInMemory());
  QSignalSpy spy(p.get(), &Preferences::changed);
  p->setInt("k", 1);
  p->setInt("k", 1);    // same value: no signal
  p->setDouble("k", 1);  // same number, other kind: a change
  p->remove("k");
  p->remove("k");  // already gone
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(0).at(0).toString(), "k");
}

TEST(Preferences, WritesAreDebouncedAndAtomic) {
  auto dir = qvtest::makeTempDir();
  const QString path = dir->path() + "/prefs.json";
  Preferences p(path);
  p.setInt("a", 1);
  EXPECT_FALSE(QFile::exists(path)) << "nothing written before the debounce delay";
  QSignalSpy never(&p, &Preferences::destroyed);
  never.wait(450);
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(Preferences(path).getInt("a"), 1);
  // No temporary files left next to the store.
  EXPECT_EQ(QDir(dir->path()).entryList(QDir::Files), QStringList{"prefs.json"});
}

TEST(Preferences, DamagedFileGivesDefaultsAndIsKeptUntilARealChange) {
  auto dir = qvtest::makeTempDir();
  const QString path = dir->path() + "/prefs.json";
  const QByteArray damaged = "{\"app_theme_mode\": \"dark\", oops";
  writeFile(path, damaged);
  {
    Preferences p(path);
    EXPECT_TRUE(p.loadedDamagedFile());
    EXPECT_EQ(p.getString("app_theme_mode", "light"), "light");
    EXPECT_TRUE(p.flush());
  }
  EXPECT_EQ(readFile(path), damaged) << "reading and flushing without a change left the file alone";
  {
    Preferences p(path);
    p.setString("app_theme_mode", "dark");
    EXPECT_TRUE(p.flush());
  }
  EXPECT_EQ(readFile(path + ".damaged"), damaged) << "the damaged file is kept aside";
  EXPECT_EQ(Preferences(path).getString("app_theme_mode"), "dark");
}

TEST(Preferences, NonObjectFileCountsAsDamaged) {
  auto dir = qvtest::makeTempDir();
  const QString path = dir->path() + "/prefs.json";
  writeFile(path, "[1,2,3]");
  Preferences p(path);
  EXPECT_TRUE(p.loadedDamagedFile());
  EXPECT_TRUE(p.keys().isEmpty());
}
