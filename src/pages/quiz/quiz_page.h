#pragma once
// QuizPage ("Kuis Interaktif"): the learning modules with their five quiz
// levels each. From 900 px wide the desktop layout — a dark sidebar of the
// modules beside the selected module's levels, level card and question list
// — otherwise the small-screen layout — a list of module cards with a row of
// level badges. Both show the player in place of their module view while a
// level is in progress. All quiz data live in the application's QuizState.
//
// Keys: A-D answer, Enter goes on (starts the selected level, next question,
// the result's step), Escape goes back — while a level is in progress it
// abandons the level (nothing recorded), otherwise it closes the page. On the
// desktop Up/Down pick the module and Left/Right the level.

#include <QList>
#include <QPointer>
#include <QWidget>

#include "models/learning_module.h"

class AppScope;
class DesktopQuizView;
class MobileQuizView;
class QuizPlayer;
class QuizState;

class QuizPage : public QWidget {
  Q_OBJECT
 public:
  explicit QuizPage(AppScope& scope, QWidget* parent = nullptr);

  static constexpr int kWideFrom = 900;

  bool isDesktopLayout() const { return desktop_ != nullptr; }
  DesktopQuizView* desktop() const { return desktop_; }
  MobileQuizView* mobile() const { return mobile_; }
  // The player while a level is in progress, else null.
  QuizPlayer* player() const;

  // Escape and the back controls: abandons the level in progress, or closes the page.
  void goBack();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void chooseLayout();
  void onKey(int key);

  AppScope& scope_;
  QuizState& quiz_;
  QPointer<DesktopQuizView> desktop_;
  QPointer<MobileQuizView> mobile_;
};

// The module palette: colour pair and icon by position in the module list.
struct QuizModuleLook {
  QColor light, dark;
  int icon;  // an Icon
  static QuizModuleLook at(int position);
  // The module's icon on its gradient, in a rounded square `size` wide.
  QPixmap tile(int size) const;
};

class DesktopSidebarCard;
class LevelSelectorChip;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QuizBigButton;
class QVBoxLayout;

class DesktopQuizView : public QWidget {
  Q_OBJECT
 public:
  DesktopQuizView(AppScope& scope, QuizPage& page);

  int selectedModuleIndex() const { return selectedModule_; }
  int selectedLevel() const { return selectedLevel_; }
  QList<DesktopSidebarCard*> cards() const { return cards_; }
  QList<LevelSelectorChip*> levelChips() const { return chips_; }
  QuizBigButton* startButton() const { return start_; }
  QString lockRowText() const;
  QString bestRowText() const;
  bool passedTagShown() const;
  QStringList questionRows() const;
  QString emptyListText() const;
  QuizPlayer* player() const { return player_; }
  QWidget* backButton() const;

  void selectModule(int index);
  void selectLevel(int level);
  void startSelected();
  void refresh();

 private:
  void buildSidebar(QWidget* sidebar);
  void buildPanel(QWidget* panel);
  void refreshPanel();
  void slidePanel();

  AppScope& scope_;
  QuizPage& page_;
  QuizState& quiz_;
  QList<Module> modules_;
  int selectedModule_ = 0;
  int selectedLevel_ = 1;
  QList<DesktopSidebarCard*> cards_;
  QWidget* backButton_ = nullptr;
  QLabel* moduleCount_ = nullptr;
  QStackedWidget* right_ = nullptr;
  QWidget* panelHolder_ = nullptr;
  QWidget* panel_ = nullptr;
  QuizPlayer* player_ = nullptr;
  // panel parts
  QLabel* headerIcon_ = nullptr;
  QLabel* headerTitle_ = nullptr;
  QLabel* headerSummary_ = nullptr;
  QWidget* headerRing_ = nullptr;
  QList<LevelSelectorChip*> chips_;
  QLabel* levelPill_ = nullptr;
  QLabel* passedTag_ = nullptr;
  QLabel* countRow_ = nullptr;
  QLabel* bestRow_ = nullptr;
  QLabel* lockRow_ = nullptr;
  QLabel* countIcon_ = nullptr;
  QLabel* bestIcon_ = nullptr;
  QLabel* lockIcon_ = nullptr;
  QuizBigButton* start_ = nullptr;
  QLabel* listCount_ = nullptr;
  QVBoxLayout* listColumn_ = nullptr;
  QWidget* listHost_ = nullptr;
  QLabel* emptyList_ = nullptr;
  QList<QWidget*> listRows_;
  QStringList rowTexts_;
  QList<QWidget*> cardsToTheme_;
};

class MobileModuleCard;
class LevelChip;

class MobileQuizView : public QWidget {
  Q_OBJECT
 public:
  MobileQuizView(AppScope& scope, QuizPage& page);

  QList<MobileModuleCard*> cards() const { return cards_; }
  QuizPlayer* player() const { return player_; }
  QString title() const;
  bool levelChipShown() const;
  QWidget* backButton() const;
  void refresh();

 private:
  AppScope& scope_;
  QuizPage& page_;
  QuizState& quiz_;
  QWidget* bar_;
  QWidget* back_;
  QLabel* title_;
  LevelChip* chip_;
  QStackedWidget* body_;
  QScrollArea* listScroll_;
  QList<MobileModuleCard*> cards_;
  QuizPlayer* player_ = nullptr;
};
