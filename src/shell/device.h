#pragma once
// The device's form factor. The home route shows the phone flowchart editor
// on a phone and the workbench everywhere else, and the project workspace
// opens the matching editor.
//
// A device is a phone when the environment variable QUORVANE_FORM_FACTOR is
// "phone", or when the primary screen is touch-only and narrower than 600
// logical pixels; QUORVANE_FORM_FACTOR=desktop forces the desktop. The
// platform's device plug-in (platform_plugins.h) reads the screen.

#include <QString>

class QWidget;

enum class DeviceFormFactor { phone, desktop };

// What the primary screen is touched with.
enum class ScreenTouchKind {
  none,              // no touch screen
  touchAndPointer,   // a touch screen beside a mouse or touchpad
  touchOnly,         // a touch screen and no other pointer
};

inline constexpr double kPhoneMaxWidth = 600;

// The decision itself: the variable's value (empty when unset), the screen's
// touch kind and its width in logical pixels.
DeviceFormFactor decideFormFactor(const QString& formFactorVariable, ScreenTouchKind touch, double logicalWidth);

// The form factor the platform's device plug-in reports.
DeviceFormFactor detectDeviceType(const QWidget* context = nullptr);
