/*
 * Manages the life of the open document: its title, its unsaved state, New, Open, Save, the recent
 * list and the autosave file. Commands that would replace the chart first pass through a
 * confirmation and carry on in a callback, so the code after a dialog call may run before the
 * answer does. A completed replacement or save ends in finishReplacement, which marks the document
 * clean and drops the autosave. The model's changed signal marks it dirty again, and the timer
 * then writes a copy from a worker thread.
 */
#include "controllers/desktop/document_controller.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

#include "controllers/desktop/workbench_controller.h"
#include "controllers/desktop/workbench_dialogs.h"
#include "controllers/native_file_dialog.h"
#include "models/chart_limits.h"
#include "models/flowchart_model.h"
#include "services/core/preferences.h"
#include "services/editing/doc_op_queue.h"
#include "services/files/private_files.h"

namespace {

const QString kRecentKey = QStringLiteral("desktop_recent_files");
const QString kExtension = QStringLiteral(".quorvane");
const QString kNewTitle = QStringLiteral("New Flowchart");

QString lastSegment(const QString& path) { return path.section(QLatin1Char('/'), -1); }

bool endsWithExtension(const QString& s) { return s.endsWith(kExtension, Qt::CaseInsensitive); }

// An already finished future, for queue steps that have their answer without asking anything.
QFuture<bool> readyFuture(bool value) {
  QPromise<bool> p;
  p.start();
  p.addResult(value);
  p.finish();
  return p.future();
}

// Reads and checks a document file without touching the open document.
Json readDocument(const QString& path) {
  // The checks run from cheap to costly: existence and size are tested before any content is read
  // or parsed.
  const QFileInfo info(path);
  if (!info.exists()) throw qv::JsonError("File not found");
  if (info.size() > DocumentController::kMaxFileBytes) throw qv::JsonError("File is too large");
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw qv::JsonError(f.errorString().toStdString());
  // The read carries the same limit as the size check, so a file that grows in between cannot
  // bring in more bytes than that.
  const Json doc = parseFlowchartJson(f.read(DocumentController::kMaxFileBytes));
  // The limit check below works on a document object, so other valid JSON, such as a bare list, is
  // rejected first.
  if (!doc.is_object()) throw qv::JsonError("Invalid file");
  chartlimits::checkSnapshot(doc);
  return doc;
}

}  // namespace

DocumentController::DocumentController(WorkbenchController& wb, DocOpQueue& queue, WorkbenchDialogs& dialogs,
                                       Preferences& prefs, QObject* parent)
    : QObject(parent),
      wb_(wb),
      queue_(queue),
      dialogs_(dialogs),
      prefs_(prefs),
      lastAutoSaveJson_(std::make_shared<QByteArray>()) {
  // The document listener: every notified change is an edit (measuring a
  // node's size does not notify).
  connect(&wb_.model(), &FlowchartModel::changed, this, [this] { setDirty(true); });
  autosaveTimer_.setInterval(kAutosaveMs);
  connect(&autosaveTimer_, &QTimer::timeout, this, [this] { autoSave(); });
}

DocumentController::~DocumentController() = default;

// An explicitly set path wins over the default private location.
QString DocumentController::autosavePath() const {
  return autosavePath_.isEmpty() ? privatefiles::autosaveFilePath() : autosavePath_;
}

void DocumentController::setDirty(bool on) {
  // Signals only real transitions, so a series of edits announces the dirty state once.
  if (dirty_ == on) return;
  dirty_ = on;
  Q_EMIT dirtyChanged();
}

void DocumentController::setTitle(const QString& title) {
  if (title_ == title) return;
  title_ = title;
  Q_EMIT titleChanged();
}

void DocumentController::setDocumentTitle(const QString& title) { setTitle(title); }

QString DocumentController::stripExtension(const QString& name) {
  // The extension matches in any letter case: "Loan.QUORVANE" becomes "Loan", and a name without
  // it is returned whole.
  return endsWithExtension(name) ? name.left(name.size() - kExtension.size()) : name;
}

QString DocumentController::titleForPath(const QString& path) { return stripExtension(lastSegment(path)); }

// ---- unsaved changes -------------------------------------------------------------------------

void DocumentController::confirmDiscardChanges(std::function<void(bool)> go) {
  // The answer can arrive after this controller is gone, so callbacks hold a guarded pointer and
  // test it first.
  QPointer<DocumentController> self(this);
  dialogs_.choose(QStringLiteral("Unsaved Changes"), QStringLiteral("Save changes before continuing?"),
                  {{QStringLiteral("Cancel")},
                   {QStringLiteral("Discard"), DialogButton::Role::destructive},
                   {QStringLiteral("Save"), DialogButton::Role::raised}},
                  [self, go](std::optional<int> answer) {
                    // Answers are button positions: 0 Cancel, 1 Discard, 2 Save. Closing the
                    // dialog gives no value and counts as Cancel.
                    if (!self || !answer || *answer == 0) return go(false);
                    if (*answer == 1) return go(true);
                    // Only a completed save lets the command replace the chart.
                    self->saveFlowchart(go);
                  });
}

