#pragma once
// The workspace's dialogs. Each opens without a nested event loop (open())
// and reports its answer through a callback; all are children of the page,
// so tests find them with findChild.

#include <QDialog>
#include <functional>
#include <optional>

class QLineEdit;
class QLabel;

enum class UnsavedAnswer { save, ignore, cancel };

// "Simpan" / "Jangan disimpan" / "Batal". Dismissing counts as cancel.
QDialog* showUnsavedDialog(QWidget* parent, const QString& title, const QString& text,
                           std::function<void(UnsavedAnswer)> done);

// "Batal" / "Hapus" (in the error colour); only an explicit yes calls `yes`.
QDialog* showDeleteDialog(QWidget* parent, const QString& title, const QString& text, std::function<void()> yes);

// "Batal" / `acceptText` (in the accent colour): a question before work the
// learner made is replaced; only an explicit yes calls `yes`.
QDialog* showReplaceDialog(QWidget* parent, const QString& title, const QString& text, const QString& acceptText,
                           std::function<void()> yes);

// "Project Baru": a language from five chips and a name. Gives the trimmed
// name and the chosen language; nothing when cancelled or empty.
QDialog* showCreateProjectDialog(QWidget* parent, const QString& lang,
                                 std::function<void(std::optional<std::pair<QString, QString>>)> done);

// "File Baru": a name and an extension from the list; gives the resolved name.
QDialog* showNewFileDialog(QWidget* parent, const QString& defaultExt, std::function<void(std::optional<QString>)> done);

// "Rename project": refuses names whose slug is empty ("Nama tidak valid.")
// and stays open; gives the slug.
QDialog* showRenameDialog(QWidget* parent, const QString& oldName, std::function<void(std::optional<QString>)> done);

// "Fungsi dari File Lain": the suggestions ("file: header"); a tap gives one.
QDialog* showFunctionsDialog(QWidget* parent, const QStringList& suggestions, std::function<void(QString)> picked);

// "Tambah Import": one row per candidate; `imported` marks those already in the
// text, `summaries` the first headers of each; a tap gives the file.
struct ImportRow {
  QString file;
  bool imported = false;
  QString summary;
};
QDialog* showImportDialog(QWidget* parent, const QList<ImportRow>& rows, std::function<void(QString)> picked);
