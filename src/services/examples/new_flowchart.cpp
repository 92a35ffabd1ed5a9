/*
 * Puts a Start and a Stop node joined by an arrow into a model, either at a given point or once a
 * base point has been searched for. In the second case success and failure of the search meet in
 * one callback and differ only in the point they hand it.
 */
#include "services/examples/new_flowchart.h"

#include <QPointer>

#include "models/flowchart_model.h"
#include "services/examples/example_utils.h"

void insertNewFlowchartAt(FlowchartModel& model, QPointF base) {
  const NodeId first = model.nextId();
  model.addNode(FlowNode(first, base + QPointF(0, -410), QStringLiteral("Start"), 0xFF66BB6A, FlowNodeShape::rounded));
  const NodeId second = model.nextId();
  model.addNode(FlowNode(second, base, QStringLiteral("Stop"), 0xFFEF5350, FlowNodeShape::rounded));
  model.addEdge(Edge(first, second));
}

void insertNewFlowchart(FlowchartModel& model, const ExampleViewHost* host, QObject* context,
                        std::function<void()> done) {
  // The search may end after the model is gone; the pointer is null by then, and finish returns
  // without calling done.
  QPointer<FlowchartModel> target(&model);
  auto finish = [target, done](QPointF base) {
    if (!target) return;
    insertNewFlowchartAt(*target, base);
    if (done) done();
  };
  computeExampleBase(host, context, finish, [finish](const QString&) { finish(kFallbackExampleBase); }, 6);
}
