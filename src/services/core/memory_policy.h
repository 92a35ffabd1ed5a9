#pragma once
// How the process hands freed memory back to the system.
//
// The editor's analyses and the chart's painting build and drop tens of
// megabytes in bursts. With the C library's defaults every such burst maps
// fresh pages (large blocks get their own mapping, the heap top is trimmed
// after each free), so the next burst pays a page fault per 4 KiB again: on
// a virtual machine that cost more than the work itself. Keeping freed memory
// for reuse turns those faults into plain reuse.

namespace qv {

// Call once, first thing in main(). Does nothing where the C library offers no
// such tuning.
void keepFreedMemory();

}  // namespace qv