void DocumentController::confirmReplace(std::function<void(bool)> go, bool askWhenClean) {
  // Unsaved changes get their own question, which replaces the "Clear" one, so the user is never
  // asked both. A clean chart is asked about only on request and only if it has nodes.
  if (dirty_) {
    confirmDiscardChanges(go);
    return;
  }
  if (askWhenClean && !wb_.model().nodes().isEmpty()) {
    dialogs_.choose(kNewTitle, QStringLiteral("Clear current flowchart?"),
                    {{QStringLiteral("Cancel")}, {QStringLiteral("Clear"), DialogButton::Role::accent}},
                    [go](std::optional<int> answer) { go(answer && *answer == 1); });
    return;
  }
  go(true);
}

void DocumentController::confirmClose(std::function<void(bool)> go) {
  if (dirty_)
    confirmDiscardChanges(go);
  else
    go(true);
}

// ---- New -----------------------------------------------------------------------------------------

QFuture<bool> DocumentController::newFlowchart() {
  // Runs before the queueing and inside the caller's own call. CoachController::start relies on
  // this: its inOwnNew_ flag covers only that call.
  if (cancelBuilderCoach) cancelBuilderCoach();
  QPointer<DocumentController> self(this);
  // The work runs as a queue step whose future stays open until the dialogs are answered.
  return queue_.enqueue<bool>([self]() -> QFuture<bool> {
    if (!self) return readyFuture(false);
    // Shared because the callback is stored in a std::function, which must be copyable, and
    // QPromise can only be moved.
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    self->confirmReplace([self, promise](bool go) {
      if (go && self) {
        FlowchartModel& m = self->wb_.model();
        m.clearAll();
        // Transient state belongs to the old chart, so it is reset before the first new node is
        // placed.
        self->wb_.resetDocumentTransientState();
        m.addNodeAt(QPointF(400, 80), 0xFF81C784, FlowNodeShape::rounded, QStringLiteral("Start"));
        // The node just added took the id before the next free one: if nextId() now gives 8, Start
        // is 7. The lookup then confirms the node exists before it becomes the arrow anchor.
        const NodeId startId = m.nextId() - 1;
        if (m.findNode(startId)) self->wb_.setAutoConnectFromId(startId);
        m.addNodeAt(QPointF(400, 720), 0xFFE57373, FlowNodeShape::rounded, QStringLiteral("Stop"));
        // Comes after the edits above, since each change the model announces marks the document
        // dirty.
        self->finishReplacement();
        self->setTitle(kNewTitle);
        self->wb_.generateCode();
        self->wb_.centerView();
      }
      // Answered last, so whoever waits on the future, such as the coach, finds the finished
      // chart. Every path through the callback must add a result and finish, or the future stays
      // open.
      promise->addResult(go && self);
      promise->finish();
    });
    return promise->future();
  });
}

// Runs a caller's replacement behind the same question and queue as New. It only calls replace;
// resetting the title, the dirty flag and the autosave is left to that function.
QFuture<bool> DocumentController::queueReplacement(std::function<void()> replace, bool askWhenClean) {
  QPointer<DocumentController> self(this);
  return queue_.enqueue<bool>([self, replace, askWhenClean]() -> QFuture<bool> {
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    if (!self) {
      promise->addResult(false);
      promise->finish();
      return promise->future();
    }
    self->confirmReplace(
        [self, replace, promise](bool go) {
          // When the controller has gone meanwhile, the replacement is skipped and the answer is
          // false even after a yes.
          if (go && self) replace();
          promise->addResult(go && self);
          promise->finish();
        },
        askWhenClean);
    return promise->future();
  });
}

void DocumentController::finishReplacement() {
  // Needs to follow the last model change of a replacement, which would otherwise set the flag
  // again.
  setDirty(false);
  // An empty revision also tells an autosave still being written that its file is no longer
  // wanted; its continuation then deletes it.
  lastAutoSaveRevision_.reset();
  *lastAutoSaveJson_ = QByteArray();
  clearAutoSave();
}

// ---- Save ------------------------------------------------------------------------------------------

