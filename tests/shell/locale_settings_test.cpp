// Locale tags, the Indonesian/English rule, theme names and the two settings
// holders against a real store.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <memory>

#include "services/core/preferences.h"
#include "services/l10n/app_localizations.h"
#include "services/platform/app_settings.h"
#include "services/platform/locale_rules.h"

namespace {

// Either separator is accepted when reading. Only the first two parts count, so "zh_Hant_TW" puts
// "Hant" in the country slot and drops "TW", and the trailing underscore of "pt_" leaves the
// country empty.
TEST(LocaleRules, TagsReadAndWriteAsStored) {
  struct Case {
    const char* tag;
    AppLocale locale;
  } cases[] = {
      {"en-US", {"en", "US"}}, {"en_US", {"en", "US"}}, {"pt_", {"pt", ""}},
      {"id", {"id", ""}},      {"", {"", ""}},           {"zh_Hant_TW", {"zh", "Hant"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(localeFromTag(QString::fromLatin1(c.tag)), c.locale) << c.tag;

  // Writing uses an underscore, and leaves it out when there is no country, so "en" does not come
  // back as "en_".
  EXPECT_EQ(localeToTag({"id", "ID"}), "id_ID");
  EXPECT_EQ(localeToTag({"en", ""}), "en");
  // Deprecated codes are written in their current form.
  EXPECT_EQ(localeToTag({"in", "DD"}), "id_DE");
  // Language and country are replaced independently of each other: "iw" becomes "he" and "BU"
  // becomes "MM".
  EXPECT_EQ(localeToTag({"iw", "BU"}), "he_MM");
}

TEST(LocaleRules, EveryLocaleBecomesIndonesianOrEnglish) {
  struct Case {
    // An empty optional means no locale at all, while the last row is a locale with an empty
    // language; both end at Indonesian.
    std::optional<AppLocale> in;
    const char* resolved;
  } cases[] = {
      {std::nullopt, "id"},         {AppLocale{"en", "US"}, "en"}, {AppLocale{"en", "GB"}, "en"},
      {AppLocale{"en", ""}, "en"},  {AppLocale{"fr", "FR"}, "id"}, {AppLocale{"in", ""}, "id"},
      {AppLocale{"pt", ""}, "id"},  {AppLocale{"", ""}, "id"},
  };
  for (const auto& c : cases) {
    // The country is dropped as well as the language mapped: {"en", "GB"} comes back as {"en",
    // ""}.
    const AppLocale r = resolveAppLocale(c.in);
    EXPECT_EQ(r.languageCode, QString::fromLatin1(c.resolved));
    EXPECT_TRUE(r.countryCode.isEmpty());
  }
  // No choice: the system language decides.
  EXPECT_EQ(effectiveAppLocale(std::nullopt, {"en", "US"}).languageCode, "en");
  // The fallback also holds for the system locale: a French system gives Indonesian, not English.
  EXPECT_EQ(effectiveAppLocale(std::nullopt, {"fr", "FR"}).languageCode, "id");
  // An explicit choice wins even where the system language would have led to English.
  EXPECT_EQ(effectiveAppLocale(AppLocale{"id", ""}, {"en", "US"}).languageCode, "id");
}

// Unknown names fall back instead of failing. "Light" differs from "light" only in its first
// letter and still yields dark, as the empty name does.
TEST(LocaleRules, ThemeNamesAreCaseSensitiveAndDefaultDark) {
  EXPECT_EQ(themeModeFromName("light"), ThemeMode::light);
  EXPECT_EQ(themeModeFromName("system"), ThemeMode::system);
  EXPECT_EQ(themeModeFromName("dark"), ThemeMode::dark);
  EXPECT_EQ(themeModeFromName("Light"), ThemeMode::dark);
  EXPECT_EQ(themeModeFromName(""), ThemeMode::dark);
  // Each mode must survive the way to its name and back, since the name is what the store holds.
  for (ThemeMode m : {ThemeMode::light, ThemeMode::dark, ThemeMode::system})
    EXPECT_EQ(themeModeFromName(themeModeName(m)), m);
}

TEST(Localizations, LookupAndMessage) {
  // The old code "in" finds the Indonesian texts, whose own name is the current "id".
  EXPECT_EQ(lookupAppLocalizations({"in", ""}).localeName(), "id");
  // The country plays no part in the lookup, so British English gets the plain English texts.
  EXPECT_EQ(lookupAppLocalizations({"en", "GB"}).localeName(), "en");
  EXPECT_EQ(AppLocalizations::english().examplesAvailable("12"), "12 examples available");
  EXPECT_EQ(AppLocalizations::indonesian().examplesAvailable("12"), "12 contoh tersedia");
  EXPECT_FALSE(AppLocalizations::isSupported({"fr", ""}));
  EXPECT_TRUE(AppLocalizations::isSupported({"in", "ID"}));
  try {
    // The lookup must throw here; FAIL() is reached only when it returns normally.
    lookupAppLocalizations({"fr", ""});
    FAIL() << "French must not load";
  } catch (const UnsupportedLocaleError& e) {
    // Only the start of the message is compared, so the advice after it may be reworded freely.
    EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
        "AppLocalizations.delegate failed to load unsupported locale \"fr\". "));
  }
}

class SettingsHolders : public ::testing::Test {
 protected:
  // Googletest builds a new fixture object for each test, so every test starts with its own empty
  // store and no key leaks from one to the next.
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
};

TEST_F(SettingsHolders, LocaleLoadsTagThenLegacyKey) {
  // With neither key stored, load() leaves the value empty, which means that no choice was made.
  AppLocaleController none(*prefs);
  none.load();
  EXPECT_FALSE(none.value().has_value());

  prefs->setString("app_locale_code", "en");
  AppLocaleController legacy(*prefs);
  legacy.load();
  ASSERT_TRUE(legacy.value());
  EXPECT_EQ(*legacy.value(), (AppLocale{"en", ""}));
  // Reading the legacy key writes nothing back.
  EXPECT_FALSE(prefs->containsKey("app_locale_tag"));

  // The legacy key still holds "en" at this point. The country "US" in the result therefore proves
  // that the tag was read first.
  prefs->setString("app_locale_tag", "en-US");
  AppLocaleController tagged(*prefs);
  // The spy has to be attached before load(), or the one signal that load() sends would be missed.
  QSignalSpy spy(&tagged, &AppLocaleController::changed);
  tagged.load();
  EXPECT_EQ(*tagged.value(), (AppLocale{"en", "US"}));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(SettingsHolders, SetLocaleStoresCanonicalTag) {
  AppLocaleController c(*prefs);
  // The deprecated code is translated on the way into the store, so the next reader finds "id_ID"
  // and not "in_ID".
  c.setLocale({"in", "ID"});
  EXPECT_EQ(prefs->getString("app_locale_tag"), "id_ID");
  c.setLocale({"en", ""});
  EXPECT_EQ(prefs->getString("app_locale_tag"), "en");
}

TEST_F(SettingsHolders, ThemeDefaultsDarkAndToggles) {
  AppThemeController t(*prefs);
  t.load();
  EXPECT_EQ(t.value(), ThemeMode::dark);

  // A stored name with the wrong case gets the same default as a missing one.
  prefs->setString("app_theme_mode", "Light");
  AppThemeController capital(*prefs);
  capital.load();
  EXPECT_EQ(capital.value(), ThemeMode::dark);

  prefs->setString("app_theme_mode", "system");
  AppThemeController sys(*prefs);
  sys.load();
  EXPECT_EQ(sys.value(), ThemeMode::system);
  // The first toggle leaves system for dark. After that the toggle swaps dark and light, and the
  // new name is stored as well.
  sys.toggle();
  EXPECT_EQ(sys.value(), ThemeMode::dark);
  sys.toggle();
  EXPECT_EQ(sys.value(), ThemeMode::light);
  EXPECT_EQ(prefs->getString("app_theme_mode"), "light");
  sys.toggle();
  EXPECT_EQ(sys.value(), ThemeMode::dark);
  EXPECT_EQ(prefs->getString("app_theme_mode"), "dark");
}

// A choice made before the stored value has been read is not undone by the read.
TEST_F(SettingsHolders, ChoiceBeforeLoadIsKept) {
  prefs->setString("app_locale_tag", "en");
  prefs->setString("app_theme_mode", "light");

  AppLocaleController locale(*prefs);
  AppThemeController theme(*prefs);
  // Both setters run before either load(), and each replaces the stored value at once: "en"
  // becomes "id" and "light" becomes "system". The later load() must leave the value and the store
  // that way.
  locale.setLocale({"id", ""});
  theme.setTheme(ThemeMode::system);
  locale.load();
  theme.load();
  EXPECT_EQ(*locale.value(), (AppLocale{"id", ""}));
  EXPECT_EQ(theme.value(), ThemeMode::system);
  EXPECT_EQ(prefs->getString("app_locale_tag"), "id");
  EXPECT_EQ(prefs->getString("app_theme_mode"), "system");
}

}  // namespace
