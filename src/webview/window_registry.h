// The process-wide map from native window to its host, read by the window procedure.
#pragma once

#include "platform/window_system.h"

namespace korvel {

class webview;

void setWindowContext(WindowHandle window, webview* host);
// The host of a window, or nullptr.
webview* getWindowContext(WindowHandle window);
// Forgets a window whose host is given up (a failed embed), so later messages get default
// processing instead of reaching a host that no longer exists.
void removeWindowContext(WindowHandle window);

}  // namespace korvel
