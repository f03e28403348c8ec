// The window layer on user32: every operation passes straight to the Windows call of the
// same name, but for fullscreen (fullscreen_win32.h), the size limits (size_limits_win32.h) and
// the network report (network_report.h). Handles are the platform's own,
// carried in the layer's handle types.
#pragma once

#include "platform/win32/fullscreen_win32.h"
#include "platform/win32/network_report.h"
#include "platform/win32/size_limits_win32.h"
#include "platform/win32/window_identity.h"
#include "platform/window_system.h"

namespace korvel::win32 {

class Win32WindowSystem : public WindowSystem {
public:
    Win32WindowSystem() = default;
    // Window property stores asked of `stores` instead of the shell.
    explicit Win32WindowSystem(WindowStoreSource stores) : identified_(stores) {}

    ThreadId currentThreadId() override;
    Msg getMessage() override;
    bool translateMessage(const Msg& msg) override;
    std::intptr_t dispatchMessage(const Msg& msg) override;
    bool isDialogMessage(WindowHandle dialog, const Msg& msg) override;
    WindowHandle getAncestor(WindowHandle window, int flags) override;
    bool postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    void postQuitMessage(int exitCode) override;
    std::intptr_t defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) override;

    bool registerClass(const WindowClass& windowClass) override;
    WindowHandle createWindow(std::string_view className, std::string_view title,
                              std::intptr_t style, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t height) override;
    bool destroyWindow(WindowHandle window) override;
    bool isWindow(WindowHandle window) override;
    bool showWindow(WindowHandle window, int command) override;
    bool updateWindow(WindowHandle window) override;
    WindowHandle setFocus(WindowHandle window) override;
    bool setWindowText(WindowHandle window, std::string_view title) override;
    std::intptr_t getWindowStyle(WindowHandle window) override;
    std::intptr_t setWindowStyle(WindowHandle window, std::intptr_t style) override;
    bool adjustWindowRect(Rect& rect, std::intptr_t style, bool menu, unsigned dpi) override;
    bool setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x, std::int32_t y,
                      std::int32_t width, std::int32_t height, std::uint32_t flags) override;
    bool getClientRect(WindowHandle window, Rect& rect) override;
    int getSystemMetrics(int index) override;

    bool getWindowPlacement(WindowHandle window, yerlesim& placement) override;
    bool setWindowPlacement(WindowHandle window, const yerlesim& placement) override;
    MonitorHandle monitorFromRect(const Rect& rect, std::uint32_t flags) override;
    MonitorHandle monitorFromWindow(WindowHandle window, std::uint32_t flags) override;
    bool getMonitorInfo(MonitorHandle screen, monitor& info) override;
    bool setFullscreen(WindowHandle window, bool fullscreen) override;
    bool isFullscreen(WindowHandle window) override;
    unsigned getDpiForWindow(WindowHandle window) override;
    unsigned getDpiForMonitor(MonitorHandle handle) override;

    IconHandle loadResourceIcon(unsigned resourceId) override;
    IconHandle loadIconFile(const std::string& path, int size) override;
    IconHandle loadIcon(std::string_view fileName, std::string_view contents, int size) override;
    IconHandle setWindowIcon(WindowHandle window, IconSize size, IconHandle icon) override;
    void destroyIcon(IconHandle icon) override;
    void setTitleBarColours(WindowHandle window, Colour background, Colour text) override;
    void setSizeLimits(WindowHandle window, std::optional<Size> minimum,
                       std::optional<Size> maximum) override;

    bool setTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) override;
    bool killTimer(WindowHandle window, std::uintptr_t id) override;
    bool notifyNetworkAvailable(WindowHandle window, std::uint32_t message) override;

    // What the layer answers itself before a window procedure sees the message: the window's
    // size limits. False when the message goes on to the procedure, also after the layer has
    // taken note of it (a window destroyed gives up its taskbar identity and its state here).
    bool answerFirst(HWND window, UINT message, LPARAM lParam, LRESULT& result);

private:
    NetworkReport network_;
    FullscreenWindows fullscreen_;
    SizeLimits limits_;
    IdentifiedWindows identified_;
};

}  // namespace korvel::win32
