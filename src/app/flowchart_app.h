#pragma once
// The root application: puts the navigator into the window, fills the route
// table, applies the theme and follows changes of theme and language.

#include <QObject>
#include <QStringList>

class AppScope;
class QMainWindow;
class QWidget;
class Router;
struct PushTapContext;
struct TeacherPanelArgs;

class FlowchartApp : public QObject {
  Q_OBJECT
 public:
  // "/", "/animation", "/project-editor-new", "/onboarding", "/home", "/manual".
  static QStringList routeNames();

  FlowchartApp(QMainWindow* window, AppScope& scope, QObject* parent = nullptr);

  // Shows the initial route "/".
  void start();

  Router& router() { return *router_; }
  AppScope& scope() { return scope_; }

  // Pushes the teacher panel for a tapped push message (language "dart", no
  // tutorial phases, the tapped class and phase); false while there is no
  // screen to push it over yet.
  bool openTeacherPanel(const PushTapContext& context);
  // Pushes the teacher panel as the workspace and the phone editor open it;
  // nullptr while there is no screen to push it over.
  QWidget* openTeacherPanel(const TeacherPanelArgs& args);

 private:
  void applyTheme(bool animate);

  QMainWindow* window_;
  AppScope& scope_;
  Router* router_;
};
