// qrv c-interp: runs a C or C++ file in-process through the interpreter library
// (no worker process), for checking the engine from a shell.
#include "qrv_command.h"

#include "services/runners/c/c_engine.h"

#include <QFile>

namespace {
int runCInterp(const QStringList& argsIn) {
  QStringList args = argsIn;
  bool cpp = qrv::takeFlag(args, "--cpp");
  const bool closed = qrv::takeFlag(args, "--stdin-closed");
  std::optional<QString> stdinPath = qrv::takeOption(args, "--stdin");
  if (args.size() != 1) {
    qrv::err() << "usage: qrv c-interp FILE [--cpp] [--stdin FILE] [--stdin-closed]\n";
    return 2;
  }
  std::optional<QString> src = qrv::readFileOrComplain(args[0]);
  if (!src) return 1;
  if (args[0].endsWith(".cpp") || args[0].endsWith(".cc")) cpp = true;
  QString input;
  if (stdinPath) {
    std::optional<QString> in = qrv::readFileOrComplain(*stdinPath);
    if (!in) return 1;
    input = *in;
  }
  EngineOptions options;
  options.stdinClosed = closed;
  const EngineResult r = cinterp::runCProgram(src->toStdString(), input.toStdString(), cpp, options);
  qrv::out() << r.text;
  qrv::out().flush();
  return r.failed() ? 1 : 0;
}
}  // namespace

QRV_COMMAND("c-interp", "c-interp FILE [--cpp] [--stdin FILE] [--stdin-closed]",
            "run a C/C++ file in-process with the interpreter library", runCInterp);
