#include "webview/control_settings.h"

#include "platform/host_log.h"
#include "platform/runtime_version.h"

namespace korvel {

namespace {

void orFatal(const Result<void>& result) {
    if (!result) fatal(result.error().message);
}

}  // namespace

void applyControlSettings(Browser& browser, BrowserRuntime& runtime, bool debug, bool contextMenus,
                          bool appMode) {
    auto settings = browser.Settings();
    if (!settings) fatal(settings.error().message);
    ControlSettings& s = **settings;
    orFatal(s.setDefaultContextMenusEnabled(debug || contextMenus));
    orFatal(s.setDevToolsEnabled(debug));
    if (!appMode || debug) return;
    (void)s.setStatusBarEnabled(false);
    (void)s.setZoomControlEnabled(false);
    if (calismaZamaniYeniMi(runtime)) {
        (void)s.setBrowserAcceleratorKeysEnabled(false);
        (void)s.setSwipeNavigationEnabled(false);
    }
}

}  // namespace korvel
