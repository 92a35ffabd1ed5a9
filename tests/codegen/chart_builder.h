/*
 * Lets a test write a whole chart as one expression. The shape functions fill in an N with its
 * usual title, model() turns the N and A lists into real nodes and edges, and gen() also runs the
 * generator and returns the program text. The caller picks the ids, and arrows refer to nodes by
 * them.
 */
#pragma once
// Small charts for the generator tests, written as lists of nodes and arrows.

#include "models/edge.h"
#include "models/flow_node.h"
#include "models/flowchart_model.h"
#include "services/translation/code_generator.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <optional>

namespace cgtest {

struct N {
  qint64 id;
  FlowNodeShape shape;
  QString title;
  std::optional<QString> payload = std::nullopt;
  std::optional<QString> ioMode = std::nullopt;
};

struct A {
  qint64 from;
  qint64 to;
  std::optional<QString> label = std::nullopt;
};

inline N start(qint64 id) { return {id, FlowNodeShape::rounded, QStringLiteral("Mulai")}; }
inline N stop(qint64 id) { return {id, FlowNodeShape::rounded, QStringLiteral("Selesai")}; }
inline N process(qint64 id, const QString& payload) { return {id, FlowNodeShape::rectangle, QStringLiteral("Proses"), payload}; }
inline N prep(qint64 id, const QString& payload) { return {id, FlowNodeShape::hexagon, QStringLiteral("Persiapan"), payload}; }
inline N decision(qint64 id, const QString& payload) { return {id, FlowNodeShape::diamond, QStringLiteral("Kondisi"), payload}; }
inline N output(qint64 id, const QString& payload) {
  return {id, FlowNodeShape::parallelogram, QStringLiteral("Output"), payload, QStringLiteral("output")};
}
// The title comes before the payload because the title alone can name the variable: input(2, "n")
// leaves the payload unset and is still read into n.
inline N input(qint64 id, const QString& title, std::optional<QString> payload = std::nullopt) {
  return {id, FlowNodeShape::parallelogram, title, payload, QStringLiteral("input")};
}

inline std::unique_ptr<FlowchartModel> model(std::initializer_list<N> nodes, std::initializer_list<A> arrows) {
  auto m = std::make_unique<FlowchartModel>();
  // The height follows from the id, so id 3 lands at y = 100 + 120 * 3 = 460. Nodes go in before
  // the arrows that name them.
  for (const N& n : nodes)
    m->addNode(FlowNode(n.id, QPointF(400, 100 + 120 * n.id), n.title, 0xFF81C784u, n.shape, n.payload, n.ioMode,
                        std::nullopt, std::nullopt, std::nullopt, true));
  for (const A& a : arrows) m->addEdge(Edge(a.from, a.to, a.label));
  return m;
}

inline QString gen(std::initializer_list<N> nodes, std::initializer_list<A> arrows, TargetLang lang) {
  return generateCode(*model(nodes, arrows), lang);
}

}  // namespace cgtest
