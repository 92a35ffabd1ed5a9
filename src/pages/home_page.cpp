#include "pages/home_page.h"

#include <QVBoxLayout>

#include "shell/device.h"
#include "pages/placeholder_page.h"

ResponsiveHomePage::ResponsiveHomePage(AppScope& scope, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("homePage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The phone editor and the desktop workbench both arrive later; the desktop is what runs here.
  content_ = makeWorkbenchPlaceholder(scope);
  content_->setParent(this);
  layout->addWidget(content_);
  Q_UNUSED(detectDeviceType(this));
}
