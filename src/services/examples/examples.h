#pragma once
// The thirteen built-in teaching charts. Each has its table (texts in
// Indonesian and English, shapes, colours, offsets from the base point, arrow
// order) and an inserter that follows the common rule of example_utils.h:
// language chosen now, base point from the view, nodes in table order with ids
// taken one by one from nextId, arrows in list order.

#include <functional>

#include "services/examples/example_utils.h"

class AppLocalizations;
class FlowchartModel;

using ExampleDone = std::function<void(const ExampleInsertResult&)>;

#define QV_DECLARE_EXAMPLE(TABLE, INSERTER)                                                       \
  const ExampleChart& TABLE();                                                                    \
  void INSERTER(const AppLocalizations& loc, FlowchartModel& model, const ExampleViewHost* host, \
                QObject* context, ExampleDone done = {});

QV_DECLARE_EXAMPLE(helloWorldExample, insertExampleHelloWorld)      // "Hello World"
QV_DECLARE_EXAMPLE(bangunDatarExample, insertExampleBangunDatar)    // "Bangun Datar"
QV_DECLARE_EXAMPLE(ifExample, insertExampleIf)                      // "If (Logika If)"
QV_DECLARE_EXAMPLE(switchExample, insertExampleSwitch)              // "Switch / Case"
QV_DECLARE_EXAMPLE(forExample, insertExampleFor)                    // "For Loop"
QV_DECLARE_EXAMPLE(whileExample, insertExampleWhile)                // "While Loop"
QV_DECLARE_EXAMPLE(doWhileExample, insertExampleDoWhile)            // "Do-While Loop"
QV_DECLARE_EXAMPLE(sumExample, insertExampleSum)                    // "Jumlah 1..n"
QV_DECLARE_EXAMPLE(primeExample, insertExamplePrime)                // "Bilangan Prima"
QV_DECLARE_EXAMPLE(factorialExample, insertExampleFactorial)        // "Factorial"
QV_DECLARE_EXAMPLE(fibonacciExample, insertExampleFibonacci)        // "Fibonacci"
QV_DECLARE_EXAMPLE(starTriangleExample, insertExampleStarTriangle)  // "Star Triangle"
QV_DECLARE_EXAMPLE(starPyramidExample, insertExampleStarPyramid)    // "Star Pyramid"

#undef QV_DECLARE_EXAMPLE

// Defines the inserter of a chart table (used by the example files).
#define QV_DEFINE_EXAMPLE_INSERTER(TABLE, INSERTER)                                                    \
  void INSERTER(const AppLocalizations& loc, FlowchartModel& model, const ExampleViewHost* host,      \
                QObject* context, ExampleDone done) {                                                 \
    insertExample(TABLE(), loc, model, host, context, std::move(done));                               \
  }
