#include <QFile>
#include <QLoggingCategory>
#include <algorithm>
#include <memory>
#include <optional>

#ifdef QRV_LIGHT
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#else
#include <QApplication>
#endif

#include "qrv_command.h"
#include "services/core/logging.h"
#include "services/core/memory_policy.h"

namespace qrv {

namespace {
QList<Command>& registry() {
  static QList<Command> list;
  return list;
}
}  // namespace

bool registerCommand(Command command) {
  registry().append(std::move(command));
  return true;
}

const QList<Command>& commands() { return registry(); }

QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}
QTextStream& err() {
  static QTextStream s(stderr);
  return s;
}

std::optional<QString> takeOption(QStringList& args, const QString& name, const QString& alias) {
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    if (a == name || (!alias.isEmpty() && a == alias)) {
      if (i + 1 >= args.size()) return QString();
      QString v = args[i + 1];
      args.remove(i, 2);
      return v;
    }
    if (a.startsWith(name + "=")) {
      QString v = a.mid(name.size() + 1);
      args.removeAt(i);
      return v;
    }
  }
  return std::nullopt;
}

QStringList takeAll(QStringList& args, const QString& name) {
  QStringList values;
  while (auto v = takeOption(args, name)) values << *v;
  return values;
}

bool takeFlag(QStringList& args, const QString& name) { return args.removeAll(name) > 0; }

std::optional<QString> readFileOrComplain(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    err() << "qrv: cannot read " << path << ": " << f.errorString() << Qt::endl;
    return std::nullopt;
  }
  return QString::fromUtf8(f.readAll());
}

}  // namespace qrv

namespace {
void printHelp() {
  auto list = qrv::commands();
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  auto& o = qrv::out();
  o << "qrv: developer driver for the Quorvane engines\n\n"
    << "usage: qrv COMMAND [ARGS...]\n\ncommands:\n";
  for (const auto& c : list) o << "  " << c.usage.leftJustified(44) << " " << c.summary << "\n";
  o << "  " << QStringLiteral("help").leftJustified(44) << " this list\n";
  o.flush();
}
}  // namespace

#ifdef QRV_LIGHT
// The light driver holds only the commands that need no GUI, so it starts
// without the application library (whose web engine alone costs far more to
// load than a program run). Everything else goes to qrv-app beside it, which
// holds every command.
int handOver(char** argv) {
  const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
  const QByteArray app = (self.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/qrv-app")).toLocal8Bit();
  execv(app.constData(), argv);
  qrv::err() << "qrv: cannot start " << QString::fromLocal8Bit(app) << Qt::endl;
  return 2;
}
#endif

int main(int argc, char** argv) {
#ifdef QRV_LIGHT
  {
    bool known = false;
    const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (const auto& c : qrv::commands()) known = known || c.name == first;
    if (!known) return handOver(argv);
  }
#endif
  qv::installLogHandler();
#ifdef QRV_LIGHT
  QCoreApplication app(argc, argv);
#else
  // The full tool renders, exports and analyses like the application; the
  // light one runs learner programs, whose memory figures stay the defaults'.
  qv::keepFreedMemory();
  bool gui = true;
  if (argc > 1) {
    const QString first = QString::fromLocal8Bit(argv[1]);
    for (const auto& c : qrv::commands())
      if (c.name == first) gui = c.gui;
  }
  std::unique_ptr<QCoreApplication> app;
  if (gui) {
    // Painting and text measurement need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
#endif
  // The engines' developer-log lines are off by default; QRV_DEBUG=1 shows them.
  if (!qEnvironmentVariableIsEmpty("QRV_DEBUG")) QLoggingCategory::setFilterRules(QStringLiteral("quorvane.*.debug=true"));
  QStringList args = QCoreApplication::arguments();
  args.removeFirst();
  if (args.isEmpty() || args[0] == "help" || args[0] == "--help" || args[0] == "-h") {
    printHelp();
    return args.isEmpty() ? 2 : 0;
  }
  const QString name = args.takeFirst();
  for (const auto& c : qrv::commands()) {
    if (c.name == name) {
      const int rc = c.run(args);
      qrv::out().flush();
      qrv::err().flush();
      return rc;
    }
  }
  qrv::err() << "qrv: unknown command \"" << name << "\" (qrv --help lists them)" << Qt::endl;
  return 2;
}
