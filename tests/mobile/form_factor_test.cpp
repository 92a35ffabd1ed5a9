// Who gets the phone editor: the device's form factor for each variable,
// touch kind and screen width.
#include <gtest/gtest.h>

#include "shell/device.h"

namespace {

// Feeds decideFormFactor rows of variable, touch kind and width: a recognised word in the variable
// beats the hardware, and otherwise only a touch-only screen narrower than 600 makes a phone.
TEST(MobileScreen, FormFactorTable) {
  struct Case {
    // Spaces and letter case are ignored, so " Phone " gives a phone even at width 1920, while an
    // unknown word such as "tablet" falls back to touch and width.
    const char* variable;
    ScreenTouchKind touch;
    double width;
    DeviceFormFactor expected;
  } cases[] = {
      {"", ScreenTouchKind::none, 390, DeviceFormFactor::desktop},
      {"", ScreenTouchKind::touchOnly, 390, DeviceFormFactor::phone},
      {"", ScreenTouchKind::touchOnly, 599, DeviceFormFactor::phone},
      {"", ScreenTouchKind::touchOnly, 600, DeviceFormFactor::desktop},
      {"", ScreenTouchKind::touchAndPointer, 390, DeviceFormFactor::desktop},
      {"phone", ScreenTouchKind::none, 1920, DeviceFormFactor::phone},
      {" Phone ", ScreenTouchKind::none, 1920, DeviceFormFactor::phone},
      {"desktop", ScreenTouchKind::touchOnly, 390, DeviceFormFactor::desktop},
      {"tablet", ScreenTouchKind::touchOnly, 390, DeviceFormFactor::phone},
      {"tablet", ScreenTouchKind::none, 390, DeviceFormFactor::desktop},
  };
  for (const Case& c : cases)
    EXPECT_EQ(decideFormFactor(QString::fromUtf8(c.variable), c.touch, c.width), c.expected)
        << c.variable << " " << int(c.touch) << " " << c.width;
}

}  // namespace
