// qrv diag --lang L FILE [--ui en] [--json] [--explain] [--fix N]: the
// diagnostics of a source file as the editor shows them, messages in the
// interface language; with --fix N the text after applying the quick fix of
// the N-th diagnostic (1-based). Dart files also take the project's other
// files (--project-file P, repeatable) and the names they declare (--known NAME).
//
//   3:5-3:11 error Nama 'prinft' tidak dikenal — ... [rename → printf]

#include <nlohmann/json.hpp>

#include "qrv_command.h"
#include "services/intel/dart_diagnostics.h"
#include "services/intel/dart_editing.h"
#include "services/intel/diagnostic_localizer.h"
#include "services/intel/source_analysis.h"
#include "source_position.h"

namespace {

// Collects the diagnostics of one source file into a single list, then either applies one quick
// fix or prints the list as JSON or text. Dart goes through its own analyzer, which also receives
// the project files and known names; the other languages share diagnosticsFor and ignore those two
// options. The options are taken out of the arguments first, so that exactly one file name must
// remain.
int runDiag(const QStringList& argsIn) {
  QStringList args = argsIn;
  const auto lang = qrv::takeLanguage(args);
  if (!lang) return 2;
  const QString ui = qrv::takeOption(args, QStringLiteral("--ui")).value_or(QStringLiteral("id"));
  const bool json = qrv::takeFlag(args, QStringLiteral("--json"));
  const bool explain = qrv::takeFlag(args, QStringLiteral("--explain"));
  const QStringList projectFiles = qrv::takeAll(args, QStringLiteral("--project-file"));
  const QStringList known = qrv::takeAll(args, QStringLiteral("--known"));
  const auto fixArg = qrv::takeOption(args, QStringLiteral("--fix"));
  if (args.size() != 1) {
    qrv::err() << "usage: qrv diag --lang c|cpp|python|pascal|dart FILE [--project-file P]... [--known NAME]... "
                  "[--ui en] [--explain] [--json] [--fix N]"
               << Qt::endl;
    return 2;
  }
  const auto text = qrv::readFileOrComplain(args[0]);
  if (!text) return 1;
  QList<DartDiagnostic> list;
  if (*lang == QLatin1String("dart")) {
    list = DartDiagnostics::analyze(*text, QSet<QString>(projectFiles.begin(), projectFiles.end()),
                                    QSet<QString>(known.begin(), known.end()));
  } else {
    // A language for which no result comes back is treated as having no diagnostics, so it prints
    // an empty list and exits with 0.
    list = diagnosticsFor(*lang, *text).value_or(QList<DartDiagnostic>{});
  }

  // Handled before the output forms, so --fix wins over --json and --explain and prints only the
  // changed source text.
  if (fixArg) {
    bool ok = false;
    const int n = fixArg->toInt(&ok);
    // N counts from 1 in the order the list is printed, so --fix 1 picks list[0]. With an empty
    // list no N is in range, and the command exits with 2.
    if (!ok || n < 1 || n > list.size()) {
      qrv::err() << "qrv: --fix wants a diagnostic number from 1 to " << list.size() << Qt::endl;
      return 2;
    }
    const auto fixed = DartDiagnostics::applyFix(*text, list[n - 1]);
    if (!fixed) {
      qrv::err() << "qrv: diagnostic " << n << " has no quick fix that applies" << Qt::endl;
      return 1;
    }
    qrv::out() << *fixed;
    return 0;
  }

  if (json) {
    // The ordered JSON type keeps keys in the order they are inserted; the plain nlohmann type
    // would sort them by name.
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    for (const DartDiagnostic& d : list) {
      // The end is the position just past the last character: a six-character name starting at
      // column 5 is reported as 5 to 11.
      const qrv::LineColumn start = qrv::lineColumnAt(*text, d.offset), end = qrv::lineColumnAt(*text, d.offset + d.length);
      // An array even though it holds at most one entry here; a diagnostic without a quick fix
      // gets an empty one.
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
      // back() is the object pushed just above, so this must stay after the push_back.
      if (explain) all.back()["explanation"] = friendlyExplainDiagnostic(d.message, d.fixKind, ui).toStdString();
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
    if (explain) qrv::out() << "    " << friendlyExplainDiagnostic(d.message, d.fixKind, ui) << "\n";
  }
  return 0;
}

}  // namespace

QRV_COMMAND("diag", "diag --lang L FILE [--ui en] [--explain] [--json] [--fix N]",
            "diagnostics of a C, C++, Python, Pascal or Dart file, as the editor shows them; --fix N applies one", runDiag);
