// Borderless fullscreen on user32: the window loses its frame bits and is placed over the whole
// monitor that holds most of it; on the way back it gets its style and placement again exactly.
// What each fullscreen window had before is kept here, per window.
#pragma once

#include <windows.h>

#include <map>
#include <mutex>

namespace korvel::win32 {

class FullscreenWindows {
public:
    // UI thread. False, and the window as it was, when its monitor cannot be read.
    bool enter(HWND window);
    void leave(HWND window);
    // Any thread.
    bool contains(HWND window);
    void forget(HWND window);

private:
    struct Before {
        LONG_PTR style = 0;
        WINDOWPLACEMENT placement{};
        // An empty placement would hide the window on the way back; without one the window
        // keeps the monitor's rectangle and only gets its frame back.
        bool placementKept = false;
    };
    std::mutex mutex_;
    std::map<HWND, Before> windows_;
};

}  // namespace korvel::win32
