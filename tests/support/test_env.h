#pragma once
// Test environment: every test process gets its own HOME and configuration
// folders, so nothing a test writes reaches the developer's real settings.

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace qvtest {

// Points HOME, XDG_* and Qt's standard paths at a fresh temporary folder.
// Called by the test mains before the application object exists.
void isolateUserFolders();

// The temporary home made by isolateUserFolders().
QString testHome();

// A fresh, empty folder below the test home; removed with the returned object.
std::unique_ptr<QTemporaryDir> makeTempDir();

// Absolute path of a file under tests/data.
QString dataPath(const QString& relative);

// Reads a whole file as UTF-8; empty when missing.
QString readTextFile(const QString& path);

}  // namespace qvtest
