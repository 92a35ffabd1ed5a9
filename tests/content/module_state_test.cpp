// The learning modules' done marks in the preferences, and the six built-in
// modules they belong to.
#include <gtest/gtest.h>

#include <memory>

#include "data/module_content.h"
#include "services/core/preferences.h"
#include "services/learning/module_state.h"

namespace {

std::unique_ptr<Preferences> memoryPrefs() { return std::unique_ptr<Preferences>(Preferences::createInMemory()); }

}  // namespace

TEST(ModuleState, LoadTakesOnlyKeysThatHoldTrueUnderANumber) {
  auto prefs = memoryPrefs();
  prefs->setBool("module_completed_3", false);
  prefs->setBool("module_completed_x", true);
  prefs->setBool("module_completed_", true);
  prefs->setBool("module_completed_9", true);   // no module shows it, but it is kept
  prefs->setBool("module_completed_2", true);
  prefs->setString("module_completed_4", "true");  // a text is not the boolean true
  prefs->setBool("xmodule_completed_5", true);
  ModuleState state(*prefs, QList<Module>{});
  int notified = 0;
  QObject::connect(&state, &ModuleState::changed, [&] { ++notified; });
  state.load();
  EXPECT_EQ(state.completed(), QSet<qint64>({2, 9}));
  EXPECT_TRUE(state.isLoaded());
  EXPECT_EQ(notified, 1);

  // A second load reads nothing, even after the store changed.
  prefs->setBool("module_completed_1", true);
  state.load();
  EXPECT_FALSE(state.isCompleted(1));
  EXPECT_EQ(notified, 1);
}

TEST(ModuleState, ToggleStoresTheNewMarkBeforeNotifying) {
  auto prefs = memoryPrefs();
  ModuleState state(*prefs, QList<Module>{});
  state.load();
  QList<std::optional<bool>> storedAtNotice;
  QObject::connect(&state, &ModuleState::changed, [&] { storedAtNotice << prefs->boolean("module_completed_2"); });
  state.toggleCompleted(2);
  EXPECT_TRUE(state.isCompleted(2));
  state.toggleCompleted(2);
  EXPECT_FALSE(state.isCompleted(2));
  // Unmarking writes false; it does not remove the key.
  EXPECT_EQ(prefs->boolean("module_completed_2"), std::optional<bool>(false));
  EXPECT_EQ(storedAtNotice, (QList<std::optional<bool>>{true, false}));

  // A fresh run reads the mark back.
  state.toggleCompleted(5);
  ModuleState next(*prefs, QList<Module>{});
  next.load();
  EXPECT_EQ(next.completed(), QSet<qint64>({5}));
}

TEST(ModuleState, HoldsTheSixBuiltInModulesInIdOrder) {
  auto prefs = memoryPrefs();
  ModuleState state(*prefs);
  const QList<Module> modules = state.modules();
  ASSERT_EQ(modules.size(), 6);
  const QStringList titles = {"Logika & Algoritma",       "Algoritma & Flowchart", "Percabangan (Selection)",
                              "Perulangan (Iteration)",   "Variabel, Tipe Data & Operator", "Fungsi & Array"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(modules[i].id, i + 1);
    EXPECT_EQ(modules[i].title, titles[i]);
    EXPECT_TRUE(modules[i].content.startsWith("# " + titles[i] + "\n")) << i;
    EXPECT_FALSE(modules[i].content.endsWith('\n')) << i;
  }
  EXPECT_EQ(modules[0].summary, "Dasar berpikir logis, pengertian algoritma, ciri-cirinya, dan pseudocode.");
  EXPECT_TRUE(content::builtInModules().problems.isEmpty()) << content::builtInModules().problems.join('\n').toStdString();
  ASSERT_NE(state.module(3), nullptr);
  EXPECT_EQ(state.module(3)->title, "Percabangan (Selection)");
  EXPECT_EQ(state.module(7), nullptr);
}