void DocumentController::saveFlowchart(std::function<void(bool)> done) {
  // Callers may pass no callback; each way out below still goes through finish.
  auto finish = [done](bool ok) {
    if (done) done(ok);
  };
  QPointer<DocumentController> self(this);
  // The default title is not offered as a file name, so the field starts empty for an unnamed
  // chart.
  const QString initial = title_ == kNewTitle ? QString() : title_;
  dialogs_.askText(
      QStringLiteral("Save Flowchart"), QStringLiteral("File name"), initial, QStringLiteral("Save"),
      [self, finish](std::optional<QString> text) {
        // A cancelled question and a blank name both end as "not saved", which keeps a waiting New
        // or Open from going on.
        if (!self || !text || text->trimmed().isEmpty()) return finish(false);
        // A typed extension is removed here so that it is not doubled when the suggestion for the
        // file dialog is built.
        const QString name = stripExtension(text->trimmed());
        NativeFileDialog::saveFile(
            safeFileStem(name) + kExtension, QStringLiteral("Save Flowchart"), self,
            [self, name, finish](std::optional<QString> chosen) {
              if (!self) return finish(false);
              if (!chosen || chosen->isEmpty()) {
                self->wb_.showSnack(QStringLiteral("Save cancelled"));
                return finish(false);
              }
              // The dialog may return a name without the extension: "loan" is written as
              // "loan.quorvane".
              const QString path = endsWithExtension(*chosen) ? *chosen : *chosen + kExtension;
              QString error;
              // On failure the dirty flag, title and autosave stay as they were, so the work still
              // counts as unsaved.
              if (!writeWholeFile(path, qv::dumpJson(self->wb_.model().snapshot()), &error)) {
                self->wb_.showSnack(QStringLiteral("Save failed: ") + error);
                return finish(false);
              }
              if (self->recordEvent) self->recordEvent(QStringLiteral("flowchart_save"));
              self->finishReplacement();
              self->setTitle(name);
              self->wb_.showSnack(QStringLiteral("Saved to ") + lastSegment(path));
              self->addRecentFile(path);
              // Reported after the state is clean, because a waiting command may replace the chart
              // inside this call.
              finish(true);
            });
      });
}

// ---- Open --------------------------------------------------------------------------------------------

void DocumentController::openFlowchart() {
  QPointer<DocumentController> self(this);
  // The unsaved-changes question comes before the file picker, so a refusal never opens the
  // picker.
  auto pick = [self](bool go) {
    if (!self || !go) return;
    NativeFileDialog::openFile({QStringLiteral("quorvane")}, self, [self](std::optional<QString> path) {
      if (!self) return;
      if (!path) {
        self->wb_.showSnack(QStringLiteral("Open cancelled"));
        return;
      }
      self->doOpen(*path, false);
    });
  };
  if (dirty_)
    confirmDiscardChanges(pick);
  else
    pick(true);
}

void DocumentController::openRecentFile(const QString& path) {
  // Checked before the unsaved-changes question, so the user is not asked to save for a file that
  // is missing. The entry stays in the list.
  if (!QFileInfo::exists(path)) {
    wb_.showSnack(QStringLiteral("File not found"));
    return;
  }
  QPointer<DocumentController> self(this);
  auto go = [self, path](bool ok) {
    if (self && ok) self->doOpen(path, true);
  };
  if (dirty_)
    confirmDiscardChanges(go);
  else
    go(true);
}

void DocumentController::doOpen(const QString& path, bool fromRecent) {
  try {
    // Everything that can fail happens inside this block; after it the old chart has been replaced
    // and the remaining steps tidy up around the new one.
    const Json doc = readDocument(path);
    // Throws and changes nothing when the snapshot is malformed.
    wb_.model().restoreSnapshot(doc);
  } catch (const std::exception& e) {
    wb_.showSnack(QStringLiteral("Failed to open: ") + QString::fromUtf8(e.what()));
    return;
  }
  wb_.resetDocumentTransientState();
  // The anchor for automatic arrows is a node id of the previous chart, which could match an
  // unrelated node in this one.
  wb_.setAutoConnectFromId(std::nullopt);
  // After restoreSnapshot, whose change notice would otherwise leave a just opened document dirty.
  finishReplacement();
  setTitle(titleForPath(path));
  wb_.generateCode();
  wb_.centerView();
  wb_.showSnack(QStringLiteral("Opened: ") + lastSegment(path));
  // Opening from the list leaves its order alone.
  if (!fromRecent) addRecentFile(path);
}

// ---- recent files ------------------------------------------------------------------------------------

void DocumentController::loadRecentFiles() {
  // The stored list may be longer than the present limit, so it is trimmed from the oldest end.
  // The trimmed list is saved with the next added file.
  recent_ = prefs_.getStringList(kRecentKey);
  while (recent_.size() > kMaxRecent) recent_.removeLast();
  Q_EMIT recentChanged();
}

void DocumentController::addRecentFile(const QString& path) {
  // Removing first keeps entries unique: with a, b, c in the list, adding c gives c, a, b.
  recent_.removeAll(path);
  recent_.prepend(path);
  while (recent_.size() > kMaxRecent) recent_.removeLast();
  prefs_.setStringList(kRecentKey, recent_);
  Q_EMIT recentChanged();
}

