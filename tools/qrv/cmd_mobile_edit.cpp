// qrv mobile-edit / mobile-open: the phone screen's editing commands on a
// chart file, without a window. mobile-edit runs the commands of --do one
// after another and prints the nodes, arrows, selection and messages after
// each; mobile-open opens a file as the screen does and prints its message
// and the chart. Questions are answered "yes" unless --answer gives them.
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <deque>
#include <memory>

#include "controllers/desktop/run_clock.h"
#include "controllers/mobile/mobile_doc_replacer.h"
#include "controllers/mobile/mobile_edge_controller.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_files.h"
#include "controllers/mobile/mobile_gesture_controller.h"
#include "controllers/mobile/mobile_node_sheets.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "controllers/mobile/mobile_selection_commands.h"
#include "flow_file.h"
#include "models/flowchart_model.h"
#include "qrv_command.h"
#include "services/core/preferences.h"
#include "services/files/private_files.h"

namespace {

const char* kEditUsage =
    "usage: qrv mobile-edit FILE --do \"tap 3; shift-tap 5; copy; paste; connect 2 4; tip 2-4 500,300; add-bend 2-4; "
    "reverse 2-4; autolayout; undo\" [--snap off] [--mode straight|elbow] [--answer TEXT ...] [--out FILE]\n"
    "commands: tap N | shift-tap N | double-tap N | copy | paste | duplicate | delete | move N X,Y |\n"
    "          connect A B | connect-drag A X,Y | select A-B | tip A-B X,Y | add-bend A-B | bend A-B I DX,DY |\n"
    "          port A-B DX,DY | label A-B TEXT | reverse A-B | delete-edge A-B | add SHAPE [TITLE] |\n"
    "          autolayout | undo | redo | new | example KEY\n";

// Up to ten significant digits without trailing zeros, so 500 prints as "500" and 12.5 as "12.5".
QString fmt(double v) { return QString::number(v, 'g', 10); }
QString pt(QPointF p) { return fmt(p.x()) + "," + fmt(p.y()); }

// Reads "X,Y", the form pt prints. Anything but two numbers gives no point, which makes the
// command unreadable.
std::optional<QPointF> parsePoint(const QString& s) {
  const QStringList xy = s.split(u',');
  bool a = false, b = false;
  if (xy.size() != 2) return std::nullopt;
  const double x = xy[0].toDouble(&a), y = xy[1].toDouble(&b);
  if (!a || !b) return std::nullopt;
  return QPointF(x, y);
}

// Reads "2-4" as the pair (2, 4), source first. A minus sign in an id would add a third part, so
// negative ids are refused.
std::optional<std::pair<NodeId, NodeId>> parseEnds(const QString& s) {
  const QStringList ab = s.split(u'-');
  bool a = false, b = false;
  if (ab.size() != 2) return std::nullopt;
  const NodeId from = ab[0].toLongLong(&a), to = ab[1].toLongLong(&b);
  if (!a || !b) return std::nullopt;
  return std::pair(from, to);
}

// One phone screen with what it depends on. The order of the fields matters: they are built from
// top to bottom and destroyed in reverse, so the model, preferences and clock exist before the
// screen and outlive it.
struct Session {
  // The autosave and its recovery stay out of the user's own folder.
  QTemporaryDir privateDir;
  // The value itself is not used; the field exists so that its initializer runs at this point,
  // after the folder is created and before the preferences and the screen are built.
  bool rooted = [this] {
    privatefiles::setRootForTesting(privateDir.path());
    return true;
  }();
  FlowchartModel model;
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  ManualRunClock clock;
  MobileScreenController screen{model, *prefs, MobileClock::manual(clock)};
  QStringList messages;
  std::deque<QString> answers;

