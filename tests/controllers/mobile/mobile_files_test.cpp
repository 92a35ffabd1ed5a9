// The phone screen's files: names and extensions of a save, the question
// before an appended name overwrites a file, opening into a separate
// document first, the lenient reader, the recent list, opened paths, the
// autosave and its recovery.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "controllers/mobile/mobile_doc_replacer.h"
#include "controllers/mobile/mobile_files.h"
#include "mobile_fixture.h"
#include "services/files/private_files.h"

namespace {

// A screen whose dialogs answer from the test: the save dialog returns
// `savePath`, every save and open is recorded.
struct FilesFixture : MobileFixture {
  // `dir` holds the charts a user would save or open, `privateDir` the autosave. QTemporaryDir
  // deletes both folders with the fixture, so no test sees files of another.
  QTemporaryDir dir, privateDir;
  // What the two file dialogs return. An empty optional stands for a cancelled dialog.
  std::optional<QString> savePath, openPath;
  QStringList suggested, external, saveEvents;

  // The base is built without starting the screen, because the start already looks for an
  // autosave: the private folder and the hooks have to be in place first. Passing false leaves the
  // start to the test, which can then plant an autosave beforehand.
  explicit FilesFixture(bool start = true) : MobileFixture(false) {
    privatefiles::setRootForTesting(privateDir.path());
    MobileFileHooks& h = files().hooks();
    // `done` is called before the hook returns, so a save has finished by the time saveFlowchart
    // comes back and tests can check the file at once.
    h.saveFile = [this](const QString& name, const QString&, MobileFileHooks::PathDone done) {
      suggested << name;
      done(savePath);
    };
    h.openFile = [this](const QStringList&, MobileFileHooks::PathDone done) { done(openPath); };
    h.openExternal = [this](const QString& path, std::function<void()>) { external << path; };
    h.recordEvent = [this](const QString& e) { saveEvents << e; };
    if (start) screen.start();
  }
  // The root outlives the fixture, so it is reset here. The body of a destructor runs before the
  // members are destroyed, so the root no longer points at privateDir when that folder is deleted.
  ~FilesFixture() { privatefiles::setRootForTesting({}); }

