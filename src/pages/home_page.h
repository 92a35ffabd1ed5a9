#pragma once
// Route "/home": the desktop workbench on a desktop, the phone flowchart
// editor on a phone (shell/device.h decides).

#include <QWidget>

class AppScope;

class ResponsiveHomePage : public QWidget {
  Q_OBJECT
 public:
  explicit ResponsiveHomePage(AppScope& scope, QWidget* parent = nullptr);
  QWidget* content() const { return content_; }

 private:
  QWidget* content_;
};
