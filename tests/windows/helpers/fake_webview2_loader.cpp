// Test helper: a stand-in for the runtime's loader library "WebView2Loader". Its answers
// come from environment variables so that one image serves every case:
//   KORVEL_FAKE_WV2_STATUS   HRESULT of the version query (hex, default 0)
//   KORVEL_FAKE_WV2_VERSION  version text the query gives (default "120.0.2210.91")
//   KORVEL_FAKE_WV2_CREATE   HRESULT of starting the environment (hex, default 0x80004005)
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "platform/win32/webview2/webview2_api.h"

using namespace korvel::wv2;

namespace {

// Read at every call (not from the C runtime's copy taken at start), so tests can change them.
bool variable(const wchar_t* name, wchar_t (&value)[256]) {
    DWORD length = GetEnvironmentVariableW(name, value, 256);
    return length > 0 && length < 256;
}

HRESULT statusFrom(const wchar_t* name, HRESULT fallback) {
    wchar_t value[256];
    return variable(name, value) ? static_cast<HRESULT>(std::wcstoul(value, nullptr, 16))
                                 : fallback;
}

wchar_t* taskString(const wchar_t* text) {
    size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    auto copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    std::memcpy(copy, text, bytes);
    return copy;
}

}  // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    GetAvailableCoreWebView2BrowserVersionString(LPCWSTR, LPWSTR* versionInfo) {
    wchar_t version[256] = L"";
    bool given =
        variable(L"KORVEL_FAKE_WV2_VERSION", version) || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    *versionInfo = taskString(given ? version : L"120.0.2210.91");
    return statusFrom(L"KORVEL_FAKE_WV2_STATUS", S_OK);
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE CreateCoreWebView2EnvironmentWithOptions(
    LPCWSTR, LPCWSTR, IUnknown*, ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler*) {
    return statusFrom(L"KORVEL_FAKE_WV2_CREATE", E_FAIL);
}
