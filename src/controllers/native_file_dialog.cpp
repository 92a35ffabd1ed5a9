/*
 * Prepares file dialog requests and hands them to the registered backend. The suggested name loses
 * its folders, the extensions become a filter, and the callback is wrapped so that it respects the
 * caller's lifetime. The backend is looked up for each request, so a change of registration
 * affects the next dialog.
 */
#include "controllers/native_file_dialog.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QPointer>
#include <QRegularExpression>

namespace {

// Neither pointer is owned or deleted here; whoever registers a backend must unregister it before
// destroying it. `installed` wins over `fallback`.
FileDialogBackend* installed = nullptr;
FileDialogBackend* fallback = nullptr;

// Without a backend (controller tests that install none) every dialog is
// cancelled.
class NoFileDialogs : public FileDialogBackend {
 public:
  void save(const QString&, const QString&, Done done) override {
    if (done) done(std::nullopt);
  }
  void open(const QString&, const QString&, Done done) override {
    if (done) done(std::nullopt);
  }
};

FileDialogBackend& backend() {
  static NoFileDialogs none;
  if (installed) return *installed;
  return fallback ? *fallback : none;
}

FileDialogBackend::Done guarded(QObject* context, FileDialogBackend::Done done) {
  QPointer<QObject> guard(context);
  // A QPointer is null both for no context and for a destroyed one. This flag tells them apart:
  // without a context the answer is delivered, with a destroyed one it is dropped.
  const bool hasContext = context != nullptr;
  return [guard, hasContext, done = std::move(done)](std::optional<QString> path) {
    if (hasContext && !guard) return;
    if (done) done(std::move(path));
  };
}

}  // namespace

QString NativeFileDialog::plainFileName(const QString& suggestedName) {
  return QFileInfo(suggestedName).fileName();
}

QString NativeFileDialog::nameFilterFor(const QStringList& extensions) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9]+$"));
  QStringList patterns;
  for (const QString& extension : extensions)
    if (plain.match(extension).hasMatch()) patterns << QStringLiteral("*.") + extension;
  // {"png", "tar.gz"} gives "Files (*.png)", as the dot rules out the second. If nothing is left,
  // the empty filter offers every file.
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
  // The reported documents location may not exist on disk, hence the directory test.
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

void NativeFileDialog::setBackend(FileDialogBackend* b) { installed = b; }

void NativeFileDialog::setFallbackBackend(FileDialogBackend* b) { fallback = b; }
