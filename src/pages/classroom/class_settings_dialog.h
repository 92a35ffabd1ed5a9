#pragma once
// "Pengaturan (Profil & Server)": the one dialog in which the user sets the
// profile every online feature uses — the student's name and number, the
// class code the teacher hands out and the classroom server's address. While
// the class code is typed the server is asked, after a pause, which class it
// belongs to. The dialog only collects the four texts; its caller stores them
// with QuizServerClient::applySettings.

#include <QDialog>
#include <functional>
#include <optional>

#include "services/classroom/class_code_checker.h"
#include "services/platform/quiz_server_client.h"

class QLabel;
class QLineEdit;
class QPushButton;
class SpinnerWidget;

class ClassSettingsDialog : public QDialog {
  Q_OBJECT
 public:
  ClassSettingsDialog(QWidget* parent, const std::optional<QString>& classCode, const QString& endpoint,
                      const std::optional<QString>& currentName = std::nullopt,
                      const std::optional<QString>& currentNis = std::nullopt,
                      ClassroomTimers& timers = ClassroomTimers::real(), ClassCodeChecker::Lookup lookup = {});

  // The four fields, each trimmed; the class code as typed (not upper-cased).
  ClassSettings settings() const;

  QLineEdit* nameField() const { return name_; }
  QLineEdit* nisField() const { return nis_; }
  QLineEdit* classCodeField() const { return classCode_; }
  QLineEdit* endpointField() const { return endpoint_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* cancelButton() const { return cancel_; }
  ClassCodeChecker& checker() { return *checker_; }
  // What the status line under the class code shows ("" when nothing).
  QString statusText() const;
  bool spinnerShown() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void showStatus();

  ClassCodeChecker* checker_;
  QLineEdit* name_;
  QLineEdit* nis_;
  QLineEdit* classCode_;
  QLineEdit* endpoint_;
  QWidget* statusRow_;
  SpinnerWidget* spinner_;
  QLabel* status_;
  QPushButton* save_;
  QPushButton* cancel_;
  bool started_ = false;
};

// Opens the dialog over `parent` without a nested event loop; `done` gets the
// fields when the user saves, nullopt when the dialog is cancelled or closed.
ClassSettingsDialog* showClassSettingsDialog(QWidget* parent, const std::optional<QString>& classCode,
                                             const QString& endpoint, const std::optional<QString>& currentName,
                                             const std::optional<QString>& currentNis,
                                             std::function<void(std::optional<ClassSettings>)> done);
// The same over the texts of `shown`: an empty class code, name or number
// counts as not set.
ClassSettingsDialog* showClassSettingsDialog(QWidget* parent, const ClassSettings& shown,
                                             std::function<void(std::optional<ClassSettings>)> done);
