// Tabs: switching keeps unsaved text, closing picks the left neighbour,
// deleting a file moves to the tab at its place, dirtiness per tab.
#include <gtest/gtest.h>

#include "services/projects/project_tabs.h"

namespace {
ProjectTabs threeTabs() {
  ProjectTabs t;
  t.openLoaded("A", "a");
  t.openLoaded("B", "b");
  t.openLoaded("C", "c");
  return t;
}
}  // namespace

TEST(ProjectTabs, SwitchingKeepsEditsWithoutReading) {
  ProjectTabs t = threeTabs();
  ASSERT_TRUE(t.switchTo(1));
  t.buffer = "b edited";
  // Switching has to put the edit of B away before it loads C into the one shared `buffer`.
  t.switchTo(2);
  EXPECT_EQ(t.buffer, "c");
  EXPECT_TRUE(t.isDirty("B"));
  t.switchTo(1);
  EXPECT_EQ(t.buffer, "b edited");
  EXPECT_EQ(t.dirtyTabs(), QStringList({"B"}));
  // Three tabs have the indexes 0 to 2, so both neighbours of that range are refused.
  EXPECT_FALSE(t.switchTo(3));
  EXPECT_FALSE(t.switchTo(-1));
  EXPECT_FALSE(t.isDirty("never-open"));
}

TEST(ProjectTabs, ClosingPicksTheLeftNeighbour) {
  ProjectTabs t = threeTabs();
  t.switchTo(0);
  t.buffer = "a edited";
  // Tab 0 is active here, yet B becomes current: the neighbour is counted from the closed tab, and
  // the edit of A is stored on the way.
  ASSERT_TRUE(t.close(2));
  EXPECT_EQ(t.currentFile, "B");
  EXPECT_EQ(t.tabBuffers.value("A"), "a edited");
  t.close(0);
  EXPECT_EQ(t.currentFile, "B");
  // B moved from index 1 to 0 when A went, and `activeTab` has to follow it.
  EXPECT_EQ(t.activeTab, 0);
  t.close(0);
  EXPECT_EQ(t.currentFile, std::nullopt);
  EXPECT_EQ(t.activeTab, -1);
  EXPECT_FALSE(t.close(0));
  EXPECT_FALSE(t.hasUnsavedChanges());
}

TEST(ProjectTabs, ForgettingADeletedFile) {
  ProjectTabs t = threeTabs();
  t.switchTo(1);
  t.forget("B");
  EXPECT_EQ(t.openTabs, QStringList({"A", "C"}));
  // C slides into index 1, the place of B.
  EXPECT_EQ(t.currentFile, "C");
  EXPECT_EQ(t.buffer, "c");
  // C was the last tab, so nothing slides into its place and A on the left takes over.
  t.forget("C");
  EXPECT_EQ(t.currentFile, "A");
  t.forget("A");
  EXPECT_EQ(t.currentFile, std::nullopt);
  EXPECT_TRUE(t.savedContent.isEmpty());
}
