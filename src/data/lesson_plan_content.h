#pragma once
// The built-in lesson plan: lesson_plan/rpp_algoritma.json (the plan's
// header and its meeting files in teaching order) and one JSON file per
// meeting. Read on first use; what cannot be read is a problem line
// ("path:line: message") beside what could.

#include <QList>
#include <QStringList>

#include "models/lesson_plan.h"

namespace content {

class ContentRepository;

struct LessonPlanSet {
  QString path;               // "lesson_plan/rpp_algoritma.json"
  ModulAjar plan;
  QStringList meetingPaths;   // beside plan.daftarPertemuan
  QStringList problems;
};

// Reads the plan from `repository` (every call reads anew).
LessonPlanSet readLessonPlan(const ContentRepository& repository);

// The built-in plan, read on first use and shared read-only.
const LessonPlanSet& builtInLessonPlan();

}  // namespace content

// Every lesson plan (the built-in one alone) and that plan.
const QList<ModulAjar>& semuaModulAjar();
const ModulAjar& rppAlgoritma();
