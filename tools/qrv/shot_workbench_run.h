#pragma once
// The workbench's run and code states for qrv shot workbench: a run paused
// at a node, a finished run, its output, a failed run in the console, the
// code in Python, edited code, and the language sheet.

#include <QString>
#include <QStringList>

class AppScope;
class DesktopFlowchartPage;

namespace qrv {

QStringList workbenchRunStates();
bool isWorkbenchRunState(const QString& state);
// Brings the page with its chart in place into the state; why it cannot, or empty.
QString applyWorkbenchRunState(DesktopFlowchartPage& page, AppScope& scope, const QString& state);

}  // namespace qrv
