#pragma once
// The spotlight tour: runCoachOverlay shows its steps one by one over the
// whole window — the screen dimmed except for a rounded hole around the
// step's control, a balloon with the step's title and text next to it, and a
// curved arrow from the balloon to the control.
//
// Two children of the top-level window make the overlay: a layer that paints
// the mask and the arrow and lets every click through to the screen below,
// and the balloon, the only part that takes input ("Batal" and "Berikutnya" /
// "Selesai", reachable by Tab and Enter). The tour reports true when it ends,
// by cancelling or by finishing; it never reports false.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <functional>
#include <optional>

#include "widgets/coach_step.h"
#include "services/coach/coach_tour_layout.h"

class CoachBalloonCard;
class CoachMaskLayer;
class QPushButton;
class QScrollArea;

class CoachOverlay : public QObject {
  Q_OBJECT
 public:
  static constexpr int kFadeMs = 320;

  CoachOverlay(QWidget* window, QList<CoachStep> steps, std::function<void(bool)> onFinished,
               std::function<void(int)> onStepChanged, QScrollArea* scroll);
  ~CoachOverlay() override;

  // The tour shown over this window, if any (tests and the screenshot tool).
  static CoachOverlay* current(QWidget* window);

  int index() const { return index_; }
  int stepCount() const { return int(steps_.size()); }
  QWidget* window() const { return window_; }
  QWidget* balloon() const;
  QWidget* maskLayer() const;
  QPushButton* nextButton() const;
  QPushButton* cancelButton() const;
  // The current target's rectangle in overlay coordinates, when it is shown.
  std::optional<QRectF> targetRect() const;
  CoachTourPlacement placement() const { return placement_; }
  // The balloon's fade (0 to 1).
  double fade() const { return anim_.currentValue().toDouble(); }

  // "Berikutnya" / "Selesai" and "Batal".
  void next();
  void close();
  // Ends the fade now (screenshots).
  void finishFade();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void relayout();
  void showStep();
  void fadeTo(double value, std::function<void()> then);
  void onFrame();
  void ensureTargetVisible(std::function<void()> then);

  QPointer<QWidget> window_;
  QList<CoachStep> steps_;
  std::function<void(bool)> onFinished_;
  std::function<void(int)> onStepChanged_;
  QPointer<QScrollArea> scroll_;
  CoachMaskLayer* mask_ = nullptr;
  CoachBalloonCard* card_ = nullptr;
  QVariantAnimation anim_;
  std::function<void()> afterFade_;
  CoachTourPlacement placement_;
  int index_ = 0;
  bool busy_ = false;
  bool closing_ = false;
};

// Starts a tour over the top-level window of `context` and returns at once.
// An empty list does nothing (no overlay; onFinished is never called).
// onStepChanged gets 0 after the first frame and each later index; with a
// horizontal scroll area, a target out of view is scrolled to 50 from the
// viewport's left edge before its balloon fades in.
CoachOverlay* runCoachOverlay(QWidget* context, std::function<void(bool)> onFinished, QList<CoachStep> steps,
                              std::function<void(int)> onStepChanged = {}, QScrollArea* scroll = nullptr);
