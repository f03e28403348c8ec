// The size limits of windows on user32: kept per window and given to the system when it asks
// for them (WM_GETMINMAXINFO), at the window's display scale.
#pragma once

#include <windows.h>

#include <map>
#include <mutex>
#include <optional>

#include "platform/window_system.h"

namespace korvel::win32 {

class SizeLimits {
public:
    void set(HWND window, std::optional<Size> minimum, std::optional<Size> maximum);
    // Fills in what the window has limits for; false when it has none.
    bool answer(HWND window, MINMAXINFO& info);
    void forget(HWND window);

private:
    struct Limits {
        std::optional<Size> minimum;
        std::optional<Size> maximum;
    };
    std::mutex mutex_;
    std::map<HWND, Limits> windows_;
};

}  // namespace korvel::win32
