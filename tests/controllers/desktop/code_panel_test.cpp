// The Code tab's rules without a window: following the chart, the out-of-sync
// mark, edits kept and discarded only after a question, language changes,
// file names, the header toggles, copy and an atomic save.
#include <gtest/gtest.h>

#include "editing/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "controllers/desktop/code_panel_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "services/core/preferences.h"

namespace {

// Drives the code panel controller with no window, against a real chart model and workbench over
// in-memory preferences. The bench forwards the model's change signal to the panel, starts from a
// chart of Start joined to Stop, and answers the discard question from one flag while counting how
// often it is put. Tests then play the user by changing the chart, typing, generating or choosing
// a language, and compare the generated text, the edited text and the out-of-sync mark. Members
// stand in dependency order, so the panel is destroyed before the workbench, the model and the
// preferences.
struct CodeBench {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  FlowchartModel model;
  std::unique_ptr<WorkbenchController> wb;
  std::unique_ptr<CodePanelController> code;
  int asked = 0;
  bool agree = true;

  explicit CodeBench(const char* storedLang = nullptr) {
    // The stored language has to be in the preferences before the workbench and the panel are
    // built, so that the first code is already in that language.
    if (storedLang) prefs->setString("desktop_target_lang", storedLang);
    wb = std::make_unique<WorkbenchController>(model, *prefs);
    code = std::make_unique<CodePanelController>(*wb);
    // The panel is the context object of the connection, so Qt drops the connection when the panel
    // is destroyed, which happens before the model goes.
    QObject::connect(&model, &FlowchartModel::changed, code.get(), &CodePanelController::onDocumentChanged);
    // A question is counted even when it is declined. Declining simply means that proceed is not
    // called, so whatever must wait for consent belongs inside it.
    code->confirmDiscard = [this](std::function<void()> proceed) {
      ++asked;
      if (agree) proceed();
    };
    model.addNode(FlowNode(1, QPointF(300, 100), "Start", 0xFF64B5F6, FlowNodeShape::rounded, {}, {}, {}, {}, {}, true));
    model.addNode(FlowNode(2, QPointF(300, 400), "Stop", 0xFF64B5F6, FlowNodeShape::rounded, {}, {}, {}, {}, {}, true));
    model.addEdge(Edge(1, 2));
    // The calls above are chart changes in themselves. The reload gives each test a start where
    // code and chart agree.
    code->reloadFromFlowchart();
  }
  // The node whose arrow leads to Stop at the moment; each splice moves it on.
  NodeId last = 1;
  // A process node spliced in before Stop.
  void addProcess(NodeId id, const QString& text) {
    model.addNode(FlowNode(id, QPointF(300, 250), text, 0xFF64B5F6, FlowNodeShape::rectangle, text, {}, {}, {}, {}, true));
    for (const Edge& e : model.edges())
      if (e.from == last && e.to == 2) {
        // The arrow is copied in case it refers to the list that the removal changes, and the
        // break leaves the loop before that list is walked further.
        model.removeEdge(Edge(e));
        break;
      }
    // With ids 3 and then 4 the chart goes from 1-2 to 1-3-2 and then to 1-3-4-2.
    model.addEdge(Edge(last, id));
    model.addEdge(Edge(id, 2));
    last = id;
  }
};

TEST(CodePanelTest, CodeFollowsTheChartUntilTheUserEditsIt) {
  CodeBench b;
  EXPECT_FALSE(b.code->codeOutOfSync());
  const QString before = b.code->loadedCode();
  b.addProcess(3, "x = 42");
  EXPECT_NE(b.code->loadedCode(), before) << "the editor shows the new code at once";
  EXPECT_TRUE(b.code->loadedCode().contains("42"));
  EXPECT_EQ(b.code->editableCode(), b.code->loadedCode());
  // The mark records a chart change since the last Generate, not a difference in text: Generate
  // clears it below although the shown code stays the same.
  EXPECT_TRUE(b.code->codeOutOfSync()) << "a chart change marks the code";
  const QString shown = b.code->loadedCode();
  b.code->pressGenerate();
  EXPECT_FALSE(b.code->codeOutOfSync());
  EXPECT_EQ(b.code->loadedCode(), shown);
  EXPECT_EQ(b.asked, 0) << "nothing edited, nothing asked";

  // Typing while the chart stays leaves the mark as it was; typing it back keeps the edit.
  b.code->onEditorChanged(shown + "\n// mine");
  EXPECT_TRUE(b.code->codeEdited());
  EXPECT_FALSE(b.code->codeOutOfSync());
  b.code->onEditorChanged(shown);
  EXPECT_TRUE(b.code->codeEdited());
  b.code->onEditorChanged(shown + "\n// mine");

  // After an edit, chart changes no longer reach the editor.
  b.addProcess(4, "y = 7");
  // From here the texts differ: loadedCode keeps what was last put into the editor, editableCode
  // holds the user's version, and generatedCode goes on following the chart.
  EXPECT_EQ(b.code->loadedCode(), shown);
  EXPECT_EQ(b.code->editableCode(), shown + "\n// mine");
  EXPECT_TRUE(b.code->codeOutOfSync());
  EXPECT_TRUE(b.code->generatedCode().contains("7"));

  // Generate asks before it drops the edit.
  b.agree = false;
  b.code->pressGenerate();
  EXPECT_EQ(b.asked, 1);
  EXPECT_EQ(b.code->editableCode(), shown + "\n// mine");
  b.agree = true;
  b.code->pressGenerate();
  EXPECT_EQ(b.asked, 2);
  EXPECT_FALSE(b.code->codeEdited());
  EXPECT_FALSE(b.code->codeOutOfSync());
  EXPECT_EQ(b.code->editableCode(), b.code->generatedCode());
  EXPECT_TRUE(b.code->editableCode().contains("7"));
}

TEST(CodePanelTest, LanguageChangeRegeneratesAndAsksAboutEdits) {
  CodeBench b;
  EXPECT_EQ(b.code->fileName(), "flowchart.dart");
  b.code->chooseLanguage(TargetLang::python);
  EXPECT_EQ(b.asked, 0);
  EXPECT_EQ(b.code->targetLang(), TargetLang::python);
  EXPECT_EQ(b.code->fileName(), "flowchart.py");
  EXPECT_EQ(b.wb->layout().targetLang, TargetLang::python) << "stored with the layout";
  const QString python = b.code->loadedCode();
  b.code->onEditorChanged(python + "\n# mine");
  b.agree = false;
  // The question comes before the switch. With agree false the language, the file name and the
  // edited text have to stay at Python.
  b.code->chooseLanguage(TargetLang::c);
  EXPECT_EQ(b.asked, 1);
  EXPECT_EQ(b.code->targetLang(), TargetLang::python) << "declined: nothing changes";
  EXPECT_EQ(b.code->editableCode(), python + "\n# mine");
  b.agree = true;
  b.code->chooseLanguage(TargetLang::c);
  EXPECT_EQ(b.code->fileName(), "flowchart.c");
  EXPECT_FALSE(b.code->codeEdited());
  EXPECT_NE(b.code->loadedCode(), python);

  // This bench has the same two-node chart as the one that gave the Python text above, so the two
  // texts can be compared directly.
  CodeBench stored("python");
  EXPECT_EQ(stored.code->fileName(), "flowchart.py");
  EXPECT_EQ(stored.code->loadedCode(), python) << "a stored Python target shows Python from the start";
}

TEST(CodePanelTest, FileNamesAndLabelsForEveryLanguage) {
  const std::pair<TargetLang, std::pair<const char*, const char*>> table[] = {
      {TargetLang::dart, {"Dart", "flowchart.dart"}},     {TargetLang::java, {"Java", "flowchart.java"}},
      {TargetLang::cpp, {"C++", "flowchart.cpp"}},        {TargetLang::c, {"C", "flowchart.c"}},
      {TargetLang::js, {"JavaScript", "flowchart.js"}},   {TargetLang::php, {"PHP", "flowchart.php"}},
      {TargetLang::pascal, {"Pascal", "flowchart.pas"}},  {TargetLang::python, {"Python", "flowchart.py"}},
      {TargetLang::ruby, {"Ruby", "flowchart.rb"}},       {TargetLang::vb, {"VB", "flowchart.vb"}},
      {TargetLang::csharp, {"C#", "flowchart.cs"}},
  };
  for (const auto& [lang, want] : table) {
    EXPECT_EQ(CodePanelController::labelFor(lang), want.first);
    EXPECT_EQ(CodePanelController::codeFilenameFor(lang), want.second);
  }
  // List equality checks the order too, so moving an entry fails here. Five of the eleven
  // languages in the table are offered.
  EXPECT_EQ(CodePanelController::offeredLangs(),
            (QList<TargetLang>{TargetLang::dart, TargetLang::python, TargetLang::c, TargetLang::cpp, TargetLang::pascal}));
  // The code view for every value: the generator answers for each, a file name for each.
  CodeBench b;
  for (TargetLang lang : kAllTargetLangs) {
    // Setting the layout directly also reaches languages that are not offered, which is why the
    // reload has to be called by hand.
    b.wb->updateLayout([lang](WorkbenchLayout& l) { l.targetLang = lang; });
    b.code->reloadFromFlowchart();
    EXPECT_FALSE(b.code->loadedCode().isEmpty()) << targetLangName(lang).toStdString();
    // The error text is not empty, so the check above would let it pass.
    EXPECT_NE(b.code->loadedCode(), "// Error") << targetLangName(lang).toStdString();
    EXPECT_TRUE(b.code->fileName().startsWith("flowchart."));
  }
}

TEST(CodePanelTest, HeightAndFontToggles) {
  // Readable and compact, from whatever height a drag left.
  const double readable = kReadableBottomHeight, compact = kCompactBottomHeight;
  for (auto [from, to] : {std::pair{readable, compact}, {compact, readable}, {250.0, readable}, {100.0, readable},
                          {500.0, compact}})
    EXPECT_EQ(CodePanelController::toggledHeight(from), to) << from;
  // A short window holds the panel at 300: there it counts as open.
  EXPECT_EQ(CodePanelController::toggledHeight(300, 300), compact);
  // Under the limit of 300 the answer is the readable constant itself, not the 300 passed in.
  EXPECT_EQ(CodePanelController::toggledHeight(200, 300), readable);
  CodeBench b;
  // Sixty steps overshoot either end, so 48 and 10 are the limits: going down from 48 by sixty
  // would otherwise give -12.
  for (int i = 0; i < 60; ++i) b.code->changeFontSize(1);
  EXPECT_EQ(b.wb->layout().panelFontSize, 48);
  for (int i = 0; i < 60; ++i) b.code->changeFontSize(-1);
  EXPECT_EQ(b.wb->layout().panelFontSize, 10);
  // The first toggle gives the compact height, so a fresh layout has to start at a height that
  // counts as open.
  b.code->toggleHeight();
  EXPECT_EQ(b.wb->layout().bottomHeight, compact);
  b.code->toggleHeight();
  EXPECT_EQ(b.wb->layout().bottomHeight, readable);
}

TEST(CodePanelTest, CopyAndSaveUseTheEditorText) {
  CodeBench b;
  b.code->onEditorChanged("print(1)\n");
  EXPECT_EQ(b.code->copyText(), "print(1)\n");
  QTemporaryDir dir;
  const QString path = dir.filePath("flowchart.py");
  {
    // The inner scope closes the old file, and so flushes it, before saveTo replaces it.
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // Writing nine bytes over this text without cutting it off would leave its tail behind, and
    // the comparison below would show it.
    old.write("an older, longer file that must be replaced whole");
  }
  EXPECT_EQ(b.code->saveTo(path), "Saved to flowchart.py");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "print(1)\n");
  // A folder that does not exist is not created; the failure comes back as the returned message.
  const QString failed = b.code->saveTo(dir.filePath("missing/folder/x.py"));
  EXPECT_TRUE(failed.startsWith("Save failed: ")) << failed.toStdString();
  // The editor emptied: nothing to copy.
  b.code->onEditorChanged("");
  EXPECT_FALSE(b.code->copyText());
}

TEST(CodePanelTest, EmptyCodeMessageNamesTheGenerateButton) {
  // The flag picks the language of the message: false gives Indonesian, true gives English.
  EXPECT_TRUE(CodePanelController::emptyCodeMessage(false).contains("Buat Kode"));
  EXPECT_TRUE(CodePanelController::emptyCodeMessage(true).contains("Generate Code"));
}

}  // namespace
