/*
 * Keeps the module list and the set of finished ids, which fill separately: the list at the first
 * lookup unless the constructor was given one, the marks in load(). A toggle changes the set, then
 * the store, then notifies, so listeners find both up to date.
 */
#include "services/learning/module_state.h"

#include <algorithm>

#include "data/module_content.h"
#include "services/core/preferences.h"

ModuleState::ModuleState(Preferences& prefs, QObject* parent) : QObject(parent), prefs_(prefs) {}

ModuleState::ModuleState(Preferences& prefs, QList<Module> modules, QObject* parent)
    : QObject(parent), prefs_(prefs), modules_(std::move(modules)), modulesRead_(true) {
  std::stable_sort(modules_.begin(), modules_.end(), [](const Module& a, const Module& b) { return a.id < b.id; });
}

const QList<Module>& ModuleState::moduleList() const {
  // The texts are read when a screen first asks, never at start-up.
  if (!modulesRead_) {
    modules_ = content::builtInModules().modules;
    std::stable_sort(modules_.begin(), modules_.end(), [](const Module& a, const Module& b) { return a.id < b.id; });
    modulesRead_ = true;
  }
  return modules_;
}

QList<Module> ModuleState::modules() const { return moduleList(); }

// The pointer leads into modules_, which does not change after its first filling, so it holds as
// long as this object lives.
const Module* ModuleState::module(qint64 id) const {
  for (const Module& m : moduleList())
    if (m.id == id) return &m;
  return nullptr;
}

void ModuleState::load() {
  if (loaded_) return;
  for (const QString& key : prefs_.keys()) {
    if (!key.startsWith(kKeyPrefix)) continue;
    bool ok = false;
    const qint64 id = key.mid(kKeyPrefix.size()).toLongLong(&ok);
    // "module_completed_3" stored as true marks id 3; a suffix that is no number, or a stored
    // false, marks nothing.
    if (ok && prefs_.boolean(key).value_or(false)) completed_.insert(id);
  }
  loaded_ = true;
  Q_EMIT changed();
}

void ModuleState::toggleCompleted(qint64 id) {
  const bool nowDone = !completed_.contains(id);
  if (nowDone)
    completed_.insert(id);
  else
    completed_.remove(id);
  // The store keeps the change in memory when its file cannot be written.
  prefs_.setBool(keyFor(id), nowDone);
  Q_EMIT changed();
}
