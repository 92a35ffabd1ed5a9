#pragma once
// The two settings holders of the interface: the chosen language and the
// theme mode. Each keeps its value in memory, tells watchers through
// changed(), and stores a choice in the preferences. A choice the user makes
// before the stored value has been read wins over that stored value.

#include <QObject>
#include <optional>

#include "services/platform/locale_rules.h"

class Preferences;

class AppLocaleController : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kTagKey = "app_locale_tag";
  static constexpr const char* kLegacyKey = "app_locale_code";

  explicit AppLocaleController(Preferences& prefs, QObject* parent = nullptr);

  // The chosen locale; nullopt follows the system.
  const std::optional<AppLocale>& value() const { return value_; }

  // Reads "app_locale_tag", else the legacy "app_locale_code". Keeps the
  // current value when neither is stored or when setLocale came first.
  void load();
  // Makes `locale` the value at once, then stores its tag.
  void setLocale(const AppLocale& locale);

 Q_SIGNALS:
  void changed();

 private:
  Preferences& prefs_;
  std::optional<AppLocale> value_;
  bool chosenByUser_ = false;
};

class AppThemeController : public QObject {
  Q_OBJECT
 public:
  static constexpr const char* kKey = "app_theme_mode";

  explicit AppThemeController(Preferences& prefs, QObject* parent = nullptr);

  ThemeMode value() const { return value_; }

  // Reads "app_theme_mode"; absent or unknown is dark. Keeps a mode set before.
  void load();
  // Makes `mode` the value at once, then stores its name.
  void setTheme(ThemeMode mode);
  // Dark becomes light; light and system become dark.
  void toggle();

 Q_SIGNALS:
  void changed();

 private:
  Preferences& prefs_;
  ThemeMode value_ = ThemeMode::dark;
  bool chosenByUser_ = false;
};
