#pragma once
// The phone screen without a window: a document, an in-memory preferences
// store, a manual clock and the screen controller on a 400 x 650 viewport.
// Toasts, messages, questions and result sheets are recorded; questions are
// answered from a queue (empty: the card stays open).

#include <QPointF>
#include <QTest>
#include <deque>
#include <memory>
#include <optional>

#include "controllers/desktop/run_clock.h"
#include "controllers/mobile/mobile_code_controller.h"
#include "controllers/mobile/mobile_editor_state.h"
#include "controllers/mobile/mobile_gesture_controller.h"
#include "controllers/mobile/mobile_run_controller.h"
#include "controllers/mobile/mobile_screen_controller.h"
#include "controllers/mobile/mobile_view_control.h"
#include "editing/qt_print.h"
#include "models/flowchart_model.h"
#include "services/core/preferences.h"

struct MobileFixture {
  FlowchartModel model;
  std::unique_ptr<Preferences> prefs{Preferences::createInMemory()};
  ManualRunClock clock;
  QSizeF viewport{400, 650};
  bool laidOut = true;
  MobileScreenController screen{model, *prefs, MobileClock::manual(clock)};
  QStringList toasts, messages, prompts, events;
  std::deque<std::optional<QString>> answers;
  std::function<void(std::optional<QString>)> pendingAnswer;
  std::optional<MobileRunResult> result;
  std::function<void()> closeResult;
  // Questions of the editing controllers: "title|text" of each, answered from
  // `choices` (empty: dismissed); text questions "title|label|initial",
  // answered from `texts` (empty: cancelled).
  QStringList questions, textQuestions;
  std::deque<std::optional<int>> choices;
  std::deque<std::optional<QString>> texts;

  explicit MobileFixture(bool start = true) {
    screen.setViewport([this]() -> std::optional<QSizeF> { return laidOut ? std::optional(viewport) : std::nullopt; },
                       [] { return QSizeF(400, 738); });
    QObject::connect(&state(), &MobileEditorState::toastChanged, [this] {
      if (!state().toastText.isEmpty()) toasts << state().toastText;
    });
    MobileRunHooks& h = run().hooks();
    h.showMessage = [this](const QString& m, int) { messages << m; };
    h.recordEvent = [this](const QString& e) { events << e; };
    h.askInput = [this](const QString& prompt, std::function<void(std::optional<QString>)> answer) {
      prompts << prompt;
      if (answers.empty()) {
        pendingAnswer = std::move(answer);
        return;
      }
      const std::optional<QString> a = answers.front();
      answers.pop_front();
      answer(a);
    };
    h.showResult = [this](const MobileRunResult& r, std::function<void()> closed) {
      result = r;
      closeResult = std::move(closed);
    };
    code().hooks().showMessage = [this](const QString& m, int) { messages << m; };
    gestures().hooks().showMessage = [this](const QString& m, int) { messages << m; };
    MobileAsk& ask = screen.ask();
    ask.showMessage = [this](const QString& m, int) { messages << m; };
    ask.choose = [this](const QString& title, const QString& text, const QStringList&,
                        std::function<void(std::optional<int>)> done) {
      questions << title + "|" + text;
      std::optional<int> a;
      if (!choices.empty()) {
        a = choices.front();
        choices.pop_front();
      }
      done(a);
    };
    ask.askText = [this](const QString& title, const QString& label, const QString& initial,
                         std::function<void(std::optional<QString>)> done) {
      textQuestions << title + "|" + label + "|" + initial;
      std::optional<QString> a;
      if (!texts.empty()) {
        a = texts.front();
        texts.pop_front();
      }
      done(a);
    };
    if (start) screen.start();
  }

  MobileEditorState& state() { return screen.state(); }
  MobileViewControl& view() { return screen.view(); }
  MobileGestureController& gestures() { return screen.gestures(); }
  MobileCodeController& code() { return screen.code(); }
  MobileRunController& run() { return screen.run(); }

  NodeId add(NodeId id, const QString& title, FlowNodeShape shape = FlowNodeShape::rectangle,
             std::optional<QString> payload = std::nullopt, std::optional<QString> io = std::nullopt,
             QPointF at = {}) {
    const QPointF pos = at.isNull() ? QPointF(400, 100 + 150 * id) : at;
    model.addNode(FlowNode(id, pos, title, 0xFF64B5F6, shape, payload, io, {}, {}, {}, true));
    return id;
  }
  void arrow(NodeId a, NodeId b, std::optional<QString> label = std::nullopt) { model.addEdge(Edge(a, b, label)); }
  // Start -> one process node per statement text -> Stop.
  void chain(const QStringList& statements) {
    add(1, QStringLiteral("Start"), FlowNodeShape::rounded);
    NodeId id = 2;
    for (const QString& s : statements) {
      add(id, QString(), FlowNodeShape::rectangle, s);
      arrow(id - 1, id);
      ++id;
    }
    add(id, QStringLiteral("Stop"), FlowNodeShape::rounded);
    arrow(id - 1, id);
  }
  // Runs everything that is due until the clock has nothing left.
  void settle() { clock.runAll(qint64(1) << 40); }
  // Lets the event loop (the document queue) and the clock run until `done`
  // holds, at most about a second; without a condition, until no
  // replacement runs any more.
  bool pump(const std::function<bool()>& done = {}) {
    for (int i = 0; i < 200; ++i) {
      if (done ? done() : i >= 10 && !state().inserting) break;
      QTest::qWait(5);
      settle();
    }
    return done ? done() : true;
  }
  QStringList traceTexts() const {
    QStringList texts;
    if (const MobileRunTrace* t = screen.run().trace())
      for (const MobileRunLine& l : t->lines()) texts << l.text;
    return texts;
  }
};
