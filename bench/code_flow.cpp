// The code-flowchart preview of a converted 300-node chart in elbow mode:
// one drag step (the node moves, the connections are routed again, the view
// is painted) and one repaint without a change (no routing).

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "bench_main.h"
#include "services/translation/code_to_flowchart.h"
#include "widgets/code_flowchart_preview.h"

namespace {

// A converted program's shape: a chain of steps with a decision every fifth
// node whose "Ya" branch skips ahead and, every twentieth, a loop back.
std::pair<QList<FlowNode>, QList<Edge>> convertedChart(int count) {
  QList<FlowNode> nodes;
  QList<Edge> edges;
  for (int i = 1; i <= count; ++i) {
    const bool decision = i % 5 == 0 && i < count - 2;
    const FlowNodeShape shape = i == 1 || i == count ? FlowNodeShape::rounded
                                : decision           ? FlowNodeShape::diamond
                                : i % 7 == 0         ? FlowNodeShape::parallelogram
                                                     : FlowNodeShape::rectangle;
    nodes << FlowNode(i, QPointF(0, 0), decision ? QStringLiteral("i < %1").arg(i) : QStringLiteral("x = x + %1").arg(i),
                      decision ? 0xFFFFB74Du : 0xFF64B5F6u, shape, std::nullopt, std::nullopt, std::nullopt,
                      std::nullopt, std::nullopt, true);
    if (i == count) break;
    if (decision) {
      edges << Edge(i, i + 1, QStringLiteral("Tidak")) << Edge(i, i + 2, QStringLiteral("Ya"));
    } else {
      edges << Edge(i, i + 1);
    }
    if (i % 20 == 0 && i > 10) edges << Edge(i, i - 8, QStringLiteral("ulang"));
  }
  return {layoutConvertedFlowchartNodes(nodes, edges), edges};
}

struct Preview {
  CodeFlowchartPreview view;
  QImage frame{1280, 800, QImage::Format_ARGB32_Premultiplied};
  Preview() {
    const auto [nodes, edges] = convertedChart(300);
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(1280, 800);
    view.show();
    view.setChart(nodes, edges);
    view.setElbowEdges(true);
  }
  void paint() {
    QPainter p(&frame);
    view.render(&p);
  }
};

void BM_CodeFlowDragFrame(benchmark::State& state) {
  Preview preview;
  preview.paint();
  const QPoint node = preview.view.viewTransform()
                          .map(preview.view.nodes()[150].position - preview.view.origin())
                          .toPoint();
  QPointF pointer = node;
  int step = 0;
  for (auto _ : state) {
    // A small drag step of the middle node, as the mouse sends them.
    const QPointF next = pointer + QPointF(step % 2 ? -3 : 3, 1);
    QMouseEvent press(QEvent::MouseButtonPress, pointer, pointer, Qt::LeftButton, Qt::LeftButton, {});
    if (step == 0) QCoreApplication::sendEvent(&preview.view, &press);
    QMouseEvent move(QEvent::MouseMove, next, next, Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&preview.view, &move);
    pointer = next;
    ++step;
    preview.paint();
  }
  state.counters["routings"] = double(preview.view.routingCount());
}
BENCHMARK(BM_CodeFlowDragFrame)->Unit(benchmark::kMillisecond);

void BM_CodeFlowRepaint(benchmark::State& state) {
  Preview preview;
  preview.paint();
  for (auto _ : state) preview.paint();
}
BENCHMARK(BM_CodeFlowRepaint)->Unit(benchmark::kMillisecond);

}  // namespace

QV_BENCHMARK_MAIN();
