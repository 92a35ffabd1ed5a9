/*
 * Carries a chart from its table into the flowchart model and computes the view that frames it. An
 * insertion first waits for the canvas point at the view's centre, then checks the titles, adds
 * the nodes, and finally joins them with arrows. The ids collected while adding nodes link the two
 * tables: an arrow's row number is looked up in them. The framing function touches no model; it
 * can be given those ids once the nodes are in the document.
 */
#include "services/examples/example_utils.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <memory>

#include "models/flowchart_model.h"
#include "services/core/logging.h"
#include "services/examples/examples.h"
#include "services/l10n/app_localizations.h"

QPointF exampleBaseNow(const ExampleViewHost* host) {
  if (!host) return kFallbackExampleBase;
  const std::optional<QSizeF> size = host->viewportSize();
  if (!size) return kFallbackExampleBase;
  return host->viewToCanvas(QPointF(size->width() / 2, size->height() / 2)).value_or(kFallbackExampleBase);
}

void computeExampleBase(const ExampleViewHost* host, QObject* context, std::function<void(QPointF)> done,
                        std::function<void(QString)> failed, int maxWaits) {
  // A wait that ends without a size still reports through done, with the fallback point; failed is
  // handed on to the wait itself.
  whenViewportReady(host, context, 60, maxWaits, [host, done](std::optional<QSizeF> size) {
    QPointF base = kFallbackExampleBase;
    if (size) base = host->viewToCanvas(QPointF(size->width() / 2, size->height() / 2)).value_or(kFallbackExampleBase);
    if (done) done(base);
  }, std::move(failed));
}

// ---- chart tables -------------------------------------------------------------

ExampleNodeSpec exampleStartNode(QPointF offset) {
  return {FlowNodeShape::rounded, std::nullopt, QStringLiteral("Mulai"), QStringLiteral("Start"),
          std::nullopt, std::nullopt, 0xFF66BB6A, offset};
}

ExampleNodeSpec exampleStopNode(QPointF offset) {
  return {FlowNodeShape::rounded, std::nullopt, QStringLiteral("Berhenti"), QStringLiteral("Stop"),
          std::nullopt, std::nullopt, 0xFFEF5350, offset};
}

ExampleEdgeSpec exampleArrow(int from, int to) { return {from, to, std::nullopt, std::nullopt}; }
ExampleEdgeSpec exampleYes(int from, int to) { return {from, to, QStringLiteral("Ya"), QStringLiteral("Yes")}; }
ExampleEdgeSpec exampleNo(int from, int to) { return {from, to, QStringLiteral("Tidak"), QStringLiteral("No")}; }
ExampleEdgeSpec exampleLabelled(int from, int to, const QString& label) { return {from, to, label, label}; }

const QList<ExampleChart>& builtInExamples() {
  // The list holds copies of the charts and never changes after this first call, so the pointers
  // findExample returns stay valid.
  static const QList<ExampleChart> charts = {
      helloWorldExample(), bangunDatarExample(), ifExample(),      switchExample(),    forExample(),
      whileExample(),      doWhileExample(),     sumExample(),     primeExample(),     factorialExample(),
      fibonacciExample(),  starTriangleExample(), starPyramidExample()};
  return charts;
}

const ExampleChart* findExample(const QString& key) {
  for (const ExampleChart& c : builtInExamples())
    if (c.key == key) return &c;
  return nullptr;
}

QStringList exampleKeys() {
  QStringList keys;
  for (const ExampleChart& c : builtInExamples()) keys << c.key;
  return keys;
}

QString exampleMenuLabel(const AppLocalizations& loc, const QString& key) {
  if (const ExampleChart* c = findExample(key)) return loc.tr2(c->labelId, c->labelEn);
  return key;
}

// ---- inserting ------------------------------------------------------------------

namespace {

// The document keeps one "start" and one "stop" title (trimmed, any case).
bool isGuardedTerminal(const QString& title) {
  // Only the English titles match; "Mulai" and "Berhenti" from the shared rows do not.
  const QString t = title.trimmed().toLower();
  return t == QLatin1String("start") || t == QLatin1String("stop");
}

}  // namespace

