#pragma once
// ModuleState: the six learning modules and which of them the learner has
// marked as done. One lives for the whole run in the application scope; the
// splash loads it first (StartupStage::modules). The learning page, the quiz
// screens, the progress page and the workbench's progress chart read it.
//
//   modules()           the six modules in id order (built-in content, read on first call)
//   load()              reads the marks once, then notifies
//   isCompleted()       the id is marked
//   toggleCompleted()   flips the mark, stores it, then notifies
//   changed()           every change
//
// Each mark is a bool under "module_completed_<id>". Unmarking writes false
// rather than removing the key. An id outside 1..6 stored as true is kept in
// the set although no module shows it.

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include "models/learning_module.h"

class Preferences;

class ModuleState : public QObject {
  Q_OBJECT
 public:
  static inline const QString kKeyPrefix = QStringLiteral("module_completed_");
  static QString keyFor(qint64 id) { return kKeyPrefix + QString::number(id); }

  // `modules`: the modules to hold; the built-in six when left out.
  explicit ModuleState(Preferences& prefs, QObject* parent = nullptr);
  ModuleState(Preferences& prefs, QList<Module> modules, QObject* parent = nullptr);

  // A copy, in id order.
  QList<Module> modules() const;
  // The module with that id, or nullptr.
  const Module* module(qint64 id) const;

  // The first call scans the store for marks and notifies; later calls do
  // nothing, even when the store changed meanwhile.
  void load();
  bool isLoaded() const { return loaded_; }

  bool isCompleted(qint64 id) const { return completed_.contains(id); }
  QSet<qint64> completed() const { return completed_; }
  void toggleCompleted(qint64 id);

 Q_SIGNALS:
  void changed();

 private:
  const QList<Module>& moduleList() const;

  Preferences& prefs_;
  QSet<qint64> completed_;
  mutable QList<Module> modules_;
  mutable bool modulesRead_ = false;
  bool loaded_ = false;
};
