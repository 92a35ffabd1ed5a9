#pragma once
// The small dialogs of the workbench's document and export commands, behind
// one interface: the page shows them as Qt dialogs (without nested event
// loops) and tests answer them from a script.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "controllers/dialog_button.h"

class WorkbenchDialogs {
 public:
  virtual ~WorkbenchDialogs() = default;
  // The index of the pressed button; none when the dialog was dismissed
  // (Escape, closing it).
  virtual void choose(const QString& title, const QString& text, const QList<DialogButton>& buttons,
                      std::function<void(std::optional<int>)> done) = 0;
  // A one-line text (the application's text dialog): the trimmed text on
  // `okText`, none on Cancel.
  virtual void askText(const QString& title, const QString& label, const QString& initial, const QString& okText,
                       std::function<void(std::optional<QString>)> done) = 0;
  // The recent-files list: the chosen path, none on Close.
  virtual void pickRecent(const QStringList& paths, std::function<void(std::optional<QString>)> done) = 0;
};
