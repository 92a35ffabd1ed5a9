#include "pages/home_page.h"

#include <QVBoxLayout>

#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/mobile/flowchart_page.h"
#include "shell/device.h"

ResponsiveHomePage::ResponsiveHomePage(AppScope& scope, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("homePage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // A phone gets the touch editor; everything else the workbench.
  if (detectDeviceType(this) == DeviceFormFactor::phone) content_ = new FlowchartPage(scope);
  else content_ = new DesktopFlowchartPage(scope);
  content_->setParent(this);
  layout->addWidget(content_);
}
