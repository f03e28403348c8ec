// Which monitor a rectangle belongs to, the way Windows answers it, for the window systems that
// keep their own list of monitor rectangles.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/window_system.h"

namespace korvel {

// The area two rectangles share (0 when they only touch or are apart).
std::int64_t overlapArea(const Rect& a, const Rect& b);

// How far apart two rectangles are, across and down together (0 when they touch or overlap).
std::int64_t gap(const Rect& a, const Rect& b);

// The index in `monitors` of the monitor `rect` overlaps most; when it overlaps none, as
// `flags` (monitorflag) say: the nearest, the primary (index `primary`) or none. None is
// monitors.size().
std::size_t chooseMonitor(const std::vector<Rect>& monitors, const Rect& rect, std::uint32_t flags,
                          std::size_t primary);

}  // namespace korvel
