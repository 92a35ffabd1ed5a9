// The code-to-flowchart tab in the running workspace: converting, the start
// view after edits, expanding calls, the newest conversion winning, the
// diagnostics strip and the hand-over to the workbench.
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include "models/flowchart_model.h"
#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/project_editor/code_chart_tab.h"
#include "page_fixture.h"
#include "services/dartchart/flowchart_analysis.h"
#include "services/projects/code_chart_rules.h"
#include "widgets/code_flowchart_preview.h"

namespace {

// The call of `tampilkan` leads into `util.dart`, and the tests below find and replace `print(x)`,
// so changing this text affects them too.
const char* kMain =
    "import 'util.dart';\n\nvoid main() {\n  var x = 3;\n  tampilkan(x);\n  print(x);\n}\n";
const char* kUtil = "void tampilkan(int a) {\n  var c = a + 1;\n  print(c);\n}\n";

class ChartTabTest : public WorkspacePageTest {
 protected:
  // Both files are stored before the page opens, so that it finds them when it loads the project.
  // Tab 3 of the sidebar is then selected to bring up the chart tab.
  ProjectEditorPage* openProject(const QString& main = kMain) {
    store.createProject("p", "dart");
    store.writeFile("p", "main.dart", main);
    store.writeFile("p", "util.dart", kUtil);
    ProjectEditorPage* page = open();
    page->state().selectSidebarTab(3);
    QApplication::processEvents();
    return page;
  }
  // The conversion reports through its callback, so this runs the event loop until that fires. It
  // returns false after ten seconds, which callers turn into a failure with ASSERT_TRUE.
  bool convert(ProjectEditorState& s) {
    bool done = false;
    s.convertToFlowchart([&] { done = true; });
    return QTest::qWaitFor([&] { return done; }, 10000);
  }
};

TEST_F(ChartTabTest, ConvertShowsTheChartUntilTheTextReallyChanges) {
  ProjectEditorPage* page = openProject();
  ProjectEditorState& s = page->state();
  CodeChartTab* tab = page->codeChartTab();
  EXPECT_FALSE(tab->showsChart());
  EXPECT_EQ(tab->startText()->text(), "Convert file ini ke flowchart");
  EXPECT_TRUE(tab->generateButton()->isEnabled());
  tab->generateButton()->click();
  // The click only starts the conversion; the chart counts as current once its result has been
  // applied.
  ASSERT_TRUE(QTest::qWaitFor([&] { return s.flowChartCurrent(); }, 10000));
  QApplication::processEvents();
  EXPECT_TRUE(tab->showsChart());
  EXPECT_EQ(tab->title()->text(), "Flowchart dari kode (" + QString::number(s.flowNodes().size()) + " node)");
  EXPECT_EQ(tab->preview()->nodes().size(), s.flowNodes().size());
  ASSERT_TRUE(s.flowAnalysis());
  // The import is followed: `main.dart` and `util.dart` make two.
  EXPECT_EQ(s.flowAnalysis()->filesAnalyzed, 2);

  // Blank space added at the end does not make the chart stale.
  s.onEditorChanged(s.buffer() + "\n\n   ");
  EXPECT_TRUE(tab->showsChart());
  // The buffer is copied first because `replace` changes the string it is called on, and the new
  // text must arrive through `onEditorChanged`.
  s.onEditorChanged(QString(s.buffer()).replace("print(x)", "print(y)"));
  EXPECT_FALSE(tab->showsChart());
  // Back to the charted text: the chart returns without converting again.
  s.onEditorChanged(kMain);
  EXPECT_TRUE(tab->showsChart());

  // Text of nothing but blanks is treated like no file: the tab asks for one and the button is
  // disabled.
  s.onEditorChanged("  \n ");
  EXPECT_FALSE(tab->showsChart());
  EXPECT_EQ(tab->startText()->text(), "Pilih file di explorer");
  EXPECT_FALSE(tab->generateButton()->isEnabled());
}

TEST_F(ChartTabTest, ExpandingInlinesTheProjectFunctionAndKeepsItsFlag) {
  ProjectEditorPage* page = openProject();
  ProjectEditorState& s = page->state();
  ASSERT_TRUE(convert(s));
  // The size with calls left closed is the baseline for the comparison after expanding.
  const qsizetype closed = s.flowNodes().size();
  CodeChartTab* tab = page->codeChartTab();
  EXPECT_EQ(tab->expandButton()->toolTip(), "Perluas pemanggilan fungsi");
  tab->expandButton()->click();
  // This wait relies on `converting()` being true already when the click returns; otherwise it
  // would end at once and read the old nodes.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s.converting(); }, 10000));
  QApplication::processEvents();
  EXPECT_TRUE(s.expandFlowCalls());
  // The body of `tampilkan` now adds its own nodes to those of `main`.
  EXPECT_GT(s.flowNodes().size(), closed);
  EXPECT_EQ(tab->expandButton()->toolTip(), "Ciutkan pemanggilan fungsi");
  // A blank file only flips the flag.
  s.onEditorChanged("");
  s.toggleExpandFlowCalls();
  EXPECT_FALSE(s.expandFlowCalls());
  EXPECT_FALSE(s.converting());
}

TEST_F(ChartTabTest, OnlyTheNewestConversionApplies) {
  ProjectEditorPage* page = openProject();
  ProjectEditorState& s = page->state();
  int finished = 0;
  // Not awaited, so that the second conversion starts while this one may still be under way.
  s.convertToFlowchart([&] { ++finished; });
  const QString second = QString(kMain).replace("print(x);", "print(x);\n  print(x + 1);");
  s.onEditorChanged(second);
  s.convertToFlowchart([&] { ++finished; });
  // Both callbacks fire, also that of the conversion that was overtaken, so nobody who waits for
  // one is left hanging.
  ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, 10000));
  // The buffer holds the second text. Had the first result been applied last, the chart would not
  // match it.
  EXPECT_TRUE(s.flowChartCurrent());
  EXPECT_FALSE(s.converting());
}

