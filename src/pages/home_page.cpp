#include "pages/home_page.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "pages/desktop/desktop_flowchart_page.h"
#include "pages/mobile/flowchart_page.h"
#include "services/gamification/gamification_service.h"
#include "shell/app_scope.h"
#include "shell/device.h"

ResponsiveHomePage::ResponsiveHomePage(AppScope& scope, QWidget* parent) : QWidget(parent), scope_(scope) {
  setObjectName(QStringLiteral("homePage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // A phone gets the touch editor; everything else the workbench.
  if (detectDeviceType(this) == DeviceFormFactor::phone) content_ = new FlowchartPage(scope);
  else content_ = new DesktopFlowchartPage(scope);
  content_->setParent(this);
  layout->addWidget(content_);

  // The day's check-in; the store answers at once, so the badges are known now.
  const QList<GamificationBadge> badges = scope_.gamification().maybeDailyCheckIn();
  QPointer<ResponsiveHomePage> self(this);
  QTimer::singleShot(0, this, [self, badges] {
    if (self) self->scope_.showBadgeRewards(self, badges);
  });
}

void ResponsiveHomePage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (synced_) return;
  synced_ = true;
  // After the first frame is drawn; the answer is not needed here.
  QPointer<ResponsiveHomePage> self(this);
  QTimer::singleShot(0, this, [self] {
    if (self) self->scope_.gamification().syncNow();
  });
}
