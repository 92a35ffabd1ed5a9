#pragma once
// Flowchart node record: a box on the canvas with a shape, a title and an
// optional statement text, the rules that give a node its meaning outside the
// editor (Start/Stop titles, input or output, the variable an input fills),
// and the node's JSON form, which is the body of every flowchart file.
//
// Records are values. A C++ copy of a node stands for the same record (it
// shares the record identity that `isSameRecord` compares); `copyWith` and the
// JSON reader make new records. Only `layoutSize` changes during a record's
// life: the document sets it by the size rule a canvas installed
// (FlowchartModel::setSizeRule).

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <initializer_list>
#include <optional>
#include <utility>

#include "services/core/json.h"

using NodeId = qint64;

enum class FlowNodeShape { rectangle, rounded, diamond, circle, parallelogram, hexagon };

// "rectangle", "rounded", ... (the form used in JSON and log lines).
QString flowNodeShapeName(FlowNodeShape shape);
// Exact, case-sensitive match of a name; nullopt for any other text.
std::optional<FlowNodeShape> flowNodeShapeFromName(const QString& name);

inline constexpr double kDefaultNodeWidth = 180.0;
inline constexpr double kDefaultNodeHeight = 100.0;
inline const QSizeF kDefaultNodeSize{kDefaultNodeWidth, kDefaultNodeHeight};

// Free text annotations of a node, in insertion order (that order is written
// to the file and kept on reading).
class FlowMetadata {
 public:
  using Entry = std::pair<QString, QString>;
  FlowMetadata() = default;
  FlowMetadata(std::initializer_list<Entry> entries);

  // Replaces the value in place when the key exists, else appends.
  void insert(const QString& key, const QString& value);
  std::optional<QString> value(const QString& key) const;
  QString value(const QString& key, const QString& fallback) const;
  bool contains(const QString& key) const { return value(key).has_value(); }
  bool isEmpty() const { return entries_.isEmpty(); }
  qsizetype size() const { return entries_.size(); }
  const QList<Entry>& entries() const { return entries_; }

  bool operator==(const FlowMetadata& other) const { return entries_ == other.entries_; }

 private:
  QList<Entry> entries_;
};

// Fields for FlowNode::copyWith and FlowchartModel::updateNode: a field left
// empty keeps its value, so a copy can set but never clear an optional field.
// Metadata always carries over.
struct FlowNodeChanges {
  std::optional<NodeId> id;
  std::optional<QPointF> position;
  std::optional<QString> title;
  std::optional<quint32> color;
  std::optional<FlowNodeShape> shape;
  std::optional<QString> payload;
  std::optional<QString> ioMode;
  std::optional<QSizeF> layoutSize;
  std::optional<QSizeF> customSize;
};

class FlowNode {
 public:
  // An empty rectangle with id 0, for containers that need a default value.
  FlowNode();
  // Unless suppressCreationLog is set, writes the developer-log line
  // "FlowNode created id=..." (bulk makers such as converters and paste set it).
  FlowNode(NodeId id, QPointF position, QString title, quint32 color,
           FlowNodeShape shape = FlowNodeShape::rectangle, std::optional<QString> payload = std::nullopt,
           std::optional<QString> ioMode = std::nullopt, std::optional<FlowMetadata> metadata = std::nullopt,
           std::optional<QSizeF> layoutSize = std::nullopt, std::optional<QSizeF> customSize = std::nullopt,
           bool suppressCreationLog = false);

  NodeId id;
  QPointF position;  // the CENTRE of the node, canvas units
  QString title;
  quint32 color;  // ARGB
  FlowNodeShape shape;
  std::optional<QString> payload;
  std::optional<QString> ioMode;
  std::optional<FlowMetadata> metadata;
  std::optional<QSizeF> layoutSize;  // last measured size; never written to JSON
  std::optional<QSizeF> customSize;  // set by the user's resize

  // customSize, else layoutSize, else 180 by 100.
  QSizeF effectiveSize() const;
  // The effective size centred on the position.
  QRectF boundingRect() const;

  bool isStart() const;  // rounded or circle with a start title
  bool isStop() const;   // rounded or circle with a stop title

  FlowNode copyWith(const FlowNodeChanges& changes) const;

  // True when both refer to the same record (a copy of it, not an equal one).
  bool isSameRecord(const FlowNode& other) const { return recordId_ == other.recordId_; }

  // Keys in the file's order; "payload" and "ioMode" are null when absent.
  Json toJson() const;
  // Throws qv::JsonError for a missing or mistyped field. Writes the
  // "FlowNode.fromJson id=..." log line.
  static FlowNode fromJson(const Json& json);

 private:
  struct Quiet {};
  FlowNode(Quiet, NodeId id, QPointF position, QString title, quint32 color, FlowNodeShape shape);
  quint64 recordId_;
};

// Title rules (trimmed, lower case).
bool isStartTitle(const QString& text);  // start, mulai, awal, begin
bool isStopTitle(const QString& text);   // stop, selesai, akhir, end, berhenti
bool isTerminalTitle(const QString& text);

// "input", "output" or nullopt (not a parallelogram).
std::optional<QString> effectiveIoMode(const FlowNode& node);
// The variable an input node fills, or nullopt.
std::optional<QString> deriveInputVarName(const std::optional<QString>& payload, const std::optional<QString>& title);
// The question shown when an input node asks for a value.
QString inputPromptFor(const FlowNode& node);

// "^[A-Za-z_][A-Za-z0-9_]*$"
bool isSimpleIdentifier(const QString& text);
// Contains "readLineSync" or ";".
bool isSourceLikePayload(const QString& text);

// A fresh record identity (used by the records' constructors).
quint64 nextRecordIdentity();
