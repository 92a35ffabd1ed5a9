#pragma once
// Files that belong to one user and to nobody else: the autosaved chart and
// the PDFs handed to the system viewer for printing. They live in a per-user
// folder (mode 0700) rather than the shared temporary folder, are written
// whole through QSaveFile with mode 0600, and a name that is a symbolic link
// is refused, so another local user can neither read them nor plant one.
//
// The desktop workbench and the mobile editor share one autosave file,
// autosaveFilePath().

#include <QByteArray>
#include <QString>
#include <optional>

namespace privatefiles {

// The per-user folder, created with mode 0700 on first use. Tests point it
// elsewhere with setRootForTesting.
QString rootDir();
void setRootForTesting(const QString& dir);

// "<root>/quorvane_autosave.json".
QString autosaveFilePath();
// "<root>/print": PDFs kept for the viewer until the application exits.
QString printDir();

// Writes the whole file (mode 0600) or nothing. False, with the reason in
// `error`, when the path or its folder is a symbolic link or the write fails.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Reads at most `maxBytes`; none for a missing file, a symbolic link, a
// larger file or a read failure.
std::optional<QByteArray> readFile(const QString& path, qint64 maxBytes);
// Removes the file; a missing one is fine.
void removeFile(const QString& path);
// Removes every file in printDir() (the ones left by an earlier run).
void clearPrintDir();

}  // namespace privatefiles

// A file name made from a title: "/", "\", ":" and control characters are
// dropped, surrounding blanks trimmed; "Flowchart" when nothing remains.
QString safeFileStem(const QString& title);

// Writes a user's file whole or not at all: a hidden temporary file beside it,
// synced, then renamed over it (its permissions kept). False with the
// platform's reason in `error`.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// Whether a name is the temporary file of a save that was cut off.
bool isSaveLeftover(const QString& fileName);
// Removes such files of a folder once they are too old to belong to a save under way.
void removeSaveLeftovers(const QString& dir);
