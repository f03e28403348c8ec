/*
 * Picks a monitor for a rectangle from a plain list of monitor rectangles: the one it shares most
 * area with, else whatever the flags ask for. overlapArea and gap widen each edge to 64 bits
 * before subtracting or multiplying.
 */
#include "platform/common/monitors.h"

#include <algorithm>
#include <limits>

namespace korvel {

std::int64_t overlapArea(const Rect& a, const Rect& b) {
    const std::int64_t w = std::int64_t{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const std::int64_t h = std::int64_t{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    // A width or height at or below zero means the rectangles only touch or are apart. For
    // example, {0,0,10,10} and {5,5,20,20} share 5 × 5 = 25.
    return w > 0 && h > 0 ? w * h : 0;
}

std::int64_t gap(const Rect& a, const Rect& b) {
    const std::int64_t dx =
        std::max<std::int64_t>({0, std::int64_t{b.left} - a.right, std::int64_t{a.left} - b.right});
    const std::int64_t dy =
        std::max<std::int64_t>({0, std::int64_t{b.top} - a.bottom, std::int64_t{a.top} - b.bottom});
    return dx + dy;
}

std::size_t chooseMonitor(const std::vector<Rect>& monitors, const Rect& rect, std::uint32_t flags,
                          std::size_t primary) {
    const std::size_t none = monitors.size();
    std::size_t best = none;
    std::int64_t bestArea = 0;
    for (std::size_t i = 0; i < monitors.size(); ++i) {
        // The comparison is strict, so among equal overlaps the lowest index wins, and a rectangle
        // overlapping nothing leaves best at none.
        if (overlapArea(monitors[i], rect) > bestArea) {
            bestArea = overlapArea(monitors[i], rect);
            best = i;
        }
    }
    if (best != none) return best;
    if (flags == monitorflag::DefaultToNearest) {
        std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
        // With an empty list this loop does not run, and none is returned.
        for (std::size_t i = 0; i < monitors.size(); ++i) {
            if (gap(monitors[i], rect) < bestGap) {
                bestGap = gap(monitors[i], rect);
                best = i;
            }
        }
        return best;
    }
    // A primary index outside the list falls through to none.
    if (flags == monitorflag::DefaultToPrimary && primary < monitors.size()) return primary;
    return none;
}

}  // namespace korvel
