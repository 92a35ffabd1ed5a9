#pragma once
// Code generation: a flowchart becomes the source of a small program in one
// of eleven languages.
//
// The generator walks the chart from its Start node and recovers the control
// structures from the shape of the graph alone: if/else, a multi-way branch
// on a variable, while, do-while and for loops. Code after a merge point is
// written once in every branch that reaches it. Where the recovered structure
// would not behave like the chart (a jump into the middle of a loop, more
// duplicated tail than the size bound allows), the chart is written as a
// dispatch loop over its nodes instead, which always behaves like the chart.
//
//   target_lang.h      the languages: names, extensions, indentation, comments
//   codegen_syntax.h   the syntax table: one row per language with every form
//                      the generator writes in it
//   codegen_text.h     pure text helpers: quoting, operators, types, case values
//   codegen_graph.h    what the generator reads of a document
//   codegen_analysis.h what it learns of a chart before writing, the same for
//                      every language and kept for the last chart
//   codegen_memo.h     answers of the pure text helpers, kept per text
//   codegen_writer.h   the generator's state and its parts:
//     codegen_walk.cpp        the walk (muted first, to find the form), branches and loops
//     codegen_statements.cpp  statements, expressions, input and output
//     codegen_dispatch.cpp    the dispatch-loop form
//     codegen_frames.cpp      the lines around the program body

#include "services/translation/codegen_graph.h"
#include "services/translation/target_lang.h"

#include <QString>

class FlowchartModel;

// The complete program text; every line ends with a line break. Never fails
// on the shape of a chart: without a Start node the result is one comment.
QString generateCode(const FlowchartModel& model, TargetLang lang);
QString generateCode(const codegen::CgGraph& graph, TargetLang lang);
