#pragma once
// What a chart file may hold for the application to draw, run and export it
// in seconds: checked when a file is opened, before it replaces the open
// chart, so a file past them is refused with a message that names the limit.

#include "services/core/json.h"

namespace chartlimits {

inline constexpr int kMaxNodes = 10'000;
inline constexpr int kMaxEdges = 40'000;
// Characters of a node's title, and of its payload.
inline constexpr int kMaxTextLength = 10'000;
// A node's custom size: no larger than the canvas.
inline constexpr double kMaxNodeWidth = 4'000;
inline constexpr double kMaxNodeHeight = 3'000;

// Throws qv::JsonError naming the first limit the snapshot passes. Checks only
// the limits; the snapshot's form is checked by FlowchartModel.
void checkSnapshot(const Json& snapshot);

}  // namespace chartlimits
