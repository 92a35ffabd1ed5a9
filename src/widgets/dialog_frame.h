#pragma once
// The frame the application's small dialogs share: a modal, self-deleting
// QDialog with a heading, and its buttons by role. With a theme (dark or
// light) it takes the workbench's colours; without one, the application's
// style sheet.

#include <QString>
#include <optional>

#include "controllers/dialog_button.h"

class QDialog;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The dialog, its heading `title` in `column`.
QDialog* dialogFrame(QWidget* host, std::optional<bool> dark, const QString& title, QVBoxLayout*& column);
QPushButton* dialogButton(QDialog* dialog, std::optional<bool> dark, const DialogButton& spec);
