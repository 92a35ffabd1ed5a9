/*
 * Prints one line with the tool's version text and succeeds.
 */
#include "qrv_command.h"

namespace {
int runVersion(const QStringList&) {
  qrv::out() << "qrv " << QUORVANE_VERSION_TEXT << "\n";
  return 0;
}
}  // namespace

QRV_COMMAND("version", "version", "print the version", runVersion);
