/*
 * Stacks the desktop controllers on one model and one preference store, so a change made through
 * any of them shows in the same document. The edge mode goes into the store before the workbench
 * controller is built from it; the edge controller then takes the workbench, and the canvas and
 * drag controllers take both. Teardown runs the other way round. The helpers add nodes straight to
 * the model and read its edges back for the assertions.
 */
#pragma once
// A workbench without a window: an in-memory preference store, a document,
// and the controllers wired to each other as the page wires them.

#include <memory>

#include "controllers/desktop/canvas_controller.h"
#include "controllers/desktop/edge_controller.h"
#include "controllers/desktop/edge_drag_controller.h"
#include "controllers/desktop/workbench_controller.h"
#include "models/flowchart_model.h"
#include "services/core/preferences.h"

struct Bench {
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  FlowchartModel model;
  std::unique_ptr<WorkbenchController> wb;
  std::unique_ptr<EdgeController> edges;
  std::unique_ptr<CanvasController> canvas;
  std::unique_ptr<EdgeDragController> drag;

  explicit Bench(EdgeRenderMode mode = EdgeRenderMode::straight) {
    // Written explicitly because an empty store loads as elbow, while these tests default to
    // straight.
    prefs->setString("desktop_edge_mode", mode == EdgeRenderMode::straight ? "straight" : "elbow");
    wb = std::make_unique<WorkbenchController>(model, *prefs);
    edges = std::make_unique<EdgeController>(*wb);
    canvas = std::make_unique<CanvasController>(*wb, *edges);
    drag = std::make_unique<EdgeDragController>(*wb, *edges);
  }
  // Users go before what they use; the workbench controller goes last because it stores its layout
  // on closing and still needs the preferences.
  ~Bench() {
    drag.reset();
    canvas.reset();
    edges.reset();
    wb.reset();
  }

  // Adds a node with this id and title at the centre (180 x 100 unless measured).
  NodeId node(NodeId id, QPointF centre, const QString& title = QStringLiteral("Proses"),
              FlowNodeShape shape = FlowNodeShape::rectangle) {
    model.addNode(FlowNode(id, centre, title, 0xFF64B5F6, shape, {}, {}, {}, {}, {}, true));
    return id;
  }
  NodeId start(NodeId id, QPointF centre) { return node(id, centre, QStringLiteral("Start"), FlowNodeShape::rounded); }
  NodeId stop(NodeId id, QPointF centre) { return node(id, centre, QStringLiteral("Stop"), FlowNodeShape::rounded); }
  NodeId decision(NodeId id, QPointF centre) { return node(id, centre, QStringLiteral("x > 0"), FlowNodeShape::diamond); }

  QStringList labelsFrom(NodeId from) const {
    QStringList out;
    for (const Edge& e : model.edges())
      if (e.from == from) out << e.label.value_or(QStringLiteral("<none>"));
    return out;
  }
  // Direction counts: an edge 1 -> 2 does not answer for 2 -> 1.
  bool hasEdge(NodeId from, NodeId to) const {
    for (const Edge& e : model.edges())
      if (e.from == from && e.to == to) return true;
    return false;
  }
};
