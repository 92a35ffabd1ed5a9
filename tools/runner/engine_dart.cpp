// Registers the Dart interpreter with the worker.
#include "services/runners/runner_job.h"
#include "services/runners/dart/dart_runner.h"

QUORVANE_RUNNER_ENGINE("dart", [](const RunnerRequest& request) { return runDartJob(request); });
