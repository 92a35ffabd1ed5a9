// The workbench's document commands: New, Save, Open, Open Recent, the
// unsaved-changes question, the dirty flag, autosave and recovery, driven
// with scripted dialogs in a temporary folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "controllers/desktop/document_controller.h"
#include "fake_dialogs.h"
#include "services/editing/doc_op_queue.h"
#include "services/files/private_files.h"
#include "workbench_fixture.h"

namespace {

// Runs the document controller on a real chart, with dialogs that answer from queues filled before
// each command and files kept in a temporary folder. A command first asks, when it must, whether
// the current chart may go; the scripted answer then decides whether it saves, replaces the chart
// or stops. The tests read the outcome from the titles in the chart, the dirty flag, the recorded
// questions, the last snack and the files on disk. Commands that return a future have to be waited
// for, while the save and open calls are checked as soon as they return.
struct DocBench : Bench {
  QTemporaryDir dir;
  FakeDialogs dialogs;
  FakeFileDialogs files;
  DocOpQueue queue;
  std::unique_ptr<DocumentController> doc;
  DocBench() {
    doc = std::make_unique<DocumentController>(*wb, queue, dialogs, *prefs);
    // Autosave is pointed into the temporary folder before anything can trigger it, so a test
    // cannot touch a file outside.
    doc->setAutosavePath(dir.filePath("autosave.json"));
  }
  // This body runs before the members and the base are destroyed, so the controller goes while the
  // queue, dialogs, preferences and workbench it was given still exist.
  ~DocBench() { doc.reset(); }
  QString path(const QString& name) const { return dir.filePath(name); }
  void write(const QString& name, const QByteArray& bytes) const {
    QFile f(path(name));
    // A fatal assertion needs a function returning void, and it leaves only this helper, not the
    // test that called it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  bool newChart() {
    QFuture<bool> f = doc->newFlowchart();
    EXPECT_TRUE(waitFor(f));
    // A future that ended without a result counts as "not replaced"; result() is called only when
    // there is one to read.
    return f.resultCount() ? f.result() : false;
  }
  // Runs one autosave round and waits for its end, so a check of the file right after sees the
  // outcome.
  void tick() { EXPECT_TRUE(waitFor(doc->autoSave())); }
  QStringList titles() const {
    QStringList out;
    for (const FlowNode& n : model.nodes()) out << n.title;
    return out;
  }
};

const QByteArray kChart = R"({"nextId":3,"nodes":[{"id":1,"x":100,"y":100,"title":"Start","color":4283215696,"shape":"rounded"},{"id":2,"x":100,"y":300,"title":"Stop","color":4293874512,"shape":"rounded"}],"edges":[{"from":1,"to":2}]})";

}  // namespace

TEST(DocumentCommands, NewOnCleanEmptyChartAsksNothingAndUndoesInThreeSteps) {
  DocBench b;
  ASSERT_TRUE(b.newChart());
  EXPECT_TRUE(b.dialogs.asked.isEmpty());
  ASSERT_EQ(b.titles(), (QStringList{"Start", "Stop"}));
  EXPECT_EQ(b.model.nodes()[0].position, QPointF(400, 80));
  EXPECT_EQ(b.model.nodes()[1].position, QPointF(400, 720));
  EXPECT_EQ(b.model.nodes()[0].color, 0xFF81C784u);
  // New leaves Start as the node that automatic connecting continues from. The id is read from the
  // model, so no fixed number is assumed.
  EXPECT_EQ(b.wb->autoConnectFromId(), std::optional<NodeId>(b.model.nodes()[0].id));
  EXPECT_EQ(b.doc->documentTitle(), "New Flowchart");
  // New adds nodes itself, yet its result counts as clean, and so there is nothing to autosave.
  EXPECT_FALSE(b.doc->isDirty());
  EXPECT_FALSE(QFile::exists(b.doc->autosavePath()));

  // A clean chart with nodes asks "Clear current flowchart?"; Cancel keeps it.
  b.dialogs.choices = {0};
  // Choices are button indexes, and 0 is Cancel here as in the unsaved-changes question.
  EXPECT_FALSE(b.newChart());
  EXPECT_EQ(b.dialogs.askedTexts.last(), "Clear current flowchart?");
  EXPECT_EQ(b.model.nodes().size(), 2);

  // Clear, then Undo walks back through the three entries of New.
  b.model.addNodeAt({700, 400}, 0xFF42A5F5, FlowNodeShape::rectangle, "x = 1");
  const Json before = b.model.snapshot();
  b.dialogs.choices = {1};  // dirty: Cancel / Discard / Save → Discard
  ASSERT_TRUE(b.newChart());
  EXPECT_EQ(b.dialogs.asked.last(), "Unsaved Changes");
  EXPECT_EQ(b.titles(), (QStringList{"Start", "Stop"}));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(b.model.undo());
  // Only the nodes are compared, so the check does not depend on other parts of the snapshot, such
  // as the id counter.
  EXPECT_EQ(b.model.snapshot()["nodes"], before["nodes"]);
}

