#pragma once
// The workbench's menus in the window's menu bar (File, Edit, View, Learn)
// while the page is shown, and the About dialog. Items show their keys; the
// keys themselves are bound once, by the page's shortcut table, so a key
// typed into a text field never reaches the chart.

#include <QList>
#include <QObject>
#include <QPointer>

#include "controllers/desktop/workbench_commands.h"

class AppScope;
class QAction;
class QDialog;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

class WorkbenchMenus : public QObject {
  Q_OBJECT
 public:
  // `openers`: the page's actions that open other screens, placed into the
  // menus by their object names (openFile, openAnimation, openVideos).
  WorkbenchMenus(WorkbenchCommands& commands, AppScope& scope, QWidget* page);
  const QList<QMenu*>& menus() const { return menus_; }
  QAction* action(WbCommand command) const;
  // Adds an opener of another screen to a menu (0 File, 2 View, 3 Learn).
  void addOpener(int menu, QAction* opener);
  void install(QMainWindow* window);
  void uninstall();
  void retranslate();
  void applyTheme();

 private:
  WorkbenchCommands& commands_;
  AppScope& scope_;
  QList<QMenu*> menus_;
  QList<QPair<QAction*, WbCommand>> actions_;
  QPointer<QMainWindow> window_;
  // Held apart from the window: while the window is destroyed, asking it for
  // its menu bar is no longer safe.
  QPointer<QMenuBar> bar_;
};

// The About dialog (not shown yet).
QDialog* makeAboutQuorvane(QWidget* parent, bool dark);
