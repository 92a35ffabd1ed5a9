#pragma once
// MobileSelectionCommands: copy, paste, duplicate and delete of the phone
// screen's selection. The clipboard is the screen's own (file-form records of
// nodes and of the arrows between them); it survives document replacements
// and ends with the screen. The system clipboard is never touched.
//
// The selection is the ordered set of selected ids when it is not empty, else
// the selected node alone, else nothing. Paste and duplicate add one history
// entry per accepted copy and per arrow, select the copies and make the last
// one the selected node. Delete refuses the whole selection while it holds
// the only Start or the only Stop.

#include <QList>
#include <QObject>

#include "models/edge.h"
#include "models/flow_node.h"

class MobileEditorState;
struct MobileAsk;

class MobileSelectionCommands : public QObject {
  Q_OBJECT
 public:
  static inline const QString kProtectedMessage =
      QStringLiteral("Tidak dapat menghapus: setiap flowchart harus memiliki node Start dan Stop");
  static constexpr QPointF kCopyOffset{40, 40};

  MobileSelectionCommands(MobileEditorState& state, const MobileAsk& ask, QObject* parent = nullptr);

  // The working set, in selection order.
  QList<NodeId> selection() const;

  void copySelectedNodes();
  void pasteNodes();
  void duplicateSelectedNodes();
  // True when something was deleted.
  bool deleteSelectedNodes();

 private:
  // Adds copies of `sources` and of the `edges` whose ends were both copied.
  void makeCopies(const QList<FlowNode>& sources, const QList<Edge>& edges);

  MobileEditorState& state_;
  const MobileAsk& ask_;
};
