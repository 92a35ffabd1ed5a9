#pragma once
// The workbench shot states of its commands and documents (shot_workbench_doc.cpp).

#include <QStringList>

#include "shot_registry.h"

class DesktopFlowchartPage;

QStringList workbenchDocStates();
// Puts the page (with its chart inserted) into the state; an error text or "".
QString applyWorkbenchDocState(qrv::ShotContext& ctx, DesktopFlowchartPage* page, const QString& state);
