// GoogleTest main for widget tests: a QApplication on the offscreen platform,
// isolated user folders.
#include <QApplication>
#include <gtest/gtest.h>

#include "test_env.h"

int main(int argc, char** argv) {
  qvtest::isolateUserFolders();
  // Web views: the engine's sandbox cannot start for root, and the views share
  // the application's OpenGL context.
  if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
