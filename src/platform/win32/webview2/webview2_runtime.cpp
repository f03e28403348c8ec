#include "platform/win32/webview2/webview2_runtime.h"

#include <objbase.h>

#include "platform/host_log.h"
#include "platform/win32/webview2/loader.h"
#include "platform/win32/webview2/webview2_browser.h"

namespace korvel::win32 {

WebView2Runtime::WebView2Runtime() {
    HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(result)) {
        logLine("Warning: CoInitializeEx call failed: E=" +
                hex08(static_cast<std::uint32_t>(result)));
    }
}

Result<RuntimeVersion> WebView2Runtime::availableBrowserVersion() {
    return win32::availableBrowserVersion();
}

std::unique_ptr<Browser> WebView2Runtime::create(BrowserOptions options) {
    return std::make_unique<WebView2Browser>(std::move(options));
}

}  // namespace korvel::win32
