/*
 * Walks a parsed chart snapshot and throws at the first limit it breaks. Nodes come first, their
 * count and then each one's texts and size; the arrow count comes last. Values of an unexpected
 * JSON kind are passed over rather than refused.
 */
#include "models/chart_limits.h"

#include <QString>
#include <cmath>
#include <string>

namespace chartlimits {

namespace {

// Being noreturn, it ends the whole check, so callers need no return after it.
[[noreturn]] void refuse(const QString& message) { throw qv::JsonError(message.toStdString()); }

// Checks the id's kind before reading it, so building a message does not fail on an odd id.
QString nodeName(const Json& node) {
  const auto id = node.find("id");
  return id != node.end() && id->is_number_integer() ? QStringLiteral("node %1").arg(id->get<qint64>())
                                                      : QStringLiteral("a node");
}

void checkText(const Json& node, const char* field, const char* what) {
  const auto it = node.find(field);
  if (it == node.end() || !it->is_string()) return;
  const std::string& bytes = it->get_ref<const std::string&>();
  // UTF-8 has at least one byte per character: only a long one is counted.
  if (bytes.size() <= size_t(kMaxTextLength)) return;
  // Counts UTF-16 units: 6,000 two-byte letters take 12,000 bytes but count as 6,000 and pass,
  // while an emoji outside the basic plane counts as two.
  const qsizetype chars = QString::fromStdString(bytes).size();
  if (chars > kMaxTextLength)
    refuse(QStringLiteral("%1 has a %2 of %3 characters; a %2 may have at most %4")
               .arg(nodeName(node), QLatin1String(what))
               .arg(chars)
               .arg(kMaxTextLength));
}

// The 0 for an absent or non-numeric field is below both maximums, so a node without a custom size
// passes.
double number(const Json& node, const char* field) {
  const auto it = node.find(field);
  return it != node.end() && it->is_number() ? it->get<double>() : 0;
}

}  // namespace

void checkSnapshot(const Json& snapshot) {
  if (!snapshot.is_object()) return;
  const auto nodes = snapshot.find("nodes");
  if (nodes != snapshot.end() && nodes->is_array()) {
    // Tested before the loop, so an oversized list is refused without visiting its nodes.
    if (nodes->size() > size_t(kMaxNodes))
      refuse(QStringLiteral("the chart has %1 nodes; Quorvane opens charts of up to %2 nodes")
                 .arg(nodes->size())
                 .arg(kMaxNodes));
    for (const Json& node : *nodes) {
      if (!node.is_object()) continue;
      checkText(node, "title", "title");
      checkText(node, "payload", "payload");
      const double w = number(node, "customWidth"), h = number(node, "customHeight");
      // NaN compares false with any maximum, so it needs the isfinite test. Exactly 4000 × 3000
      // still passes.
      if (!std::isfinite(w) || !std::isfinite(h) || w > kMaxNodeWidth || h > kMaxNodeHeight)
        refuse(QStringLiteral("%1 is sized %2 × %3; a node may be at most %4 × %5")
                   .arg(nodeName(node), QString::number(w), QString::number(h))
                   .arg(kMaxNodeWidth)
                   .arg(kMaxNodeHeight));
    }
  }
  const auto edges = snapshot.find("edges");
  if (edges != snapshot.end() && edges->is_array() && edges->size() > size_t(kMaxEdges))
    refuse(QStringLiteral("the chart has %1 arrows; Quorvane opens charts of up to %2 arrows")
               .arg(edges->size())
               .arg(kMaxEdges));
}

}  // namespace chartlimits
