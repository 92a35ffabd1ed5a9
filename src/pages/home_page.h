#pragma once
// Route "/home": the desktop workbench on a desktop, the phone flowchart
// editor on a phone (shell/device.h decides). When made it runs the day's
// points check-in (its badges shown at once); after its first frame it sends
// the points queued offline, so events of an earlier run leave after a
// restart.

#include <QWidget>

class AppScope;

class ResponsiveHomePage : public QWidget {
  Q_OBJECT
 public:
  explicit ResponsiveHomePage(AppScope& scope, QWidget* parent = nullptr);
  QWidget* content() const { return content_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  AppScope& scope_;
  QWidget* content_;
  bool synced_ = false;
};
