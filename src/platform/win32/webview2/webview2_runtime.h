// The WebView2 runtime as the host sees it: the version query and the making of controls.
#pragma once

#include "platform/browser.h"

namespace korvel::win32 {

class WebView2Runtime final : public BrowserRuntime {
public:
    // Made at process start on the UI thread: sets the thread up as a single-threaded COM
    // apartment (a failure is logged as a warning and start-up goes on).
    WebView2Runtime();

    Result<RuntimeVersion> availableBrowserVersion() override;
    std::unique_ptr<Browser> create(BrowserOptions options) override;
};

}  // namespace korvel::win32
