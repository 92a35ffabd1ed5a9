#include "services/runners/runner_spare.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

#include "services/runners/isolate_runner.h"

namespace runner_spare {
namespace {

// Workers on their way out, deleted once their process has ended.
struct Retired {
  QList<QProcess*> processes;
  ~Retired() { clear(2000); }
  void add(QProcess* p) {
    p->disconnect();
    p->setParent(nullptr);
    if (p->state() != QProcess::NotRunning) p->kill();
    processes.append(p);
    poll();
  }
  void poll() {
    for (qsizetype k = processes.size() - 1; k >= 0; --k) {
      QProcess* p = processes[k];
      if (p->state() == QProcess::NotRunning || p->waitForFinished(0)) {
        delete p;
        processes.removeAt(k);
      }
    }
  }
  void clear(int waitMs) {
    for (QProcess* p : std::as_const(processes)) {
      if (p->state() != QProcess::NotRunning) p->waitForFinished(waitMs);
      delete p;
    }
    processes.clear();
  }
};

// One per thread: QProcess objects belong to the thread that made them.
struct ThreadWorkers {
  Retired retired;
  QProcess* process = nullptr;  // the spare
  QString key;
  ~ThreadWorkers() { drop(); }  // the spare first, while `retired` still exists
  void drop() {
    if (!process) return;
    QProcess* p = process;
    process = nullptr;
    retired.add(p);
  }
};

thread_local ThreadWorkers slot;

bool enabled() { return qEnvironmentVariableIntValue("QUORVANE_RUNNER_NO_SPARE") != 1; }

// A spare started under other settings (another worker, test jobs switched
// on or off) must not serve the run.
QString keyFor(const QString& program) {
  return program + QLatin1Char('\n') + qEnvironmentVariable("QUORVANE_RUNNER_TEST_JOBS");
}

}  // namespace

QProcess* take(const QString& program, QObject* parent) {
  slot.retired.poll();
  if (!slot.process) return nullptr;
  if (!enabled() || slot.key != keyFor(program) || slot.process->state() == QProcess::NotRunning) {
    slot.drop();
    return nullptr;
  }
  QProcess* p = slot.process;
  slot.process = nullptr;
  p->setParent(parent);
  return p;
}

void replenish(const QString& program) {
  if (!enabled() || slot.process) return;
  static const bool cleanupRegistered = [] {
    // The main thread's spare goes with the application object.
    qAddPostRoutine([] {
      slot.drop();
      slot.retired.clear(2000);
    });
    return true;
  }();
  (void)cleanupRegistered;
  auto* p = new QProcess;
  prepareRunnerProcess(*p, program);
  p->start(QIODevice::ReadWrite);
  slot.process = p;
  slot.key = keyFor(program);
}

void discard() { slot.drop(); }

void retire(QProcess* process) {
  if (process) slot.retired.add(process);
}

}  // namespace runner_spare
