/*
 * Stands in for the user in tests. Each dialog call logs what it was shown, takes the front entry
 * of its queue and passes it to the callback before returning, so an answer arrives inside the
 * call that asked for it. An empty queue and a queued nullopt both answer with no value, so a test
 * fills the queues first and reads the logs afterwards. Waiting on a future is separate and does
 * spin the event loop.
 */
#pragma once
// Scripted answers for the workbench's dialogs and the file dialogs, and a
// wait for futures that complete on the event loop.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <deque>

#include "controllers/desktop/workbench_dialogs.h"
#include "controllers/native_file_dialog.h"

struct FakeDialogs : WorkbenchDialogs {
  std::deque<std::optional<int>> choices;
  std::deque<std::optional<QString>> texts;
  std::deque<std::optional<QString>> recents;
  QStringList asked;         // titles of the dialogs shown, in order
  QStringList askedTexts;    // their texts (choice) or initial texts (text)
  void choose(const QString& title, const QString& text, const QList<DialogButton>&,
              std::function<void(std::optional<int>)> done) override {
    asked << title;
    askedTexts << text;
    std::optional<int> a;
    if (!choices.empty()) {
      a = choices.front();
      choices.pop_front();
    }
    done(a);
  }
  void askText(const QString& title, const QString&, const QString& initial, const QString&,
               std::function<void(std::optional<QString>)> done) override {
    asked << title;
    askedTexts << initial;
    std::optional<QString> a;
    if (!texts.empty()) {
      a = texts.front();
      texts.pop_front();
    }
    done(a);
  }
  void pickRecent(const QStringList&, std::function<void(std::optional<QString>)> done) override {
    // Adds a title but nothing to askedTexts, so after this call the two lists no longer line up
    // by index.
    asked << QStringLiteral("Recent Files");
    std::optional<QString> a;
    if (!recents.empty()) {
      a = recents.front();
      recents.pop_front();
    }
    done(a);
  }
};

struct FakeFileDialogs : FileDialogBackend {
  std::deque<std::optional<QString>> saves;
  std::deque<std::optional<QString>> opens;
  QStringList suggested;
  QStringList prompts;
  // The backend is registered for the whole process, and the destructor sets it to null instead of
  // restoring an earlier one, so keep one instance alive at a time.
  FakeFileDialogs() { NativeFileDialog::setBackend(this); }
  ~FakeFileDialogs() override { NativeFileDialog::setBackend(nullptr); }
  void save(const QString& name, const QString& prompt, Done done) override {
    suggested << name;
    prompts << prompt;
    std::optional<QString> a;
    if (!saves.empty()) {
      a = saves.front();
      saves.pop_front();
    }
    done(a);
  }
  void open(const QString& prompt, const QString&, Done done) override {
    prompts << prompt;
    std::optional<QString> a;
    if (!opens.empty()) {
      a = opens.front();
      opens.pop_front();
    }
    done(a);
  }
};

template <typename T>
bool waitFor(const QFuture<T>& f, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!f.isFinished() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // One more pass delivers callbacks queued by the completion. It also runs after a timeout, and a
  // future that finishes during it still counts as finished.
  QCoreApplication::processEvents();
  return f.isFinished();
}
