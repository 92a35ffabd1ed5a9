#pragma once
// Route "/onboarding": three slides over a drifting backdrop, with Skip at the
// top and the page dots and Next / Get started at the bottom. All logic is in
// OnboardingController.

#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

class AppScope;
class OnboardingController;
class QLabel;
class QPainter;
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
  // The phase of the idle motion (0 to 1 over 12 seconds).
  double ambient() const { return ambientValue_; }
  // Moves the idle motion to a phase and repaints only what moved.
  void setAmbient(double value);
  // The part of the page whose picture differs between two phases.
  QRegion movedRegion(double from, double to) const;
  // Milliseconds between two steps of the idle motion while it runs: a step
  // moves nothing by more than half a device pixel.
  int motionInterval() const;
  bool motionRunning() const { return ambientTimer_.isActive(); }
  // Whether the page paints on a thread of Qt's pool (see pool_painting.h);
  // off, it paints on the GUI thread. The picture at rest is the same to the
  // byte either way; the floating logo may round a pixel or two one level
  // apart.
  bool paintsOnPoolThread() const { return paintsOnPoolThread_; }
  void setPaintsOnPoolThread(bool on) { paintsOnPoolThread_ = on; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void refresh();
  void applyTheme();
  void updateMotion();
  const QPixmap& backdrop();
  void paintBackground(QPainter& p, const QRegion& dirty);

  AppScope& scope_;
  OnboardingController* controller_;
  // The idle motion steps on a timer at the rate it needs, its phase read
  // from a clock; a hidden page or reduced motion stops it.
  QTimer ambientTimer_;
  QElapsedTimer ambientClock_;
  double ambientValue_ = 0.0;
  // The still part of the backdrop (gradient and ring), painted once per
  // size, theme and pixel ratio.
  QPixmap backdrop_;
  QLabel* brand_ = nullptr;
  QWidget* sparkle_ = nullptr;
  QPushButton* skip_ = nullptr;
  QPushButton* next_ = nullptr;
  OnboardingSlidesView* slides_ = nullptr;
  PageDots* dots_ = nullptr;
  int shownIndex_ = -1;
  bool paintsOnPoolThread_ = true;
  // The pool thread's copy of the dirty pixels (see pool_painting.h).
  QImage scratch_;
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