  MobileFiles& files() { return screen.files(); }
  QString path(const QString& name) const { return dir.filePath(name); }
  // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper but not the
  // calling test. The file is closed when `file` goes out of scope.
  void write(const QString& name, const QByteArray& text) {
    QFile file(path(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  // A file that cannot be opened reads as empty, so a missing file and an empty one look the same
  // to the caller.
  QByteArray read(const QString& p) {
    QFile file(p);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  QString autosave() { return files().autoSavePath(); }
};

// The extension is recognised in any case and added where it is missing. "Data.QUORVANE" is
// suggested as "Data.quorvane", and the bare "Data" from the dialog gets the extension on writing.
// "TUGAS.QUORVANE" already has one and is written as it stands.
TEST(MobileFiles, SaveNamesGetTheExtensionOnce) {
  struct Case {
    QString docName, typed;
    QString chosen;  // in the temporary folder
    // `initial` is the text the name question starts with. The title "New Flowchart" gives an
    // empty field, while a title such as "Hitung" is offered as the name.
    QString initial, suggested, written;
  } cases[] = {
      {"New Flowchart", "prima", "prima.quorvane", "", "prima.quorvane", "prima.quorvane"},
      {"Hitung", "Data.QUORVANE", "Data", "Hitung", "Data.quorvane", "Data.quorvane"},
      {"Hitung", " tugas ", "TUGAS.QUORVANE", "Hitung", "tugas.quorvane", "TUGAS.QUORVANE"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the recorded lists down to one save, so they can be
    // compared whole.
    FilesFixture f;
    f.add(1, "Start", FlowNodeShape::rounded);
    f.state().docName = c.docName;
    f.texts = {c.typed};
    f.savePath = f.path(c.chosen);
    f.files().saveFlowchart();
    EXPECT_EQ(f.textQuestions, QStringList{"Simpan Flowchart|Nama file (tanpa ekstensi)|" + c.initial});
    EXPECT_EQ(f.suggested, QStringList{c.suggested});
    const QString written = f.path(c.written);
    EXPECT_EQ(f.messages, QStringList{"Saved to " + written});
    EXPECT_EQ(parseFlowchartJson(f.read(written)), f.model.snapshot());
    EXPECT_EQ(f.state().recentFiles.first(), written);
    // The remembered name comes from what was typed, not from the path the dialog returned; in the
    // second case that is "Data" from "Data.QUORVANE".
    EXPECT_EQ(f.prefs->getString("last_flowchart_name"), MobileFiles::stripExtension(c.typed));
    EXPECT_EQ(f.state().docName, c.docName) << "saving keeps the title";
    EXPECT_EQ(f.saveEvents, QStringList{"flowchart_save"});
  }
}

// The save dialog returned "prima", but the file written would be "prima.quorvane", which exists.
// Since the dialog could not have asked about that name, the controller asks itself. Choice 0
// keeps the old content and choice 1 replaces it.
TEST(MobileFiles, ASaveThatWouldOverwriteUnaskedAsksFirst) {
  FilesFixture f;
  f.add(1, "Start", FlowNodeShape::rounded);
  f.write("prima.quorvane", "old");
  f.savePath = f.path("prima");  // the dialog never saw the extension
  // One name for each of the two saves below.
  f.texts = {QString("prima"), QString("prima")};
  f.choices = {0};  // Batal
  f.files().saveFlowchart();
  EXPECT_EQ(f.questions.size(), 1);
  EXPECT_EQ(f.messages, QStringList{"Save cancelled"});
  EXPECT_EQ(f.read(f.path("prima.quorvane")), "old");
  f.choices = {1};  // Timpa
  f.files().saveFlowchart();
  EXPECT_EQ(parseFlowchartJson(f.read(f.path("prima.quorvane"))), f.model.snapshot());

  // Blank names, Batal and a cancelled save dialog write nothing.
  f.suggested.clear();
  f.texts = {QString("   "), std::nullopt};
  f.files().saveFlowchart();
  f.files().saveFlowchart();
  // Neither a blank name nor a cancelled name question gets as far as the save dialog, which would
  // have recorded a suggestion.
  EXPECT_TRUE(f.suggested.isEmpty());
  f.texts = {QString("x")};
  // Now the name is good but the dialog returns no path.
  f.savePath.reset();
  f.files().saveFlowchart();
  EXPECT_EQ(f.messages.last(), "Save cancelled");
}

// Each file fails in a different way: valid JSON that is no object, JSON cut off in the middle,
// and an object whose nodes are a number. In all three the open chart has to survive, compared as
// a whole snapshot.
TEST(MobileFiles, AFileThatCannotBeReadLeavesTheChartAlone) {
  FilesFixture f;
  f.add(1, "Start", FlowNodeShape::rounded);
  f.add(2, "x = 1");
  const Json before = f.model.snapshot();
  struct Case {
    QString name;
    QByteArray text;
    // Empty where the wording after the common prefix is not pinned down.
    QString message;
  } cases[] = {
      {"array.quorvane", "[1, 2]", "Failed to open file: Invalid flowchart file"},
      {"broken.quorvane", "{\"nodes\": [", ""},
      {"nodes.quorvane", "{\"nodes\": 5, \"edges\": []}", ""},
  };
  for (const Case& c : cases) {
    f.write(c.name, c.text);
    f.messages.clear();
    f.files().openFlowchartFromPath(f.path(c.name));
    // Stops the test here if there is no message, since messages[0] below would be out of range.
    ASSERT_EQ(f.messages.size(), 1) << c.name.toStdString();
    EXPECT_TRUE(f.messages[0].startsWith("Failed to open file: ")) << f.messages[0].toStdString();
    if (!c.message.isEmpty()) {
      EXPECT_EQ(f.messages[0], c.message);
    }
    EXPECT_EQ(f.model.snapshot(), before) << c.name.toStdString();
  }
  f.files().openFlowchartFromPath(f.path("missing.quorvane"));
  EXPECT_EQ(f.model.snapshot(), before);
}

TEST(MobileFiles, TheLenientReaderKeepsWhatReadsWithTheNextIdAboveEveryId) {
  FilesFixture f;
  // Two of the four node entries are dropped, the bare string and node 8, which has no position.
  // The arrow without a target goes too, which leaves nodes 7 and 9 and the arrow between them.
  f.write("loose.quorvane", R"({"nodes": [
      {"id": 7, "x": 100, "y": 100, "title": "Start", "color": 4280391411, "shape": "rounded"},
      "not a node",
      {"id": 8, "title": "no position"},
      {"id": 9, "x": 300, "y": 400, "title": "Stop", "color": 4280391411, "shape": "rounded"}],
    "edges": [{"from": 7, "to": 9}, {"from": 7}]})");
  f.files().openFlowchartFromPath(f.path("loose.quorvane"));
  EXPECT_EQ(f.messages.last(), "Opened: " + f.path("loose.quorvane"));
  ASSERT_EQ(f.model.nodes().size(), 2);
  EXPECT_EQ(f.model.edges().size(), 1);
  EXPECT_EQ(f.state().docName, "loose");
  // A file whose next id lies below its ids: new nodes never reuse an id.
  f.write("low.quorvane", R"({"nextId": 1, "nodes": [
      {"id": 4, "x": 100, "y": 100, "title": "a", "color": 4280391411, "shape": "rectangle"}], "edges": []})");
  f.files().openFlowchartFromPath(f.path("low.quorvane"));
  // The file says 1, but node 4 exists, so the next id is raised to 4 + 1 = 5.
  EXPECT_EQ(f.model.nextId(), 5);
}

TEST(MobileFiles, OpeningOverUnsavedWorkAsksAndTheRecentListHoldsTen) {
  FilesFixture f;
  for (int i = 0; i < 11; ++i) {
    // The files are written from a separate model, so making them leaves the chart on the screen
    // and its unsaved state alone.
    FlowchartModel doc;
    doc.addNode(FlowNode(1, {200, 200}, QString("n%1").arg(i), 0xFF42A5F5));
    f.write(QString("f%1.QuorVane").arg(i), qv::dumpJson(doc.snapshot()));
  }
  // A template chart is no work to lose: no question.
  f.add(1, "Start", FlowNodeShape::rounded);
  f.add(2, "Stop", FlowNodeShape::rounded);
  f.files().openFlowchartFromPath(f.path("f0.QuorVane"));
  EXPECT_TRUE(f.questions.isEmpty());
  EXPECT_EQ(f.state().docName, "f0");
  // Opened and untouched: no question either.
  f.files().openFlowchartFromPath(f.path("f1.QuorVane"));
  EXPECT_TRUE(f.questions.isEmpty());
  // Edited: "Tidak" keeps the chart.
  f.add(5, "edited");
  const Json edited = f.model.snapshot();
  // Choice 0 refuses the replacement. The queue holds one answer, so the later attempt needs its
  // own.
  f.choices = {0};
  f.files().openFlowchartFromPath(f.path("f2.QuorVane"));
  ASSERT_EQ(f.questions.size(), 1);
  EXPECT_TRUE(f.questions[0].startsWith("Ganti Flowchart|")) << f.questions[0].toStdString();
  EXPECT_EQ(f.model.snapshot(), edited);
  f.choices = {1};
  f.files().openFlowchartFromPath(f.path("f2.QuorVane"));
  EXPECT_EQ(f.state().docName, "f2");
  // Nothing is edited between these openings, so no question is asked. That matters, because the
  // queue is empty and a question would be dismissed, leaving the old chart open.
  for (int i = 3; i < 11; ++i) f.files().openFlowchartFromPath(f.path(QString("f%1.QuorVane").arg(i)));
  // Eleven different files, f0 to f10, have been opened by now, one more than the list holds.
  ASSERT_EQ(f.state().recentFiles.size(), 10);
  EXPECT_EQ(f.state().recentFiles.first(), f.path("f10.QuorVane"));
  EXPECT_FALSE(f.state().recentFiles.contains(f.path("f0.QuorVane"))) << "the eleventh pushed the oldest out";
  f.files().openRecentFile(f.path("f5.QuorVane"));
  EXPECT_EQ(f.state().recentFiles.first(), f.path("f5.QuorVane"));
  // Reopening f5 moves its entry to the front and adds no second one, so the length stays at ten.
  EXPECT_EQ(f.state().recentFiles.size(), 10);
  EXPECT_EQ(f.prefs->getStringList("flowchart_recent_files"), f.state().recentFiles);

  // A path handed to the application: flowcharts open here, anything else outside.
  f.files().handleOpenedPath(f.path("guide.PDF"));
  // No such file was written; the path is passed on by its name alone.
  EXPECT_EQ(f.external, QStringList{f.path("guide.PDF")});
  f.files().handleOpenedPath(f.path("f7.QuorVane"));
  EXPECT_EQ(f.state().docName, "f7");
}

TEST(MobileFiles, TheAutosaveSkipsChallengesAndUnchangedCharts) {
  FilesFixture f;
  bool challenge = true;
  // The hook reads the local flag by reference, so setting `challenge` to false below takes effect
  // without installing a new hook.
  f.files().hooks().challengeRunning = [&challenge] { return challenge; };
  f.add(1, "Start", FlowNodeShape::rounded);
  f.files().autoSave();
  EXPECT_FALSE(QFile::exists(f.autosave()));
  challenge = false;
  f.files().autoSave();
  ASSERT_TRUE(QFile::exists(f.autosave()));
  EXPECT_TRUE(f.autosave().startsWith(f.privateDir.path())) << "the per-user folder, not the shared temporary one";
  // Deleting the file makes a second write visible: if autoSave wrote the unchanged chart again,
  // the file would be back.
  QFile::remove(f.autosave());
  f.files().autoSave();
  EXPECT_FALSE(QFile::exists(f.autosave())) << "unchanged since the last write";
}

// The start asks about an autosave when it holds a chart. Dismissing the question counts as
// "Buang": the file goes and nothing is restored. Text that is not JSON, or is empty, stays on
// disk without a question, while JSON that is no object is deleted.
TEST(MobileFiles, RecoveryAtStart) {
  // The saved node has id 2 and the chart on the screen has only node 1, so finding node 2
  // afterwards proves the restore.
  const QByteArray chart = R"({"nextId": 3, "nodes": [
      {"id": 2, "x": 500, "y": 500, "title": "saved work", "color": 4280391411, "shape": "rectangle"}], "edges": []})";
  struct Case {
    const char* what;
    QByteArray text;
    std::optional<int> answer;
    // Whether the question appears, whether the file is still there after the start, and whether
    // its chart was loaded.
    bool asked, kept, restored;
  } cases[] = {
      {"not an object", "[1]", std::nullopt, false, false, false},
      {"not JSON", "{oops", std::nullopt, false, true, false},
      {"empty", "", std::nullopt, false, true, false},
      {"Buang", chart, 0, true, false, false},
      {"dismissed", chart, std::nullopt, true, false, false},
      {"Pulihkan", chart, 1, true, false, true},
  };
  for (const Case& c : cases) {
    // The screen is not started yet: the autosave and the answer must be waiting before start()
    // looks for them.
    FilesFixture f(false);
    f.add(1, "Start", FlowNodeShape::rounded);
    privatefiles::writeFile(f.autosave(), c.text);
    f.choices = {c.answer};
    f.screen.start();
    EXPECT_EQ(!f.questions.isEmpty(), c.asked) << c.what;
    EXPECT_EQ(QFile::exists(f.autosave()), c.kept) << c.what;
    EXPECT_EQ(f.model.findNode(2) != nullptr, c.restored) << c.what;
    EXPECT_EQ(f.messages.contains("Autosave dipulihkan"), c.restored) << c.what;
    if (c.asked) {
      EXPECT_EQ(f.questions[0],
                "Recovery|Ditemukan autosave dari sesi sebelumnya. Pulihkan pekerjaan yang belum disimpan?");
    }
    QFile::remove(f.autosave());
  }
}

}  // namespace
