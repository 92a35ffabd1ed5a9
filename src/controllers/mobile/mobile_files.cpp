/*
 * Moves the chart between the model, files the user picks and a private autosave file. Dialogs
 * answer through callbacks, so saving and opening are chains of lambdas that hold a QPointer to
 * the controller and pass the caller's `done` along to the step that ends the chain. Data read
 * from disk goes through a scratch FlowchartModel before replaceWith() puts it into the open one.
 * The bookkeeping (last name, recent list, autosave removal, clean mark) follows only after the
 * write or the replacement has succeeded.
 */
#include "controllers/mobile/mobile_files.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

#include "controllers/mobile/mobile_ask.h"
#include "controllers/mobile/mobile_doc_replacer.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_view_control.h"
#include "controllers/native_file_dialog.h"
#include "models/chart_limits.h"
#include "models/flowchart_model.h"
#include "services/core/preferences.h"
#include "services/files/private_files.h"

namespace {
const QString kExtension = QStringLiteral(".quorvane");

bool endsWithExtension(const QString& s) { return s.endsWith(kExtension, Qt::CaseInsensitive); }
}  // namespace

MobileFiles::MobileFiles(MobileEditorState& state, MobileViewControl& view, MobileDocReplacer& replacer,
                         Preferences& prefs, const MobileAsk& ask, QObject* parent)
    : QObject(parent), state_(state), view_(view), replacer_(replacer), prefs_(prefs), ask_(ask) {}

QString MobileFiles::stripExtension(const QString& name) {
  const QString t = name.trimmed();
  // The name is trimmed before the test, so " Plan.QUORVANE " gives "Plan". One extension is
  // removed, not a chain of them: "a.quorvane.quorvane" gives "a.quorvane".
  return endsWithExtension(t) ? t.left(t.size() - kExtension.size()) : t;
}

bool MobileFiles::isFlowchartPath(const QString& path) { return endsWithExtension(path); }

// Without a slash lastIndexOf() gives -1, so mid(0) returns the whole text.
QString MobileFiles::lastSegment(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }

void MobileFiles::message(const QString& text) {
  // Answers can arrive after the screen was closed; their messages are dropped then.
  if (state_.isShown()) ask_.message(text, 4000);
}

// ---- saving ---------------------------------------------------------------------------------------------

void MobileFiles::saveFlowchart(std::function<void()> done) {
  const bool en = state_.english;
  // The default name is not offered as a file name; the field starts empty instead.
  const QString initial = state_.docName == MobileEditorState::kNewFlowchartName ? QString() : state_.docName;
  QPointer<MobileFiles> self(this);
  ask_.text(en ? QStringLiteral("Save Flowchart") : QStringLiteral("Simpan Flowchart"),
            en ? QStringLiteral("File name (without extension)") : QStringLiteral("Nama file (tanpa ekstensi)"),
            initial, [self, done](std::optional<QString> answer) {
              // A cancelled dialog, a blank name and a bare ".quorvane" all end the save here
              // without a message, but `done` still runs.
              if (!self || !answer || stripExtension(*answer).isEmpty()) {
                if (done) done();
                return;
              }
              const QString name = stripExtension(*answer);
              // The chart becomes text once, before a path is asked for; the same bytes are
              // written whichever target is settled on.
              const QByteArray json = qv::dumpJson(self->state_.model().snapshot());
              auto chosen = [self, json, name, done](std::optional<QString> path) {
                if (!self) return;
                if (!path) {
                  self->message(QStringLiteral("Save cancelled"));
                  if (done) done();
                  return;
                }
                self->writeChosenPath(*path, json, name, done);
              };
              if (self->hooks_.saveFile) self->hooks_.saveFile(name + kExtension, QStringLiteral("Save Flowchart"), chosen);
              else NativeFileDialog::saveFile(name + kExtension, QStringLiteral("Save Flowchart"), self, chosen);
            });
}

