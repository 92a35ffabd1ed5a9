// Registers the C and C++ interpreters with the worker.
#include "services/runners/runner_job.h"
#include "services/runners/c/c_runner.h"

QUORVANE_RUNNER_ENGINE("c", runCJob);
QUORVANE_RUNNER_ENGINE("cpp", runCppJob);
