/*
 * Pins down the rules by which flow nodes and edges are written to JSON, read back, copied and
 * interpreted. Most tests feed small tables or literal JSON through the records and compare the
 * exact text or fields, so a changed key order, number format or default shows up as a failure.
 * Reading is strict about types in some places and lenient in others, and the tables mark that
 * border. The later tests cover the meaning drawn from titles, shapes, payloads and I/O modes. Log
 * output is checked through a capture object that swaps Qt's global message handler for as long as
 * it lives.
 */
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QtGlobal>

#include "models/edge.h"
#include "models/flow_node.h"

using qv::parseJson;

namespace {

// Collects the developer-log lines written while it lives (they are off
// unless asked for).
class LogCapture {
 public:
  // The list is static and outlives each object, so it is emptied first. The handler has to be a
  // captureless lambda, because Qt takes a plain function pointer, and can therefore reach the
  // lines only through the static accessor.
  LogCapture() {
    lines().clear();
    QLoggingCategory::setFilterRules(QStringLiteral("quorvane.flow.debug=true"));
    previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& msg) {
      lines().append(msg);
    });
  }
  // Must run before another test logs, since handler and filter rules are process-wide. Only the
  // handler is saved; the rules are simply replaced, so captures should not overlap.
  ~LogCapture() {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
  }
  static QStringList& lines() {
    static QStringList l;
    return l;
  }

 private:
  // The handler in force before the capture, handed back on destruction.
  QtMessageHandler previous_;
};

Json j(const char* text) { return parseJson(QByteArray(text)); }

}  // namespace

TEST(FlowRecords, NodeWritesKeysInOrderWithRealsNullsAndUnsignedColour) {
  FlowNode n(1, QPointF(3, 4), "A", 0xFF81C784u, FlowNodeShape::rectangle, std::nullopt, std::nullopt,
             std::nullopt, std::nullopt, std::nullopt, true);
  // Whole coordinates keep a decimal point (3 becomes 3.0), and the colour is written unsigned:
  // 0xFF81C784 is 4286695300, where a signed 32-bit value would be negative. An absent payload or
  // ioMode is written as null, but absent metadata and custom size leave no key at all.
  EXPECT_EQ(qv::dumpJson(n.toJson()),
            R"({"id":1,"x":3.0,"y":4.0,"title":"A","color":4286695300,"shape":"rectangle","payload":null,"ioMode":null})");

  FlowNode full(7, QPointF(10.5, 20), "Baca", 0x80112233u, FlowNodeShape::parallelogram, QString("x"),
                QString("input"), FlowMetadata{{"role", "function"}, {"file", "a.dart"}}, QSizeF(10, 10),
                QSizeF(200, 120), true);
  // The 10 by 10 layout size does not appear in the output; only the custom size is stored, split
  // over two keys.
  EXPECT_EQ(qv::dumpJson(full.toJson()),
            R"({"id":7,"x":10.5,"y":20.0,"title":"Baca","color":2148606515,"shape":"parallelogram","payload":"x","ioMode":"input","metadata":{"role":"function","file":"a.dart"},"customWidth":200.0,"customHeight":120.0})");
}

TEST(FlowRecords, NodeRoundTripKeepsEverythingButLayoutSize) {
  FlowNode n(12, QPointF(-5.25, 1e6), "Mulai \"x\" ✓", 0x01020304u, FlowNodeShape::hexagon, QString("a = 1; b"),
             QString("output"), FlowMetadata{{"z", "1"}, {"a", "2"}}, QSizeF(1, 2), QSizeF(300, 90), true);
  // Goes through the dumped text rather than the JSON value alone, so the escaped quotes, the
  // non-ASCII tick and the large real are exercised too.
  const FlowNode r = FlowNode::fromJson(parseJson(qv::dumpJson(n.toJson())));
  EXPECT_EQ(r.id, 12);
  EXPECT_EQ(r.position, n.position);
  EXPECT_EQ(r.title, n.title);
  EXPECT_EQ(r.color, n.color);
  EXPECT_EQ(r.shape, n.shape);
  EXPECT_EQ(r.payload, n.payload);
  EXPECT_EQ(r.ioMode, n.ioMode);
  ASSERT_TRUE(r.metadata);
  // The keys were given as z then a, so a container that sorted them would fail here.
  EXPECT_EQ(r.metadata->entries(), n.metadata->entries());  // insertion order kept
  EXPECT_EQ(r.customSize, n.customSize);
  EXPECT_FALSE(r.layoutSize);
  EXPECT_FALSE(r.isSameRecord(n));
}

