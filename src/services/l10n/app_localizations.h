#pragma once
// The interface language in force. Two variants, Indonesian and English;
// bilingual texts are chosen by testing for the Indonesian variant
// (loc.isIndonesian() or dynamic_cast<const AppLocalizationsId*>).
// Screens get the active object from the application's language holder; the
// engine only ever reads which variant it is.

#include <QString>
#include <stdexcept>

struct AppLocale;

class AppLocalizations {
 public:
  virtual ~AppLocalizations() = default;
  // "id" or "en".
  virtual QString localeName() const = 0;
  bool isIndonesian() const { return localeName() == QLatin1String("id"); }
  // The text of the active language (the same name as AppScope::tr2).
  QString tr2(const QString& indonesian, const QString& english) const {
    return isIndonesian() ? indonesian : english;
  }

  // The one message of its own: "12 contoh tersedia" / "12 examples available".
  virtual QString examplesAvailable(const QString& count) const = 0;

  // Shared instances of the two variants.
  static const AppLocalizations& indonesian();
  static const AppLocalizations& english();
  // "id" gives Indonesian, anything else English.
  static const AppLocalizations& forLocaleName(const QString& name);

  // True for the canonical language codes "id" and "en", whatever the country.
  static bool isSupported(const AppLocale& locale);
};

class AppLocalizationsId : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("id"); }
  QString examplesAvailable(const QString& count) const override {
    return count + QStringLiteral(" contoh tersedia");
  }
};

class AppLocalizationsEn : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("en"); }
  QString examplesAvailable(const QString& count) const override {
    return count + QStringLiteral(" examples available");
  }
};

// A language other than Indonesian or English was asked for. The interface
// never gets here: every locale is resolved to one of the two first.
class UnsupportedLocaleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// English for the canonical language code "en", Indonesian for "id"; any other
// language throws UnsupportedLocaleError.
const AppLocalizations& lookupAppLocalizations(const AppLocale& locale);
