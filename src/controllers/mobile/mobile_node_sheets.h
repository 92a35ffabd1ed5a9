#pragma once
// MobileNodeSheets: the rules of the phone screen's add-node sheet, edit-node
// sheet and node properties overlay, without their widgets. The sheets keep a
// draft (shape, title, payload, mode, colour) that the controls change through
// these functions; adding, saving and deleting write to the document, each
// change one undo step.
//
// Terminal titles: a rounded node is the chart's Start or Stop, and a chart
// has at most one of each; the option lists below offer only the titles a
// rounded node may still take.

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

#include "models/flow_node.h"

class FlowchartModel;
class MobileEditorState;
class MobileSelectionCommands;
class MobileViewControl;
struct MobileAsk;

// The working values of an open sheet.
struct MobileNodeDraft {
  FlowNodeShape shape = FlowNodeShape::rectangle;
  QString title;
  QString payload;
  QString mode;  // "", "input" or "output"
  quint32 color = 0;
};

// Why the overlay refused a typed title (empty: accepted).
struct MobileTitleEdit {
  bool accepted = true;
  QString reason;
};

// updateNode with the node's payload and input/output mode removed on
// request, as one history entry. A removed payload is stored as an empty
// text, which every reader of the document takes as no payload.
bool updateNodeClearing(FlowchartModel& model, NodeId id, FlowNodeChanges changes, bool clearPayload,
                        bool clearIoMode);

class MobileNodeSheets : public QObject {
  Q_OBJECT
 public:
  static inline const QString kAddRefused = QStringLiteral("Tidak dapat menambah: Start/Stop sudah ada");
  static inline const QString kOverlayProtected = QStringLiteral("Tidak dapat menghapus: Start & Stop wajib ada");
  static inline const QString kFunctionsHint = QStringLiteral(
      "Fungsi didukung: sqrt(x), pow(x,y), abs(x), cbrt(x), exp(x), log(x), log2(x), log10(x), min(a,b), "
      "max(a,b), hypot(a,b), clamp(x,a,b), sign(x), floor(x), ceil(x), round(x), trunc(x), sin(x), cos(x), "
      "tan(x), asin(x), acos(x), atan(x), atan2(a,b), sinh(x), cosh(x), tanh(x)");
  static inline const QString kOverlayFunctions = QStringLiteral("sqrt, pow, abs, min, max, sin, cos, log");

  MobileNodeSheets(MobileEditorState& state, MobileViewControl& view, MobileSelectionCommands& selection,
                   const MobileAsk& ask, QObject* parent = nullptr);

  // ---- per shape ------------------------------------------------------------------------
  static QList<FlowNodeShape> shapes();
  static quint32 defaultColor(FlowNodeShape shape);
  static QString description(FlowNodeShape shape);
  // Mode choices: labels "Auto", "Masukan", "Keluaran"; values "", "input", "output".
  static QStringList modeLabels();
  static QStringList modeValues();
  // The edit sheet's swatches: the 18 palette colours, the node's own first
  // when it is not among them.
  static QList<quint32> editPalette(quint32 nodeColor);
  // The overlay's 13 colour chips.
  static QList<quint32> overlayChips();

  // ---- terminal titles ----------------------------------------------------------------------
  // Add sheet: "Start" while no start terminal exists, then "Stop" likewise.
  static QStringList addOptions(const FlowchartModel& model);
  // Edit sheet and overlay for node `self` (none: every node counts as other)
  // with current title `title`.
  static QStringList roundedOptions(const FlowchartModel& model, std::optional<NodeId> self, const QString& title);
  // The option the dropdown shows: the one equal to `title` (trimmed, any
  // case), else the first.
  static int shownOption(const QStringList& options, const QString& title);
  static bool canAddRounded(const FlowchartModel& model, FlowNodeShape shape);
  // Makes a rounded draft's title one of its options and clears its payload.
  static void ensureRoundedTitle(MobileNodeDraft& draft, const FlowchartModel& model, std::optional<NodeId> self);

  // ---- add sheet -------------------------------------------------------------------------------
  MobileNodeDraft newAddDraft() const;
  void setAddShape(MobileNodeDraft& draft, FlowNodeShape shape) const;
  // The canvas point a new node is added near: half the width and 35 % of the
  // height of the visible canvas, (2000, 1500) without a laid-out canvas.
  QPointF addPoint() const;
  // The new node's id, or none (the message is shown; the id is spent anyway).
  std::optional<NodeId> add(const MobileNodeDraft& draft);

  // ---- edit sheet ---------------------------------------------------------------------------------
  static MobileNodeDraft editDraft(const FlowNode& node);
  void setEditShape(MobileNodeDraft& draft, NodeId id, FlowNodeShape shape) const;
  // True when saved (the sheet closes); false shows the failure message.
  bool save(NodeId id, MobileNodeDraft draft);
  // True when deleted (the sheet closes).
  bool deleteFromSheet(NodeId id);

  // ---- properties overlay ----------------------------------------------------------------------------
  // The texts the overlay's fields load when its node changes; none when they
  // stay as they are.
  std::optional<std::pair<QString, QString>> overlayTexts();
  MobileTitleEdit setOverlayTitle(NodeId id, const QString& text);
  void setOverlayPayload(NodeId id, const QString& text);
  void pickOverlayTerminal(NodeId id, const QString& title);
  void setOverlayShape(NodeId id, FlowNodeShape shape);
  // "" is Auto.
  void setOverlayMode(NodeId id, const QString& mode);
  void setOverlayColor(NodeId id, quint32 color);
  void overlayDelete(NodeId id);
  void overlayDuplicate();
  void closeOverlay();

 private:
  MobileEditorState& state_;
  MobileViewControl& view_;
  MobileSelectionCommands& selection_;
  const MobileAsk& ask_;
};
