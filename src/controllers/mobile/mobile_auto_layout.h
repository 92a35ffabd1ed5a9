#pragma once
// Automatic layout of the phone screen's chart: one horizontal row per layer
// (computeAutoLayoutLayers), top to bottom, every row centred on the widest,
// 100 between neighbours. Rows stand far enough apart for their tallest
// nodes: the distance between two row centres is 120, or half of each row's
// tallest node plus 20 when that is more (the first row's centre is at 80,
// lower when its tallest node needs it). One undo step restores the layout
// from before.

#include <functional>

class FlowchartModel;
class MobileEditorState;
class MobileViewControl;
struct MobileAsk;

inline constexpr double kAutoLayoutGapX = 100;
inline constexpr double kAutoLayoutRowPitch = 120;
inline constexpr double kAutoLayoutFirstRowY = 80;
inline constexpr double kAutoLayoutRowClearance = 20;

// False (nothing changes) for a chart of at most one node.
bool mobileAutoLayout(FlowchartModel& model);

// The ribbon's button: the layout, the view fitted at once and again after
// the next frame (`nextFrame` schedules it), and "Auto-layout diterapkan".
void runMobileAutoLayout(MobileEditorState& state, MobileViewControl& view, const MobileAsk& ask,
                         const std::function<void(std::function<void()>)>& nextFrame);