void MobileFiles::writeChosenPath(QString path, const QByteArray& json, const QString& name,
                                  std::function<void()> done) {
  QPointer<MobileFiles> self(this);
  // Shared by the three ways to a final target: the path already had the extension, the extended
  // path is free, or the user agreed to replace it. The lambda holds its own copies of the data
  // because the last way runs after this method has returned.
  auto write = [self, json, name, done](const QString& target) {
    if (!self) return;
    QSaveFile file(target);
    // The tests run left to right and stop at the first failure. QSaveFile writes to a temporary
    // file and puts it in place of the target in commit(), so a failed or short write leaves an
    // existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
      self->message(QStringLiteral("Save failed: ") + file.errorString());
      if (done) done();
      return;
    }
    self->message(QStringLiteral("Saved to ") + target);
    if (self->hooks_.recordEvent) self->hooks_.recordEvent(QStringLiteral("flowchart_save"));
    // From here on the file is on disk. Moving these steps above commit() would drop the autosave
    // and mark the chart clean even though nothing had been saved.
    self->prefs_.setString(kLastNameKey, name);
    self->addRecentFile(target);
    self->clearAutoSave();
    self->replacer_.markClean();
    if (done) done();
  };
  if (endsWithExtension(path)) {
    write(path);
    return;
  }
  // The dialog asked about the name it returned, not about this one.
  path += kExtension;
  // Choosing "plan" leads to "plan.quorvane": if that name is free it is written at once,
  // otherwise the user is asked about it separately.
  if (!QFileInfo::exists(path)) {
    write(path);
    return;
  }
  const bool en = state_.english;
  ask_.ask(en ? QStringLiteral("Save Flowchart") : QStringLiteral("Simpan Flowchart"),
           (en ? QStringLiteral("\"%1\" already exists. Replace it?") : QStringLiteral("\"%1\" sudah ada. Timpa file itu?"))
               .arg(lastSegment(path)),
           {en ? QStringLiteral("Cancel") : QStringLiteral("Batal"), en ? QStringLiteral("Replace") : QStringLiteral("Timpa")},
           [self, write, path, done](std::optional<int> answer) {
             if (!self) return;
             // Button 1 is the second one, "Replace". Button 0 and an empty answer both count as
             // cancelling, since an empty optional never equals 1.
             if (answer == 1) return write(path);
             self->message(QStringLiteral("Save cancelled"));
             if (done) done();
           });
}

// ---- opening --------------------------------------------------------------------------------------------

Json MobileFiles::lenientSnapshot(const Json& object) {
  // Elements are added one by one to a scratch model, whose snapshot then holds just what it
  // accepted.
  FlowchartModel doc;
  auto walk = [&object](const char* key, const std::function<void(const Json&)>& add) {
    // A missing list counts as empty, while a key that holds something other than a list throws
    // and refuses the whole object.
    if (!object.contains(key)) return;
    const Json& list = object.at(key);
    if (!list.is_array()) throw qv::JsonError(std::string("\"") + key + "\" is not a list");
    for (const Json& element : list) {
      // An element that is no object, or whose reading throws JsonError, is skipped and the walk
      // goes on with the next one.
      if (!element.is_object()) continue;
      try {
        add(element);
      } catch (const qv::JsonError&) {
      }
    }
  };
  // The document's own rules apply: a second "start", a duplicate id or arrow,
  // an arrow to a missing node are left out; the next id ends above every id.
  walk("nodes", [&doc](const Json& j) { doc.addNode(FlowNode::fromJson(j), false); });
  // Arrows have to come after the nodes, because both ends are looked up in the scratch model. If
  // nodes 1 and 2 were read but 3 failed, the arrow 1 to 2 stays and 2 to 3 is dropped.
  walk("edges", [&doc](const Json& j) {
    const Edge e = Edge::fromJson(j);
    if (doc.findNode(e.from) && doc.findNode(e.to)) doc.addEdge(e);
  });
  return doc.snapshot();
}

Json MobileFiles::readFlowchartFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) throw qv::JsonError("File not found");
  // Refuses an oversized file before any of it is loaded. The read below is capped at the same
  // limit, so a file that grows in between cannot bring in more.
  if (info.size() > kMaxFileBytes) throw qv::JsonError("File is too large");
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw qv::JsonError(f.errorString().toStdString());
  const Json doc = parseFlowchartJson(f.read(kMaxFileBytes));
  if (!doc.is_object()) throw qv::JsonError("Invalid flowchart file");
  return snapshotOf(doc);
}

