// qrv diag --lang L FILE [--ui en] [--json]: the diagnostics of a source file
// as the editor shows them, messages in the interface language.
//
//   3:5-3:11 error Nama 'prinft' tidak dikenal — ... [rename → printf]

#include <nlohmann/json.hpp>

#include "qrv_command.h"
#include "services/intel/diagnostic_localizer.h"
#include "services/intel/source_analysis.h"
#include "source_position.h"

namespace {

int runDiag(const QStringList& argsIn) {
  QStringList args = argsIn;
  const auto lang = qrv::takeLanguage(args);
  if (!lang) return 2;
  const QString ui = qrv::takeOption(args, QStringLiteral("--ui")).value_or(QStringLiteral("id"));
  const bool json = qrv::takeFlag(args, QStringLiteral("--json"));
  if (args.size() != 1) {
    qrv::err() << "usage: qrv diag --lang c|cpp|python|pascal FILE [--ui en] [--json]" << Qt::endl;
    return 2;
  }
  const auto text = qrv::readFileOrComplain(args[0]);
  if (!text) return 1;
  const QList<DartDiagnostic> list = diagnosticsFor(*lang, *text).value_or(QList<DartDiagnostic>{});

  if (json) {
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const DartDiagnostic& d : list) {
      const qrv::LineColumn start = qrv::lineColumnAt(*text, d.offset), end = qrv::lineColumnAt(*text, d.offset + d.length);
      nlohmann::ordered_json fixes = nlohmann::ordered_json::array();
      if (d.fixKind) {
        nlohmann::ordered_json fix{{"kind", d.fixKind->toStdString()}};
        if (d.fixArg) fix["arg"] = d.fixArg->toStdString();
        fixes.push_back(fix);
      }
      all.push_back({{"severity", diagSeverityName(d.severity).toStdString()},
                     {"line", start.line},
                     {"column", start.column},
                     {"endLine", end.line},
                     {"endColumn", end.column},
                     {"offset", d.offset},
                     {"length", d.length},
                     {"message", localizeDiagnostic(d.message, ui).toStdString()},
                     {"fixes", fixes}});
    }
    qrv::out() << QString::fromStdString(all.dump(2)) << "\n";
    return 0;
  }
  for (const DartDiagnostic& d : list) {
    const qrv::LineColumn start = qrv::lineColumnAt(*text, d.offset), end = qrv::lineColumnAt(*text, d.offset + d.length);
    qrv::out() << start.line << ":" << start.column << "-" << end.line << ":" << end.column << " "
               << diagSeverityName(d.severity) << " " << localizeDiagnostic(d.message, ui);
    if (d.fixKind) {
      qrv::out() << " [" << *d.fixKind;
      if (d.fixArg) qrv::out() << QStringLiteral(" → ") << *d.fixArg;
      qrv::out() << "]";
    }
    qrv::out() << "\n";
  }
  return 0;
}

}  // namespace

QRV_COMMAND("diag", "diag --lang L FILE [--ui en] [--json]",
            "diagnostics of a C, C++, Python or Pascal file, as the editor shows them", runDiag);
