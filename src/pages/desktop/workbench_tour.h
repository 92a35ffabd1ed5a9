#pragma once
// The workbench's eight-step spotlight tour: shown once after the page's
// first frame unless "seen_flowchart_tutorial" is set, and again from the
// Learn menu's "Panduan Awal". Closing it (finished or cancelled) stores the
// preference, which the phone editor shares.

#include <QPointer>
#include <QWidget>

#include "widgets/coach_step.h"

class CoachOverlay;
class Preferences;

// The page's controls the tour points at; a missing or hidden one gets a
// centred balloon.
struct WorkbenchTourTargets {
  QPointer<QWidget> canvas;
  QPointer<QWidget> paletteTab;
  QPointer<QWidget> examplesTab;
  QPointer<QWidget> undoButton;
  QPointer<QWidget> runButton;
  QPointer<QWidget> codeTab;
  QPointer<QWidget> saveButton;
};

namespace workbench_tour {

inline constexpr const char* kSeenKey = "seen_flowchart_tutorial";

QList<CoachStep> steps(const WorkbenchTourTargets& targets);
// Runs the tour over the page's window; nothing when the page is not shown.
CoachOverlay* show(QWidget* page, Preferences& prefs, const WorkbenchTourTargets& targets);
// The tour on start, unless it has been seen (kSeenKey).
CoachOverlay* maybeShowOnStart(QWidget* page, Preferences& prefs, const WorkbenchTourTargets& targets);

}  // namespace workbench_tour
