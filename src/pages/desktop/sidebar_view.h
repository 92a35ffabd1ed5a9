#pragma once
// The workbench's left sidebar: tab buttons (Properties while a node is
// selected, Palette, Examples, Challenges, Videos) with the collapse chevron
// in the header, and the current tab's body — the connection tools and the
// node palette (items are drag sources for the canvas) with the description
// card, the examples list, the node properties, the challenge list with the
// team card, the video library.

#include <QWidget>
#include <functional>

struct FlowchartChallenge;
class ChallengeListBody;

class AppScope;
class PropertiesPanel;
class QStackedWidget;
class QLabel;
class SidebarController;
class WorkbenchController;
class WorkbenchPanel;
class SidebarTabBtn;
class PaletteItemRow;
class ToolRow;
class InfoCardView;

class SidebarView : public QObject {
  Q_OBJECT
 public:
  SidebarView(WorkbenchPanel& panel, WorkbenchController& wb, SidebarController& side, PropertiesPanel& props,
              AppScope& scope);
  void applyTheme();
  void retranslate();
  void refresh();
  QWidget* paletteItem(int index) const;
  QWidget* examplesList() const { return examples_; }
  QWidget* tabButton(int sidebarTab) const;
  // What a chosen challenge does (the page starts it), and the widget that
  // ends the challenge list (the team card), made with the list.
  void setChallengeStarter(std::function<void(const FlowchartChallenge&)> start) { startChallenge_ = std::move(start); }
  void setChallengeTrailing(std::function<QWidget*()> make) { makeTrailing_ = std::move(make); }
  // The challenge list, once its tab has been shown.
  ChallengeListBody* challengeList() const { return challenges_; }

 private:
  void buildHeader();
  void buildBody();
  void refreshTools();

  WorkbenchPanel& panel_;
  WorkbenchController& wb_;
  SidebarController& side_;
  PropertiesPanel& props_;
  AppScope& scope_;
  QList<SidebarTabBtn*> tabs_;  // by SidebarTab index
  SidebarTabBtn* collapse_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* palettePage_ = nullptr;
  QWidget* examples_ = nullptr;
  QWidget* videos_ = nullptr;
  ChallengeListBody* challenges_ = nullptr;
  std::function<void(const FlowchartChallenge&)> startChallenge_;
  std::function<QWidget*()> makeTrailing_;
  QLabel* toolsTitle_ = nullptr;
  QList<ToolRow*> tools_;
  QList<PaletteItemRow*> items_;
  InfoCardView* card_ = nullptr;
  QList<QWidget*> exampleRows_;
};
