// The real platform of this build (gtk/ on Linux, win32/ on Windows).
#pragma once

#include <memory>
#include <string_view>

#include "platform/browser.h"
#include "platform/system.h"
#include "platform/window_system.h"

namespace korvel {

// The operating-system services of this process, made with the process's own arguments (the
// Linux build initialises the toolkit here).
std::unique_ptr<System> makeSystem(int argc, char** argv);

// Everything the platform gives one process, made once, first thing in main.
struct Platform {
    std::unique_ptr<System> system;
    std::unique_ptr<WindowSystem> windows;
    std::unique_ptr<BrowserRuntime> browsers;  // makes the controls for the windows of `windows`
};

// The system, then its window system (with the executable's icon name, see makeWindowSystem),
// then the browser runtime of this build.
Platform makePlatform(int argc, char** argv, std::string_view iconName);

}  // namespace korvel
