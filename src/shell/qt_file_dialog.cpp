// The system's open and save dialogs as Qt file dialogs: the fallback of
// NativeFileDialog wherever the App library is loaded.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <memory>

#include "controllers/native_file_dialog.h"

namespace {

class QtFileDialogBackend : public FileDialogBackend {
 public:
  void save(const QString& suggestedName, const QString& prompt, Done done) override {
    auto* dialog = make(prompt);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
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

// Registered as the library loads, so every program linking App (the
// application, qrv-app, the widget tests) shows the Qt dialogs unless it
// installs its own backend.
[[maybe_unused]] const bool registered = [] {
  static QtFileDialogBackend qt;
  NativeFileDialog::setFallbackBackend(&qt);
  return true;
}();

}  // namespace
