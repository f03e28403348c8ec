// Borderless fullscreen over the whole monitor, and the way back to the window as it was.
#pragma once

#include <atomic>

#include "platform/window_system.h"

namespace korvel {

// True while the process's window is fullscreen. Written on the UI thread, read by the placement
// watcher's thread.
extern std::atomic<bool> tamEkranda;

// Toggles fullscreen and answers the new state: true when the window is now fullscreen. Entering
// saves the style and placement and covers the monitor that holds most of the window; leaving
// restores both exactly. When the monitor cannot be read the window stays as it is (false).
// UI thread.
bool tamEkranDegistir(WindowSystem& pencereler, WindowHandle pencere);

}  // namespace korvel
