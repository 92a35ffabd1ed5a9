#pragma once
// The code editor in a window of its own, as a host embeds it, with helpers
// to drive it by keys, its context menu and the dialogs it opens.

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

#include "services/core/preferences.h"
#include "widgets/editor/code_field.h"
#include "widgets/editor/text_file_editor.h"
#include "widgets/snack_bar.h"

namespace editor_test {

struct Host {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  TextFileEditor* editor = nullptr;

  explicit Host(int width = 1000, EditorIntel intel = EditorIntel::standard(), int height = 600) {
    auto* l = new QVBoxLayout(window.get());
    l->setContentsMargins(0, 0, 0, 0);
    editor = new TextFileEditor(window.get(), prefs.get(), std::move(intel));
    l->addWidget(editor);
    window->resize(width, height);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 200))
      QApplication::setActiveWindow(window.get());
    EXPECT_EQ(QApplication::activeWindow(), window.get());
  }
  CodeField* field() const { return editor->codeField(); }
  void type(const QString& keys) {
    field()->setFocus();
    QTest::keyClicks(field(), keys);
  }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(QApplication::focusWidget(), k, m); }
  bool shown(const char* name) const {
    auto* b = editor->findChild<QToolButton*>(QString::fromLatin1(name));
    return b && b->isVisibleTo(editor);
  }
  // The code-area point over a text offset.
  QPoint pointAt(int offset) const {
    QTextCursor c(field()->document());
    c.setPosition(offset);
    return field()->viewport()->mapTo(editor->codeArea(), field()->cursorRect(c).center() + QPoint(2, 0));
  }
  // The context menu opened over a text offset.
  QMenu* menuAt(int offset) {
    editor->openContextMenu(pointAt(offset));
    return editor->contextMenu();
  }
  // Chooses the entry with the given value in the menu opened over offset;
  // false when there is no such enabled entry.
  bool chooseFromMenu(int offset, const QString& value) {
    QMenu* menu = menuAt(offset);
    if (!menu) return false;
    QAction* chosen = nullptr;
    for (QAction* a : menu->actions())
      if (a->data().toString() == value && a->isEnabled()) chosen = a;
    if (chosen) chosen->trigger();
    menu->close();
    QApplication::processEvents();
    reactivate();
    return chosen != nullptr;
  }
  // The offscreen platform does not give the window back its activation when
  // a popup or dialog over it closes, as a desktop does.
  void reactivate() {
    QApplication::processEvents();
    if (QApplication::activeWindow() == window.get()) return;
    window->activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }, 200))
      QApplication::setActiveWindow(window.get());
    EXPECT_EQ(QApplication::activeWindow(), window.get());
  }
  QString toastText() const {
    const SnackBar* bar = SnackBar::current(editor);
    return bar ? bar->text() : QString();
  }
};

// The visible top-level dialog with the given object name.
inline QDialog* openDialog(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String(name) && w->isVisible()) return qobject_cast<QDialog*>(w);
  return nullptr;
}

// A dialog that closed (it deletes itself once closed).
inline bool closed(const QPointer<QDialog>& d) { return !d || !d->isVisible(); }

// A key pressed in a dialog lands on the widget that has its focus.
inline void keyIn(QDialog* d, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* target = d->focusWidget() ? d->focusWidget() : d;
  QTest::keyClick(target, k, m);
}

}  // namespace editor_test
