// qrv localize --ui id|en "MESSAGE": an analyser message in the interface
// language, or the message unchanged when no rule knows it.

#include "qrv_command.h"
#include "services/intel/diagnostic_localizer.h"

namespace {

int runLocalize(const QStringList& argsIn) {
  QStringList args = argsIn;
  const QString ui = qrv::takeOption(args, QStringLiteral("--ui")).value_or(QStringLiteral("id"));
  if (args.size() != 1) {
    qrv::err() << "usage: qrv localize --ui id|en \"MESSAGE\"" << Qt::endl;
    return 2;
  }
  qrv::out() << localizeDiagnostic(args[0], ui) << "\n";
  return 0;
}

}  // namespace

QRV_COMMAND("localize", "localize --ui id|en MESSAGE", "an analyser message in the interface language", runLocalize);
