/*
 * Puts a symbolic link to the running program on the desktop. ensureShortcut() takes the home
 * folder from the environment and the program path from the application, and createShortcut() does
 * the file work in order: check what stands at the name, build a new link beside it, rename it
 * into place and read it back.
 */
#include "services/platform/desktop_shortcut_service.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUuid>
#include <exception>
#include <filesystem>

#include "services/core/logging.h"

namespace fs = std::filesystem;

DesktopShortcutService& DesktopShortcutService::instance() {
  static DesktopShortcutService service;
  return service;
}

std::optional<QString> DesktopShortcutService::shortcutPath() const {
  const QString home = qEnvironmentVariable("HOME");
  if (home.isEmpty()) return std::nullopt;
  return home + QStringLiteral("/Desktop/Quorvane");
}

void DesktopShortcutService::ensureShortcut() {
  try {
    // Only a test that HOME is set; createShortcut() builds the path again from the home folder it
    // is given.
    if (!shortcutPath()) return;
    const bool created =
        createShortcut(qEnvironmentVariable("HOME"), QCoreApplication::applicationFilePath());
    qCInfo(lcApp).noquote() << QStringLiteral("[quorvane] desktop shortcut created: ") +
                                   (created ? QStringLiteral("true") : QStringLiteral("false"));
  } catch (const std::exception& e) {
    qCInfo(lcApp).noquote() << "[quorvane] shortcut creation skipped: " + QString::fromUtf8(e.what());
  }
}

bool DesktopShortcutService::createShortcut(const QString& home, const QString& programPath) {
  if (home.isEmpty() || programPath.isEmpty()) return false;
  const QString desktop = home + QStringLiteral("/Desktop");
  if (!QFileInfo(desktop).isDir()) return false;

  const fs::path link = fs::path(QString(desktop + QStringLiteral("/Quorvane")).toStdString());
  const fs::path target = fs::path(programPath.toStdString());
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose program has moved still counts as a
  // link and is replaced.
  const fs::file_status existing = fs::symlink_status(link, ec);
  if (fs::exists(existing) && !fs::is_symlink(existing)) {
    // Something of the user's own: never replace it.
    qCInfo(lcApp).noquote() << "[quorvane] desktop link skipped: " + desktop +
                                   "/Quorvane is not a link";
    return false;
  }

  // Make the new link under a temporary name and rename it over the old one:
  // rename replaces a link itself and never writes through it.
  const fs::path temporary =
      link.parent_path() /
      (".Quorvane-" + QUuid::createUuid().toString(QUuid::Id128).left(12).toStdString());
  // The temporary name lies in the same folder because a rename cannot cross file systems.
  fs::create_symlink(target, temporary, ec);
  if (ec) return false;
  fs::rename(temporary, link, ec);
  if (ec) {
    // Clears the temporary link, which would otherwise stay on the desktop.
    fs::remove(temporary, ec);
    return false;
  }
  return fs::is_symlink(fs::symlink_status(link, ec)) && fs::read_symlink(link, ec) == target;
}
