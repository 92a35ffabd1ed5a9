#pragma once
// The qrv developer driver. Each subcommand lives in its own file and
// registers itself with QRV_COMMAND; main() dispatches by name.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <optional>

namespace qrv {

// Arguments after the subcommand name. Returns the process exit status.
using CommandFn = std::function<int(const QStringList& args)>;

struct Command {
  QString name;
  QString usage;    // one line: "flow FILE [--out FILE]"
  QString summary;  // what it does, one line
  CommandFn run;
  bool gui = true;  // needs a GUI application (painting, text measurement)
};

bool registerCommand(Command command);
const QList<Command>& commands();

QTextStream& out();  // stdout, UTF-8
QTextStream& err();  // stderr, UTF-8

// Small argument helpers shared by the subcommands.
// Value of --name (or -n) if present; removes both tokens from args.
std::optional<QString> takeOption(QStringList& args, const QString& name, const QString& alias = {});
// All values of a repeated option, removed from args.
QStringList takeAll(QStringList& args, const QString& name);
// True if the flag is present; removes it.
bool takeFlag(QStringList& args, const QString& name);
// Reads a file as UTF-8; prints an error and returns nullopt when it fails.
std::optional<QString> readFileOrComplain(const QString& path);

}  // namespace qrv

#define QRV_CONCAT_INNER(a, b) a##b
#define QRV_CONCAT(a, b) QRV_CONCAT_INNER(a, b)
#define QRV_COMMAND(NAME, USAGE, SUMMARY, FN)                                               \
  static const bool QRV_CONCAT(qrvRegistered_, __LINE__) =                                  \
      ::qrv::registerCommand(::qrv::Command{QStringLiteral(NAME), QStringLiteral(USAGE),    \
                                            QStringLiteral(SUMMARY), FN})

// A subcommand that needs no GUI: qrv starts without the offscreen platform,
// which keeps whole-process timings (run-program) close to the engine's own.
#define QRV_CORE_COMMAND(NAME, USAGE, SUMMARY, FN)                                          \
  static const bool QRV_CONCAT(qrvRegistered_, __LINE__) =                                  \
      ::qrv::registerCommand(::qrv::Command{QStringLiteral(NAME), QStringLiteral(USAGE),    \
                                            QStringLiteral(SUMMARY), FN, false})

// A subcommand that needs no GUI but reaches the classroom, points or editor
// code, whose classes bring the network and crypto libraries: it runs in
// qrv-app without a GUI application, so that the light qrv loads QtCore alone.
#define QRV_SERVICE_COMMAND(NAME, USAGE, SUMMARY, FN)                                       \
  static const bool QRV_CONCAT(qrvRegistered_, __LINE__) =                                  \
      ::qrv::registerCommand(::qrv::Command{QStringLiteral(NAME), QStringLiteral(USAGE),    \
                                            QStringLiteral(SUMMARY), FN, false})
