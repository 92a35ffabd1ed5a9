#pragma once
// A button of a small dialog, by its role: what controllers ask a dialog to
// offer. The widgets (widgets/dialog_frame.h) draw it.

#include <QString>

struct DialogButton {
  enum class Role { plain, destructive, accent, raised };
  QString text;
  Role role = Role::plain;
};
