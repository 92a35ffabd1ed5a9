#pragma once
// CoachStep: one step of a spotlight tour (widgets/coach_overlay.h) — the
// control to spotlight, the balloon's title and text, and an optional
// callback run when the user moves past the step (also on the last step,
// before the tour closes).

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

struct CoachStep {
  QPointer<QWidget> target;  // none, hidden or deleted: the balloon is centred
  QString title;
  QString body;
  std::function<void()> onNext;
};
