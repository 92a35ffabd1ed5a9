/*
 * Shows save and open dialogs without blocking and hands the chosen path to a callback. The
 * NativeFileDialog calls reduce their arguments to a bare name or a name filter, wrap the callback
 * in guarded() and pass both to backend(), which is the installed backend or else the Qt one. The
 * Qt backend runs the callback later, when the dialog finishes, with no path if the user
 * cancelled.
 */
#include "shell/native_file_dialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QPointer>
#include <QRegularExpression>

namespace {

class QtFileDialogBackend : public FileDialogBackend {
 public:
  void save(const QString& suggestedName, const QString& prompt, Done done) override {
    auto* dialog = make(prompt);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // For "plan.json" the suffix is "json", which the dialog adds when the user types a name
    // without one.
    const QString suffix = QFileInfo(suggestedName).suffix();
    if (!suffix.isEmpty()) dialog->setDefaultSuffix(suffix);
    // The file's own type first, then every file.
    const QString own = NativeFileDialog::nameFilterFor({suffix});
    QStringList filters;
    if (!own.isEmpty()) filters << own;
    filters << QFileDialog::tr("All Files (*)");
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.first());
    dialog->selectFile(suggestedName);
    run(dialog, std::move(done));
  }
  void open(const QString& prompt, const QString& nameFilter, Done done) override {
    auto* dialog = make(prompt);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    if (!nameFilter.isEmpty()) dialog->setNameFilter(nameFilter);
    run(dialog, std::move(done));
  }

 private:
  static QFileDialog* make(const QString& prompt) {
    auto* dialog = new QFileDialog(QApplication::activeWindow(), prompt, NativeFileDialog::startFolder());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    return dialog;
  }
  // open() returns at once. The dialog deletes itself after closing, so the selection is read
  // inside the finished handler.
  static void run(QFileDialog* dialog, Done done) {
    auto shared = std::make_shared<Done>(std::move(done));
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, shared](int result) {
      std::optional<QString> path;
      const QStringList files = dialog->selectedFiles();
      if (result == QDialog::Accepted && !files.isEmpty() && !files.first().trimmed().isEmpty())
        path = files.first();
      if (*shared) (*shared)(path);
    });
    dialog->open();
  }
};

FileDialogBackend* installed = nullptr;

FileDialogBackend& backend() {
  static QtFileDialogBackend qt;
  return installed ? *installed : qt;
}

// Drops the result if context was destroyed while the dialog was open. A QPointer is null both for
// a dead object and for no object, so hasContext tells them apart: without a context the callback
// still runs.
FileDialogBackend::Done guarded(QObject* context, FileDialogBackend::Done done) {
  QPointer<QObject> guard(context);
  const bool hasContext = context != nullptr;
  return [guard, hasContext, done = std::move(done)](std::optional<QString> path) {
    if (hasContext && !guard) return;
    if (done) done(std::move(path));
  };
}

}  // namespace

// Cuts off any folder, so "a/b.json" becomes "b.json" and the dialog stays in startFolder().
QString NativeFileDialog::plainFileName(const QString& suggestedName) {
  return QFileInfo(suggestedName).fileName();
}

// Extensions come without a dot: {"json", "xml"} gives "Files (*.json *.xml)", while ".json" is
// left out. If none remains, the result is empty and the Qt backend adds no filter for it.
QString NativeFileDialog::nameFilterFor(const QStringList& extensions) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
  QStringList patterns;
  for (const QString& extension : extensions)
    if (plain.match(extension).hasMatch()) patterns << QStringLiteral("*.") + extension;
  if (patterns.isEmpty()) return {};
  return QStringLiteral("Files (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void NativeFileDialog::saveFile(const QString& suggestedName, const QString& prompt, QObject* context, Done done) {
  backend().save(plainFileName(suggestedName), prompt, guarded(context, std::move(done)));
}

void NativeFileDialog::openFile(const QStringList& extensions, QObject* context, Done done) {
  openFile(extensions, QStringLiteral("Open Flowchart"), context, std::move(done));
}

void NativeFileDialog::openFile(const QStringList& extensions, const QString& prompt, QObject* context, Done done) {
  backend().open(prompt, nameFilterFor(extensions), guarded(context, std::move(done)));
}

QString NativeFileDialog::startFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

// The backend isn't owned and must stay alive while installed. Null brings back the Qt dialog.
void NativeFileDialog::setBackend(FileDialogBackend* b) { installed = b; }
