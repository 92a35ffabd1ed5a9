#pragma once
// A screen that is still being built: the title bar and a card that says what
// will be here. Texts come in both languages and follow the interface language.

#include <QStringList>
#include <QWidget>
#include <functional>
#include <utility>

class AppScope;
class AppBar;
class QLabel;
class QHBoxLayout;
class QPushButton;

struct PlaceholderText {
  QString indonesian, english;
};

class PlaceholderPage : public QWidget {
  Q_OBJECT
 public:
  PlaceholderPage(AppScope& scope, PlaceholderText barTitle, PlaceholderText heading, PlaceholderText body,
                  QList<PlaceholderText> features = {}, QWidget* parent = nullptr);

  QString headingText() const;
  AppBar* appBar() const { return bar_; }
  // A button under the card's text that opens another screen.
  QPushButton* addAction(PlaceholderText label, std::function<void()> action);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void retranslate();

  AppScope& scope_;
  PlaceholderText barTitle_, heading_, body_;
  QList<PlaceholderText> features_;
  AppBar* bar_;
  QWidget* logo_;
  QLabel* headingLabel_;
  QLabel* bodyLabel_;
  QLabel* noteLabel_;
  QHBoxLayout* chips_;
  QHBoxLayout* actions_;
  QList<std::pair<QPushButton*, PlaceholderText>> actionLabels_;
};

// Builders of the placeholder routes.
QWidget* makeProjectEditorPlaceholder(AppScope& scope);
