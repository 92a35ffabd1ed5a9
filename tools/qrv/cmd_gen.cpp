// qrv gen LANG FILE: prints the program generated from a flowchart file.

#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/core/json.h"
#include "services/translation/code_generator.h"

#include <QFile>

namespace {

// Both arguments are positional, language first. An unknown language gives 2 before the file is
// touched; a file that cannot be opened or parsed gives 1.
int runGen(const QStringList& argsIn) {
  QStringList args = argsIn;
  if (args.size() != 2) {
    qrv::err() << "usage: qrv gen LANG FILE   (LANG: dart java cpp c js php pascal python ruby vb csharp)\n";
    return 2;
  }
  const QString langName = args[0].toLower();
  bool known = false;
  // The name is checked against the known languages here because targetLangFromName, used at the
  // end, returns a plain language and has no way to report an unknown one. The input was
  // lower-cased, so "CPP" is taken as "cpp".
  for (TargetLang l : kAllTargetLangs) known = known || targetLangName(l) == langName;
  if (!known) {
    qrv::err() << "unknown language: " << args[0] << "\n";
    return 2;
  }
  QFile file(args[1]);
  if (!file.open(QIODevice::ReadOnly)) {
    qrv::err() << "cannot read " << args[1] << "\n";
    return 1;
  }
  FlowchartModel model;
  try {
    model.restoreSnapshot(parseFlowchartJson(file.readAll()));
  } catch (const std::exception& e) {
    qrv::err() << args[1] << ": " << e.what() << "\n";
    return 1;
  }
  qrv::out() << generateCode(model, targetLangFromName(langName));
  return 0;
}

}  // namespace

QRV_COMMAND("gen", "gen LANG FILE", "print the program generated from a flowchart file", runGen);