TEST(FlowRecords, NodeReadingRules) {
  // The defaults describe the plainest good outcome, a rectangle without custom size; they are
  // compared only when ok is true.
  struct Case {
    const char* json;
    bool ok;
    FlowNodeShape shape = FlowNodeShape::rectangle;
    bool customSize = false;
  };
  // Shape names match by exact case, and an unknown or null one falls back to rectangle, while a
  // shape that is not text is an error. A custom size needs both width and height; one alone is
  // ignored. Coordinates accept integers, but id does not accept 3.0.
  const Case cases[] = {
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1})", true},  // integer x accepted, shape absent
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"shape":null})", true},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"shape":"Diamond"})", true},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"shape":"triangle"})", true},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"shape":"diamond"})", true, FlowNodeShape::diamond},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"customWidth":50})", true},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"customWidth":50,"customHeight":null})", true},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"customWidth":50,"customHeight":60})", true,
       FlowNodeShape::rectangle, true},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"metadata":{"role":"function"}})", true},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"metadata":null,"payload":null})", true},
      {R"({"id":3.0,"x":3,"y":4,"title":"A","color":1})", false},
      {R"({"x":3,"y":4,"title":"A","color":1})", false},
      {R"({"id":1,"x":"3","y":4,"title":"A","color":1})", false},
      {R"({"id":1,"x":3,"y":4,"title":5,"color":1})", false},
      {R"({"id":1,"x":3,"y":4,"title":null,"color":1})", false},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1.5})", false},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"payload":3})", false},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"ioMode":true})", false},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"metadata":{"role":3}})", false},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"metadata":"x"})", false},
      {R"({"id":1,"x":3,"y":4,"title":"A","color":1,"shape":4})", false},
      {R"([1,2])", false},
  };
  for (const Case& c : cases) {
    if (!c.ok) {
      // Parsing happens inside the checked expression as well, so each rejected row has to be
      // well-formed JSON for the failure to come from the record's own rules.
      EXPECT_THROW(FlowNode::fromJson(j(c.json)), qv::JsonError) << c.json;
      continue;
    }
    const FlowNode n = FlowNode::fromJson(j(c.json));
    EXPECT_EQ(n.shape, c.shape) << c.json;
    EXPECT_EQ(n.customSize.has_value(), c.customSize) << c.json;
  }
}

TEST(FlowRecords, ColourKeepsOnlyTheLow32Bits) {
  EXPECT_EQ(FlowNode::fromJson(j(R"({"id":1,"x":0,"y":0,"title":"","color":4286695300})")).color, 0xFF81C784u);
  // 8581662596 is 4286695300 plus 2^32, so dropping the high bits gives the same colour as the
  // line above.
  EXPECT_EQ(FlowNode::fromJson(j(R"({"id":1,"x":0,"y":0,"title":"","color":8581662596})")).color, 0xFF81C784u);
  EXPECT_EQ(FlowNode::fromJson(j(R"({"id":1,"x":0,"y":0,"title":"","color":-1})")).color, 0xFFFFFFFFu);
  // This is 2^64 - 1, beyond a signed 64-bit integer, and must still be read without an error.
  EXPECT_EQ(FlowNode::fromJson(j(R"({"id":1,"x":0,"y":0,"title":"","color":18446744073709551615})")).color,
            0xFFFFFFFFu);
}

TEST(FlowRecords, LogLines) {
  // Has to exist before the first node is built, or the creation line would be missed.
  LogCapture log;
  FlowNode n(5, QPointF(90, 50.25), "Start", 1, FlowNodeShape::rounded);
  // The final true suppresses the creation line, which is why node 6 is missing from the expected
  // list.
  FlowNode quiet(6, QPointF(0, 0), "B", 1, FlowNodeShape::rectangle, std::nullopt, std::nullopt, std::nullopt,
                 std::nullopt, std::nullopt, true);
  (void)n.copyWith({.title = QString("x")});
  (void)FlowNode::fromJson(j(R"({"id":9,"x":1,"y":2,"title":"Cek","color":1,"shape":"diamond"})"));
  // Two lines in all: neither copyWith nor fromJson adds a creation line of its own. The y of
  // 50.25 is shown as 50.3, a half rounded away from zero; rounding half to even would give 50.2.
  EXPECT_EQ(LogCapture::lines(),
            QStringList({"FlowNode created id=5 title=\"Start\" shape=rounded pos=(90.0, 50.3)",
                         "FlowNode.fromJson id=9 title=\"Cek\" shape=diamond"}));
}

