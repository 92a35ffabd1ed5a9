// GoogleTest main for widget tests: a QApplication on the offscreen platform,
// isolated user folders.
#include <QApplication>
#include <gtest/gtest.h>

#include "test_env.h"

int main(int argc, char** argv) {
  qvtest::isolateUserFolders();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
