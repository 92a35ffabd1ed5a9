/*
 * Forms the displayed version strings from the build's QUORVANE_VERSION_TEXT macro.
 */
#include "controllers/app_version.h"

QString appVersion() { return QStringLiteral(QUORVANE_VERSION_TEXT); }

QString appEdition() { return QStringLiteral("TEVRA ") + appVersion(); }
