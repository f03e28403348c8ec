// A deterministic in-memory window system for unit tests: windows with styles, outer rectangles,
// show states, size limits and fullscreen as asked for, frames reckoned from the style,
// configurable monitors, one message queue per thread, and a record of the calls made. Each
// monitor has a display scale; a window takes the scale of the monitor that holds most of it and
// is told (wm::DpiChanged, with the rectangle scaled by the change) when a move carries it onto a
// monitor of another scale. Messages that the platform sends synchronously (show, move, size,
// activate, destroy) reach the window procedure the same way.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/common/listed_window_system.h"
#include "platform/common/window_record.h"
#include "platform/window_system.h"

namespace korvel {

class SimWindowSystem final : public ListedWindowSystem {
public:
    // Frame widths added around the client area (see adjustWindowRect).
    struct Frame {
        int sizingBorder = 8;  // each side, with WS_THICKFRAME
        int thinBorder = 3;    // each side, with a caption but no sizing border
        int caption = 23;      // above the client area, with WS_CAPTION
    };

    SimWindowSystem();

    // ---- set-up ----
    // Replaces the monitors; the first is the primary one (its size is the screen size). Their
    // scales in DPI follow in the same order; a monitor without one is at kBaseDpi (100 %).
    void setMonitors(std::vector<Rect> monitors, std::vector<unsigned> dpis = {});
    // Operations named here fail: "createWindow", "getMonitorInfo", "getWindowPlacement",
    // "setWindowPlacement", "setWindowPos", "registerClass", "setFullscreen".
    void failOperation(const std::string& name);
    // How long getMessage waits on an empty queue before it gives up with a quit message and
    // sets timedOut().
    void setWaitLimit(std::chrono::milliseconds limit);

    // ---- what happened ----
    std::vector<std::string> calls() const;
    bool called(const std::string& call) const;  // a recorded call equal to the text
    void clearCalls();
    bool timedOut() const;

    // ---- window state as a test sees it ----
    Rect windowRect(WindowHandle window) const;
    std::string windowTitle(WindowHandle window) const;
    bool visible(WindowHandle window) const;
    int showState(WindowHandle window) const;  // sw::ShowNormal, ShowMinimized or Maximize
    IconHandle windowIcon(WindowHandle window, IconSize size) const;
    // Messages waiting in a thread's queue, quit not included.
    std::size_t pendingMessages(ThreadId thread) const;
    bool quitPosted(ThreadId thread) const;

    // ---- what a user does ----
    // Sends a message to the window procedure, as the platform does for its own events.
    std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    // Drags the sizing border to an outer size; the window's size limits apply.
    // False when the window has no sizing border.
    bool userResize(WindowHandle window, std::int32_t width, std::int32_t height);
    // The maximize button; false when the window has no maximize box.
    bool userMaximize(WindowHandle window);
    // Runs every message of the calling thread's queue (quit excluded) through dispatchMessage.
    void pumpPending();
    // Moves the model's clock on: every timer that falls due on the way posts its wm::Timer
    // message, once for each interval passed. The clock stands still otherwise.
    void advanceClock(std::chrono::milliseconds by);
    // The system reports that the network is available again.
    void reportNetworkAvailable();

    // ---- WindowSystem ----
    Msg getMessage() override;
    void postQuitMessage(int exitCode) override;
    std::intptr_t defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) override;
    bool registerClass(const WindowClass& windowClass) override;
    WindowHandle createWindow(std::string_view className, std::string_view title,
                              std::intptr_t style, std::int32_t x, std::int32_t y,
                              std::int32_t width, std::int32_t height) override;
    bool destroyWindow(WindowHandle window) override;
    bool showWindow(WindowHandle window, int command) override;
    bool updateWindow(WindowHandle window) override;
    WindowHandle setFocus(WindowHandle window) override;
    bool setWindowText(WindowHandle window, std::string_view title) override;
    std::intptr_t setWindowStyle(WindowHandle window, std::intptr_t style) override;
    bool adjustWindowRect(Rect& rect, std::intptr_t style, bool menu, unsigned dpi) override;
    bool setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x, std::int32_t y,
                      std::int32_t width, std::int32_t height, std::uint32_t flags) override;
    bool getClientRect(WindowHandle window, Rect& rect) override;
    int getSystemMetrics(int index) override;
    bool getWindowPlacement(WindowHandle window, yerlesim& placement) override;
    bool setWindowPlacement(WindowHandle window, const yerlesim& placement) override;
    MonitorHandle monitorFromRect(const Rect& rect, std::uint32_t flags) override;
    bool getMonitorInfo(MonitorHandle handle, monitor& info) override;
    bool setFullscreen(WindowHandle window, bool fullscreen) override;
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

    Frame frame;

private:
    struct Window : WindowRecord {
        std::string title;
        unsigned dpi = kBaseDpi;
        Rect beforeFullscreen;
        std::optional<Size> minimum;  // in 1/96 inch
        std::optional<Size> maximum;
    };
    // In pixels: the smallest and largest size the user can give, and the maximized rectangle.
    struct Limits {
        Size minTrack;
        Size maxTrack;
        Rect maximized;
    };
    struct Timer {
        std::chrono::milliseconds interval;
        std::chrono::milliseconds due;  // on the model's clock
    };

    void record(std::string call);
    bool failing(const std::string& name) const;
    const WindowRecord* findRecord(WindowHandle window) const override;
    void wakeWaiting() override;
    Limits limitsOf(WindowHandle window);
    unsigned dpiAtLocked(const Rect& rect) const;
    // Moves the window and sends WM_MOVE / WM_SIZE for what changed.
    void place(WindowHandle window, Rect rect);

    std::condition_variable arrived_;
    WindowTable<Window> windows_;
    std::vector<Rect> monitors_;
    std::vector<unsigned> dpis_;
    std::set<std::string> failing_;
    std::vector<std::string> calls_;
    std::chrono::milliseconds waitLimit_{5000};
    std::chrono::milliseconds clock_{0};
    std::map<std::pair<WindowHandle, std::uintptr_t>, Timer> timers_;
    std::map<WindowHandle, std::uint32_t> networkWatchers_;
    bool timedOut_ = false;
    WindowHandle focus_ = kNoWindow;
    WindowHandle active_ = kNoWindow;
};

}  // namespace korvel
