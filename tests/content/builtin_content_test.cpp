// The content compiled into the application, as the workspace and the phase
// exam picker read it: the Dart course and the Dart examples.
#include <gtest/gtest.h>

#include "data/content_repository.h"
#include "services/projects/code_examples.h"
#include "services/projects/starters.h"
#include "services/tutorial/tutorial_catalog.h"

TEST(BuiltInContent, TheWorkspaceReadsTheDartCourse) {
  const QList<DartPhase> dart = tutorial::tutorialPhases("dart");
  ASSERT_EQ(dart.size(), 7);
  EXPECT_EQ(dart, content::dartTutorialPhases());
  EXPECT_EQ(tutorial::tutorialPhases("kotlin"), dart);  // any other key reads Dart's
  const QList<int> lessons = {10, 10, 2, 2, 2, 2, 3};
  for (qsizetype p = 0; p < dart.size(); ++p) {
    EXPECT_EQ(dart[p].lessons().size(), lessons[p]) << p;
    EXPECT_EQ(dart[p].challenges().size(), 3) << p;
    EXPECT_EQ(dart[p].quiz().questions().size(), 6) << p;
  }
  const DartLesson& switchCase = dart[1].lessons()[2];
  EXPECT_EQ(switchCase.title(), "Switch-Case");
  EXPECT_FALSE(switchCase.explanation().endsWith('\n'));
  EXPECT_TRUE(switchCase.code().endsWith("}\n"));
  EXPECT_EQ(tutorial::totalLessons(dart), 31);
}

TEST(BuiltInContent, TheExamplesTabListsTheDartExamples) {
  const QList<CodeExample> examples = projects::codeExamplesFor("dart");
  ASSERT_EQ(examples.size(), 16);
  EXPECT_EQ(examples[0].title, "Hello World");
  EXPECT_EQ(examples[0].code, dartStarter("hello-world"));
  EXPECT_EQ(projects::codeExamplesFor("java"), examples);
  QList<CodeExample> converted;
  for (const DartExample& e : content::dartExamples()) converted << e.toCodeExample();
  EXPECT_EQ(converted, examples);
  // A language whose set is not written yet still offers its greeting.
  if (content::pascalExamples().isEmpty()) {
    const QList<CodeExample> pascal = projects::codeExamplesFor("pascal");
    ASSERT_EQ(pascal.size(), 1);
    EXPECT_EQ(pascal[0].code, pascalStarter("hello-world"));
  }
}