TEST(FlowRecords, EdgeJsonForms) {
  EXPECT_EQ(qv::dumpJson(Edge(1, 2).toJson()), R"({"from":1,"to":2})");
  // An empty label is still a label, so it is written, whereas the edge above without one has no
  // key.
  EXPECT_EQ(qv::dumpJson(Edge(1, 2, QString("")).toJson()), R"({"from":1,"to":2,"label":""})");
  EXPECT_EQ(qv::dumpJson(Edge(1, 2, QString("Ya"), QString("ya"), QString("p@1.000@0.400"),
                              {QPointF(10, 20), QPointF(30.5, 40)})
                             .toJson()),
            R"({"from":1,"to":2,"label":"Ya","fromPort":"ya","toPort":"p@1.000@0.400","waypoints":[[10.0,20.0],[30.5,40.0]]})");

  // The same distinction must survive reading: empty text gives a set label, null gives none.
  const Edge e = Edge::fromJson(j(R"({"from":1,"to":2,"label":""})"));
  ASSERT_TRUE(e.label);
  EXPECT_EQ(*e.label, "");
  EXPECT_FALSE(Edge::fromJson(j(R"({"from":1,"to":2,"label":null})")).label);
  EXPECT_EQ(Edge::fromJson(j(R"({"from":1,"to":2,"fromPort":"out","toPort":"in"})")).toPortId, QString("in"));
}

TEST(FlowRecords, EdgeReadingRulesAndWaypointForms) {
  const Edge e = Edge::fromJson(j(R"({"from":1,"to":2,"waypoints":[[10,20,30],{"x":5},[7],"s",{"x":1.5,"y":null},[1,2]]})"));
  // Traced entry by entry: [10,20,30] loses its third number, {"x":5} gets y 0, [7] and "s" are
  // dropped, and a null y counts as 0.
  EXPECT_EQ(e.waypoints, QList<QPointF>({QPointF(10, 20), QPointF(5, 0), QPointF(1.5, 0), QPointF(1, 2)}));
  // A waypoints value that is not a list reads as no waypoints instead of failing.
  EXPECT_TRUE(Edge::fromJson(j(R"({"from":1,"to":2,"waypoints":"abc"})")).waypoints.isEmpty());

  // A waypoint of the wrong form is skipped, but one of the right form holding text as a
  // coordinate is an error, as are mistyped ids, labels and ports.
  const char* bad[] = {
      R"({"from":1.0,"to":2})",           R"({"to":2})",
      R"({"from":1,"to":"2"})",           R"({"from":1,"to":2,"label":3})",
      R"({"from":1,"to":2,"toPort":[]})", R"({"from":1,"to":2,"waypoints":[["a",1]]})",
      R"({"from":1,"to":2,"waypoints":[{"x":"a"}]})", R"("edge")",
  };
  for (const char* t : bad) EXPECT_THROW(Edge::fromJson(j(t)), qv::JsonError) << t;
}

TEST(FlowRecords, CopyWithRules) {
  const Edge e(1, 2, QString("Ya"), QString("out"), QString("in"), {QPointF(1, 1)});
  // An unset field means keep, so removing a text takes the separate kClearText value.
  EXPECT_FALSE(e.copyWith({.label = kClearText}).label);
  EXPECT_EQ(e.copyWith({}).label, QString("Ya"));
  EXPECT_EQ(e.copyWith({.label = QString("Tidak")}).label, QString("Tidak"));
  const Edge moved = e.copyWith({.toId = 9, .toPortId = kClearText});
  EXPECT_EQ(moved.from, 1);
  EXPECT_EQ(moved.to, 9);
  EXPECT_FALSE(moved.toPortId);
  EXPECT_EQ(moved.fromPortId, QString("out"));
  EXPECT_EQ(moved.waypoints.size(), 1);
  EXPECT_FALSE(moved.isSameRecord(e));
  const Edge alias = e;
  // A plain copy still counts as the same record; the copyWith result above, with its changed
  // fields, does not.
  EXPECT_TRUE(alias.isSameRecord(e));

  FlowNode n(1, QPointF(0, 0), "A", 1, FlowNodeShape::rectangle, QString("p"), std::nullopt,
             FlowMetadata{{"role", "function"}}, QSizeF(5, 5), std::nullopt, true);
  // The nullopt payload here means "leave alone", so "p" stays.
  const FlowNode c = n.copyWith({.payload = std::nullopt, .customSize = QSizeF(9, 9)});
  EXPECT_EQ(c.payload, QString("p"));
  EXPECT_EQ(c.metadata, n.metadata);
  EXPECT_EQ(c.layoutSize, QSizeF(5, 5));
  // The custom size wins over the layout size, which the copy still carries unchanged.
  EXPECT_EQ(c.effectiveSize(), QSizeF(9, 9));
  // The box is centred on the position: with no custom size, the 5 by 5 layout size reaches 2.5
  // either way from the origin.
  EXPECT_EQ(n.boundingRect(), QRectF(-2.5, -2.5, 5, 5));
}

