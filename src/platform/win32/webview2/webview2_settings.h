// The control's settings object (ICoreWebView2Settings and its later versions 3 and 6).
#pragma once

#include <optional>

#include "platform/browser.h"
#include "platform/win32/webview2/webview2_api.h"

namespace korvel::win32 {

class WebView2Settings final : public ControlSettings {
public:
    explicit WebView2Settings(wv2::ICoreWebView2Settings* settings) : settings_(settings) {}

    Result<void> setDefaultContextMenusEnabled(bool on) override;
    Result<void> setDevToolsEnabled(bool on) override;
    Result<void> setStatusBarEnabled(bool on) override;
    Result<void> setZoomControlEnabled(bool on) override;
    // These two need a runtime that offers Settings3 or Settings6; an older one fails.
    Result<void> setBrowserAcceleratorKeysEnabled(bool on) override;
    Result<void> setSwipeNavigationEnabled(bool on) override;

    // The settings object of a control made again in place of the first: every value set so
    // far is set on it too (a failure there is ignored, as the first time would have told).
    void moveTo(wv2::ICoreWebView2Settings* settings);

private:
    wv2::ICoreWebView2Settings* settings_;
    std::optional<bool> contextMenus_;
    std::optional<bool> devTools_;
    std::optional<bool> statusBar_;
    std::optional<bool> zoomControl_;
    std::optional<bool> acceleratorKeys_;
    std::optional<bool> swipeNavigation_;
};

}  // namespace korvel::win32
