// Registers the Pascal interpreter with the worker.
#include "services/runners/runner_job.h"
#include "services/runners/pascal/pascal_runner.h"

QUORVANE_RUNNER_ENGINE("pascal", runPascalJob);
