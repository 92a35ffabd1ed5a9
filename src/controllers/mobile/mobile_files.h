#pragma once
// MobileFiles: the phone screen's flowchart files — save (name dialog, then
// the save dialog), open (dialog, recent list, a path handed to the
// application), the recent list and last name in the preferences, the
// 60-second autosave and its recovery at the next start.
//
// A file is the document's snapshot as JSON text, written whole (QSaveFile).
// Opening reads and checks the whole file into a separate document first (a
// file that the strict reader refuses is loaded leniently, element by
// element), asks before it replaces unsaved work, and only then replaces the
// open chart: a file that cannot be read leaves the chart as it was.
//
// The autosave lives in the per-user folder the desktop workbench uses
// (services/files/private_files.h) and is deleted after a save, an open, a
// new flowchart, "Buang", or a recovery that succeeded.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "services/core/json.h"

class MobileDocReplacer;
class MobileEditorState;
class MobileViewControl;
class Preferences;
struct MobileAsk;

struct MobileFileHooks {
  using PathDone = std::function<void(std::optional<QString>)>;
  // The system's save and open dialogs (NativeFileDialog when unset).
  std::function<void(const QString& suggestedName, const QString& prompt, PathDone done)> saveFile;
  std::function<void(const QStringList& extensions, PathDone done)> openFile;
  // The "File Terbaru" dialog: the chosen path, none on "Tutup".
  std::function<void(const QStringList& paths, PathDone done)> pickRecent;
  // Shows any other file; `closed` runs when its viewer closes.
  std::function<void(const QString& path, std::function<void()> closed)> openExternal;
  // The points event of a save ("flowchart_save").
  std::function<void(const QString& type)> recordEvent;
  // Whether a challenge holds the canvas (no autosave then).
  std::function<bool()> challengeRunning;
  // Whether the autosave file holds something a save or a new chart must not
  // delete (the chart a challenge keeps aside).
  std::function<bool()> keepAutoSave;
  // Clears the screen's passing state after the document was replaced.
  std::function<void()> resetTransientState;
};

class MobileFiles : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxRecent = 10;
  static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
  static constexpr int kOpenFitMs = 280;
  static inline const QString kRecentKey = QStringLiteral("flowchart_recent_files");
  static inline const QString kLastNameKey = QStringLiteral("last_flowchart_name");

  MobileFiles(MobileEditorState& state, MobileViewControl& view, MobileDocReplacer& replacer, Preferences& prefs,
              const MobileAsk& ask, QObject* parent = nullptr);

  MobileFileHooks& hooks() { return hooks_; }

  // "<name>" without a final ".quorvane" (any case), trimmed.
  static QString stripExtension(const QString& name);
  static bool isFlowchartPath(const QString& path);
  // The file's name after the last "/".
  static QString lastSegment(const QString& path);

  void saveFlowchart(std::function<void()> done = {});
  void openFlowchart(std::function<void()> done = {});
  void showRecentFilesDialog(std::function<void()> done = {});
  void openRecentFile(const QString& path, std::function<void()> done = {});
  void openFlowchartFromPath(const QString& path, std::optional<QString> fallbackName = std::nullopt,
                             std::function<void()> done = {});
  void handleOpenedPath(const QString& path);

  // The file's snapshot as the open chart would get it: the strict form, or
  // the elements that read (next id above every id). Throws qv::JsonError.
  static Json readFlowchartFile(const QString& path);
  static Json snapshotOf(const Json& object);
  static Json lenientSnapshot(const Json& object);

  void loadRecentFiles();
  void addRecentFile(const QString& path);

  QString autoSavePath() const;
  void autoSave();
  void clearAutoSave();
  void checkAutoSaveRecovery();

 private:
  void message(const QString& text);
  // Replaces the chart with a checked snapshot.
  void replaceWith(const Json& snapshot);
  void writeChosenPath(QString path, const QByteArray& json, const QString& name, std::function<void()> done);

  MobileEditorState& state_;
  MobileViewControl& view_;
  MobileDocReplacer& replacer_;
  Preferences& prefs_;
  const MobileAsk& ask_;
  MobileFileHooks hooks_;
};
