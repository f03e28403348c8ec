/*
 * Keeps, per window, its style and placement from before fullscreen in a map guarded by a mutex.
 * enter stores them and then strips the frame and stretches the window over its monitor. leave
 * restores them and drops the entry.
 */
#include "platform/win32/fullscreen_win32.h"

namespace korvel::win32 {
namespace {

constexpr LONG_PTR kFrameBits =
    WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;     // 0x00CF0000
constexpr UINT kEnterFlags = SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;  // 0x0224
// Leaving adds no-size and no-move, so the last SetWindowPos only makes the restored frame take
// effect and keeps the placement that SetWindowPlacement set.
constexpr UINT kLeaveFlags = kEnterFlags | SWP_NOSIZE | SWP_NOMOVE;                // 0x0227

}  // namespace

bool FullscreenWindows::enter(HWND window) {
    Before before;
    before.style = GetWindowLongPtrW(window, GWL_STYLE);
    before.placement.length = sizeof before.placement;
    before.placementKept = GetWindowPlacement(window, &before.placement) != FALSE;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return false;
    }
    {
        std::lock_guard guard(mutex_);
        // The entry is stored before the window changes, so contains reports true from here on.
        windows_[window] = before;
    }
    SetWindowLongPtrW(window, GWL_STYLE, before.style & ~kFrameBits);
    const RECT& m = monitor.rcMonitor;
    SetWindowPos(window, nullptr, m.left, m.top, m.right - m.left, m.bottom - m.top, kEnterFlags);
    return true;
}

void FullscreenWindows::leave(HWND window) {
    Before before;
    {
        std::lock_guard guard(mutex_);
        auto found = windows_.find(window);
        if (found == windows_.end()) return;
        // The saved state is copied out so that the window calls below run without the lock held.
        before = found->second;
    }
    SetWindowLongPtrW(window, GWL_STYLE, before.style);
    if (before.placementKept) SetWindowPlacement(window, &before.placement);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, kLeaveFlags);
    forget(window);
}

bool FullscreenWindows::contains(HWND window) {
    std::lock_guard guard(mutex_);
    return windows_.count(window) > 0;
}

void FullscreenWindows::forget(HWND window) {
    std::lock_guard guard(mutex_);
    windows_.erase(window);
}

}  // namespace korvel::win32
