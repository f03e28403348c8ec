/*
 * Applies the host's options to the browser control's settings, and asks the installed runtime's
 * version to decide whether the last two settings are set.
 */
#include "webview/control_settings.h"

namespace korvel {

bool majorVersionAbove99(std::string_view version) {
    unsigned major = 0;
    for (char c : version) {
        // Reading stops at the first non-digit, so "120.0.2210.91" gives 120 and "" or "x" gives
        // 0. Returning once the number passes 99 keeps a long run of digits from overflowing.
        if (c < '0' || c > '9') break;
        major = major * 10 + static_cast<unsigned>(c - '0');
        if (major > 99) return true;
    }
    return false;
}

bool calismaZamaniYeniMi(BrowserRuntime& runtime) {
    Result<std::string> version = runtime.GetInstalledVersion();
    return version && majorVersionAbove99(*version);
}

Result<void> applyControlSettings(Browser& browser, BrowserRuntime& runtime, bool debug,
                                  bool contextMenus, bool appMode) {
    auto settings = browser.Settings();
    if (!settings) return settings.error();
    ControlSettings& s = **settings;
    if (Result<void> set = s.setDefaultContextMenusEnabled(debug || contextMenus); !set) return set;
    if (Result<void> set = s.setDevToolsEnabled(debug); !set) return set;
    // Only the app mode outside debug goes further; the four settings after this return are best
    // effort and their failures are dropped.
    if (!appMode || debug) return {};
    (void)s.setStatusBarEnabled(false);
    (void)s.setZoomControlEnabled(false);
    if (calismaZamaniYeniMi(runtime)) {
        (void)s.setBrowserAcceleratorKeysEnabled(false);
        (void)s.setSwipeNavigationEnabled(false);
    }
    return {};
}

}  // namespace korvel
