/*
 * Keeps a list of entries, each a route name with a guarded screen pointer, in step with the pages
 * of the QStackedWidget. New screens come in through show(), and pop() uncovers the entry below.
 * Each change sends routeChanged last, when listeners already see the new route and screen.
 */
#include "shell/router.h"

#include <QStackedWidget>
#include <QWidget>

#include "services/core/logging.h"

Router::Router(QStackedWidget* stack, QObject* parent) : QObject(parent), stack_(stack) {}

void Router::addRoute(const QString& name, Builder build) { routes_[name] = std::move(build); }

bool Router::hasRoute(const QString& name) const { return routes_.count(name) > 0; }

QStringList Router::routeNames() const {
  QStringList names;
  for (const auto& [name, build] : routes_) names << name;
  return names;
}

QWidget* Router::pushNamed(const QString& name) {
  auto it = routes_.find(name);
  if (it == routes_.end()) {
    qCWarning(lcApp).noquote() << "[quorvane] unknown route " + name;
    return nullptr;
  }
  QWidget* screen = it->second();
  push(screen, name);
  return screen;
}

QWidget* Router::replaceNamed(const QString& name) {
  auto it = routes_.find(name);
  if (it == routes_.end()) {
    qCWarning(lcApp).noquote() << "[quorvane] unknown route " + name;
    return nullptr;
  }
  // Runs before the swap, while the window still shows the old screen.
  if (transition_) transition_(stack_->window(), transitionMs_);
  QPointer<QWidget> old = entries_.empty() ? nullptr : entries_.back().screen;
  // The old entry goes before the builder runs: replacing the upper of two screens, a builder that
  // reads depth() gets 1.
  if (!entries_.empty()) entries_.pop_back();
  QWidget* screen = it->second();
  entries_.push_back({name, screen});
  show(screen);
  if (old) {
    stack_->removeWidget(old);
    // Deferred, because the call may come from a handler of this very screen, such as a button's
    // click.
    old->deleteLater();
  }
  Q_EMIT routeChanged(name);
  return screen;
}

void Router::push(QWidget* screen, const QString& name) {
  if (!screen) return;
  // The first screen has nothing to change from, so it appears without a transition.
  if (!entries_.empty() && transition_) transition_(stack_->window(), transitionMs_);
  entries_.push_back({name, screen});
  show(screen);
  Q_EMIT routeChanged(name);
}

bool Router::pop() {
  if (entries_.size() <= 1) return false;
  if (transition_) transition_(stack_->window(), transitionMs_);
  // A copy, since pop_back() destroys the entry while its screen is still needed.
  Entry top = entries_.back();
  entries_.pop_back();
  if (entries_.back().screen) stack_->setCurrentWidget(entries_.back().screen);
  if (top.screen) {
    stack_->removeWidget(top.screen);
    top.screen->deleteLater();
  }
  Q_EMIT routeChanged(entries_.back().name);
  return true;
}

QString Router::currentRoute() const { return entries_.empty() ? QString() : entries_.back().name; }

QWidget* Router::currentScreen() const { return entries_.empty() ? nullptr : entries_.back().screen.data(); }

void Router::show(QWidget* screen) {
  stack_->addWidget(screen);
  stack_->setCurrentWidget(screen);
  screen->setFocus();
}

void closeScreen(Router* router, QWidget* screen) {
  if (router && router->currentScreen() == screen) {
    router->pop();
    return;
  }
  screen->hide();
  screen->deleteLater();
}