ExampleInsertResult insertExampleChart(const ExampleChart& chart, const AppLocalizations& loc,
                                       FlowchartModel& model, QPointF base) {
  ExampleInsertResult result;
  const bool id = loc.isIndonesian();

  // Find a node the document would refuse before anything is added.
  QStringList taken;
  for (const FlowNode& n : model.nodes())
    if (isGuardedTerminal(n.title)) taken << n.title.trimmed().toLower();
  for (const ExampleNodeSpec& spec : chart.nodes) {
    const QString title = id ? spec.titleId : spec.titleEn;
    if (!isGuardedTerminal(title)) continue;
    const QString t = title.trimmed().toLower();
    if (taken.contains(t)) {
      result.message = loc.tr2(
          QStringLiteral("Contoh \"%1\" tidak dapat disisipkan: diagram sudah memiliki node \"%2\". "
                         "Kosongkan diagram terlebih dahulu.")
              .arg(exampleMenuLabel(loc, chart.key), title),
          QStringLiteral("The example \"%1\" cannot be inserted: the chart already has a \"%2\" node. "
                         "Clear the chart first.")
              .arg(exampleMenuLabel(loc, chart.key), title));
      qCWarning(lcFlow).noquote() << "[examples]" << result.message;
      return result;
    }
    // Recording the chart's own titles as well catches a table that holds the same terminal twice,
    // not only a clash with the document.
    taken << t;
  }

  for (const ExampleNodeSpec& spec : chart.nodes) {
    // The id is asked for only after the previous node has been added.
    const NodeId nodeId = model.nextId();
    const std::optional<QString> payload = id ? spec.payloadId : spec.payloadEn;
    const FlowNode node(nodeId, base + spec.offset, id ? spec.titleId : spec.titleEn, spec.color, spec.shape,
                        payload, spec.ioMode);
    if (!model.addNode(node)) {
      // Not expected after the check above; undo the partial chart rather
      // than wire arrows to the wrong nodes.
      for (NodeId added : result.nodeIds) model.removeNode(added);
      result.nodeIds.clear();
      result.message = loc.tr2(QStringLiteral("Contoh \"%1\" tidak dapat disisipkan: node \"%2\" ditolak.")
                                    .arg(exampleMenuLabel(loc, chart.key), node.title),
                                QStringLiteral("The example \"%1\" cannot be inserted: the node \"%2\" was refused.")
                                    .arg(exampleMenuLabel(loc, chart.key), node.title));
      qCWarning(lcFlow).noquote() << "[examples]" << result.message;
      return result;
    }
    result.nodeIds << nodeId;
  }
  // Arrows wait until all nodes exist because they may point to later rows, as a branch to row 8
  // from row 6 does.
  for (const ExampleEdgeSpec& spec : chart.edges) {
    // Row 1 is index 0 of the id list; a row number outside the table gives -1 instead of reading
    // past the list.
    const NodeId from = result.nodeIds.value(spec.from - 1, -1);
    const NodeId to = result.nodeIds.value(spec.to - 1, -1);
    model.addEdge(Edge(from, to, id ? spec.labelId : spec.labelEn));
  }
  result.ok = true;
  return result;
}

void insertExample(const ExampleChart& chart, const AppLocalizations& loc, FlowchartModel& model,
                   const ExampleViewHost* host, QObject* context,
                   std::function<void(const ExampleInsertResult&)> done) {
  // Only the address is kept, so the localizations must outlive the wait. The chart is copied into
  // the callback and may go away sooner.
  const AppLocalizations* language = &loc;  // chosen once, before waiting
  QPointer<FlowchartModel> target(&model);
  computeExampleBase(
      host, context,
      [chart, language, target, done](QPointF base) {
        // The model can be destroyed during the wait; the pointer is then null, nothing is
        // inserted and done is not called.
        if (!target) return;
        const ExampleInsertResult r = insertExampleChart(chart, *language, *target, base);
        if (done) done(r);
      },
      [done](const QString& error) {
        ExampleInsertResult r;
        r.message = error;
        if (done) done(r);
      });
}

// ---- framing ----------------------------------------------------------------------

std::optional<QTransform> frameTransformFor(const QList<FlowNode>& nodes, const QList<NodeId>& nodeIds,
                                            QSizeF viewSize, qreal maxScale, qreal padding, ViewInset inset) {
  const qreal W = viewSize.width(), H = viewSize.height();
  // Insets wider than the view would make the free area zero or negative, and with it the scale,
  // so each side keeps at least 1.
  const qreal aw = std::max(1.0, W - inset.left - inset.right);
  const qreal ah = std::max(1.0, H - inset.top - inset.bottom);
  bool any = false;
  qreal minX = 0, maxX = 0, minY = 0, maxY = 0;
  for (const FlowNode& n : nodes) {
    if (!nodeIds.contains(n.id)) continue;
    const QPointF p = n.position;
    if (!any) {
      minX = maxX = p.x();
      minY = maxY = p.y();
      any = true;
    } else {
      minX = std::min(minX, p.x());
      maxX = std::max(maxX, p.x());
      minY = std::min(minY, p.y());
      maxY = std::max(maxY, p.y());
    }
  }
  if (!any) return std::nullopt;
  // A single node, or nodes in one row or column, have no extent in a direction; 100 units stand
  // in for it.
  const qreal spanX = maxX - minX == 0 ? 100 : maxX - minX;
  const qreal spanY = maxY - minY == 0 ? 100 : maxY - minY;
  // Padding is a share of the full view, added on both sides in canvas units. One node in a 1000
  // by 800 view with padding 0.15 and no insets gives min(1000 / 400, 800 / 340), about 2.35,
  // which the default maxScale cuts to 1.8.
  qreal s = std::min(aw / (spanX + 2 * padding * W), ah / (spanY + 2 * padding * H));
  // maxScale must not be below 0.05, since std::clamp needs ordered bounds.
  s = std::clamp(s, 0.05, maxScale);
  // The translation moves the scaled centre of the box to the middle of the free area. At scale
  // 1.8 a node at x = 500 in a 1000 wide view gets 500 - 900 = -400, and 1.8 * 500 - 400 is 500
  // again.
  const qreal tx = inset.left + aw / 2 - s * (minX + maxX) / 2;
  const qreal ty = inset.top + ah / 2 - s * (minY + maxY) / 2;
  return QTransform(s, 0, 0, s, tx, ty);
}
