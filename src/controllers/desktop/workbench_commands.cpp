/*
 * Turns workbench commands into calls on the document, model, arranging, canvas and layout code,
 * and answers which keys and ribbon buttons go with them. A key's binding enters through
 * runFromKey(), which hands guarded commands to the canvas controller first; both ways lead to
 * run(). What run() has no case for goes to pageAction. ribbonEnabled() works out its answer on
 * each call, and enablingChanged() tells listeners when to ask again.
 */
#include "controllers/desktop/workbench_commands.h"

#include "controllers/desktop/arrange_commands.h"
#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/document_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"

// Built on the first call and kept until the program ends, so references into it stay valid. The
// order matters to keysOf(), which returns the first match: runToggle shows F5, not Ctrl+R. Rows
// with false run without asking the canvas controller.
const QList<KeyBinding>& workbenchKeyBindings() {
  using C = WbCommand;
  static const QList<KeyBinding> table{
      {QKeySequence(Qt::CTRL | Qt::Key_Z), C::undo, true},
      {QKeySequence(Qt::CTRL | Qt::Key_Y), C::redo, true},
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), C::redo, true},
      {QKeySequence(Qt::CTRL | Qt::Key_C), C::copy, true},
      {QKeySequence(Qt::CTRL | Qt::Key_V), C::paste, true},
      {QKeySequence(Qt::CTRL | Qt::Key_D), C::duplicate, true},
      {QKeySequence(Qt::CTRL | Qt::Key_N), C::newDoc, true},
      {QKeySequence(Qt::CTRL | Qt::Key_O), C::open, true},
      {QKeySequence(Qt::CTRL | Qt::Key_S), C::save, true},
      {QKeySequence(Qt::CTRL | Qt::Key_E), C::exportPng, true},
      {QKeySequence(Qt::CTRL | Qt::Key_P), C::print, true},
      {QKeySequence(Qt::CTRL | Qt::Key_T), C::codeEditor, true},
      {QKeySequence(Qt::Key_F5), C::runToggle, false},
      {QKeySequence(Qt::CTRL | Qt::Key_R), C::runToggle, false},
      {QKeySequence(Qt::Key_F10), C::step, false},
  };
  return table;
}

QKeySequence keysOf(WbCommand command) {
  // The table lists Ctrl+Y before Ctrl+Shift+Z, so without this line the search below would return
  // Ctrl+Y for redo.
  if (command == WbCommand::redo) return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
  // remove has no row in the table; the search would come back empty and menus would have no key
  // to show.
  if (command == WbCommand::remove) return QKeySequence(Qt::Key_Delete);
  for (const KeyBinding& b : workbenchKeyBindings())
    if (b.command == command) return b.keys;
  return {};
}

WorkbenchCommands::WorkbenchCommands(WorkbenchController& wb, CanvasController& canvas, DocumentController& doc,
                                     ArrangeCommands& arrange, QObject* parent)
    : QObject(parent), wb_(wb), canvas_(canvas), doc_(doc), arrange_(arrange) {
  // These three sources cover what ribbonEnabled() reads from the selection, the model and the
  // recent files. Its remaining input, exporting_, is announced by setExporting().
  connect(&wb_, &WorkbenchController::selectionChanged, this, &WorkbenchCommands::enablingChanged);
  connect(&wb_.model(), &FlowchartModel::changed, this, &WorkbenchCommands::enablingChanged);
  connect(&doc_, &DocumentController::recentChanged, this, &WorkbenchCommands::enablingChanged);
}

void WorkbenchCommands::setExporting(bool on) {
  if (exporting_ == on) return;
  exporting_ = on;
  Q_EMIT enablingChanged();
}

bool WorkbenchCommands::ribbonEnabled(WbCommand command) const {
  using C = WbCommand;
  const FlowchartModel& m = wb_.model();
  const qsizetype selected = wb_.selectedIds().size();
  switch (command) {
    case C::recent: return !doc_.recentFiles().isEmpty();
    case C::undo: return m.canUndo();
    case C::redo: return m.canRedo();
    case C::alignLeft:
    case C::alignRight:
    case C::alignTop:
    case C::alignBottom: return selected >= 1;
    // Distributing needs a third node: with two there is nothing between the outer ones to space
    // out.
    case C::distributeH:
    case C::distributeV: return selected > 2;
    case C::toFront:
    case C::toBack: return wb_.selectedNodeId().has_value();
    case C::autoLayout: return m.nodes().size() > 1;
    case C::exportPng:
    case C::exportPdf:
    case C::print: return !exporting_;
    default: return true;
  }
}

// The lambda copies the command out of the binding, so it does not depend on the caller's
// KeyBinding still existing when it runs.
void WorkbenchCommands::runFromKey(const KeyBinding& binding) {
  if (binding.guarded)
    canvas_.runCanvasAction([this, c = binding.command] { run(c); });
  else
    run(binding.command);
}

void WorkbenchCommands::run(WbCommand command) {
  using C = WbCommand;
  FlowchartModel& m = wb_.model();
  // The toggles pass updateLayout() a function that edits the layout it is given, so each one
  // flips the value found there and not a copy read earlier.
  auto flip = [this](auto change) {
    wb_.updateLayout(change);
  };
  switch (command) {
    case C::newDoc: doc_.newFlowchart(); return;
    case C::open: doc_.openFlowchart(); return;
    case C::save: doc_.saveFlowchart(); return;
    case C::recent: doc_.showRecentFilesDialog(); return;
    case C::undo: m.undo(); return;
    case C::redo: m.redo(); return;
    case C::copy: arrange_.copySelected(); return;
    case C::paste: arrange_.pasteNodes(); return;
    case C::duplicate: arrange_.duplicateSelected(); return;
    case C::remove: canvas_.deleteSelected(); return;
    case C::alignLeft: arrange_.alignNodes(AlignMode::alignLeft); return;
    case C::alignRight: arrange_.alignNodes(AlignMode::alignRight); return;
    case C::alignTop: arrange_.alignNodes(AlignMode::alignTop); return;
    case C::alignBottom: arrange_.alignNodes(AlignMode::alignBottom); return;
    case C::distributeH: arrange_.alignNodes(AlignMode::distributeH); return;
    case C::distributeV: arrange_.alignNodes(AlignMode::distributeV); return;
    case C::toFront:
    case C::toBack:
      // Without a selected node neither the order nor the generated code is touched.
      if (const auto id = wb_.selectedNodeId()) {
        command == C::toFront ? m.bringToFront(*id) : m.sendToBack(*id);
        wb_.generateCode();
      }
      return;
    case C::autoLayout: arrange_.autoLayout(); return;
    case C::toggleGrid: flip([](WorkbenchLayout& l) { l.showGrid = !l.showGrid; }); return;
    case C::toggleSnap: flip([](WorkbenchLayout& l) { l.snapEnabled = !l.snapEnabled; }); return;
    case C::toggleElbow:
      flip([](WorkbenchLayout& l) {
        l.edgeMode = l.edgeMode == EdgeRenderMode::straight ? EdgeRenderMode::elbow : EdgeRenderMode::straight;
      });
      return;
    case C::toggleDebug: flip([](WorkbenchLayout& l) { l.showDebugMarkers = !l.showDebugMarkers; }); return;
    // Takes exportPng, print, runToggle, step and the other commands without a case. Because of
    // this label the compiler does not warn when a newly added command lacks a case: it goes to
    // the page, or nowhere while pageAction is unset.
    default:
      if (pageAction) pageAction(command);
      return;
  }
}
