#pragma once
// A function of converted source code: its parameter names and its body's
// statement lines as the converter cut them. The converter fills a registry of
// them; a run passes it on and the evaluator only reads it.
//
// A function converted whole also carries its body as a small chart (loops,
// switch and break included), which a call runs instead of the lines, and the
// declared types of its parameters and result, which the call applies
// ("double x" makes an integer argument a real).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "models/edge.h"
#include "models/flow_node.h"

// The body of a function as a chart: from its Start node to a return node
// (title "return", payload "return <expression>") or its Stop node.
struct FunctionFlow {
  QList<FlowNode> nodes;
  QList<Edge> edges;
  // The variable whose value the function gives when its body ends without
  // a return (a Pascal function's result); empty for none.
  QString resultVariable;
};

struct UserFunction {
  QStringList params;
  QStringList body;
  // Declared type of each parameter ("" when none), and of the result.
  QStringList paramTypes;
  QString returnType;
  std::shared_ptr<const FunctionFlow> flow;
};

// Function name -> function. An absent registry and an empty one behave alike.
using UserFunctions = QHash<QString, UserFunction>;
