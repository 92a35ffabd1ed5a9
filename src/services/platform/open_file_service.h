#pragma once
// Carries the path of a file handed to the application at start to the
// screen that opens it, whether that screen already listens or starts later.
//
// A screen that opens files connects to openedPaths() when it starts and calls
// takePending() once, to catch a path published before it existed.

#include <QObject>
#include <QString>
#include <optional>

class OpenFileService : public QObject {
  Q_OBJECT
 public:
  // The one instance of the run, made on first use.
  static OpenFileService& instance();

  explicit OpenFileService(QObject* parent = nullptr);

  // Makes `path` the pending path (replacing an earlier one) and announces it
  // to the listeners connected now. (Qt reserves the word `emit`.)
  void emitPath(const QString& path);
  // The pending path, cleared: a path is taken at most once.
  std::optional<QString> takePending();
  const std::optional<QString>& pendingPath() const { return pending_; }

 Q_SIGNALS:
  void openedPaths(const QString& path);

 private:
  std::optional<QString> pending_;
};
