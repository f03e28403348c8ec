/*
 * Prepares the WebView2 runtime for the host. The constructor sets up the UI thread's COM
 * apartment and the process environment that controls made later will read. GetInstalledVersion
 * turns the loader's version query into the version text, an empty string or an error. create
 * hands each control's options to a new WebView2Browser.
 */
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
    SetEnvironmentVariableW(L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR", L"FF0B1120");
    SetEnvironmentVariableW(L"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS",
                            L"--disable-features=msSmartScreenProtection "
                            L"--autoplay-policy=no-user-gesture-required");
}

Result<std::string> WebView2Runtime::GetInstalledVersion() {
    Result<RuntimeVersion> answer = availableBrowserVersion();
    // A failure of the loader itself is passed on unchanged.
    if (!answer) return answer.error();
    if (answer->status == 0) return answer->text;
    // Only the low 16 bits are compared, so 0x80070002, whose low word is ERROR_FILE_NOT_FOUND
    // (2), gives an empty string and not an error.
    if ((answer->status & 0xFFFFu) == ERROR_FILE_NOT_FOUND) return std::string();
    return fail(ErrorKind::unavailable,
                "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x" +
                    hexUpper(answer->status));
}

std::unique_ptr<Browser> WebView2Runtime::create(BrowserOptions options) {
    return std::make_unique<WebView2Browser>(std::move(options));
}

}  // namespace korvel::win32
