#pragma once
// The learning modules of the built-in content: modules/modules.json (id,
// title, summary and the Markdown file of each module, in id order) and one
// Markdown file per module. Read on first use; what cannot be read is a
// problem line ("path:line: message") beside what could.

#include <QList>
#include <QStringList>

#include "models/learning_module.h"

namespace content {

class ContentRepository;

struct ModuleSet {
  QString path;                 // "modules/modules.json"
  QList<Module> modules;        // in the file's order
  QStringList contentPaths;     // beside `modules`: the Markdown file of each
  QStringList problems;
};

// Reads the set from `repository` (every call reads anew).
ModuleSet readModules(const ContentRepository& repository);

// The built-in set: read on first use, then shared read-only.
const ModuleSet& builtInModules();

}  // namespace content
