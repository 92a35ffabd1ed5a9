// Registers the Python interpreter with the worker.
#include "services/runners/runner_job.h"
#include "services/runners/python/py_runner.h"

QUORVANE_RUNNER_ENGINE("python", runPythonJob);
