#pragma once
// The one dialog that asks for a text: a heading, an optional prompt, a field
// (one line, or a few lines where Ctrl+Enter confirms), Cancel and a
// confirming button. The callers give their own texts and object names.

#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

struct TextRequest {
  QString title;
  QString prompt;  // under the heading; none when empty
  QString initial;
  QString placeholder;
  QString okText = QStringLiteral("OK");
  QString cancelText = QStringLiteral("Cancel");
  enum class Field {
    line,         // one line
    bracketLine,  // one line that closes brackets and quotes as they are typed
    lines,        // up to three lines; Enter starts a new one, Ctrl+Enter confirms
  };
  Field field = Field::line;
  bool trimmed = false;    // the answer without surrounding blanks
  bool selectAll = false;  // the initial text selected, to be typed over
  int minWidth = 320;
  // Why an answer cannot be taken (shown under the field, the dialog stays
  // open); empty when it can.
  std::function<QString(const QString& answer)> problem;
  // The workbench's colours in this theme; the application's style when none.
  std::optional<bool> dark;
  // The dialog's object name, and the prefix of its parts' names (Field,
  // Prompt, Ok, Cancel, Error), which tests and screenshots look for.
  QString name = QStringLiteral("textDialog");
  QString parts = QStringLiteral("textDialog");
  // The buttons' names where a screen names them its own way; else from `parts`.
  QString okName;
  QString cancelName;
};

// Opens the dialog without a nested event loop and returns it. `done` gets
// the answer once, whichever way the dialog closes: none when it was
// cancelled or dismissed.
QDialog* askText(QWidget* parent, const TextRequest& request, std::function<void(std::optional<QString>)> done);
