#pragma once
// PropertiesController: the sidebar's Properties tab without its widgets —
// which node it shows, the texts of its Title and Payload fields, and the
// edits of title, payload, colour, shape and input/output mode.
//
// The fields are loaded when another node is shown. A change made elsewhere
// to the shown node (Undo, the canvas) reloads a field the user is not typing
// in, so a later keystroke never writes stale text back; a title the document
// refuses (a second Start or Stop) is marked until the next accepted one.

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

#include "models/flow_node.h"

class WorkbenchController;

struct ColorSwatch {
  QString name;
  quint32 shade300;
  quint32 shade500;
};

enum class IoChoice { automatic, input, output };

class PropertiesController : public QObject {
  Q_OBJECT
 public:
  explicit PropertiesController(WorkbenchController& wb, QObject* parent = nullptr);

  // The 14 swatches of the Colour row, in order (red … grey).
  static const QList<ColorSwatch>& swatches();
  // What the I/O Mode list shows: the stored mode when it is exactly "input"
  // or "output", else Auto.
  static IoChoice ioChoiceOf(const FlowNode& node);
  static QString helpText();

  // The first node whose id is the selected node's; none when nothing is
  // selected or the id names no node.
  std::optional<FlowNode> shownNode() const;
  NodeId propsNodeId() const { return propsNodeId_; }
  QString titleText() const { return titleText_; }
  QString payloadText() const { return payloadText_; }
  bool titleRefused() const { return titleRefused_; }

  // Brings the fields up to date with the shown node; `typingTitle` and
  // `typingPayload` tell which field has the keyboard (kept as typed).
  void refresh(bool typingTitle = false, bool typingPayload = false);

  // Edits of the fields and controls.
  void editTitle(const QString& text);
  void editPayload(const QString& text);
  void chooseColor(int swatchIndex);
  void chooseShape(FlowNodeShape shape);
  void chooseIoMode(IoChoice choice);

  // After a document replacement: the next shown node is loaded afresh.
  void reset();

 Q_SIGNALS:
  // The field texts or the refusal mark changed from outside the fields.
  void fieldsLoaded();

 private:
  WorkbenchController& wb_;
  NodeId propsNodeId_ = -1;
  QString titleText_;
  QString payloadText_;
  // The node's values when the fields were last brought up to date.
  QString seenTitle_;
  QString seenPayload_;
  bool titleRefused_ = false;
};
