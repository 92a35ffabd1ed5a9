#pragma once
// Qt's own texts — the file dialogs, the buttons and context menus Qt
// supplies — in the interface language. Qt's shipped translation for the
// language is loaded when there is one; Indonesian, which Qt does not ship,
// comes from a table of the texts those dialogs show.

#include <QObject>
#include <QString>
#include <QTranslator>
#include <memory>

class AppScope;

// The Indonesian texts of Qt's dialogs, by Qt's context and source text.
class IndonesianQtTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;
  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
};

class QtTranslations : public QObject {
  Q_OBJECT
 public:
  // Installs the translators for the scope's language now and again on every
  // change of the language.
  explicit QtTranslations(AppScope& scope, QObject* parent = nullptr);
  ~QtTranslations() override;

  // The language code installed ("id", "en").
  QString installed() const { return code_; }

 private:
  void apply();
  void removeAll();

  AppScope& scope_;
  QString code_;
  std::unique_ptr<QTranslator> shipped_;
  std::unique_ptr<IndonesianQtTexts> indonesian_;
};
