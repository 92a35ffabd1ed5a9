// qrv dart-parse: parses a Dart file with the project's front end and prints
// its outline (declarations with kinds and lines) and its syntax diagnostics.
// Exit status 1 when the file has a syntax error.
#include <QFileInfo>

#include "qrv_command.h"
#include "services/dart/dart_outline.h"

namespace {

int runDartParse(const QStringList& argsIn) {
  QStringList args = argsIn;
  const bool tree = qrv::takeFlag(args, "--tree");
  const bool tokens = qrv::takeFlag(args, "--tokens");
  if (args.size() != 1) {
    qrv::err() << "usage: qrv dart-parse FILE [--tree] [--tokens]\n";
    return 2;
  }
  std::optional<QString> src = qrv::readFileOrComplain(args[0]);
  if (!src) return 2;
  std::unique_ptr<dart::ParsedUnit> unit = dart::parseUnit(*src);
  QTextStream& out = qrv::out();
  if (tokens) {
    for (const dart::Token& t : unit->tokens()) {
      out << unit->lineOf(t.offset) << ':' << unit->lines().columnOf(t.offset) << ' '
          << dart::tokSpelling(t.kind) << ' ' << unit->text(t).toString() << '\n';
    }
  }
  out << dart::outlineText(*unit);
  if (tree) {
    for (const dart::Declaration* d : unit->root()->directives) out << dart::dumpTree(*unit, d) << '\n';
    for (const dart::Declaration* d : unit->root()->declarations) out << dart::dumpTree(*unit, d) << '\n';
  }
  const auto& diags = unit->diagnostics();
  if (diags.empty()) {
    out << "no syntax errors\n";
  } else {
    out << dart::diagnosticsText(*unit, QFileInfo(args[0]).fileName());
    out << diags.size() << (diags.size() == 1 ? " syntax error\n" : " syntax errors\n");
  }
  out.flush();
  return unit->hasErrors() ? 1 : 0;
}

}  // namespace

QRV_COMMAND("dart-parse", "dart-parse FILE [--tree] [--tokens]",
            "outline and syntax diagnostics of a Dart file (exit 1 on a syntax error)", runDartParse);