TEST_F(ChartTabTest, ScriptWithAnotherExtensionIsChartedAsDart) {
  store.createProject("p", "python");
  // The project and the file are Python by name, but the content is Dart; conversion must go by
  // the content and not refuse the extension.
  store.writeFile("p", "main.py", "void main() {\n  print('hi');\n}\n");
  ProjectEditorPage* page = open();
  ASSERT_EQ(page->state().currentFile(), "main.py");
  ASSERT_TRUE(convert(page->state()));
  EXPECT_TRUE(page->state().flowChartCurrent());
}

TEST_F(ChartTabTest, DiagnosticsStripListsFindingsAndCycles) {
  store.createProject("p", "dart");
  // `hilang` is defined in neither file, and the two files import each other, which makes exactly
  // one cycle.
  store.writeFile("p", "main.dart", "import 'a.dart';\nvoid main() {\n  hilang();\n}\n");
  store.writeFile("p", "a.dart", "import 'main.dart';\nvoid f() {}\n");
  ProjectEditorPage* page = open();
  ProjectEditorState& s = page->state();
  s.selectSidebarTab(3);
  ASSERT_TRUE(convert(s));
  CodeChartTab* tab = page->codeChartTab();
  QApplication::processEvents();
  // Findings alone do not open the panel; the button does.
  EXPECT_FALSE(tab->diagnosticsPanel()->isVisible());
  tab->diagnosticsButton()->click();
  QApplication::processEvents();
  EXPECT_TRUE(tab->diagnosticsPanel()->isVisible());
  EXPECT_EQ(tab->diagnosticsPanel()->height(), 150);
  // Only the end of the summary is compared, so the counts before it may change without breaking
  // this test.
  EXPECT_TRUE(tab->summaryLabel()->text().endsWith("Cycles: 1")) << tab->summaryLabel()->text().toStdString();
  EXPECT_TRUE(tab->cyclesLabel()->isVisible());
  EXPECT_TRUE(tab->cyclesLabel()->text().startsWith("\u26A0 Siklus: "));
  const auto rows = tab->findChildren<QLabel*>("chartFinding");
  ASSERT_FALSE(rows.isEmpty());
  bool unresolved = false;
  for (QLabel* row : rows) unresolved |= row->text().startsWith("main.dart:3 \u2014 ");
  EXPECT_TRUE(unresolved);
  // The flag survives a switch to the start view and back.
  s.onEditorChanged(s.buffer() + "// x");
  // This is the converted text without its last line break, a difference in trailing blanks that
  // keeps the chart valid.
  s.onEditorChanged("import 'a.dart';\nvoid main() {\n  hilang();\n}");
  EXPECT_TRUE(s.showFlowDiagnostics());
}

TEST_F(ChartTabTest, OpeningInTheWorkbenchAsksBeforeReplacingAChart) {
  ProjectEditorPage* page = openProject();
  ProjectEditorState& s = page->state();
  ASSERT_TRUE(convert(s));
  FlowchartModel& doc = scope->flowchartModel();
  // One node is enough to make the workbench non-empty, which is what brings up the question.
  doc.restoreSnapshot(projects::chartSnapshot({FlowNode(1, QPointF(300, 300), "Mulai", 0xFF66BB6Au)}, {}));
  ASSERT_EQ(doc.nodes().size(), 1);
  page->codeChartTab()->openButton()->click();
  QDialog* ask = dialog(page, "replaceDialog");
  ASSERT_TRUE(ask);
  click(ask, "Batal");
  // Refusing leaves both the chart and the current screen alone.
  EXPECT_EQ(doc.nodes().size(), 1);
  EXPECT_EQ(router->currentScreen(), page);

  page->codeChartTab()->openButton()->click();
  ask = dialog(page, "replaceDialog");
  ASSERT_TRUE(ask);
  click(ask, "Ganti");
  EXPECT_EQ(doc.nodes().size(), s.flowNodes().size());
  // The next id has to lie beyond the copied nodes, or a node added later could share an id with
  // one of them.
  EXPECT_EQ(doc.nextId(), projects::nextFreeNodeId(s.flowNodes()));
  EXPECT_TRUE(qobject_cast<DesktopFlowchartPage*>(router->currentScreen()));
}

TEST_F(ChartTabTest, OpeningWithAnEmptyWorkbenchAsksNothingAndChartsAStaleText) {
  ProjectEditorPage* page = openProject();
  ProjectEditorState& s = page->state();
  // Nothing was converted before, so the hand-over must chart the text by itself, and the nodes
  // are expected after one round of events.
  page->openChartInWorkbench();
  QApplication::processEvents();
  EXPECT_FALSE(dialog(page, "replaceDialog"));
  EXPECT_FALSE(scope->flowchartModel().nodes().isEmpty());
  // The tab itself was not converted by the hand-over.
  EXPECT_TRUE(s.flowNodes().isEmpty());
  EXPECT_TRUE(qobject_cast<DesktopFlowchartPage*>(router->currentScreen()));
}

}  // namespace
