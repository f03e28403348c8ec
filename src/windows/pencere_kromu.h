// The native chrome every window gets while it is set up: a dark title bar in the suite's colours
// and the application's own icon.
#pragma once

#include <string_view>

#include "platform/system.h"
#include "platform/window_system.h"

namespace korvel {

// The dark title bar's colours: #0B1120 behind, #E6EBF5 for the text.
constexpr Colour kBaslikZemini{0x0B, 0x11, 0x20};
constexpr Colour kBaslikYazisi{0xE6, 0xEB, 0xF5};

// The icon of a catalogue key, large (256 pixels) and small (32 at 100 %, more at a larger scale of
// the window's monitor): the full shell's installed simge/<key>.ico, else the embedded one, which
// the window system gets as korvel-<key>.ico. Without either the window keeps its class icon. An
// icon given before and replaced is freed.
void simgeAta(System& s, WindowSystem& pencereler, WindowHandle pencere, std::string_view anahtar);

// The small icon again, for the window's scale after it changed; the one it replaces is freed.
void kucukSimgeyiYenile(System& s, WindowSystem& pencereler, WindowHandle pencere,
                        std::string_view anahtar);

}  // namespace korvel
