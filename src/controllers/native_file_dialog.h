#pragma once
// The system's open and save dialogs for flowchart files, source code, PNG
// exports and lesson plans. Callers pass their own prompts and suggested names
// ("Save Flowchart", "Simpan RPP", ...). The dialog is shown without blocking;
// the answer arrives in a callback: the chosen path, or nullopt when the user
// cancels or anything fails (the two are not told apart).
//
// Names and extensions are handed to the dialog as values, never assembled
// into a script or a command.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QObject;

class FileDialogBackend {
 public:
  using Done = std::function<void(std::optional<QString>)>;
  virtual ~FileDialogBackend() = default;
  virtual void save(const QString& suggestedName, const QString& prompt, Done done) = 0;
  // `nameFilter` is "" for every file, else a filter like "Files (*.quorvane)".
  virtual void open(const QString& prompt, const QString& nameFilter, Done done) = 0;
};

class NativeFileDialog {
 public:
  using Done = FileDialogBackend::Done;

  // Asks where to save; `suggestedName` is offered as the file name.
  // `done` runs only while `context` lives.
  static void saveFile(const QString& suggestedName, const QString& prompt, QObject* context, Done done);
  // Asks for an existing file, offering only the given extensions (no dots;
  // empty: every file). The prompt is always "Open Flowchart".
  static void openFile(const QStringList& extensions, QObject* context, Done done);
  // The same with the caller's own prompt (files that are not flowcharts).
  static void openFile(const QStringList& extensions, const QString& prompt, QObject* context, Done done);

  // The filter for `extensions`: only letters and digits count as an extension;
  // anything else is dropped. Empty when no valid extension remains.
  static QString nameFilterFor(const QStringList& extensions);
  // The suggested name without any folder part.
  static QString plainFileName(const QString& suggestedName);

  // Where the dialogs open: the user's documents folder (the home folder
  // when there is none).
  static QString startFolder();

  // Tests install a fake; nullptr restores the fallback.
  static void setBackend(FileDialogBackend* backend);
  // The dialogs used when no backend is installed: the App library registers
  // the Qt dialogs here as it loads. Without one, every dialog answers as
  // cancelled.
  static void setFallbackBackend(FileDialogBackend* backend);
};
