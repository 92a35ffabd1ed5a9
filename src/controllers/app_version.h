#pragma once
// The one version the program shows: the splash's edition line, the About
// dialog and the workbench's status bar all read it here.
#include <QString>

// "5.0.7": the build's version.
QString appVersion();
// "TEVRA 5.0.7": the edition line of the splash and the About dialog.
QString appEdition();
