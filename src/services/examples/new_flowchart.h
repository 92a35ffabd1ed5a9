#pragma once
// The template of a new flowchart: Start above Stop, joined by one arrow,
// laid out around the view's centre.

#include <QPointF>
#include <functional>

class FlowchartModel;
class ExampleViewHost;
class QObject;

// Adds the template around `base` synchronously.
void insertNewFlowchartAt(FlowchartModel& model, QPointF base);

// Waits (at most 6 x 60 ms) for the base point; any failure to find it,
// a viewport never laid out included, gives (2000, 1500). `done` runs once
// both nodes and the arrow are in the model.
void insertNewFlowchart(FlowchartModel& model, const ExampleViewHost* host, QObject* context,
                        std::function<void()> done = {});
