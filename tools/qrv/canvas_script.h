#pragma once
// The command language of `qrv canvas`, shared with `qrv coach`: one command
// ("drop Input 500,400", "tap 3", "connect 1 3", ...) run on the workbench's
// real controllers.

#include <QString>

class CanvasController;
class EdgeController;
class EdgeDragController;
class FlowchartModel;
class WorkbenchController;

namespace qrv {

struct CanvasScript {
  FlowchartModel& model;
  WorkbenchController& wb;
  EdgeController& edges;
  CanvasController& canvas;
  EdgeDragController& drag;

  // Runs one command; false when it is no canvas command or its arguments are wrong.
  bool run(const QString& command);
};

// The commands, for usage texts.
const char* canvasScriptCommands();

}  // namespace qrv
