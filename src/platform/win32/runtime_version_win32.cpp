// The installed WebView2 runtime, asked through its loader library.
#include <objbase.h>
#include <windows.h>

#include "platform/platform.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"

namespace korvel {

Result<std::string> installedRuntimeVersion() {
    HMODULE loader = LoadLibraryW(L"WebView2Loader.dll");
    if (loader == nullptr) return fail("WebView2Loader: " + win32::systemMessage(GetLastError()));
    using Query = HRESULT(STDAPICALLTYPE*)(PCWSTR browserFolder, LPWSTR * version);
    auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(loader, "GetAvailableCoreWebView2BrowserVersionString")));
    if (query == nullptr) return fail("WebView2Loader: version query missing");
    LPWSTR version = nullptr;
    HRESULT hr = query(nullptr, &version);
    if (FAILED(hr)) return fail(win32::systemMessage(static_cast<unsigned long>(hr)));
    std::string text = win32::utf8(version);
    CoTaskMemFree(version);
    return text;
}

}  // namespace korvel
