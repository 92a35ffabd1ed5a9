#pragma once
// The phone screen's spotlight tour as data: 21 steps, each naming the
// control it points at, its balloon texts in the screen's language and what
// moving on from it does. The screen maps the targets to its widgets and
// hands the steps to the tour runner. Steps 12 and 13 point at nothing on
// this screen (their balloons stand in the middle).

#include <QList>
#include <QString>

class MobileEditorState;
class Preferences;

enum class MobileTourTarget { menu, connect, mode, delay, fit, edgeMode, grid, info, editor, run, stop, explore,
                              manual, undo, redo };
enum class MobileTourAction { none, randomExample, sumExample };

struct MobileTourStep {
  MobileTourTarget target;
  QString title;
  QString body;
  MobileTourAction action = MobileTourAction::none;
};

QList<MobileTourStep> mobileTourSteps(bool english);

// The step-changed callback: the circular stop button shows while the step
// points at Run or Stop.
void mobileTourStepChanged(MobileEditorState& state, const QList<MobileTourStep>& steps, int index);
// "seen_flowchart_tutorial" = true.
void markMobileCoachSeen(Preferences& prefs);
