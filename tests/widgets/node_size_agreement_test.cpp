// A converted chart and the node views that show it size every node alike:
// the converter lays boxes out at the size the view then draws, so rows and
// columns neither overlap nor leave room for a box that is not there.
#include <gtest/gtest.h>

#include "models/node_size.h"
#include "services/translation/code_to_flowchart.h"
#include "widgets/node_widget.h"

namespace {

FlowNode node(FlowNodeShape shape, const QString& title, std::optional<QString> payload = std::nullopt) {
  return FlowNode(1, QPointF(0, 0), title, 0xFF64B5F6, shape, std::move(payload), std::nullopt, std::nullopt,
                  std::nullopt, std::nullopt, true);
}

// The size the converter's row layout gives the node.
QSizeF laidOutSize(const FlowNode& n) {
  const FlowNode next(2, QPointF(0, 0), QStringLiteral("Selesai"), 0xFFEF5350, FlowNodeShape::rounded, std::nullopt,
                      std::nullopt, std::nullopt, std::nullopt, std::nullopt, true);
  const QList<FlowNode> placed = layoutConvertedFlowchartNodes({n, next}, {Edge(1, 2)});
  return placed.value(0).layoutSize.value_or(QSizeF());
}

}  // namespace

TEST(NodeSizeAgreement, ConverterLayoutAndNodeViewGiveOneSize) {
  const QString fiveLines = QStringLiteral("a = 1\nb = 2\nc = 3\nd = 4\ne = 5");
  struct Case {
    const char* what;
    FlowNode node;
    int viewLines;  // payload lines of the view compared with
  };
  const QList<Case> cases = {
      {"short title", node(FlowNodeShape::rectangle, "x"), kCanvasPayloadLines},
      {"title wrapping to a second line",
       node(FlowNodeShape::rectangle, "Hitung luas persegi panjang dari panjang dan lebar yang dimasukkan pengguna"),
       kCanvasPayloadLines},
      {"title cut after two lines", node(FlowNodeShape::rectangle, QString("panjang ").repeated(60)),
       kCanvasPayloadLines},
      {"start", node(FlowNodeShape::rounded, "Mulai"), kCanvasPayloadLines},
      {"decision whose text is its title", node(FlowNodeShape::diamond, "n % 2 == 0", QString(" n % 2 == 0 ")),
       kCanvasPayloadLines},
      {"input with a payload", node(FlowNodeShape::parallelogram, "Input", QString("panjang")), kCanvasPayloadLines},
      {"empty title above a one-letter payload", node(FlowNodeShape::rectangle, "", QString("n")),
       kCanvasPayloadLines},
      {"connector circle", node(FlowNodeShape::circle, "A"), kCanvasPayloadLines},
      {"circle holding a statement", node(FlowNodeShape::circle, "Proses", QString("total = total + i")),
       kCanvasPayloadLines},
      {"five-line statement, as the chart preview shows it", node(FlowNodeShape::rectangle, "Proses", fiveLines),
       kPreviewPayloadLines},
      {"overlong statement cut at the preview's lines",
       node(FlowNodeShape::hexagon, "Ulangi", QString("x = x + 1; ").repeated(80)), kPreviewPayloadLines},
  };
  for (const Case& c : cases) {
    NodeWidget view(c.node);
    NodeWidgetInputs in;
    in.payloadMaxLines = c.viewLines;
    view.setInputs(in);
    view.settle();
    EXPECT_EQ(laidOutSize(c.node), view.boxSize()) << c.what;
    EXPECT_EQ(view.boxSize(), nodeViewSize(c.node, NodeSizeRule{.payloadMaxLines = c.viewLines})) << c.what;
  }
}

TEST(NodeSizeAgreement, TwoLineBoxesKeepOneMinimumHeight) {
  // A short head line over a one-line payload measures under the minimum:
  // both the converter and the view give the two-line minimum.
  const FlowNode io = node(FlowNodeShape::parallelogram, "Input", QString("x"));
  EXPECT_EQ(laidOutSize(io).height(), kTwoLineNodeMinHeight);
  EXPECT_EQ(nodeViewSize(io).height(), kTwoLineNodeMinHeight);
  EXPECT_EQ(nodeViewSize(node(FlowNodeShape::rectangle, "x")).height(), kNodeMinHeight);
}
