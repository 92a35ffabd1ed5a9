#pragma once
// A function of converted source code: its parameter names and its body's
// statement lines as the converter cut them. The converter fills a registry of
// them; a run passes it on and the evaluator only reads it.

#include <QHash>
#include <QString>
#include <QStringList>

struct UserFunction {
  QStringList params;
  QStringList body;
};

// Function name -> function. An absent registry and an empty one behave alike.
using UserFunctions = QHash<QString, UserFunction>;
