// Registers the Dart interpreter with the worker.
#include <malloc.h>

#include "services/runners/runner_job.h"
#include "services/runners/dart/dart_runner.h"

QUORVANE_RUNNER_ENGINE("dart", [](const RunnerRequest& request) {
  // A Dart program's lists and strings grow by doubling. Above the
  // allocator's mapping threshold each doubling takes freshly mapped pages,
  // a fault for every 4 KiB, which in a fresh worker costs more than the
  // copying; from the heap (grown in huge pages in the worker) it does not.
  // The worker runs this one program, so the setting stays with it.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  return runDartJob(request);
});
