#pragma once
// Route "/": the logo animation over a teal gradient, then the introduction or
// home. All logic is in SplashController.

#include <QWidget>

class AppScope;
class SplashController;

class SplashPage : public QWidget {
  Q_OBJECT
 public:
  explicit SplashPage(AppScope& scope, QWidget* parent = nullptr);
  ~SplashPage() override;

  SplashController& controller() { return *controller_; }

 protected:
  // Where the logo disc stands now, in this widget.
  QRectF logoCircle() const;

  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  AppScope& scope_;
  SplashController* controller_;
  bool started_ = false;
  bool heroHidden_ = false;  // the logo has left for the next screen
};
