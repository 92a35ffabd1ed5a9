// qrv text-edit: the code editor's commands on a text with its caret and
// selection marked ("‸", "⟦…⟧"), printing the marked result.

#include "qrv_command.h"
#include "services/editing/edit_script.h"

namespace {

int runTextEdit(const QStringList& input) {
  QStringList args = input;
  const auto lang = qrv::takeOption(args, QStringLiteral("--lang"));
  const auto script = qrv::takeOption(args, QStringLiteral("--do"));
  const auto width = qrv::takeOption(args, QStringLiteral("--width"));
  if (args.size() != 1 || !script) {
    qrv::err() << "error: give one FILE and --do \"CMD; CMD; ...\"\n";
    return 2;
  }
  int indentWidth = 4;
  if (width) {
    bool ok = false;
    // toInt clears ok for text that is not a number, so "abc" is refused just as 0 and -2 are.
    // Without --width the indent is 4.
    indentWidth = width->toInt(&ok);
    if (!ok || indentWidth < 1) {
      qrv::err() << "error: --width wants a positive number\n";
      return 2;
    }
  }
  const auto text = qrv::readFileOrComplain(args.first());
  if (!text) return 2;
  // The file name goes along with the text, and the language is an empty string when --lang is not
  // given.
  const ScriptResult r = runEditScript(*text, args.first(), *script, lang.value_or(QString()), indentWidth);
  // Messages come before the error test, so those of a script that failed are shown too. They go
  // to the error stream, which leaves only the marked text on the output.
  for (const QString& m : r.messages) qrv::err() << "message: " << m << "\n";
  if (!r.error.isEmpty()) {
    qrv::err() << "error: " << r.error << "\n";
    return 2;
  }
  // No line break is added, so the output matches the marked text exactly.
  qrv::out() << r.marked;
  return 0;
}

}  // namespace

QRV_COMMAND("text-edit", "text-edit FILE [--lang L] [--width N] --do \"CMD; CMD; ...\"",
            "run editor commands (enter, tab, type:X, comment, replace-all:A=>B, goto:N, ...) "
            "on a text marked with \u2038 and \u27e6\u2026\u27e7",
            runTextEdit);
