// The window system and the browser runtime of the Windows build.
#include "platform/browser.h"
#include "platform/win32/webview2/webview2_runtime.h"
#include "platform/win32/window_system_win32.h"
#include "platform/window_system.h"

namespace korvel {

// The icon comes from the executable's resources.
std::unique_ptr<WindowSystem> makeWindowSystem(std::string_view) {
    return std::make_unique<win32::Win32WindowSystem>();
}

std::unique_ptr<BrowserRuntime> makeBrowserRuntime(WindowSystem&) {
    return std::make_unique<win32::WebView2Runtime>();
}

}  // namespace korvel
