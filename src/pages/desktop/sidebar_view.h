#pragma once
// The workbench's left sidebar: tab buttons (Properties while a node is
// selected, Palette, Examples, Videos) with the collapse chevron in the
// header, and the current tab's body — the connection tools and the node
// palette (items are drag sources for the canvas) with the description card,
// the examples list, the node properties, the video library.

#include <QWidget>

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
  QLabel* toolsTitle_ = nullptr;
  QList<ToolRow*> tools_;
  QList<PaletteItemRow*> items_;
  InfoCardView* card_ = nullptr;
  QList<QWidget*> exampleRows_;
};
