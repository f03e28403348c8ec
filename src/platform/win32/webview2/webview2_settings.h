// The control's settings object (ICoreWebView2Settings and its later versions 3 and 6).
#pragma once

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

private:
    wv2::ICoreWebView2Settings* settings_;
};

}  // namespace korvel::win32
