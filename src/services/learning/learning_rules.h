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

namespace content_check {
// The user manual: the chapters' titles in order, only the Markdown the
// manual page renders (headings of levels 2 and 3, lists, pipe tables, block
// quotes, images of "manual/<name>.svg"), hand-wrapped lines, the images'
// alt texts, "## " opening chapters 1 and 6, seven bold questions and no
// headings in chapter 13, chapter 3 byte for byte, every drawing a readable
// SVG document. What is given comes from "manual.json" of the expectations.
void manualRule(Context& ctx);
}  // namespace content_check

namespace content_check {
// The question bank of the module quiz: 100 written questions of module 1 (20
// per level, four distinct options, one-sentence explanations, the spread of
// correct indexes), the templates of modules 2 to 6 (four per level, three for
// module 3 level 4; five fillers per slot; the written ones with the right
// option first and five different questions), 20 questions per module and
// level, and what "quiz.json" of the expectations gives, byte for byte.
void quizRule(Context& ctx);
}  // namespace content_check
