#pragma once
// The workbench shot states of its commands and documents (shot_workbench_doc.cpp).

#include <QStringList>

#include "shot_registry.h"

class DesktopFlowchartPage;

QStringList workbenchDocStates();
// The chart of the properties:N states, one state per node: a node of most
// kinds, small enough to read beside the panel.
const QString& workbenchPropertiesChart();
// Puts the page (with its chart inserted) into the state; an error text or "".
QString applyWorkbenchDocState(qrv::ShotContext& ctx, DesktopFlowchartPage* page, const QString& state);
