/*
 * Keeps each window's optional minimum and maximum size in a map guarded by a mutex. answer serves
 * WM_GETMINMAXINFO and converts the sizes to pixels at the window's current DPI on every call.
 */
#include "platform/win32/size_limits_win32.h"

#include "platform/win32/dpi_win32.h"

namespace korvel::win32 {

void SizeLimits::set(HWND window, std::optional<Size> minimum, std::optional<Size> maximum) {
    std::lock_guard guard(mutex_);
    windows_[window] = Limits{minimum, maximum};
}

bool SizeLimits::answer(HWND window, MINMAXINFO& info) {
    Limits limits;
    {
        std::lock_guard guard(mutex_);
        auto found = windows_.find(window);
        if (found == windows_.end()) return false;
        // Copied out under the lock, so the DPI lookup runs without holding it.
        limits = found->second;
    }
    const unsigned dpi = windowDpi(window);
    auto pixels = [dpi](Size size) {
        return POINT{toPixels(size.width, dpi), toPixels(size.height, dpi)};
    };
    // A maximum sets both the maximised size and the largest size the user can drag to.
    if (limits.maximum) info.ptMaxSize = info.ptMaxTrackSize = pixels(*limits.maximum);
    if (limits.minimum) info.ptMinTrackSize = pixels(*limits.minimum);
    return true;
}

void SizeLimits::forget(HWND window) {
    std::lock_guard guard(mutex_);
    windows_.erase(window);
}

}  // namespace korvel::win32
