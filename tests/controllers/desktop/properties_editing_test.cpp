// The Properties tab's logic: which node it shows, when its fields load, and
// the edits of title, payload, colour, shape and input/output mode.
#include <gtest/gtest.h>

#include "controllers/desktop/properties_controller.h"
#include "models/flowchart_model.h"
#include "workbench_fixture.h"

namespace {
struct PropBench : Bench {
  PropertiesController props{*wb};
  void select(NodeId id) {
    wb->selectNodes({id}, id);
    props.refresh();
  }
};
}  // namespace

TEST(PropertiesEditing, FieldsLoadPerNodeAndFollowOutsideChangesUnlessTyping) {
  PropBench b;
  b.node(1, {200, 200}, "a = 1");
  b.node(2, {600, 200}, "b = 2");
  EXPECT_FALSE(b.props.shownNode());
  b.select(1);
  EXPECT_EQ(b.props.titleText(), "a = 1");
  EXPECT_EQ(b.props.payloadText(), "");
  b.select(2);
  EXPECT_EQ(b.props.titleText(), "b = 2");

  // Typing writes through, one history entry per keystroke.
  const int before = b.model.historyIndex();
  b.props.editTitle("b = 23");
  b.props.editTitle("b = 234");
  EXPECT_EQ(b.model.findNode(2)->title, "b = 234");
  EXPECT_EQ(b.model.historyIndex(), before + 2);

  // Undo while the field has the keyboard: the typed text stays.
  b.model.undo();
  b.props.refresh(/*typingTitle=*/true);
  EXPECT_EQ(b.props.titleText(), "b = 234");
  // Undo while it does not: the field shows the restored title, so the next
  // keystroke cannot write the undone text back.
  b.model.undo();
  b.props.refresh();
  EXPECT_EQ(b.props.titleText(), "b = 2");

  // A document replacement loads the next node afresh, even with the same id.
  b.wb->resetDocumentTransientState();
  EXPECT_EQ(b.props.propsNodeId(), -1);
  b.select(2);
  EXPECT_EQ(b.props.propsNodeId(), 2);
}

TEST(PropertiesEditing, RefusedTitleIsMarkedAndPayloadStoresEmptyText) {
  PropBench b;
  b.stop(1, {400, 700});
  b.node(2, {400, 300}, "");
  b.select(2);
  for (const char* typed : {"s", "st", "sto", "stop"}) b.props.editTitle(typed);
  EXPECT_EQ(b.model.findNode(2)->title, "sto");
  EXPECT_EQ(b.props.titleText(), "stop");
  EXPECT_TRUE(b.props.titleRefused());
  b.props.editTitle("stop!");
  EXPECT_FALSE(b.props.titleRefused());

  b.props.editPayload("x + 1");
  b.props.editPayload("");
  ASSERT_TRUE(b.model.findNode(2)->payload.has_value());
  EXPECT_EQ(*b.model.findNode(2)->payload, "");
  EXPECT_EQ(b.model.snapshot()["nodes"][1]["payload"], "");
}

TEST(PropertiesEditing, IoModeColourAndShape) {
  PropBench b;
  b.model.addNode(FlowNode(1, {300, 300}, "Output", 0xFFFFCA28, FlowNodeShape::parallelogram, QString(), QString("output"),
                           {}, {}, {}, true));
  b.model.addNode(FlowNode(2, {700, 300}, "Input", 0xFFFFCA28, FlowNodeShape::parallelogram, QString(), QString("INPUT"),
                           {}, {}, {}, true));
  EXPECT_EQ(PropertiesController::ioChoiceOf(*b.model.findNode(1)), IoChoice::output);
  // Capitals: the list shows Auto while the badge reads IN.
  EXPECT_EQ(PropertiesController::ioChoiceOf(*b.model.findNode(2)), IoChoice::automatic);
  EXPECT_EQ(effectiveIoMode(*b.model.findNode(2)), std::optional<QString>("input"));

  b.select(1);
  const int before = b.model.historyIndex();
  b.props.chooseIoMode(IoChoice::automatic);
  EXPECT_FALSE(b.model.findNode(1)->ioMode.has_value());
  EXPECT_EQ(b.model.historyIndex(), before + 1);
  EXPECT_EQ(effectiveIoMode(*b.model.findNode(1)), std::optional<QString>("input"));
  b.props.editPayload("\"hi\"");
  EXPECT_EQ(effectiveIoMode(*b.model.findNode(1)), std::optional<QString>("output"));
  b.props.chooseIoMode(IoChoice::input);
  EXPECT_EQ(b.model.findNode(1)->ioMode, std::optional<QString>("input"));

  b.props.chooseColor(0);
  EXPECT_EQ(b.model.findNode(1)->color, 0xFFE57373u);
  EXPECT_EQ(PropertiesController::swatches().size(), 14);
  EXPECT_EQ(PropertiesController::swatches()[5].shade300, 0xFF81C784u);
  EXPECT_EQ(PropertiesController::swatches()[13].shade300, 0xFFE0E0E0u);
  b.props.chooseShape(FlowNodeShape::hexagon);
  EXPECT_EQ(b.model.findNode(1)->shape, FlowNodeShape::hexagon);
}
