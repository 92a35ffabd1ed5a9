// The document measured by the node size rule: every node gets the box its
// view draws, quietly (no history, no notification), and only when it differs.
#include <gtest/gtest.h>

#include "models/flowchart_model.h"
#include "models/node_size.h"

namespace {

FlowNode node(NodeId id, const QString& title, std::optional<QString> payload = std::nullopt,
              FlowNodeShape shape = FlowNodeShape::rectangle) {
  return FlowNode(id, QPointF(400 * id, 500), title, 0xFF64B5F6, shape, std::move(payload), std::nullopt,
                  std::nullopt, std::nullopt, std::nullopt, true);
}

}  // namespace

TEST(MeasureDocument, EveryNodeGetsItsViewsBoxQuietly) {
  FlowchartModel m;
  m.addNode(node(1, "Mulai", std::nullopt, FlowNodeShape::rounded));
  m.addNode(node(2, "Proses", QString("luas = panjang * lebar")));
  m.addNode(node(3, "A", std::nullopt, FlowNodeShape::circle));
  m.updateNode(3, FlowNodeChanges{.customSize = QSizeF(64, 64)});
  EXPECT_EQ(m.findNode(2)->effectiveSize(), kDefaultNodeSize);  // nothing measured yet

  const quint64 revision = m.revision(), layoutRevision = m.layoutRevision();
  const qsizetype history = m.historyLength();
  EXPECT_TRUE(measureDocument(m, NodeSizeRule{}));
  for (const FlowNode& n : m.nodes()) EXPECT_EQ(n.layoutSize, nodeViewSize(n)) << n.id;
  EXPECT_EQ(m.findNode(2)->layoutSize->height(), kTwoLineNodeMinHeight);
  EXPECT_EQ(m.findNode(3)->effectiveSize(), QSizeF(64, 64));  // a size set by hand still wins
  EXPECT_EQ(m.revision(), revision);
  EXPECT_EQ(m.historyLength(), history);
  EXPECT_GT(m.layoutRevision(), layoutRevision);  // routes are made again

  // Nothing changed: nothing written, the routes stay.
  const quint64 settled = m.layoutRevision();
  EXPECT_FALSE(measureDocument(m, NodeSizeRule{}));
  EXPECT_EQ(m.layoutRevision(), settled);

  // Payloads hidden: the statement's box shrinks to its title's.
  EXPECT_TRUE(measureDocument(m, NodeSizeRule{.showPayload = false}));
  EXPECT_EQ(m.findNode(2)->layoutSize, nodeViewSize(node(2, "Proses")));
}
