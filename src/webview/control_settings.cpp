#include "webview/control_settings.h"

#include "platform/runtime_version.h"

namespace korvel {

Result<void> applyControlSettings(Browser& browser, BrowserRuntime& runtime, bool debug,
                                  bool contextMenus, bool appMode) {
    auto settings = browser.Settings();
    if (!settings) return settings.error();
    ControlSettings& s = **settings;
    if (Result<void> set = s.setDefaultContextMenusEnabled(debug || contextMenus); !set) return set;
    if (Result<void> set = s.setDevToolsEnabled(debug); !set) return set;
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
