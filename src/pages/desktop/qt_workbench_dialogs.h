/*
 * Implements the WorkbenchDialogs interface with Qt dialogs whose answers arrive through
 * callbacks, and offers the static builders its own methods use.
 */
#pragma once
// The workbench's small dialogs as Qt dialogs.

#include "controllers/desktop/workbench_dialogs.h"
#include "widgets/dialog_frame.h"

class AppScope;
class QDialog;
class QWidget;

// The Qt dialogs, in the workbench's colours, parented to `host`.
class QtWorkbenchDialogs : public WorkbenchDialogs {
 public:
  QtWorkbenchDialogs(QWidget* host, AppScope& scope) : host_(host), scope_(scope) {}
  void choose(const QString& title, const QString& text, const QList<DialogButton>& buttons,
              std::function<void(std::optional<int>)> done) override;
  void askText(const QString& title, const QString& label, const QString& initial, const QString& okText,
               std::function<void(std::optional<QString>)> done) override;
  void pickRecent(const QStringList& paths, std::function<void(std::optional<QString>)> done) override;

  // The dialogs without showing them (screenshots).
  static QDialog* makeChoice(QWidget* host, bool dark, const QString& title, const QString& text,
                             const QList<DialogButton>& buttons, std::function<void(std::optional<int>)> done);
  // The returned dialog is not open yet; the caller shows it. The callback gets the chosen path,
  // or nullopt when the dialog is rejected.
  static QDialog* makeRecent(QWidget* host, bool dark, const QStringList& paths,
                             std::function<void(std::optional<QString>)> done);

 private:
  QWidget* host_;
  // Held by reference, so the scope must outlive this object. The theme is read from it at each
  // call, so a new dialog follows a theme change.
  AppScope& scope_;
};
