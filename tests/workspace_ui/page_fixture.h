/*
 * Builds a fresh workspace for each test and tears it down again. `SetUp` empties the projects
 * folder, then makes preferences, scope, window and router in that order, since each builds on
 * those before it. A test fills `store` first and calls `open` afterwards, so the page finds the
 * projects when it is made. Dialogs are then found with `dialog` and answered with `click`, both
 * of which let pending events run.
 */
#pragma once
// The workspace page in an offscreen window over an in-memory preferences
// store, with a router and fake runners, and helpers for its dialogs.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

#include "controllers/project_editor/fake_runners.h"
#include "controllers/project_editor/project_editor_state.h"
#include "pages/project_editor/project_editor_page.h"
#include "services/core/preferences.h"
#include "shell/app_scope.h"
#include "shell/router.h"

class WorkspacePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(ProjectStorage::projectsDir()).removeRecursively();
    prefs.reset(Preferences::createInMemory());
    scope = std::make_unique<AppScope>(*prefs);
    scope->setReduceMotion(true);
    scope->setSystemLocale({"id", "ID"});
    window = std::make_unique<QMainWindow>();
    stack = new QStackedWidget(window.get());
    window->setCentralWidget(stack);
    router = new Router(stack, window.get());
    // Without a transition the pushed page is the current screen at once, so tests need no wait.
    router->setTransitionMs(0);
    scope->setRouter(router);
    router->addRoute("/home", [] { return new QWidget; });
  }
  void TearDown() override {
    // The window goes first because its page holds a reference to the scope.
    window.reset();
    scope.reset();
  }
  ProjectEditorPage* open(int width = 1280) {
    router->pushNamed("/home");
    auto* page = new ProjectEditorPage(*scope, &runners);
    router->push(page, "/project-editor-new");
    window->resize(width, 800);
    window->show();
    QApplication::processEvents();
    return page;
  }
  template <class T = QDialog>
  T* dialog(QWidget* parent, const QString& name) {
    QApplication::processEvents();
    // A closed dialog may still be a child of the page, so hidden ones are passed over.
    for (T* d : parent->findChildren<T*>(name))
      if (d->isVisible()) return d;
    return nullptr;
  }
  void click(QDialog* d, const QString& answer) {
    auto* b = d->findChild<QPushButton*>("answer:" + answer);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(b) << answer.toStdString();
    b->click();
    QApplication::processEvents();
  }

  std::unique_ptr<Preferences> prefs;
  std::unique_ptr<AppScope> scope;
  std::unique_ptr<QMainWindow> window;
  QStackedWidget* stack = nullptr;
  Router* router = nullptr;
  FakeRunners runners{twoNumberProgram};
  ProjectStorage store;
};
