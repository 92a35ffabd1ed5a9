#pragma once
// The Dart interpreter: compiles a package of in-memory Dart files and runs a
// library's entry function, with every print delivered to a hook. The runner
// reaches it on the engine contract through runDartProject (dart_runner.h),
// which rewrites the project's files and gathers the console text.
//
//   dartrun::DartProgram program;
//   QString error = program.compile(files, "package:default/__entry_wrapper.dart");
//   program.setPrintHook([](const QString& line) { ... });
//   program.run("main");   // throws DartRunFailure for an uncaught Dart error
//
// Phases: the front end (services/dart) parses each file; the compiler
// (dart_compile.cpp) resolves names to frame cells, globals, class members
// and built-ins and builds executable nodes (dart_nodes.h); the executor runs
// them. dart:core and dart:math are built in (dart_core.cpp, dart_core_lib.cpp);
// no other dart: library exists, so learner code has no file, process or
// network access.

#include <QList>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace dartrun {

class Interp;

// An uncaught Dart error: `text` is the thrown value's text form (for a
// FormatException its first line carries the message, as the VM prints it).
struct DartRunFailure {
  QString text;
};

// A compile error: the text begins "CompileError: ".
struct DartCompileFailure {
  QString text;
};

// Interpreter frames (calls, loop passes) alive in this process: none are
// left once every run has ended, closures kept in their own frame included.
std::int64_t liveFrameCount();

class DartProgram {
 public:
  DartProgram();
  ~DartProgram();
  DartProgram(const DartProgram&) = delete;
  DartProgram& operator=(const DartProgram&) = delete;

  // Compiles the files (normalised path -> source) of the package "default".
  // Throws DartCompileFailure.
  void compile(const QList<std::pair<QString, QString>>& files, const QString& entryLibrary);
  // The learner's main file: compile errors elsewhere add " di " + the file.
  void setMainFile(const QString& path);
  void setPrintHook(std::function<void(const QString&)> hook);
  // Milliseconds of running after which the program stops with DartRunFailure
  // "\x01timeout" (default kEngineTimeBudgetMs).
  void setTimeBudget(int ms);
  // Calls nested deeper than this end in "Stack Overflow" (default 6000).
  void setCallDepthLimit(int depth);
  // Runs the top-level function `name` of the entry library. Throws
  // DartRunFailure; lets RunnerOutputLimit and std::bad_alloc through.
  void run(const QString& name);

 private:
  std::unique_ptr<Interp> interp_;
};

}  // namespace dartrun
