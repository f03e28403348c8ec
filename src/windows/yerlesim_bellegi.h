// Window placement memory: each window reopens maximized or not, with its last normal rectangle.
// A watcher samples the placement every 3 seconds and writes "pencere-" + key + ".json" in the
// data folder, a JSON array [state, left, top, right, bottom] (state 3 maximized, else 1). The
// rectangle is in the window system's pixels as its placement reports it (physical pixels on
// Windows), so that it is handed back unchanged onto the monitor where it was taken.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "platform/system.h"
#include "platform/window_system.h"

namespace korvel {

std::string yerlesimDosyasi(const System& s, std::string_view anahtar);

// The five integers of a placement file's text; none when it is not a JSON array of exactly five
// signed 32-bit integers.
std::optional<std::array<std::int32_t, 5>> yerlesimCoz(std::string_view metin);

// The text a placement is written as, e.g. "[1,120,80,1560,980]".
std::string yerlesimMetni(const yerlesim& y);

// The restore of one key, handed to the host as its placement hook: places and shows a new window
// as the file says and answers true, or answers false when the file is missing, malformed, on no
// present monitor, smaller than 500 x 350 units of 1/96 inch at that monitor's scale, or when its
// title bar would not lie in a monitor's work area enough to be grabbed (100 units of its width,
// its top at most 8 units above the work area and 20 units above its bottom). UI thread.
std::function<bool(WindowHandle)> yerlesimYukle(const System& s, WindowSystem& pencereler,
                                                std::string anahtar);

// One watcher: remembers the text it last wrote and writes the window's placement when it
// differs. Skips a window that is gone, fullscreen or minimized.
class YerlesimIzleyici {
public:
    YerlesimIzleyici(System& s, WindowSystem& pencereler, std::string anahtar,
                     WindowHandle pencere);
    // One sample; any thread.
    void ornekle();

private:
    System& s_;
    WindowSystem& pencereler_;
    std::string anahtar_;
    WindowHandle pencere_;
    std::string sonYazilan_;
};

// Samples every 3 seconds (the first time 3 seconds after it starts) until `dur` is raised.
void yerlesimIzle(System& s, WindowSystem& pencereler, const std::string& anahtar,
                  WindowHandle pencere, std::stop_token dur);

}  // namespace korvel
