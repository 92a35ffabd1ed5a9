// GoogleTest main for engine tests: a QGuiApplication on the offscreen platform
// (text measurement needs one), isolated user folders.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "test_env.h"

int main(int argc, char** argv) {
  qvtest::isolateUserFolders();
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
