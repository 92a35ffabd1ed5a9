#pragma once
// CanvasController: the workbench rules for nodes on the canvas — placing a
// palette item (with the automatic arrow from the last anchor), selecting,
// moving with snapping (one history entry per gesture), resizing, the
// gestures on the empty background and the Delete key with the Start/Stop
// protection. No widgets: the page forwards the canvas's signals here.

#include <QByteArray>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <functional>
#include <optional>

#include "models/edge.h"
#include "models/flow_node.h"
#include "models/node_size.h"

class EdgeController;
class WorkbenchController;

// What a palette item carries when it is dragged onto the canvas.
struct PalettePayload {
  QString title;             // "t"
  FlowNodeShape shape;       // "s"
  quint32 color = 0;         // "c"
  std::optional<QString> io; // "io"
  // {"t","s","c","io"} as JSON; none when it is not such an object.
  static std::optional<PalettePayload> fromJson(const QByteArray& json);
  QByteArray toJson() const;
  static QString mimeType() { return QStringLiteral("application/x-quorvane-palette-node"); }
};

// The eight items of the node palette, in palette order: Start, Stop,
// Proses, Input, Output, Persiapan, Kondisi, Connector.
const QList<PalettePayload>& paletteItems();
// The item with this title (any letter case), or none.
std::optional<PalettePayload> paletteItem(const QString& title);

class CanvasController : public QObject {
  Q_OBJECT
 public:
  CanvasController(WorkbenchController& workbench, EdgeController& edges, QObject* parent = nullptr);

  // Both coordinates to the nearest multiple of 20 while snapping is on.
  QPointF snapped(QPointF p) const;
  // The first node (bottom-most) whose hit box holds p.
  std::optional<FlowNode> nodeAt(QPointF p) const;

  // Places a new node near p (its box's top-left corner, as dropped): false
  // when the document refuses it (a second Start or Stop).
  bool addNodeAtScene(QPointF p, quint32 color, const std::optional<QString>& ioMode, FlowNodeShape shape,
                      const QString& title);
  // A palette item dropped with its top-left corner at p; shows "<title> node added".
  bool dropPayload(const QByteArray& payload, QPointF p);

  void onNodeTap(NodeId id);
  void onNodeDoubleTap(NodeId id);
  // The end of a node drag with the shown centre.
  void onNodeMoveEnd(NodeId id, QPointF centre);
  void onNodeResizeEnd(NodeId id, QPointF centre, QSizeF size);

  // Background gestures (scene points).
  void onBackgroundPress(QPointF p);
  void onBackgroundTap();
  void onBackgroundDoubleTap(QPointF p);
  // A secondary press: the arrow under p, if any, for its menu.
  std::optional<Edge> onSecondaryPress(QPointF p) const;
  void onHover(QPointF p);

  // Delete and Backspace; also the Delete command. Nothing while a text field
  // has the keyboard.
  void deleteSelected();
  // Whether keyboard input belongs to a text field (the page tells).
  void setEditingText(std::function<bool()> editing) { editingText_ = std::move(editing); }
  bool isEditingText() const { return editingText_ && editingText_(); }
  // Runs a shortcut's action unless a text field has the keyboard.
  void runCanvasAction(const std::function<void()>& action);

  static QString protectedMessage() {
    return QStringLiteral("Tidak dapat menghapus: setiap flowchart harus memiliki node Start dan Stop");
  }

 Q_SIGNALS:
  void editLabelRequested(const Edge& edge);
  // The page shows the node's properties (the sidebar's Properties tab).
  void propertiesRequested();

 private:
  WorkbenchController& wb_;
  EdgeController& edges_;
  std::function<bool()> editingText_;
  std::optional<QPointF> lastTapPos_;
};
