#pragma once
// The device's form factor. This program runs on desktops only.

class QWidget;

enum class DeviceFormFactor { phone, desktop };

inline bool isDesktopPlatform() { return true; }
// desktop whenever isDesktopPlatform() is true.
inline DeviceFormFactor detectDeviceType(const QWidget*) {
  return isDesktopPlatform() ? DeviceFormFactor::desktop : DeviceFormFactor::phone;
}
