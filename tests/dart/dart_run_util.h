#pragma once
// Runs the Dart runner's worker job in this process, on a thread with the
// worker's stack size (deep recursion needs it), for the interpreter tests.

#include <pthread.h>

#include "services/runners/dart/dart_runner.h"

namespace darttest {

struct RunResult {
  RunnerOutcome::Status status = RunnerOutcome::Status::finished;
  QString text;
  bool outputLimit = false;
};

inline RunResult runDartFiles(const DartProjectFiles& files, const QString& entry, const QString& stdinText = {},
                              bool stdinClosed = false, int timeBudgetMs = 7000) {
  struct Job {
    RunnerRequest request;
    int budget;
    RunResult result;
  } job;
  job.request.language = QStringLiteral("dart");
  job.request.files = files;
  job.request.entry = entry;
  job.request.stdinText = stdinText;
  job.request.stdinClosed = stdinClosed;
  job.budget = timeBudgetMs;
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, kRunnerEngineStackBytes);
  pthread_t thread;
  pthread_create(
      &thread, &attr,
      [](void* p) -> void* {
        auto* j = static_cast<Job*>(p);
        try {
          const RunnerOutcome o = runDartJob(j->request, j->budget);
          j->result.status = o.status;
          j->result.text = o.text;
        } catch (const RunnerOutputLimit& limit) {
          j->result.outputLimit = true;
          j->result.text = limit.output;
        }
        return nullptr;
      },
      &job);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  return job.result;
}

inline RunResult runDart(const QString& source, const QString& stdinText = {}) {
  return runDartFiles({{QStringLiteral("main.dart"), source}}, QStringLiteral("main.dart"), stdinText);
}

// The console text of a program.
inline QString output(const QString& source, const QString& stdinText = {}) { return runDart(source, stdinText).text; }

inline QString errorPrefix() { return QStringLiteral("[dart_runner:zoned_print_capture:v4_stdin_eof] Error: "); }

}  // namespace darttest