  Session() {
    // With no window to measure, the screen is told a fixed size of 400 by 650.
    screen.setViewport([] { return std::optional<QSizeF>(QSizeF(400, 650)); }, [] { return QSizeF(400, 650); });
    MobileAsk& ask = screen.ask();
    ask.showMessage = [this](const QString& m, int) { messages << m; };
    // This copies the function set just above, so the messages of the gesture controller land in
    // the same list.
    screen.gestures().hooks().showMessage = ask.showMessage;
    // Questions: the next --answer, else the last button (yes, Pulihkan, Ya ...).
    ask.choose = [this](const QString& title, const QString&, const QStringList& buttons,
                        std::function<void(std::optional<int>)> done) {
      int pick = int(buttons.size()) - 1;
      if (!answers.empty()) {
        // An answer must equal a button's text. One that matches none gives -1, which is reported
        // as dismissed, and it is used up all the same.
        pick = int(buttons.indexOf(answers.front()));
        answers.pop_front();
      }
      messages << QStringLiteral("? %1 → %2").arg(title, pick >= 0 ? buttons[pick] : QStringLiteral("(dismissed)"));
      done(pick >= 0 ? std::optional(pick) : std::nullopt);
    };
    ask.askText = [this](const QString& title, const QString&, const QString&,
                         std::function<void(std::optional<QString>)> done) {
      // Text questions have no default, so without an answer left they count as cancelled. They
      // draw from the same queue as the button questions, so --answer values must stand in the
      // order the questions come up.
      std::optional<QString> a;
      if (!answers.empty()) {
        a = answers.front();
        answers.pop_front();
      }
      messages << QStringLiteral("? %1 → %2").arg(title, a ? *a : QStringLiteral("(cancelled)"));
      done(a);
    };
    // The edge dialog is always cancelled; label, reverse and delete-edge call applyEdgeAction
    // themselves instead of going through it.
    screen.edges().edgeDialog = [](const Edge&, std::function<void(MobileEdgeAction, QString)> done) {
      done(MobileEdgeAction::cancel, {});
    };
  }
  ~Session() {
    // The screen is closed while the private root is still in force, so files touched by closing
    // stay in the temporary folder. Only then is the root reset.
    screen.close();
    privatefiles::setRootForTesting({});
  }
  MobileEditorState& state() { return screen.state(); }
  // The document queue runs from the event loop; animations on the clock.
  void settle() {
    // Runs at least three rounds, since i must reach 2, and goes on while an insertion is under
    // way, but stops after fifty so that a stuck insertion cannot hang the tool. Events come
    // before the clock in each round, so timers started by an event run in the same round.
    for (int i = 0; i < 50; ++i) {
      QCoreApplication::processEvents();
      clock.runAll(qint64(1) << 40);
      if (!state().inserting && i >= 2) break;
    }
  }
  // The direction counts: edge(2, 4) does not find an arrow from 4 to 2. The result is a copy of
  // the first match, not a reference into the model.
  std::optional<Edge> edge(NodeId a, NodeId b) const {
    for (const Edge& e : model.edges())
      if (e.from == a && e.to == b) return e;
    return std::nullopt;
  }
};

void printChart(Session& s) {
  QTextStream& o = qrv::out();
  for (const FlowNode& n : s.model.nodes()) {
    o << "  node " << n.id << " " << flowNodeShapeName(n.shape) << " (" << pt(n.position) << ") \"" << n.title << "\"";
    if (n.payload && !n.payload->isEmpty()) o << " payload=\"" << *n.payload << "\"";
    // This is the mode stored on the node, where qrv flow prints the effective one.
    if (n.ioMode) o << " mode=" << *n.ioMode;
    o << "\n";
  }
  for (const Edge& e : s.model.edges()) {
    o << "  arrow " << e.from << "->" << e.to;
    if (e.label) o << " \"" << *e.label << "\"";
    if (e.fromPortId || e.toPortId) o << " ports " << e.fromPortId.value_or("-") << ">" << e.toPortId.value_or("-");
    if (!e.waypoints.isEmpty()) {
      QStringList w;
      for (QPointF p : e.waypoints) w << pt(p);
      o << " bends " << w.join(' ');
    }
    o << "\n";
  }
}

void printState(Session& s) {
  printChart(s);
  QTextStream& o = qrv::out();
  const MobileEditorState& st = s.state();
  QStringList sel;
  for (NodeId id : st.multiSelection) sel << QString::number(id);
  o << "  selected " << (st.selectedNodeId ? QString::number(*st.selectedNodeId) : QStringLiteral("-")) << " set ["
    << sel.join(',') << "]";
  if (st.selectedEdge) o << " arrow " << st.selectedEdge->from << "->" << st.selectedEdge->to;
  if (st.connectMode) o << " connect-mode";
  o << "\n";
  for (const QString& m : s.messages) o << "  message " << m << "\n";
  // Clearing the list here makes each step show only the messages that came up since the previous
  // print.
  s.messages.clear();
}

// One command; false (with a reason) when it cannot be read.
bool runCommand(Session& s, const QString& line, QString* why) {
  // Words are read with value(), which gives an empty string past the end, so a missing argument
  // fails to parse instead of reading out of range.
  QStringList w = line.split(u' ', Qt::SkipEmptyParts);
  const QString cmd = w.value(0);
  MobileGestureController& g = s.screen.gestures();
  MobileEdgeController& edges = s.screen.edges();
  auto id = [&w](int i, NodeId* out) {
    bool ok = false;
    *out = w.value(i).toLongLong(&ok);
    return ok;
  };
  // Finds the arrow named as "A-B" and, as a side effect, makes it the selected one, since the
  // edge controller calls below take no arrow and work on the selection. An arrow that does not
  // exist leaves the selection alone.
  auto selectEdge = [&](const QString& ends) -> std::optional<Edge> {
    const auto e = parseEnds(ends);
    if (!e) return std::nullopt;
    const std::optional<Edge> found = s.edge(e->first, e->second);
    if (found) {
      s.state().selectedEdge = found;
      s.state().notify();
    }
    return found;
  };
  NodeId a = 0, b = 0;
  // Arguments are parsed inside the conditions. A known command with a bad argument therefore
  // matches no branch and ends in the last else as one that cannot be read.
  if ((cmd == u"tap" || cmd == u"shift-tap") && id(1, &a)) {
    g.onNodeTap(a, cmd == u"shift-tap");
  } else if (cmd == u"double-tap" && id(1, &a)) {
    g.onNodeDoubleTap(a);
  } else if (cmd == u"copy") {
    g.onShortcut(MobileGestureController::Shortcut::copy);
  } else if (cmd == u"paste") {
    g.onShortcut(MobileGestureController::Shortcut::paste);
  } else if (cmd == u"duplicate") {
    g.onShortcut(MobileGestureController::Shortcut::duplicate);
  } else if (cmd == u"delete") {
    g.onDeleteKey();
  } else if (cmd == u"move" && id(1, &a) && parsePoint(w.value(2))) {
    g.onNodeMoveEnd(a, *parsePoint(w.value(2)));
  } else if (cmd == u"connect" && id(1, &a) && id(2, &b)) {
    s.state().connectMode = true;
    edges.completeConnect(a, b);
  } else if (cmd == u"connect-drag" && id(1, &a) && parsePoint(w.value(2))) {
    // Plays a whole drag in the order a finger would make it: start at the node, move to the
    // point, let go there.
    s.state().connectMode = true;
    edges.connectDragStart(a);
    edges.connectDragMove(*parsePoint(w.value(2)));
    edges.connectDragEnd();
  } else if (cmd == u"select" && selectEdge(w.value(1))) {
  } else if (cmd == u"tip" && parsePoint(w.value(2)) && selectEdge(w.value(1))) {
    edges.startTipDrag();
    // The drag position is filled in when a tip drag starts. It must be checked before the
    // subtraction below dereferences it.
    if (!s.state().tipDragPos) {
      *why = QStringLiteral("the arrow has no tip to drag");
      return false;
    }
    // The finger stands 76 below where the lifted tip is dropped.
    const QPointF finger = *parsePoint(w.value(2)) + QPointF(0, 76);
    // dragTip takes a movement, not a position. For a target of 500,300 the finger is at 500,376;
    // if the tip drag stands at 450,320, the movement passed is 50,56.
    edges.dragTip(finger - *s.state().tipDragPos);
    edges.endTipDrag();
  } else if (cmd == u"add-bend" && selectEdge(w.value(1))) {
    // The new bend is dropped where it was created, as no move comes between start and end; the
    // bend command can shift it later.
    edges.startAddWaypoint();
    edges.endWaypointDrag();
  } else if (cmd == u"bend" && selectEdge(w.value(1)) && parsePoint(w.value(3))) {
    edges.startWaypointDrag(w.value(2).toInt());
    // The point is read as a shift DX,DY, not as a place on the chart.
    edges.dragWaypoint(*parsePoint(w.value(3)));
    edges.endWaypointDrag();
  } else if (cmd == u"port" && selectEdge(w.value(1)) && parsePoint(w.value(2))) {
    edges.dragSourcePort(*parsePoint(w.value(2)));
    edges.endSourcePortDrag();
  } else if (cmd == u"label" && selectEdge(w.value(1))) {
    // The selection is set because selectEdge has just succeeded. Words after the ends are joined
    // with single spaces, and with none the label text passed is empty.
    edges.applyEdgeAction(*s.state().selectedEdge, MobileEdgeAction::save, w.mid(2).join(' '));
  } else if (cmd == u"reverse" && selectEdge(w.value(1))) {
    edges.applyEdgeAction(*s.state().selectedEdge, MobileEdgeAction::reverse);
  } else if (cmd == u"delete-edge" && selectEdge(w.value(1))) {
    edges.applyEdgeAction(*s.state().selectedEdge, MobileEdgeAction::remove);
  } else if (cmd == u"add" && w.size() >= 2) {
    MobileNodeSheets& sheets = s.screen.sheets();
    MobileNodeDraft d = sheets.newAddDraft();
    bool known = false;
    for (FlowNodeShape shape : MobileNodeSheets::shapes())
      if (flowNodeShapeName(shape) == w[1]) {
        sheets.setAddShape(d, shape);
        known = true;
      }
    if (!known) {
      *why = QStringLiteral("no shape %1").arg(w[1]);
      return false;
    }
    // The title is set after the shape, so a title given on the command line stands whatever
    // setAddShape did to the draft. Without one the draft keeps its own.
    if (w.size() > 2) d.title = w.mid(2).join(' ');
    sheets.add(d);
  } else if (cmd == u"autolayout") {
    s.screen.autoLayout();
  } else if (cmd == u"undo") {
    g.onShortcut(MobileGestureController::Shortcut::undo);
  } else if (cmd == u"redo") {
    g.onShortcut(MobileGestureController::Shortcut::redo);
  } else if (cmd == u"new") {
    s.screen.replacer().newBlankFlowchart();
  } else if (cmd == u"example" && w.size() >= 2) {
    s.screen.replacer().chooseExample(w.mid(1).join(' '));
  } else {
    *why = cmd.isEmpty() ? QStringLiteral("empty command") : QStringLiteral("cannot read \"%1\"").arg(line);
    return false;
  }
  // Queued document work and animations are finished here, so the state printed next is the
  // settled one and the next command starts from it.
  s.settle();
  return true;
}

int mobileEdit(const QStringList& argsIn) {
  QStringList args = argsIn;
  const std::optional<QString> script = qrv::takeOption(args, QStringLiteral("--do"));
  const QString snap = qrv::takeOption(args, QStringLiteral("--snap")).value_or(QStringLiteral("on"));
  const QString mode = qrv::takeOption(args, QStringLiteral("--mode")).value_or(QStringLiteral("elbow"));
  const std::optional<QString> out = qrv::takeOption(args, QStringLiteral("--out"));
  const QStringList answers = qrv::takeAll(args, QStringLiteral("--answer"));
  if (args.size() != 1 || !script || (snap != u"on" && snap != u"off") || (mode != u"elbow" && mode != u"straight")) {
    qrv::err() << kEditUsage;
    return 2;
  }
  Session s;
  // The answers are queued before the screen starts, so they are ready for the first question
  // asked.
  for (const QString& a : answers) s.answers.push_back(a);
  // The chart goes into the model directly, before start(), and not through the screen's own file
  // opening as in mobile-open.
  if (!qrv::loadFlowchartFile(args[0], s.model, false)) return 1;
  s.screen.start();
  s.state().snapEnabled = snap == u"on";
  s.state().edgeMode = mode == u"straight" ? EdgeRenderMode::straight : EdgeRenderMode::elbow;
  qrv::out() << "start\n";
  printState(s);
  // Commands are cut at semicolons, so a label or title cannot contain one. simplified() trims and
  // collapses blanks, turning "  tap   3 " into "tap 3"; a part made only of blanks becomes an
  // empty command and stops the run.
  for (const QString& raw : script->split(u';', Qt::SkipEmptyParts)) {
    const QString line = raw.simplified();
    qrv::out() << "> " << line << "\n";
    QString why;
    // The first command that cannot be carried out ends the run with 1, and --out is then not
    // written, though the states printed so far remain.
    if (!runCommand(s, line, &why)) {
      qrv::err() << "qrv: " << why << "\n";
      return 1;
    }
    printState(s);
  }
  if (out) {
    QFile f(*out);
    if (!f.open(QIODevice::WriteOnly) || f.write(qv::dumpJson(s.model.snapshot(), 2)) < 0) {
      qrv::err() << "qrv: cannot write " << *out << "\n";
      return 1;
    }
  }
  return 0;
}

int mobileOpen(const QStringList& args) {
  if (args.size() != 1) {
    qrv::err() << "usage: qrv mobile-open FILE\n";
    return 2;
  }
  Session s;
  s.screen.start();
  // The file is opened after start(), through the screen's own path, so its messages and questions
  // are collected like those of an edit. settle() then lets the queued work finish before anything
  // is printed.
  s.screen.files().openFlowchartFromPath(args[0]);
  s.settle();
  for (const QString& m : s.messages) qrv::out() << m << "\n";
  qrv::out() << "name " << s.state().docName << "\n";
  printChart(s);
  // Success is read from the recent files list: the preferences live in memory, so an entry there
  // stems from this run, and an empty list gives 1.
  return s.state().recentFiles.isEmpty() ? 1 : 0;
}

}  // namespace

QRV_COMMAND("mobile-edit", "mobile-edit FILE --do \"tap 3; copy; paste; connect 2 4; ...\" [--snap off] [--mode straight] [--out FILE]",
            "the phone screen's editing commands on a chart: nodes, arrows, selection and messages after each", mobileEdit);
QRV_COMMAND("mobile-open", "mobile-open FILE",
            "open a chart file as the phone screen does: \"Opened: ...\" or \"Failed to open file: ...\", then the chart",
            mobileOpen);
