#pragma once
// Keeps a symbolic link to the program on the user's desktop
// ($HOME/Desktop/Quorvane), remade at every start. An existing link there is
// replaced as a link, never followed; anything else standing at that name is
// left alone.

#include <QString>
#include <optional>

class DesktopShortcutService {
 public:
  static DesktopShortcutService& instance();

  // $HOME + "/Desktop/Quorvane", or nullopt when HOME is not set.
  std::optional<QString> shortcutPath() const;

  // Makes the link to the running program and logs the outcome; never throws.
  void ensureShortcut();

  // The link for `home` and `programPath`: true when a link to the program
  // stands at home/Desktop/Quorvane afterwards. False when the Desktop folder
  // is missing or a file or folder that is not a link has that name.
  static bool createShortcut(const QString& home, const QString& programPath);
};
