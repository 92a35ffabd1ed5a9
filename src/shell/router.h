#pragma once
// The navigator: named routes and a stack of screens in one QStackedWidget.
// Replacing a route closes the screen it replaces (its timers stop with it).

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <vector>

class QStackedWidget;
class QWidget;

class Router : public QObject {
  Q_OBJECT
 public:
  using Builder = std::function<QWidget*()>;

  explicit Router(QStackedWidget* stack, QObject* parent = nullptr);

  void addRoute(const QString& name, Builder build);
  bool hasRoute(const QString& name) const;
  QStringList routeNames() const;

  // Builds the named screen and shows it on top; nullptr for an unknown name.
  QWidget* pushNamed(const QString& name);
  // Shows the named screen in place of the current one.
  QWidget* replaceNamed(const QString& name);
  // Shows a screen built by the caller on top (screens outside the table).
  void push(QWidget* screen, const QString& name = {});
  // Closes the top screen; false when it is the only one.
  bool pop();

  QString currentRoute() const;
  QWidget* currentScreen() const;
  int depth() const { return int(entries_.size()); }
  QStackedWidget* stack() const { return stack_; }

  // What a route change shows over the window while it happens (the
  // application gives its cross-fade); its length, 0 for none.
  using Transition = std::function<void(QWidget* window, int durationMs)>;
  void setTransition(Transition transition) { transition_ = std::move(transition); }
  void setTransitionMs(int ms) { transitionMs_ = ms; }

 Q_SIGNALS:
  void routeChanged(const QString& route);

 private:
  struct Entry {
    QString name;
    QPointer<QWidget> screen;
  };
  void show(QWidget* screen);

  QStackedWidget* stack_;
  std::map<QString, Builder> routes_;
  std::vector<Entry> entries_;
  Transition transition_;
  int transitionMs_ = 220;
};

// Closes `screen`: pops it when it is the router's top screen; one shown
// outside the router (a test, a picture) hides and is deleted.
void closeScreen(Router* router, QWidget* screen);
