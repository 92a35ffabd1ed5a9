#include "services/coach/flow_builder_coach.h"

#include "models/flowchart_model.h"

bool FlowBuilderCoach::isYesLabel(const QString& label) {
  static const QStringList kYes{QStringLiteral("ya"), QStringLiteral("yes"), QStringLiteral("true"),
                                QStringLiteral("1"),  QStringLiteral("y"),   QStringLiteral("benar")};
  return kYes.contains(label.trimmed().toLower());
}

std::optional<QString> FlowBuilderCoach::nextBranchLabel(const FlowchartModel& document, NodeId sourceId) {
  const FlowNode* source = document.findNode(sourceId);
  if (!source || source->shape != FlowNodeShape::diamond) return std::nullopt;
  int labelled = 0;
  bool yes = false;
  for (const Edge& e : document.edges()) {
    if (e.from != sourceId || !e.label || e.label->isEmpty()) continue;
    ++labelled;
    yes = yes || isYesLabel(*e.label);
  }
  if (!yes) return QStringLiteral("Ya");
  if (labelled < 2) return QStringLiteral("Tidak");
  return std::nullopt;
}
