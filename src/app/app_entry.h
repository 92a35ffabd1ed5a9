#pragma once
// The entry of the application library. The host program creates the
// QApplication and the one window, registers the platform plug-ins, then hands
// the window to the library here.

#include <QStringList>

class QMainWindow;

#if defined(QUORVANE_APP_LIBRARY)
#define QUORVANE_APP_EXPORT Q_DECL_EXPORT
#else
#define QUORVANE_APP_EXPORT Q_DECL_IMPORT
#endif

// Builds the application inside `window`. `arguments` are the program's
// command-line arguments without the program name.
QUORVANE_APP_EXPORT void quorvaneAppMain(QMainWindow* window, const QStringList& arguments);
