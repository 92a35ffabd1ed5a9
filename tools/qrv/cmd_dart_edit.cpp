// qrv dart-edit organize-imports|print-to-writeln|add-imports URI... FILE:
// the Dart editor commands on a file; prints the new text, or "unchanged"
// when the command finds nothing to do.

#include "qrv_command.h"
#include "services/intel/dart_editing.h"

namespace {

// Applies one of three text edits to a Dart file and prints the result, without writing the file
// back. The first argument is the command and the last is the path, so what is left between them
// is the URI list: it must be empty for the first two commands and non-empty for add-imports. The
// file is read before the command name is checked, so an unreadable file exits with 1 even when
// the command is unknown.
int runDartEdit(const QStringList& argsIn) {
  QStringList args = argsIn;
  if (args.size() < 2) {
    qrv::err() << "usage: qrv dart-edit organize-imports|print-to-writeln|add-imports URI... FILE" << Qt::endl;
    return 2;
  }
  const QString command = args.takeFirst();
  const QString path = args.takeLast();
  const auto text = qrv::readFileOrComplain(path);
  if (!text) return 1;
  QString result;
  if (command == QLatin1String("organize-imports") && args.isEmpty()) {
    result = organizeImports(*text);
  } else if (command == QLatin1String("print-to-writeln") && args.isEmpty()) {
    result = convertPrintToWriteln(*text);
  } else if (command == QLatin1String("add-imports") && !args.isEmpty()) {
    result = dartAddMissingImports(*text, args);
  } else {
    qrv::err() << "usage: qrv dart-edit organize-imports|print-to-writeln|add-imports URI... FILE" << Qt::endl;
    return 2;
  }
  if (result == *text) qrv::out() << "unchanged\n";
  else qrv::out() << result;
  return 0;
}

}  // namespace

QRV_COMMAND("dart-edit", "dart-edit organize-imports|print-to-writeln|add-imports URI... FILE",
            "the editor's Dart commands: sort imports, print to stdout.writeln, add imports", runDartEdit);
