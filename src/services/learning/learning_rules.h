#pragma once
// The content check's rules for the learning modules (rows of the table in
// content_rules.cpp). What the modules must hold word for word comes from
// "modules.json" in the expectations folder; without it only their shape is
// checked: "# " + title first, "## " sections, "Latihan" last, the length.
// Likewise the lesson plan against "lesson_plan.json".

namespace content_check {
class Context;

void modulesRule(Context& ctx);
// The lesson plan: 18 meetings numbered in order, each with 3 goals, 2
// prerequisites, the 3 resource groups, the 4 stages and 5 tasks; the flags on
// meetings 9 and 18 only; the trigger question quoted in stage 1, quoted
// reflection questions in meetings 1-15, numbered work phases in the projects;
// the texts "lesson_plan.json" of the expectations gives, byte for byte.
void lessonPlanRule(Context& ctx);
}  // namespace content_check