TEST(DocumentCommands, ReplacingGoesOnOnlyAfterACompletedSave) {
  // One script of answers and its expected end. A queue is left empty where the command should
  // stop before reaching that dialog, and nullopt stands for a dialog closed without an answer.
  struct Case {
    const char* what;
    std::deque<std::optional<int>> choice;
    std::deque<std::optional<QString>> name;
    std::deque<std::optional<QString>> path;
    bool replaced;
  };
  const std::vector<Case> cases{
      {"cancel", {0}, {}, {}, false},
      {"dismissed", {std::nullopt}, {}, {}, false},
      {"discard", {1}, {}, {}, true},
      {"save, name dialog cancelled", {2}, {std::nullopt}, {}, false},
      {"save, file dialog cancelled", {2}, {QString("plan")}, {std::nullopt}, false},
      {"save, write fails", {2}, {QString("plan")}, {QString("/nonexistent/dir/plan")}, false},
      {"save completed", {2}, {QString("plan")}, {QString()}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocBench b;
    b.model.addNodeAt({700, 400}, 0xFF42A5F5, FlowNodeShape::rectangle, "keep me");
    ASSERT_TRUE(b.doc->isDirty());
    b.dialogs.choices = c.choice;
    b.dialogs.texts = c.name;
    b.files.saves = c.path;
    // The empty path in the last row is a marker, because the temporary folder exists only once
    // the bench does. The tests run in this order so that front() is not called on an empty queue,
    // nor an empty optional read.
    if (!c.path.empty() && c.path.front() && c.path.front()->isEmpty()) b.files.saves = {b.path("plan")};
    EXPECT_EQ(b.newChart(), c.replaced);
    // The old node survives exactly when New reports that it did not replace the chart.
    EXPECT_EQ(b.titles().contains("keep me"), !c.replaced);
    // The same rule guards Open.
    b.model.addNodeAt({900, 400}, 0xFF42A5F5, FlowNodeShape::rectangle, "again");
    b.dialogs.choices = {0};
    b.doc->openFlowchart();
    // Only prompts with "Open" are looked for, since the first half may have recorded a save
    // prompt. None may appear, because the question comes before the file dialog.
    EXPECT_TRUE(b.files.prompts.filter("Open").isEmpty());
  }
}

TEST(DocumentCommands, SaveNamesTheFileAndTheDocument) {
  DocBench b;
  b.model.addNodeAt({400, 80}, 0xFF81C784, FlowNodeShape::rounded, "Start");
  // Spaces around the name and an extension in capitals are both taken off: this gives the title
  // "Plan" and the suggested file "Plan.quorvane".
  b.dialogs.texts = {QString("  Plan.QUORVANE ")};
  // The chosen path has no extension, and the save adds it. The title follows the typed name, the
  // snack and the recent list follow the file.
  b.files.saves = {b.path("plan")};
  bool saved = false;
  b.doc->saveFlowchart([&](bool ok) { saved = ok; });
  EXPECT_TRUE(saved);
  EXPECT_EQ(b.dialogs.askedTexts.last(), "");  // "New Flowchart" is not offered as a name
  EXPECT_EQ(b.files.suggested.last(), "Plan.quorvane");
  EXPECT_EQ(b.files.prompts.last(), "Save Flowchart");
  EXPECT_EQ(b.doc->documentTitle(), "Plan");
  EXPECT_EQ(b.wb->lastSnack(), "Saved to plan.quorvane");
  EXPECT_EQ(b.doc->recentFiles(), QStringList{b.path("plan.quorvane")});
  EXPECT_EQ(b.prefs->getStringList("desktop_recent_files"), QStringList{b.path("plan.quorvane")});
  EXPECT_FALSE(b.doc->isDirty());
  QFile f(b.path("plan.quorvane"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(parseFlowchartJson(f.readAll()), b.model.snapshot());

  // The next save offers the title; a title with path characters is cleaned.
  b.doc->setDocumentTitle("Rectangle Area/Perimeter: v2");
  b.dialogs.texts = {QString("Rectangle Area/Perimeter: v2")};
  b.files.saves = {std::nullopt};
  b.doc->saveFlowchart();
  EXPECT_EQ(b.dialogs.askedTexts.last(), "Rectangle Area/Perimeter: v2");
  // The slash and the colon are dropped, not replaced, so "Area/Perimeter: v2" becomes
  // "AreaPerimeter v2". The title itself keeps them.
  EXPECT_EQ(b.files.suggested.last(), "Rectangle AreaPerimeter v2.quorvane");
  EXPECT_EQ(b.wb->lastSnack(), "Save cancelled");

  // A failed write keeps the title and the changes.
  b.model.addNodeAt({400, 300}, 0xFF42A5F5, FlowNodeShape::rectangle, "x");
  b.dialogs.texts = {QString("other")};
  b.files.saves = {QString("/nonexistent/dir/other.quorvane")};
  b.doc->saveFlowchart();
  EXPECT_TRUE(b.wb->lastSnack().startsWith("Save failed: ")) << b.wb->lastSnack().toStdString();
  // Title and dirty flag may change only after the write has succeeded; otherwise "other" would
  // name a file that was never written.
  EXPECT_TRUE(b.doc->isDirty());
  EXPECT_EQ(b.doc->documentTitle(), "Rectangle Area/Perimeter: v2");
}

TEST(DocumentCommands, RecentListHoldsTenNewestFirst) {
  DocBench b;
  for (int i = 0; i < 10; ++i) b.doc->addRecentFile(QString("/x/%1.quorvane").arg(i));
  // The list is full with 9 down to 0, so the eleventh entry pushes out 0, the oldest.
  b.doc->addRecentFile("/x/new.quorvane");
  EXPECT_EQ(b.doc->recentFiles().size(), 10);
  EXPECT_EQ(b.doc->recentFiles().first(), "/x/new.quorvane");
  EXPECT_FALSE(b.doc->recentFiles().contains("/x/0.quorvane"));
  // An entry already in the list moves to the front instead of appearing twice, so the size stays
  // at ten and "new" slips to second place.
  b.doc->addRecentFile("/x/5.quorvane");
  EXPECT_EQ(b.doc->recentFiles().size(), 10);
  EXPECT_EQ(b.doc->recentFiles().first(), "/x/5.quorvane");
  EXPECT_EQ(b.doc->recentFiles()[1], "/x/new.quorvane");
  // A fresh controller reads the stored list.
  DocumentController again(*b.wb, b.queue, b.dialogs, *b.prefs);
  // Both controllers share the preferences, so equal lists show that the order after the last
  // change was stored.
  again.loadRecentFiles();
  EXPECT_EQ(again.recentFiles(), b.doc->recentFiles());
}

TEST(DocumentCommands, OpenRefusesBadFilesAndLeavesTheChartAlone) {
  DocBench b;
  // Each file fails at a different stage: valid JSON that is not an object, JSON cut off in the
  // middle, and a node whose id is text.
  b.write("array.quorvane", "[1,2,3]");
  b.write("broken.quorvane", "{\"nodes\": [");
  b.write("badnode.quorvane", R"({"nextId":2,"nodes":[{"id":"x"}],"edges":[]})");
  // One byte over the limit. Spaces alone are not valid JSON either, so the check for "too large"
  // after the loop is what shows that the size was the reason.
  b.write("huge.quorvane", QByteArray(DocumentController::kMaxFileBytes + 1, ' '));
  b.model.addNodeAt({400, 80}, 0xFF81C784, FlowNodeShape::rounded, "Start");
  const Json before = b.model.snapshot();
  for (const char* name : {"array.quorvane", "broken.quorvane", "badnode.quorvane", "huge.quorvane"}) {
    SCOPED_TRACE(name);
    // A refused file leaves the chart dirty, so the question returns in each round and needs a new
    // answer.
    b.dialogs.choices = {1};  // discard
    b.files.opens = {b.path(name)};
    b.doc->openFlowchart();
    EXPECT_TRUE(b.wb->lastSnack().startsWith("Failed to open: ")) << b.wb->lastSnack().toStdString();
    EXPECT_EQ(b.model.snapshot(), before);
    EXPECT_TRUE(b.doc->isDirty());
  }
  EXPECT_TRUE(b.wb->lastSnack().contains("too large"));
  b.files.opens = {b.path("array.quorvane")};
  b.dialogs.choices = {1};
  b.doc->openFlowchart();
  EXPECT_EQ(b.wb->lastSnack(), "Failed to open: Invalid file");

  b.dialogs.choices = {1};
  b.files.opens = {std::nullopt};
  b.doc->openFlowchart();
  EXPECT_EQ(b.wb->lastSnack(), "Open cancelled");

  // A missing recent file keeps its entry.
  b.doc->addRecentFile(b.path("gone.quorvane"));
  b.doc->openRecentFile(b.path("gone.quorvane"));
  EXPECT_EQ(b.wb->lastSnack(), "File not found");
  EXPECT_EQ(b.doc->recentFiles().first(), b.path("gone.quorvane"));
}

// A file the application could not draw in seconds is refused at open,
// naming the limit; one at the limits opens.
TEST(DocumentCommands, OpenRefusesChartsPastWhatCanBeServed) {
  const auto node = [](int id, const QString& title, double side = 0) -> QString {
    // The object is left open here so that the optional size can be added before the closing
    // brace.
    QString n = QStringLiteral(R"({"id":%1,"x":100,"y":100,"title":"%2","color":0,"shape":"rectangle")").arg(id).arg(title);
    if (side > 0) n += QStringLiteral(R"(,"customWidth":%1,"customHeight":80)").arg(side);
    return n + u'}';
  };
  const auto chart = [](const QStringList& nodes) -> QByteArray {
    return (R"({"nextId":1,"nodes":[)" + nodes.join(u',') + R"(],"edges":[]})").toUtf8();
  };
  // One node more than allowed. The same list loses its last node further down and then has to
  // open, so both sides of the limit are tested.
  QStringList many;
  for (int i = 1; i <= 10001; ++i) many << node(i, "n");
  struct Case {
    const char* file;
    QByteArray text;
    const char* message;
  };
  // Each chart breaks a single limit, and the whole message is compared, including the id of the
  // offending node where there is one.
  const QList<Case> cases = {
      {"many.quorvane", chart(many), "the chart has 10001 nodes; Quorvane opens charts of up to 10000 nodes"},
      {"title.quorvane", chart({node(7, QString(10001, u'a'))}),
       "node 7 has a title of 10001 characters; a title may have at most 10000"},
      {"wide.quorvane", chart({node(3, "x", 1e9)}), "node 3 is sized 1e+09 × 80; a node may be at most 4000 × 3000"},
  };
  DocBench b;
  b.model.addNodeAt({400, 80}, 0xFF81C784, FlowNodeShape::rounded, "Start");
  const Json before = b.model.snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    b.write(c.file, c.text);
    b.dialogs.choices = {1};  // discard
    b.files.opens = {b.path(c.file)};
    b.doc->openFlowchart();
    // The messages contain a multiplication sign, which is not ASCII, so the bytes are read
    // explicitly as UTF-8.
    EXPECT_EQ(b.wb->lastSnack(), QStringLiteral("Failed to open: ") + QString::fromUtf8(c.message));
    EXPECT_EQ(b.model.snapshot(), before);
  }
  many.removeLast();
  b.write("limit.quorvane", chart(many));
  b.dialogs.choices = {1};
  b.files.opens = {b.path("limit.quorvane")};
  b.doc->openFlowchart();
  EXPECT_EQ(b.wb->lastSnack(), "Opened: limit.quorvane");
  EXPECT_EQ(b.model.nodes().size(), 10000);
}

TEST(DocumentCommands, OpenAndRecentGiveOneTitleAndEndClean) {
  DocBench b;
  b.write("Chart.QUORVANE", kChart);
  b.files.opens = {b.path("Chart.QUORVANE")};
  b.wb->selectNodes({}, std::nullopt);
  b.doc->openFlowchart();
  EXPECT_EQ(b.wb->lastSnack(), "Opened: Chart.QUORVANE");
  // The extension is removed from the title whatever its case, while the snack and the recent list
  // keep the file name as it is on disk.
  EXPECT_EQ(b.doc->documentTitle(), "Chart");
  EXPECT_EQ(b.titles(), (QStringList{"Start", "Stop"}));
  EXPECT_FALSE(b.doc->isDirty());
  // Open starts with an empty undo history, unlike New, which can be undone.
  EXPECT_FALSE(b.model.canUndo());
  EXPECT_EQ(b.doc->recentFiles(), QStringList{b.path("Chart.QUORVANE")});

  b.doc->addRecentFile(b.path("other.quorvane"));
  // A different title is set first, so that "Chart" below can only come from opening the file
  // again.
  b.doc->setDocumentTitle("something else");
  b.doc->openRecentFile(b.path("Chart.QUORVANE"));
  EXPECT_EQ(b.doc->documentTitle(), "Chart");
  // Opening from the list does not reorder it.
  EXPECT_EQ(b.doc->recentFiles().first(), b.path("other.quorvane"));

  // Measuring nodes is not an edit; moving one is.
  b.model.setSizeRule([](const FlowNode&) { return QSizeF(150, 60); });
  EXPECT_FALSE(b.doc->isDirty());
  FlowNodeChanges move;
  move.position = QPointF(300, 100);
  // Node 1 comes from the opened file, where it stands at (100, 100), so this is a real move.
  b.model.updateNode(1, move);
  EXPECT_TRUE(b.doc->isDirty());
}

TEST(DocumentCommands, AutosaveWritesOncePerChangeAndOnlyWhenItShould) {
  DocBench b;
  const QString file = b.doc->autosavePath();
  b.tick();
  EXPECT_FALSE(QFile::exists(file)) << "clean chart";

  b.model.addNodeAt({400, 80}, 0xFF81C784, FlowNodeShape::rounded, "Start");
  bool challenge = true;
  // The flag is captured by reference, so setting it to false later ends the challenge without
  // installing a new callback.
  b.doc->challengeRunning = [&] { return challenge; };
  b.tick();
  EXPECT_FALSE(QFile::exists(file)) << "during a challenge";

  challenge = false;
  // The change made during the challenge was held back, not forgotten: the first round afterwards
  // writes it.
  b.tick();
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_EQ(parseFlowchartJson([&] {
              QFile f(file);
              f.open(QIODevice::ReadOnly);
              return f.readAll();
            }()),
            b.model.snapshot());
  // Qt reports permissions as four hex digits for owner, user, group and other. The mask drops the
  // owner digit, so 0x6600 becomes 0x0600, and any right for group or other would show.
  EXPECT_EQ(QFile::permissions(file) & 0x0FFF, QFileDevice::ReadUser | QFileDevice::WriteUser) << "mode 0600";
  // With the file removed by hand, a needless second write would bring it back and be noticed.
  QFile::remove(file);
  b.tick();
  EXPECT_FALSE(QFile::exists(file)) << "no change since the last write";

  b.model.addNodeAt({400, 400}, 0xFF42A5F5, FlowNodeShape::rectangle, "x");
  b.tick();
  EXPECT_TRUE(QFile::exists(file));

  // Save clears the autosave file.
  b.dialogs.texts = {QString("kept")};
  b.files.saves = {b.path("kept")};
  b.doc->saveFlowchart();
  EXPECT_FALSE(QFile::exists(file));
}

TEST(DocumentCommands, PrivateFilesRefuseSymbolicLinks) {
  QTemporaryDir dir;
  const QString target = dir.filePath("victim.txt");
  const QString link = dir.filePath("link.json");
  // The target does not exist, so a write that followed the link would create it, which the check
  // on the target would reveal.
  ASSERT_TRUE(QFile::link(target, link));
  QString error;
  EXPECT_FALSE(privatefiles::writeFile(link, "x", &error));
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_FALSE(privatefiles::readFile(link, 100));
  EXPECT_TRUE(privatefiles::writeFile(dir.filePath("ok.json"), "{}"));
  EXPECT_EQ(privatefiles::readFile(dir.filePath("ok.json"), 100), QByteArray("{}"));
  // The file holds two bytes and the cap is one; the read then gives no value rather than a
  // shortened one.
  EXPECT_FALSE(privatefiles::readFile(dir.filePath("ok.json"), 1)) << "over the size cap";
}

TEST(DocumentCommands, RecoveryOffersTheAutosaveOnce) {
  struct Case {
    const char* what;
    QByteArray text;
    std::optional<int> answer;
    bool asked;
    bool restored;
    bool fileKept;
  };
  // Answer 1 restores and 0 discards. The last three rows script an answer although no question
  // may come, and their file has to stay on disk.
  const std::vector<Case> cases{
      {"restore", kChart, 1, true, true, false},
      {"discard", kChart, 0, true, false, false},
      {"dismissed", kChart, std::nullopt, true, false, true},
      {"not JSON", "{oops", 1, false, false, true},
      {"not an object", "[]", 1, false, false, true},
      {"empty", "", 1, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DocBench b;
    b.write("autosave.json", c.text);
    // An unsaved node is already on the chart, which makes a chart left alone easy to tell from a
    // restored one.
    b.model.addNodeAt({700, 700}, 0xFF42A5F5, FlowNodeShape::rectangle, "current");
    b.dialogs.choices = {c.answer};
    b.dialogs.asked.clear();
    b.doc->checkAutoSaveRecovery();
    EXPECT_EQ(b.dialogs.asked.contains("Recovery"), c.asked);
    EXPECT_EQ(b.titles(), c.restored ? QStringList({"Start", "Stop"}) : QStringList({"current"}));
    if (c.restored) {
      // The autosave file is gone after a restore, so the dirty flag is what still keeps the work
      // from being dropped without a question.
      EXPECT_TRUE(b.doc->isDirty());
    }
    EXPECT_EQ(b.doc->documentTitle(), "New Flowchart");
    EXPECT_EQ(QFile::exists(b.doc->autosavePath()), c.fileKept);
  }
}

TEST(DocumentCommands, ClosingADirtyChartAsks) {
  DocBench b;
  // An optional tells a callback that was not called apart from one that was called with false.
  std::optional<bool> close;
  b.doc->confirmClose([&](bool go) { close = go; });
  EXPECT_EQ(close, true);
  EXPECT_TRUE(b.dialogs.asked.isEmpty());
  b.model.addNodeAt({400, 80}, 0xFF81C784, FlowNodeShape::rounded, "Start");
  // Closing the question counts as Cancel. After Discard the chart is still dirty, which the Save
  // case below needs to be asked again.
  for (auto [answer, expected] : std::vector<std::pair<std::optional<int>, bool>>{{0, false}, {std::nullopt, false}, {1, true}}) {
    close.reset();
    b.dialogs.choices = {answer};
    b.doc->confirmClose([&](bool go) { close = go; });
    EXPECT_EQ(close, expected);
  }
  close.reset();
  b.dialogs.choices = {2};
  b.dialogs.texts = {QString("final")};
  b.files.saves = {b.path("final")};
  b.doc->confirmClose([&](bool go) { close = go; });
  EXPECT_EQ(close, true);
  EXPECT_TRUE(QFile::exists(b.path("final.quorvane")));
}

TEST(DocumentCommands, QueuedReplacementAsksOnlyWhenDirty) {
  DocBench b;
  QStringList order;
  b.model.addNodeAt({400, 80}, 0xFF81C784, FlowNodeShape::rounded, "Start");
  b.doc->markClean();
  // A clean chart with nodes: a challenge start does not ask.
  QFuture<bool> first = b.doc->queueReplacement([&] { order << "first"; }, false);
  // The first replacement has to finish before the next node is added, or that node could make the
  // chart dirty too early and bring up a question.
  ASSERT_TRUE(waitFor(first));
  b.model.addNodeAt({400, 400}, 0xFF42A5F5, FlowNodeShape::rectangle, "work");
  b.dialogs.choices = {0};  // dirty now: Cancel
  QFuture<bool> second = b.doc->queueReplacement([&] { order << "second"; }, false);
  ASSERT_TRUE(waitFor(second));
  EXPECT_TRUE(first.result());
  // A declined replacement still ends with a result, which is false, and its callback does not
  // run.
  EXPECT_FALSE(second.result());
  EXPECT_EQ(order, QStringList{"first"});
  EXPECT_EQ(b.dialogs.asked, QStringList{"Unsaved Changes"});
}
