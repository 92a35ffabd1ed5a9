#pragma once
// Putting ready-made charts into the open flowchart document.
//
//   ExampleViewHost        (services/core/view_host.h) what the helpers need of a canvas view (viewport size,
//                          view-to-canvas conversion); the canvas widget implements it
//   computeExampleBase     the canvas point shown at the centre of the view, polled
//                          until the viewport is laid out; (2000, 1500) without one
//   exampleMenuLabel       the label of an example key in the interface language
//   ExampleChart           the table of one built-in chart (Indonesian and English texts)
//   builtInExamples        the thirteen charts, in menu order
//   insertExampleChart     adds a chart around a base point, checking every result
//   insertExample          waits for the base point, then inserts (asynchronously)
//   frameTransformFor      the zoom and pan that frame a set of nodes in a view
//
// The tables of the single charts (helloWorldExample ...) are in examples.h;
// the empty template is in new_flowchart.h.

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <functional>
#include <optional>

#include "models/flow_node.h"
#include "services/core/view_host.h"

class AppLocalizations;
class FlowchartModel;

inline const QPointF kFallbackExampleBase{2000, 1500};

// ---- base point -------------------------------------------------------------
// The base point as far as the host tells now (no waiting): the canvas point
// at the centre of the viewport, or the fallback.
QPointF exampleBaseNow(const ExampleViewHost* host);

// Polls the viewport every 60 ms (at most `maxWaits` times) until it has a
// non-empty size, then reports the base point. `failed` receives the error of
// a viewport that was never laid out. Callbacks are dropped when `context` is
// destroyed first; `host` must live as long as `context`.
void computeExampleBase(const ExampleViewHost* host, QObject* context, std::function<void(QPointF)> done,
                        std::function<void(QString)> failed = {}, int maxWaits = 8);

// ---- chart tables -------------------------------------------------------------
struct ExampleNodeSpec {
  FlowNodeShape shape;
  std::optional<QString> ioMode;
  QString titleId;
  QString titleEn;
  std::optional<QString> payloadId;
  std::optional<QString> payloadEn;
  quint32 color;
  QPointF offset;
};

struct ExampleEdgeSpec {
  int from;  // 1-based row numbers of the node table
  int to;
  std::optional<QString> labelId;
  std::optional<QString> labelEn;
};

struct ExampleChart {
  QString key;
  QString labelId;
  QString labelEn;
  QList<ExampleNodeSpec> nodes;
  QList<ExampleEdgeSpec> edges;
};

// Rows shared by every chart.
ExampleNodeSpec exampleStartNode(QPointF offset);
ExampleNodeSpec exampleStopNode(QPointF offset);
ExampleEdgeSpec exampleArrow(int from, int to);
ExampleEdgeSpec exampleYes(int from, int to);  // "Ya" / "Yes"
ExampleEdgeSpec exampleNo(int from, int to);   // "Tidak" / "No"
ExampleEdgeSpec exampleLabelled(int from, int to, const QString& label);

// The thirteen charts in menu order.
const QList<ExampleChart>& builtInExamples();
const ExampleChart* findExample(const QString& key);
QStringList exampleKeys();

// Label of an example key in the interface language; the key itself when no
// chart has it (such as "New Flowchart").
QString exampleMenuLabel(const AppLocalizations& loc, const QString& key);

// ---- inserting ------------------------------------------------------------------
struct ExampleInsertResult {
  bool ok = false;
  QString message;        // why the insertion was refused (interface language)
  QList<NodeId> nodeIds;  // the ids given to the table's rows, in order
};

// Adds the chart's nodes (ids taken one by one from nextId) around `base`, then
// its arrows. Every node the document would refuse is found before anything is
// added, so a refused insertion leaves the document untouched and arrows never
// join the wrong nodes.
ExampleInsertResult insertExampleChart(const ExampleChart& chart, const AppLocalizations& loc,
                                       FlowchartModel& model, QPointF base);

// The common rule of every inserter: language chosen now, base point from the
// host, then the whole chart in one run. `done` gets the result (also the
// failure of a viewport that was never laid out).
void insertExample(const ExampleChart& chart, const AppLocalizations& loc, FlowchartModel& model,
                   const ExampleViewHost* host, QObject* context,
                   std::function<void(const ExampleInsertResult&)> done = {});

// ---- framing ----------------------------------------------------------------------
// The view transform (zoom s, translation) that puts the bounding box of the
// centres of the nodes with these ids in the middle of the view's free area.
// nullopt when no node matches.
std::optional<QTransform> frameTransformFor(const QList<FlowNode>& nodes, const QList<NodeId>& nodeIds,
                                            QSizeF viewSize, qreal maxScale = 1.8, qreal padding = 0.15,
                                            ViewInset inset = {});
