#pragma once
// The interface language in force. Two variants, Indonesian and English;
// bilingual texts are chosen by testing for the Indonesian variant
// (loc.isIndonesian() or dynamic_cast<const AppLocalizationsId*>).
// Screens get the active object from the application's language holder; the
// engine only ever reads which variant it is.

#include <QString>

class AppLocalizations {
 public:
  virtual ~AppLocalizations() = default;
  // "id" or "en".
  virtual QString localeName() const = 0;
  bool isIndonesian() const { return localeName() == QLatin1String("id"); }
  // Picks the text of the active language.
  QString pick(const QString& indonesian, const QString& english) const {
    return isIndonesian() ? indonesian : english;
  }

  // Shared instances of the two variants.
  static const AppLocalizations& indonesian();
  static const AppLocalizations& english();
  // "id" gives Indonesian, anything else English.
  static const AppLocalizations& forLocaleName(const QString& name);
};

class AppLocalizationsId : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("id"); }
};

class AppLocalizationsEn : public AppLocalizations {
 public:
  QString localeName() const override { return QStringLiteral("en"); }
};