void DocumentController::showRecentFilesDialog() {
  // An empty list gets a message instead of an empty dialog.
  if (recent_.isEmpty()) {
    wb_.showSnack(QStringLiteral("No recent files"));
    return;
  }
  QPointer<DocumentController> self(this);
  dialogs_.pickRecent(recent_, [self](std::optional<QString> path) {
    if (self && path) self->openRecentFile(*path);
  });
}

// ---- autosave and recovery -----------------------------------------------------------------------------

QFuture<void> DocumentController::autoSave() {
  const FlowchartModel& m = wb_.model();
  const bool inChallenge = challengeRunning && challengeRunning();
  // The revision test skips a chart unchanged since the last attempt: after a write at revision
  // 12, ticks do nothing until the model reaches 13. Edits made during a write are picked up by a
  // later tick.
  if (inChallenge || !dirty_ || autosaveRunning_ || lastAutoSaveRevision_ == m.revision()) return QtFuture::makeReadyFuture();
  lastAutoSaveRevision_ = m.revision();
  autosaveRunning_ = true;
  // The snapshot is taken here, on the interface thread; the rest runs on a worker.
  Json snapshot = m.snapshot();
  const QString path = autosavePath();
  // The worker gets its own copy of the last text, so it never reads the member that the interface
  // thread may reset meanwhile.
  const QByteArray last = *lastAutoSaveJson_;
  QFuture<QByteArray> work = QtConcurrent::run([snapshot = std::move(snapshot), path, last]() -> QByteArray {
    QByteArray text = qv::dumpJson(snapshot);
    // A new revision can still yield the same text, for example after an edit that was reverted;
    // the file is then left alone.
    if (text == last) return text;
    // A failed write is not retried until the chart changes again.
    privatefiles::writeFile(path, text);
    return text;
  });
  QPointer<DocumentController> self(this);
  // With this as context the continuation runs on the controller's thread, so the flags it shares
  // with the other methods need no lock.
  return work.then(this, [self, path](QByteArray text) {
    if (!self) return;
    self->autosaveRunning_ = false;
    *self->lastAutoSaveJson_ = std::move(text);
    // New, Open or Save came while the write ran: their clearing wins.
    if (!self->lastAutoSaveRevision_) privatefiles::removeFile(path);
  });
}

// Forgets both the last revision and the last text, since either one would make autoSave skip an
// unchanged chart. The other conditions still hold, so a clean document writes nothing.
QFuture<void> DocumentController::rewriteAutoSave() {
  if (autosaveRunning_) return QtFuture::makeReadyFuture();
  lastAutoSaveRevision_.reset();
  *lastAutoSaveJson_ = QByteArray();
  return autoSave();
}

void DocumentController::clearAutoSave() { privatefiles::removeFile(autosavePath()); }

void DocumentController::checkAutoSaveRecovery() {
  const QString path = autosavePath();
  const std::optional<QByteArray> bytes = privatefiles::readFile(path, kMaxFileBytes);
  // No file, an unreadable one and a blank one all mean there is nothing to recover.
  if (!bytes || bytes->trimmed().isEmpty()) return;
  Json doc;
  // Parsed and checked before the question, so the user is not offered a file that fails these
  // checks.
  try {
    doc = parseFlowchartJson(*bytes);
    chartlimits::checkSnapshot(doc);
  } catch (const std::exception&) {
    return;  // kept for the next start
  }
  if (!doc.is_object()) return;
  QPointer<DocumentController> self(this);
  // The parsed document is copied into the callback, because the answer can come after this method
  // has returned.
  dialogs_.choose(QStringLiteral("Recovery"), QStringLiteral("An autosave from a previous session was found. Restore it?"),
                  {{QStringLiteral("Discard")}, {QStringLiteral("Restore"), DialogButton::Role::raised}},
                  [self, doc, path](std::optional<int> answer) {
                    // Dismissed: the file stays for the next start.
                    if (!self || !answer) return;
                    // Answer 1 is Restore; answer 0, Discard, skips the block and only removes the
                    // file.
                    if (*answer == 1) {
                      try {
                        self->wb_.model().restoreSnapshot(doc);
                      } catch (const std::exception&) {
                        // The file is kept when the restore fails, so its content is not lost.
                        return;
                      }
                      self->wb_.resetDocumentTransientState();
                      self->wb_.setAutoConnectFromId(std::nullopt);
                      self->setDirty(true);  // the restored chart is in no file
                      self->wb_.generateCode();
                      self->wb_.centerView();
                    }
                    // The restored chart is dirty at this point, so a later autosave can write it
                    // again.
                    privatefiles::removeFile(path);
                  });
}

// The constructor only sets the interval; no autosave ticks until this is called.
void DocumentController::startAutosaveTimer() { autosaveTimer_.start(); }
