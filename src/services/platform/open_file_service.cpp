/*
 * Keeps the last announced path until it is taken; it is stored before the signal goes out, so a
 * directly connected listener can already take it.
 */
#include "services/platform/open_file_service.h"

OpenFileService& OpenFileService::instance() {
  static OpenFileService* service = new OpenFileService();  // lives for the whole run
  return *service;
}

OpenFileService::OpenFileService(QObject* parent) : QObject(parent) {}

void OpenFileService::emitPath(const QString& path) {
  pending_ = path;
  Q_EMIT openedPaths(path);
}

std::optional<QString> OpenFileService::takePending() {
  std::optional<QString> path;
  path.swap(pending_);
  return path;
}
