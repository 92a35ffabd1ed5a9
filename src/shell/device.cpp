/*
 * Chooses between phone and desktop, with the override checked before the screen.
 */
#include "shell/device.h"

#include "shell/platform_plugins.h"

// Any other value, such as "tablet", falls through to the screen, where a width of exactly 600 is
// already desktop.
DeviceFormFactor decideFormFactor(const QString& formFactorVariable, ScreenTouchKind touch, double logicalWidth) {
  const QString forced = formFactorVariable.trimmed().toLower();
  if (forced == u"phone") return DeviceFormFactor::phone;
  if (forced == u"desktop") return DeviceFormFactor::desktop;
  return touch == ScreenTouchKind::touchOnly && logicalWidth < kPhoneMaxWidth ? DeviceFormFactor::phone
                                                                                : DeviceFormFactor::desktop;
}

DeviceFormFactor detectDeviceType(const QWidget*) { return PlatformPlugins::instance().device().formFactor(); }
