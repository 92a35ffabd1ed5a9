#include "pages/home_page.h"

#include <QVBoxLayout>

#include "shell/device.h"
#include "pages/desktop/desktop_flowchart_page.h"

ResponsiveHomePage::ResponsiveHomePage(AppScope& scope, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("homePage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The desktop is what runs here: the workbench.
  content_ = new DesktopFlowchartPage(scope);
  content_->setParent(this);
  layout->addWidget(content_);
  Q_UNUSED(detectDeviceType(this));
}
