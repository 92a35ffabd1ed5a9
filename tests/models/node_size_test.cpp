// The document measured by the node size rule it is given: every node gets
// the box its view draws, as it is added or edited and after undo, within the
// change itself (no view involved); installing the rule measures quietly (no
// history, no notification) and only writes what differs.
#include <gtest/gtest.h>

#include "models/flowchart_model.h"
#include "models/node_size.h"

namespace {

FlowNode node(NodeId id, const QString& title, std::optional<QString> payload = std::nullopt,
              FlowNodeShape shape = FlowNodeShape::rectangle) {
  return FlowNode(id, QPointF(400 * id, 500), title, 0xFF64B5F6, shape, std::move(payload), std::nullopt,
                  std::nullopt, std::nullopt, std::nullopt, true);
}

const QString kLongTitle = QStringLiteral("hitung luas persegi panjang dari panjang dan lebar yang dimasukkan");

}  // namespace

TEST(DocumentSizeRule, InstallingMeasuresEveryNodeQuietly) {
  FlowchartModel m;
  m.addNode(node(1, "Mulai", std::nullopt, FlowNodeShape::rounded));
  m.addNode(node(2, "Proses", QString("luas = panjang * lebar")));
  m.addNode(node(3, "A", std::nullopt, FlowNodeShape::circle));
  m.updateNode(3, FlowNodeChanges{.customSize = QSizeF(64, 64)});
  EXPECT_EQ(m.findNode(2)->effectiveSize(), kDefaultNodeSize);  // no rule: nothing measured

  const quint64 revision = m.revision(), layoutRevision = m.layoutRevision();
  const qsizetype history = m.historyLength();
  EXPECT_TRUE(m.setSizeRule(documentSizeRule(NodeSizeRule{})));
  for (const FlowNode& n : m.nodes()) EXPECT_EQ(n.layoutSize, nodeViewSize(n)) << n.id;
  EXPECT_EQ(m.findNode(2)->layoutSize->height(), kTwoLineNodeMinHeight);
  EXPECT_EQ(m.findNode(3)->effectiveSize(), QSizeF(64, 64));  // a size set by hand still wins
  EXPECT_EQ(m.revision(), revision);
  EXPECT_EQ(m.historyLength(), history);
  EXPECT_GT(m.layoutRevision(), layoutRevision);  // routes are made again

  // Nothing changed: nothing written, the routes stay.
  const quint64 settled = m.layoutRevision();
  EXPECT_FALSE(m.setSizeRule(documentSizeRule(NodeSizeRule{})));
  EXPECT_EQ(m.layoutRevision(), settled);

  // Payloads hidden: the statement's box shrinks to its title's.
  EXPECT_TRUE(m.setSizeRule(documentSizeRule(NodeSizeRule{.showPayload = false})));
  EXPECT_EQ(m.findNode(2)->layoutSize, nodeViewSize(node(2, "Proses")));
}

TEST(DocumentSizeRule, EditsAreMeasuredWithinTheChange) {
  FlowchartModel m;
  int asked = 0;
  const FlowchartModel::SizeRule rule = documentSizeRule(NodeSizeRule{});
  m.setSizeRule([&](const FlowNode& n) {
    ++asked;
    return rule(n);
  });
  // Whoever hears of a change already sees the new box.
  QStringList stale;
  QObject::connect(&m, &FlowchartModel::changed, [&] {
    for (const FlowNode& n : m.nodes())
      if (n.layoutSize != nodeViewSize(n)) stale << n.title;
  });

  // A node that arrives with another view's size (the code chart preview's)
  // gets the document's.
  m.addNode(node(1, "Proses").copyWith({.layoutSize = QSizeF(300, 200)}));
  EXPECT_EQ(m.findNode(1)->layoutSize, nodeViewSize(*m.findNode(1)));
  m.addNodeAt(QPointF(800, 800), 0xFF64B5F6, FlowNodeShape::parallelogram, "Input", QString("read x"));
  EXPECT_TRUE(m.findNode(2)->layoutSize.has_value());

  struct Edit {
    const char* what;
    FlowNodeChanges changes;
  };
  const Edit edits[] = {
      {"longer title", {.title = kLongTitle}},
      {"payload (two-line form)", {.payload = QString("luas = panjang * lebar")}},
      {"circle (square)", {.shape = FlowNodeShape::circle}},
      {"title equal to the payload (one-line form)", {.title = QString("luas = panjang * lebar")}},
  };
  for (const Edit& e : edits) {
    const QSizeF before = *m.findNode(1)->layoutSize;
    ASSERT_TRUE(m.updateNode(1, e.changes)) << e.what;
    const FlowNode& n = *m.findNode(1);
    EXPECT_EQ(n.layoutSize, nodeViewSize(n)) << e.what;
    EXPECT_NE(*n.layoutSize, before) << e.what;  // each edit really changes the box
  }
  EXPECT_TRUE(stale.isEmpty()) << stale.join(", ").toStdString();

  // Moving or colouring a node leaves its text alone: nothing to measure.
  const int before = asked;
  m.updateNode(1, {.position = QPointF(1200, 900)}, false);
  m.updateNode(1, {.color = 0xFFE57373});
  EXPECT_EQ(asked, before);
}

TEST(DocumentSizeRule, UndoAndRedoRestoreTheMeasuredSize) {
  FlowchartModel m;
  m.setSizeRule(documentSizeRule(NodeSizeRule{}));
  m.addNode(node(1, "Proses"));
  const QSizeF small = *m.findNode(1)->layoutSize;
  m.updateNode(1, {.title = kLongTitle});
  const QSizeF large = *m.findNode(1)->layoutSize;
  ASSERT_NE(small, large);

  ASSERT_TRUE(m.undo());
  EXPECT_EQ(m.findNode(1)->layoutSize, small);
  ASSERT_TRUE(m.redo());
  EXPECT_EQ(m.findNode(1)->layoutSize, large);

  // An opened file holds no sizes: measured as it is read.
  const Json file = m.snapshot();
  FlowchartModel opened;
  opened.setSizeRule(documentSizeRule(NodeSizeRule{}));
  opened.restoreSnapshot(file);
  EXPECT_EQ(opened.findNode(1)->layoutSize, large);
}
