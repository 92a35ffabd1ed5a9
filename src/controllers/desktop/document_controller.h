#pragma once
// DocumentController: the workbench's document commands — New, Open, Open
// Recent, Save, the recent-files list, the 60-second autosave with its
// recovery offer at start, and the unsaved-changes questions before anything
// replaces or closes the chart. No widgets: dialogs go through
// WorkbenchDialogs and NativeFileDialog, messages through the workbench's
// snack.
//
// The document is dirty after every change notification of the model (only
// edits notify; measured sizes do not) until New, Open or Save. A save the
// user cancels or that fails never lets the replacing command go on.
//
// Autosave: the interface thread takes the snapshot; encoding, comparing and
// writing run on a worker (QtConcurrent). The file is private to the user
// (services/files/private_files.h).

#include <QFuture>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <optional>

#include "services/core/json.h"

class DocOpQueue;
class Preferences;
class WorkbenchController;
class WorkbenchDialogs;

class DocumentController : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxRecent = 10;
  static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
  static constexpr int kAutosaveMs = 60'000;

  DocumentController(WorkbenchController& wb, DocOpQueue& queue, WorkbenchDialogs& dialogs, Preferences& prefs,
                     QObject* parent = nullptr);
  ~DocumentController() override;

  // What the page tells: a running guided builder (cancelled by New), a
  // running challenge (no autosave meanwhile).
  std::function<void()> cancelBuilderCoach;
  std::function<bool()> challengeRunning;
  // A points event of a document command ("flowchart_save" after each save
  // that wrote the file); the page records it and shows the badges it earns.
  std::function<void(const QString& eventType)> recordEvent;

  QString documentTitle() const { return title_; }
  bool isDirty() const { return dirty_; }
  const QStringList& recentFiles() const { return recent_; }
  QString autosavePath() const;
  void setAutosavePath(const QString& path) { autosavePath_ = path; }

  // ---- commands ----------------------------------------------------------------
  // True when the document was replaced. Queued on the document queue.
  QFuture<bool> newFlowchart();
  void openFlowchart();
  // `done(true)` only when the file was written.
  void saveFlowchart(std::function<void(bool)> done = {});
  void showRecentFilesDialog();
  void openRecentFile(const QString& path);
  // Before a command replaces the chart (an example, a challenge): the
  // unsaved-changes question when dirty, "Clear current flowchart?" when it
  // has nodes; `go(true)` when the command may go on.
  void confirmReplace(std::function<void(bool)> go, bool askWhenClean = true);
  // Queues a command that replaces the chart (a challenge start, the guided
  // builder) behind earlier ones, asking first as confirmReplace does; the
  // result tells whether `replace` ran.
  QFuture<bool> queueReplacement(std::function<void()> replace, bool askWhenClean);
  // Before the window closes: asks when dirty; `go(true)` when it may close.
  void confirmClose(std::function<void(bool)> go);
  // An inserted example names the document and, holding no work of the
  // user's, leaves it clean.
  void setDocumentTitle(const QString& title);
  void markClean() { finishReplacement(); }

  // ---- recent files, autosave, recovery -----------------------------------------------
  void loadRecentFiles();
  void addRecentFile(const QString& path);
  // One autosave tick; the result finishes when the write (if any) is done.
  QFuture<void> autoSave();
  void clearAutoSave();
  void checkAutoSaveRecovery();
  void startAutosaveTimer();
  bool autosavePending() const { return autosaveRunning_; }
  // Writes the autosave file now even when the same text was written before
  // (a challenge removed the file on leaving and put the chart back).
  QFuture<void> rewriteAutoSave();

  // The title rule of Open and Open Recent: the file name without a final
  // ".quorvane" in any letter case.
  static QString titleForPath(const QString& path);
  // The name typed in the save dialog without a final ".quorvane".
  static QString stripExtension(const QString& name);

 Q_SIGNALS:
  void titleChanged();
  void dirtyChanged();
  void recentChanged();

 private:
  // `go(true)` once unsaved changes are saved or discarded; `go(false)` on
  // Cancel or when the save did not complete.
  void confirmDiscardChanges(std::function<void(bool)> go);
  void doOpen(const QString& path, bool fromRecent);
  void finishReplacement();
  void setDirty(bool on);
  void setTitle(const QString& title);

  WorkbenchController& wb_;
  DocOpQueue& queue_;
  WorkbenchDialogs& dialogs_;
  Preferences& prefs_;
  QString title_ = QStringLiteral("New Flowchart");
  bool dirty_ = false;
  QStringList recent_;
  QString autosavePath_;
  QTimer autosaveTimer_;
  // The revision and text last handed to the autosave file.
  std::optional<quint64> lastAutoSaveRevision_;
  std::shared_ptr<QByteArray> lastAutoSaveJson_;
  bool autosaveRunning_ = false;
};
