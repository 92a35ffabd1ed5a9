#pragma once
// The root application: puts the navigator into the window, fills the route
// table, applies the theme and follows changes of theme and language.

#include <QObject>
#include <QStringList>

class AppScope;
class QMainWindow;
class Router;
struct PushTapContext;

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

  // Pushes the teacher panel for a tapped push message; false while there is
  // no screen to push it over yet.
  bool openTeacherPanel(const PushTapContext& context);

 private:
  void applyTheme(bool animate);

  QMainWindow* window_;
  AppScope& scope_;
  Router* router_;
};
