// The WebView2 runtime as the host sees it: the version query and the making of controls.
#pragma once

#include "platform/browser.h"

namespace korvel::win32 {

class WebView2Runtime final : public BrowserRuntime {
public:
    // Made at process start on the UI thread: sets the thread up as a single-threaded COM
    // apartment (a failure is logged as a warning and start-up goes on) and sets the process's
    // environment variables that the runtime reads when it makes a control: the colour behind a
    // page before it has painted, and the switches of the browser process.
    WebView2Runtime();

    // Asks the loader; a status whose low word is ERROR_FILE_NOT_FOUND means no runtime is
    // installed, any other failing status is an error naming it.
    Result<std::string> GetInstalledVersion() override;
    std::unique_ptr<Browser> create(BrowserOptions options) override;
};

}  // namespace korvel::win32