TEST(FlowRecords, TitleRulesAndStartStop) {
  EXPECT_TRUE(isStartTitle(" Mulai "));
  EXPECT_TRUE(isStartTitle("BEGIN"));
  EXPECT_TRUE(isStopTitle("Berhenti"));
  EXPECT_FALSE(isStopTitle("finish"));
  // Whitespace of any kind around the word; no prefix or longer word.
  EXPECT_TRUE(isStopTitle(QString::fromUtf8("\u00a0Selesai\t")));
  EXPECT_FALSE(isStopTitle("Selesaikan"));
  EXPECT_FALSE(isStartTitle("Mula"));
  EXPECT_FALSE(isStartTitle(""));
  // Lower-casing follows Unicode: the Kelvin sign lowers to "k", a dotted
  // capital I to two characters.
  EXPECT_TRUE(isStopTitle(QString::fromUtf8("A\u212aHIR")));
  // The lowered capital leaves an extra combining dot after the i, so the word no longer equals
  // "akhir".
  EXPECT_FALSE(isStopTitle(QString::fromUtf8("AKH\u0130R")));
  auto node = [](FlowNodeShape s, const char* title) {
    return FlowNode(1, QPointF(), title, 0, s, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    std::nullopt, true);
  };
  // The title alone does not decide: rounded and circle shapes qualify below, while a rectangle or
  // diamond with a matching word does not.
  EXPECT_FALSE(node(FlowNodeShape::rectangle, "Start").isStart());
  EXPECT_TRUE(node(FlowNodeShape::rounded, "Start").isStart());
  EXPECT_TRUE(node(FlowNodeShape::circle, "end").isStop());
  EXPECT_FALSE(node(FlowNodeShape::diamond, "end").isStop());
}

TEST(FlowRecords, EffectiveIoMode) {
  struct Case {
    FlowNodeShape shape;
    std::optional<QString> ioMode, payload, expected;
  };
  const auto P = FlowNodeShape::parallelogram;
  const std::optional<QString> none;
  // A given mode is trimmed and compared without case; one naming both directions counts as input,
  // and an unknown one as output. With no mode or an empty one the payload decides: some text
  // means output, blank means input. Shapes other than the parallelogram have no mode.
  const Case cases[] = {
      {P, QString("Output"), none, QString("output")},     {P, QString(" INPUT "), none, QString("input")},
      {P, QString("input/output"), none, QString("input")}, {P, QString("xyz"), none, QString("output")},
      {P, none, QString("x"), QString("output")},           {P, none, QString("  "), QString("input")},
      {P, QString(""), none, QString("input")},             {FlowNodeShape::rectangle, QString("input"), none, none},
  };
  for (const Case& c : cases) {
    FlowNode n(1, QPointF(), "T", 0, c.shape, c.payload, c.ioMode, std::nullopt, std::nullopt, std::nullopt, true);
    EXPECT_EQ(effectiveIoMode(n), c.expected) << c.ioMode.value_or("<none>").toStdString();
  }
}

TEST(FlowRecords, DeriveInputVarNameAndPrompt) {
  struct Case {
    const char* payload;
    const char* title;
    std::optional<QString> expected;
  };
  // The payload is tried before the title, and the first usable name wins, so "x, y" gives x.
  // Prompt words such as "Input" or "Masukkan" are passed over when another name follows, but
  // "Masukkan" on its own is returned. Lower-case "masukkan" in a payload is not passed over, and
  // digits alone give no name.
  const Case cases[] = {
      {"nilai", "", QString("nilai")},
      {"", "Input angka", QString("angka")},
      {"x, y", "Input", QString("x")},
      {"", "Masukkan", QString("Masukkan")},
      {"123", "", std::nullopt},
      {"", "", std::nullopt},
      {"masukkan x", "", QString("masukkan")},
      {"Masukkan x", "", QString("x")},
      {"  umur  ", "Input", QString("umur")},
      {"", "Masukkan nilai x input", QString("x")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(deriveInputVarName(QString(c.payload), QString(c.title)), c.expected) << c.payload << " / " << c.title;

  auto prompt = [](const char* title, std::optional<QString> payload) {
    return inputPromptFor(FlowNode(1, QPointF(), title, 0, FlowNodeShape::parallelogram, payload, std::nullopt,
                                   std::nullopt, std::nullopt, std::nullopt, true));
  };
  EXPECT_EQ(prompt("Input", QString("x")), "Input: x");
  EXPECT_EQ(prompt("", QString(" x ")), "x");
  // With neither title nor payload a general prompt is used.
  EXPECT_EQ(prompt("", std::nullopt), "Masukkan nilai:");
  EXPECT_EQ(prompt("Masukkan", QString("x;")), "Masukkan x:");
  // The payload is a read call rather than a name, so the prompt takes "umur" from the title.
  EXPECT_EQ(prompt("Baca umur", QString("stdin.readLineSync()")), "Masukkan umur:");
}