Json MobileFiles::snapshotOf(const Json& object) {
  // Stands outside the try block, so an exception from the limit check reaches the caller instead
  // of starting the lenient read.
  chartlimits::checkSnapshot(object);
  FlowchartModel check;
  try {
    // The strict read comes first. On success the model's own snapshot is returned, not the object
    // that was passed in; a JsonError leads to the element-by-element read of the same object.
    check.restoreSnapshot(object);
    return check.snapshot();
  } catch (const qv::JsonError&) {
    return lenientSnapshot(object);
  }
}

void MobileFiles::replaceWith(const Json& snapshot) {
  // If the restore throws, the hook below does not run and the screen's passing state stays
  // untouched.
  state_.model().restoreSnapshot(snapshot);
  if (hooks_.resetTransientState) hooks_.resetTransientState();
}

void MobileFiles::openFlowchart(std::function<void()> done) {
  QPointer<MobileFiles> self(this);
  auto chosen = [self, done](std::optional<QString> path) {
    if (!self) return;
    if (!path) {
      self->message(QStringLiteral("Open cancelled"));
      if (done) done();
      return;
    }
    self->openFlowchartFromPath(*path, lastSegment(*path), done);
  };
  if (hooks_.openFile) hooks_.openFile({QStringLiteral("quorvane")}, chosen);
  else NativeFileDialog::openFile({QStringLiteral("quorvane")}, this, chosen);
}

void MobileFiles::openRecentFile(const QString& path, std::function<void()> done) {
  openFlowchartFromPath(path, lastSegment(path), std::move(done));
}

void MobileFiles::openFlowchartFromPath(const QString& path, std::optional<QString> fallbackName,
                                        std::function<void()> done) {
  Json snapshot;
  try {
    // Reading comes before the question, so the user is not asked to give up the open chart for a
    // file that cannot be loaded.
    snapshot = readFlowchartFile(path);
  } catch (const std::exception& e) {
    message(QStringLiteral("Failed to open file: ") + QString::fromUtf8(e.what()));
    if (done) done();
    return;
  }
  // Callers may pass a display name; without one the last path segment serves.
  // "/docs/Plan.quorvane" gives the chart name "Plan".
  const QString name = stripExtension(fallbackName.value_or(lastSegment(path)));
  QPointer<MobileFiles> self(this);
  replacer_.confirmReplacement(name, [self, snapshot, name, path, done](bool go) {
    // `done` also runs when the user declines or the controller is gone, so a waiting caller is
    // released.
    if (!self || !go) {
      if (done) done();
      return;
    }
    try {
      // Has to succeed before the name, the recent list and the autosave are touched; a failure
      // leaves these three as they were.
      self->replaceWith(snapshot);
    } catch (const std::exception& e) {
      self->message(QStringLiteral("Failed to open file: ") + QString::fromUtf8(e.what()));
      if (done) done();
      return;
    }
    self->state_.docName = name;
    self->state_.notify();
    self->prefs_.setString(kLastNameKey, name);
    self->addRecentFile(path);
    self->clearAutoSave();
    // Comes after the replacement, so that the clean mark belongs to the newly opened chart and
    // not to the one before it.
    self->replacer_.markClean();
    self->view_.postInsertCenter(kOpenFitMs);
    self->message(QStringLiteral("Opened: ") + path);
    if (done) done();
  });
}

void MobileFiles::handleOpenedPath(const QString& path) {
  if (isFlowchartPath(path)) openFlowchartFromPath(path);
  else if (hooks_.openExternal) hooks_.openExternal(path, {});
}

