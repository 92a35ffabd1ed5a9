// qrv arrange: the workbench's automatic layout or an alignment of chosen
// nodes applied to a flowchart file.
#include <QFileInfo>

#include "controllers/desktop/arrange_commands.h"
#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/core/json.h"
#include "services/files/private_files.h"

namespace {

// Loads one flowchart file into a FlowchartModel, changes that model by a single ArrangeCommands
// call and writes its snapshot as JSON to --out or standard output. The arguments are checked
// before the file is read, and output comes last, so a failed run writes no chart. Exit code 2
// stands for a wrong command line, 1 for a failed read, parse, node lookup or write.
int runArrange(const QStringList& argsIn) {
  QStringList args = argsIn;
  const bool autoLayout = qrv::takeFlag(args, "--auto-layout");
  const auto align = qrv::takeOption(args, "--align");
  const auto ids = qrv::takeOption(args, "--ids");
  const auto out = qrv::takeOption(args, "--out", "-o");
  // The equality holds when both modes are given or neither is, so exactly one must be chosen;
  // --align also needs --ids.
  if (args.size() != 1 || autoLayout == bool(align) || (align && !ids)) {
    qrv::err() << "usage: qrv arrange FILE (--auto-layout | --align left|right|top|bottom|h|v --ids 3,5,8) [--out FILE]"
               << Qt::endl;
    return 2;
  }
  const auto text = qrv::readFileOrComplain(args[0]);
  if (!text) return 1;
  FlowchartModel model;
  try {
    model.restoreSnapshot(parseFlowchartJson(text->toUtf8()));
  } catch (const std::exception& e) {
    qrv::err() << "qrv arrange: " << args[0] << ": " << e.what() << Qt::endl;
    return 1;
  }
  if (autoLayout) {
    ArrangeCommands::layOut(model);
  } else {
    static const QMap<QString, AlignMode> modes{{"left", AlignMode::alignLeft},   {"right", AlignMode::alignRight},
                                                {"top", AlignMode::alignTop},     {"bottom", AlignMode::alignBottom},
                                                {"h", AlignMode::distributeH},    {"v", AlignMode::distributeV}};
    // Checked first because value() on a missing key would quietly return a default AlignMode.
    if (!modes.contains(*align)) {
      qrv::err() << "qrv arrange: --align must be left, right, top, bottom, h or v" << Qt::endl;
      return 2;
    }
    QList<NodeId> list;
    // "3, 5,,8" gives 3, 5 and 8: empty parts are skipped and blanks trimmed.
    for (const QString& part : ids->split(',', Qt::SkipEmptyParts)) {
      bool ok = false;
      const NodeId id = part.trimmed().toLongLong(&ok);
      // One unknown id ends the run before any node is moved.
      if (!ok || !model.findNode(id)) {
        qrv::err() << "qrv arrange: no node with id " << part << Qt::endl;
        return 1;
      }
      list << id;
    }
    ArrangeCommands::align(model, list, modes.value(*align));
  }
  const QByteArray bytes = qv::dumpJson(model.snapshot(), 2) + "\n";
  if (!out) {
    qrv::out() << QString::fromUtf8(bytes);
    return 0;
  }
  QString error;
  if (!writeWholeFile(*out, bytes, &error)) {
    qrv::err() << "qrv arrange: cannot write " << *out << ": " << error << Qt::endl;
    return 1;
  }
  qrv::out() << QFileInfo(*out).absoluteFilePath() << "\n";
  return 0;
}

}  // namespace

// This syntax text is repeated in runArrange's usage message; change both together.
QRV_COMMAND("arrange", "arrange FILE (--auto-layout | --align left|right|top|bottom|h|v --ids 3,5,8) [--out FILE]",
            "lay a flowchart file out in rows, or align or distribute some of its nodes", runArrange);
