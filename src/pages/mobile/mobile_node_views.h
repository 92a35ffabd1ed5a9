#pragma once
// The phone screen's node views: the add-node and edit-node sheets
// (bottom-anchored dialogs) and the node properties overlay over the
// canvas. They show MobileNodeSheets' drafts and rules and forward edits;
// Enter takes a sheet's main button, Escape closes it.

#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <functional>
#include <optional>

#include "models/flow_node.h"

class AutoCloseTextField;
class IoModeBadge;
class MobileEditorState;
class MobileNodeSheets;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// A shape filled with a colour, 48 by 48.
class ShapePreview : public QWidget {
  Q_OBJECT
 public:
  explicit ShapePreview(QWidget* parent = nullptr);
  void setShape(FlowNodeShape shape, quint32 color);
  QSize sizeHint() const override { return {48, 48}; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  FlowNodeShape shape_ = FlowNodeShape::rectangle;
  quint32 color_ = 0xFF42A5F5;
};

// "Tambah Node": `added` gets the new node's id once the sheet closes on it.
QDialog* showAddNodeSheet(QWidget* page, MobileEditorState& state, MobileNodeSheets& sheets,
                          std::function<void(NodeId)> added);
// "Ubah Node #N".
QDialog* showEditNodeSheet(QWidget* page, MobileEditorState& state, MobileNodeSheets& sheets, NodeId id);

// The compact properties panel of the double-tapped node.
class NodePropertiesOverlay : public QFrame {
  Q_OBJECT
 public:
  NodePropertiesOverlay(MobileEditorState& state, MobileNodeSheets& sheets, QWidget* parent = nullptr);
  // Follows the node whose properties are open (reloading the fields when it changed).
  void refresh();
  QSize sizeHint() const override;
  QLineEdit* titleField() const;
  QWidget* payloadField() const;
  QLabel* titleProblem() const { return problem_; }

 Q_SIGNALS:
  void fullOptionsRequested(NodeId id);
  void fitRequested();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void rebuildChips(quint32 current);

  MobileEditorState& state_;
  MobileNodeSheets& sheets_;
  QLabel* header_;
  IoModeBadge* badge_;
  QComboBox* terminal_;
  AutoCloseTextField* title_;
  QLabel* problem_;
  AutoCloseTextField* payload_;
  QLabel* payloadHint_;
  QComboBox* shape_;
  QComboBox* mode_;
  QWidget* chips_;
  QList<QPushButton*> chipButtons_;
  QPushButton *delete_, *duplicate_, *fit_;
  bool loading_ = false;
};
