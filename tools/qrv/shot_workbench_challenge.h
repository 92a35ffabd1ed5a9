#pragma once
// The workbench's challenge states for qrv shot workbench: a challenge
// started, checked with a wrong and a right chart, with its hints shown, and
// the sidebar's challenge list.

#include <QString>
#include <QStringList>
#include <functional>

#include "shot_registry.h"

class DesktopFlowchartPage;

QStringList workbenchChallengeStates();
bool isWorkbenchChallengeState(const QString& state);
// Brings the page into the state; `settled` tells when the picture may be
// taken (a check runs on a worker). An error text or "".
QString applyWorkbenchChallengeState(qrv::ShotContext& ctx, DesktopFlowchartPage* page, const QString& state,
                                     std::function<bool()>& settled);
