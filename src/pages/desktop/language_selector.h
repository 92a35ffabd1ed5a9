#pragma once
// The interface-language selector of the workbench: the fixed list of
// languages, the short code the button shows, and which row of the sheet
// carries the check mark (only a language chosen exactly as listed).

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

#include "services/platform/locale_rules.h"

class AppScope;
class QAbstractButton;

struct LangOption {
  QString locale;       // language code, no country
  QString displayName;  // "Bahasa Indonesia"
  QString shortCode;    // "ID"
};

const QList<LangOption>& langOptions();
// The button's code: the chosen locale, else the system's, resolved to Indonesian or English.
QString localeShortCode(const std::optional<AppLocale>& chosen, const AppLocale& system);
// The row with the check mark: the option whose locale equals the chosen one
// (none when nothing was chosen, or the choice carries a country).
std::optional<int> checkedLangOption(const std::optional<AppLocale>& chosen);

// The sheet over the bottom of the window: a handle, "Pilih Bahasa", the two
// languages. A row (click, or Up/Down and Enter) sets the interface language
// through the scope's locale controller; Escape or a click above closes it.
class LanguageSheet : public QWidget {
  Q_OBJECT
 public:
  // Opens over `host`'s window, focused on the checked row (else the first).
  static LanguageSheet* open(AppScope& scope, QWidget* host);
  // The sheet open over the window of `host`, if any.
  static LanguageSheet* current(QWidget* host);

  QList<QAbstractButton*> rows() const { return rows_; }
  std::optional<int> checkedRow() const { return checked_; }
  void choose(int row);
  void dismiss();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LanguageSheet(AppScope& scope, QWidget* window);
  QRect sheetRect() const;
  void layoutRows();

  AppScope& scope_;
  QList<QAbstractButton*> rows_;
  std::optional<int> checked_;
  bool dark_ = true;
};
