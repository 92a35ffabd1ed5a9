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

#include <functional>
#include <memory>
#include <optional>

namespace qvtest {

// Runs the event loop until `start` has called its callback (or `timeoutMs`
// passed) and gives what it was called with; nullopt on time-out.
//   auto token = qvtest::awaitResult<std::optional<QuizTokenState>>(
//       [&](auto done) { QuizServerClient::fetchToken("X1", 1, &ctx, done); });
template <class T>
std::optional<T> awaitResult(const std::function<void(std::function<void(T)>)>& start, int timeoutMs = 5000);

}  // namespace qvtest

#include <QTest>

template <class T>
std::optional<T> qvtest::awaitResult(const std::function<void(std::function<void(T)>)>& start, int timeoutMs) {
  auto result = std::make_shared<std::optional<T>>();
  start([result](T value) { result->emplace(std::move(value)); });
  (void)QTest::qWaitFor([&] { return result->has_value(); }, timeoutMs);
  return *result;
}
