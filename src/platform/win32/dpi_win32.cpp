/*
 * Finds the display scale of a window or monitor and sizes frames at a given scale, using the
 * per-monitor functions when the running Windows exports them and falling back to the system-wide
 * scale or plain AdjustWindowRect otherwise.
 */
#include "platform/win32/dpi_win32.h"

namespace korvel::win32 {
namespace {

using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
using GetDpiForMonitorFn = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);

constexpr int kEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI

// Gives null when the library or the export is missing; the library is never freed, so a kept
// pointer stays valid.
template <class Function>
Function lookUp(const wchar_t* module, const char* name) {
    HMODULE library = LoadLibraryW(module);
    FARPROC found = library ? GetProcAddress(library, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(found));
}

unsigned systemDpi() {
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    // A missing screen context or a non-positive answer gives the default of 96 DPI.
    return dpi > 0 ? static_cast<unsigned>(dpi) : USER_DEFAULT_SCREEN_DPI;
}

}  // namespace

unsigned windowDpi(HWND window) {
    // Looked up once, on the first call; a zero result falls through to the scale of the window's
    // nearest monitor.
    static const auto forWindow = lookUp<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
    if (forWindow) {
        if (const UINT dpi = forWindow(window); dpi != 0) return dpi;
    }
    return monitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

unsigned monitorDpi(HMONITOR monitor) {
    static const auto forMonitor = lookUp<GetDpiForMonitorFn>(L"shcore.dll", "GetDpiForMonitor");
    UINT x = 0, y = 0;
    if (forMonitor && monitor && forMonitor(monitor, kEffectiveDpi, &x, &y) == S_OK && x != 0) {
        return x;
    }
    return systemDpi();
}

bool adjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, unsigned dpi) {
    static const auto forDpi =
        lookUp<AdjustWindowRectExForDpiFn>(L"user32.dll", "AdjustWindowRectExForDpi");
    if (forDpi) return forDpi(&rect, style, menu, 0, dpi);
    return AdjustWindowRect(&rect, style, menu);
}

}  // namespace korvel::win32