void MobileFiles::showRecentFilesDialog(std::function<void()> done) {
  if (state_.recentFiles.isEmpty()) {
    message(QStringLiteral("Belum ada file terbaru"));
    if (done) done();
    return;
  }
  if (!hooks_.pickRecent) {
    if (done) done();
    return;
  }
  QPointer<MobileFiles> self(this);
  hooks_.pickRecent(state_.recentFiles, [self, done](std::optional<QString> path) {
    // With a path picked, `done` travels on into the opening chain; otherwise it runs here.
    // Calling it in both places would run it twice.
    if (self && path) self->openRecentFile(*path, done);
    else if (done) done();
  });
}

// ---- recent files -------------------------------------------------------------------------------------------

void MobileFiles::loadRecentFiles() {
  // The stored list may be longer than kMaxRecent; the surplus is cut from the end, where the
  // oldest entries are.
  QStringList list = prefs_.getStringList(kRecentKey);
  while (list.size() > kMaxRecent) list.removeLast();
  if (!state_.isShown()) return;
  state_.recentFiles = list;
  state_.notify();
}

void MobileFiles::addRecentFile(const QString& path) {
  // Removing before prepending moves a known path to the front instead of listing it twice: a, b,
  // c with b opened becomes b, a, c. An eleventh path pushes out the last one.
  state_.recentFiles.removeOne(path);
  state_.recentFiles.prepend(path);
  while (state_.recentFiles.size() > kMaxRecent) state_.recentFiles.removeLast();
  prefs_.setStringList(kRecentKey, state_.recentFiles);
}

// ---- autosave --------------------------------------------------------------------------------------------------

QString MobileFiles::autoSavePath() const { return privatefiles::autosaveFilePath(); }

void MobileFiles::autoSave() {
  // During a challenge the canvas does not hold the user's own chart, so writing it would
  // overwrite the autosave kept aside.
  if (hooks_.challengeRunning && hooks_.challengeRunning()) return;
  const QString text = qv::dumpJsonString(state_.model().snapshot());
  // An unchanged chart gives the same text, which saves a disk write on each idle call.
  if (text == state_.lastAutoSaveJson) return;
  state_.lastAutoSaveJson = text;
  privatefiles::writeFile(autoSavePath(), text.toUtf8());
}

void MobileFiles::clearAutoSave() {
  // The hook can veto the removal; without a hook the file is deleted.
  if (hooks_.keepAutoSave && hooks_.keepAutoSave()) return;
  privatefiles::removeFile(autoSavePath());
}

void MobileFiles::checkAutoSaveRecovery() {
  const QString path = autoSavePath();
  const std::optional<QByteArray> bytes = privatefiles::readFile(path, kMaxFileBytes);
  // No readable file or an empty one means there is nothing to recover.
  if (!bytes || bytes->isEmpty()) return;
  Json doc;
  try {
    doc = parseFlowchartJson(*bytes);
  } catch (const qv::JsonError&) {
    return;  // not JSON: left alone, nothing offered
  }
  if (!doc.is_object()) {
    // Valid JSON that is not an object cannot hold a chart, so this file is removed, unlike the
    // unparsable one above.
    privatefiles::removeFile(path);
    return;
  }
  if (!state_.isShown()) return;
  const QString text = QString::fromUtf8(*bytes);
  QPointer<MobileFiles> self(this);
  ask_.ask(QStringLiteral("Recovery"),
           QStringLiteral("Ditemukan autosave dari sesi sebelumnya. Pulihkan pekerjaan yang belum disimpan?"),
           {QStringLiteral("Buang"), QStringLiteral("Pulihkan")}, [self, doc, text, path](std::optional<int> answer) {
             if (!self) return;
             // Button 1 is "Pulihkan". "Buang" and an empty answer both delete the autosave.
             if (answer != 1) {
               privatefiles::removeFile(path);
               return;
             }
             if (!self->state_.isShown()) return;
             // The file goes only once its chart is back on the canvas.
             try {
               // The full check happens only now; if it or the restore throws, the autosave file
               // stays on disk for another start.
               self->replaceWith(snapshotOf(doc));
             } catch (const std::exception&) {
               return;
             }
             self->state_.lastAutoSaveJson = text;
             self->state_.notify();
             self->message(QStringLiteral("Autosave dipulihkan"));
             privatefiles::removeFile(path);
           });
}
