// Finding the WebView2 loader library and asking it for the installed runtime's version.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/result.h"
#include "platform/win32/webview2/webview2_api.h"

namespace korvel::win32 {

// An export of the loader library: "WebView2Loader" by the ordinary library search
// first; when that fails, the image embedded in the executable, loaded from memory (tried
// at most once per process). When both fail the error reads "Unable to load
// WebView2Loader.dll from disk: <why> -- or from memory: <why>".
Result<FARPROC> loaderExport(const char* name);

// The loader's CreateCoreWebView2EnvironmentWithOptions, found as loaderExport finds it.
Result<wv2::CreateEnvironmentWithOptionsFn> createEnvironmentFunction();

// The loader's answer to the version query: its status code (0 = success) and the version text
// it gave.
struct RuntimeVersion {
    std::uint32_t status = 0;
    std::string text;
};

// Asks the loader for the installed runtime's version (no browser folder): the HRESULT and
// the text the runtime gave. An error only when the loader cannot be made available.
Result<RuntimeVersion> availableBrowserVersion();

}  // namespace korvel::win32
