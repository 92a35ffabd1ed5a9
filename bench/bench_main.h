#pragma once
// Shared main for benchmark programs: an offscreen QApplication exists while
// benchmarks run, so text measurement and painting work without a display.
#include <QApplication>
#include <benchmark/benchmark.h>

#include "services/core/memory_policy.h"

#define QV_BENCHMARK_MAIN()                                               \
  int main(int argc, char** argv) {                                       \
    qv::keepFreedMemory();                                                \
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                   \
      qputenv("QT_QPA_PLATFORM", "offscreen");                            \
    QApplication app(argc, argv);                                         \
    ::benchmark::Initialize(&argc, argv);                                 \
    if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;   \
    ::benchmark::RunSpecifiedBenchmarks();                                \
    ::benchmark::Shutdown();                                              \
    return 0;                                                             \
  }
