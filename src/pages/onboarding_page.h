#pragma once
// Route "/onboarding": three slides over a drifting backdrop, with Skip at the
// top and the page dots and Next / Get started at the bottom. All logic is in
// OnboardingController.

#include <QVariantAnimation>
#include <QWidget>

class AppScope;
class OnboardingController;
class QLabel;
class QPushButton;
class OnboardingSlidesView;
class PageDots;

class OnboardingPage : public QWidget {
  Q_OBJECT
 public:
  explicit OnboardingPage(AppScope& scope, QWidget* parent = nullptr);
  ~OnboardingPage() override;

  OnboardingController& controller() { return *controller_; }
  QPushButton* skipButton() const { return skip_; }
  QPushButton* mainButton() const { return next_; }
  PageDots* pageDots() const { return dots_; }

  // The logo flies in from the splash: `circleInWindow` is where it stands now.
  void flyHeroFrom(const QRectF& circleInWindow);

  // The slide colours: primary, tertiary, secondary.
  QColor slideColor(int index) const;
  double ambient() const { return ambientValue_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void refresh();
  void applyTheme();
  void updateMotion();

  AppScope& scope_;
  OnboardingController* controller_;
  QVariantAnimation ambient_;
  double ambientValue_ = 0.0;
  QLabel* brand_ = nullptr;
  QWidget* sparkle_ = nullptr;
  QPushButton* skip_ = nullptr;
  QPushButton* next_ = nullptr;
  OnboardingSlidesView* slides_ = nullptr;
  PageDots* dots_ = nullptr;
  int shownIndex_ = -1;
};

// The page dots: the current one long in the slide colour, the others short.
class PageDots : public QWidget {
  Q_OBJECT
 public:
  explicit PageDots(int count, QWidget* parent = nullptr);
  void setCurrent(int index, const QColor& active, const QColor& inactive);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  int count_;
  int current_ = 0;
  QColor active_, inactive_;
  QVector<double> widths_;
  QVector<double> from_;
  QVariantAnimation animation_;
};
