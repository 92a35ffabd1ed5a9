// qrv tutorial-sim: a lesson's program through the tutorial simulation, step
// by step, printing what the page's "Info" panel and status show.
#include <QObject>
#include <QPointer>
#include <map>

#include "controllers/tutorial/tutorial_simulation_controller.h"
#include "qrv_command.h"

namespace {

const char* kUsage = "usage: qrv tutorial-sim FILE --lang L [--input V]... [--steps N]";

// The run's waits pass at once: timers fire in order as soon as they are due.
class InstantClock : public SimulationClock {
 public:
  qint64 nowMs() const override { return now_; }
  // The multimap sorts by due time and keeps equal times in the order they were added. The context
  // is held weakly, so an entry whose context is null or destroyed by then is dropped without
  // being called.
  void after(int ms, QObject* context, std::function<void()> f) override {
    pending_.insert({now_ + ms, {QPointer<QObject>(context), std::move(f)}});
  }
  // Each entry leaves the map before its function runs, so the function may call after() again and
  // the loop picks that up too. With waits of 300 and 100 from time 0, the 100 one runs first; if
  // it asks for 50 more, that is due at 150 and still runs before 300.
  void drain() {
    while (!pending_.empty()) {
      auto node = pending_.extract(pending_.begin());
      // Time must not run backwards, even for an entry added with a negative wait.
      now_ = std::max(now_, node.key());
      if (node.mapped().first) node.mapped().second();
    }
  }

 private:
  qint64 now_ = 0;
  std::multimap<qint64, std::pair<QPointer<QObject>, std::function<void()>>> pending_;
};

// Any name not listed here, a misspelt one included, is run as Dart.
QString labelOf(const QString& lang) {
  const QString l = lang.toLower();
  if (l == u"c") return QStringLiteral("C");
  if (l == u"cpp" || l == u"c++") return QStringLiteral("C++");
  if (l == u"python") return QStringLiteral("Python");
  if (l == u"pascal") return QStringLiteral("Pascal");
  return QStringLiteral("Dart");
}

int runSim(const QStringList& argsIn) {
  QStringList args = argsIn;
  const std::optional<QString> lang = qrv::takeOption(args, QStringLiteral("--lang"));
  QStringList inputs = qrv::takeAll(args, QStringLiteral("--input"));
  const std::optional<QString> stepsText = qrv::takeOption(args, QStringLiteral("--steps"));
  bool ok = true;
  // -1 stands for no limit, as does any negative number given. Text that is no number clears ok
  // and ends in the usage message.
  const int steps = stepsText ? stepsText->toInt(&ok) : -1;
  if (args.size() != 1 || !lang || !ok) {
    qrv::err() << kUsage << Qt::endl;
    return 2;
  }
  const std::optional<QString> code = qrv::readFileOrComplain(args[0]);
  if (!code) return 1;
  // Declared before the controller, so it is destroyed after it.
  InstantClock clock;
  TutorialSimulationController sim(*code, labelOf(*lang), clock);
  sim.build();
  auto& o = qrv::out();
  if (!sim.conversionError().isEmpty()) {
    o << "Kode tidak bisa diubah menjadi flowchart: " << sim.conversionError() << "\n";
    return 1;
  }
  for (const QString& w : sim.warnings()) o << "Peringatan: " << w << "\n";
  o << "Flowchart: " << sim.model().nodes().size() << " node, " << sim.model().edges().size() << " panah\n";
  // Steps as "Langkah berikutnya" takes them; inputs answered in order,
  // "Batal" once they run out.
  for (int taken = 0; (steps < 0 || taken < steps) && !sim.finished() && taken < 1'000'000;) {
    if (sim.pendingInput()) {
      o << "Input? " << *sim.pendingInput() << "\n";
      sim.answerInput(inputs.isEmpty() ? std::nullopt : std::optional<QString>(inputs.takeFirst()));
    } else {
      sim.stepNext();
      ++taken;
    }
    // Runs the waits started by this action, so that finished() and pendingInput() are read after
    // them.
    clock.drain();
  }
  const QStringList vars = sim.variableEntries();
  o << "Variabel: " << (vars.isEmpty() ? QStringLiteral("-") : vars.join(QStringLiteral(", "))) << "\n";
  o << "Output:\n";
  if (sim.console().isEmpty()) o << "  -\n";
  for (const QString& line : sim.console()) o << "  " << line << "\n";
  if (auto node = sim.currentNode()) o << "Node: " << *node << "\n";
  o << "Status: " << sim.statusText() << "\n";
  return 0;
}

}  // namespace

QRV_COMMAND("tutorial-sim", "tutorial-sim FILE --lang L [--input V]... [--steps N]",
            "a lesson program through the tutorial simulation: its Info panel and status after N steps", runSim);
