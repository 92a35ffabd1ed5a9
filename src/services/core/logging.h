#pragma once
// Logging categories, one per area. Lines carry the bracketed tags the system
// uses ("[quorvane] args parse error: ..."); write them with .noquote().
// Secrets (tokens, passwords) are never logged.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)       // start-up, shell, navigation
Q_DECLARE_LOGGING_CATEGORY(lcPrefs)     // the preferences store
Q_DECLARE_LOGGING_CATEGORY(lcFlow)      // flowchart document and records
Q_DECLARE_LOGGING_CATEGORY(lcExec)      // flowchart runs
Q_DECLARE_LOGGING_CATEGORY(lcTranslate) // code generation and conversion
Q_DECLARE_LOGGING_CATEGORY(lcRunner)    // program runners and the worker
Q_DECLARE_LOGGING_CATEGORY(lcNet)       // classroom server
Q_DECLARE_LOGGING_CATEGORY(lcStorage)   // files, databases
Q_DECLARE_LOGGING_CATEGORY(lcProgress)  // points, badges, challenges, module progress

namespace qv {
// Installs the process's message handler: the message text alone on stderr,
// no category prefix, so tagged lines read as the system writes them.
void installLogHandler();
}  // namespace qv
