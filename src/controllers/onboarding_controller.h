#pragma once
// The introduction's logic: three slides, the page position, Next / Get
// started, Skip, and recording that the introduction was seen. The widget
// paints pagePosition() and follows navigate().

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantAnimation>

class AppLocalizations;
class Preferences;

struct OnboardingSlide {
  enum class Icon { connectedBoxes, playCircle, code };
  Icon icon;
  QString titleId, bodyId, titleEn, bodyEn;
};

class OnboardingController : public QObject {
  Q_OBJECT
 public:
  explicit OnboardingController(Preferences& prefs, QObject* parent = nullptr);

  static const QList<OnboardingSlide>& slides();

  int pageIndex() const { return pageIndex_; }
  double pagePosition() const { return pagePosition_; }
  bool finishing() const { return finishing_; }

  // The pages moved (a drag or the page animation): the index follows the
  // rounded position.
  void syncPage(double position);
  // A drag ended: settles on the page the position and the fling speed
  // (pages per second, positive forwards) point to.
  void settle(double velocity = 0.0);
  // The main button: the next slide, or finish on the last one.
  void goNext();
  // Skip, or the main button on the last slide. Runs once: records the flag
  // and asks for "/home", also when the flag could not be stored.
  void finish();
  // Moves to a slide over 420 ms (the keyboard and the wheel use it too).
  void animateToPage(int page);
  // The screen is gone: no navigation follows.
  void close();

  QString mainButtonLabel(const AppLocalizations& loc) const;
  // "2/3": the accessible label of the page dots.
  QString pageLabel() const;

 Q_SIGNALS:
  void changed();
  void navigate(const QString& route);

 private:

  Preferences& prefs_;
  QVariantAnimation pageAnimation_;
  int pageIndex_ = 0;
  double pagePosition_ = 0.0;
  bool finishing_ = false;
  bool closed_ = false;
};
