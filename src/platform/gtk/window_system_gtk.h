// The window layer on GTK 3. Style bits become decorations, size limits GTK's geometry hints and
// fullscreen the window manager's own; placement and show state are tracked from the window's
// configure and state events, monitors are the display's GdkMonitors, and each thread's message
// queue is a locked list that wakes the GLib main context.
// GTK's own events reach the window procedure as the messages it expects (close, destroy, move,
// size, activate), and the end of the session (SIGTERM, SIGHUP) as Windows' session-end messages.
//
// The GTK window's own rectangle counts as the outer rectangle: the window manager's frame lies
// outside it, so adjustWindowRect adds nothing.
//
// Every size and position is in GDK's logical pixels, which GDK turns into device pixels with
// the scale factor of the monitor (GDK_SCALE, the desktop's setting). A logical pixel is thus
// already 1/96 inch, and the layer answers kBaseDpi for every window and monitor: sizes reach
// GTK as the host gives them, as they reach Windows multiplied by the monitor's scale.
#pragma once

#include <gtk/gtk.h>

#include <map>
#include <optional>
#include <string>

#include "platform/common/listed_window_system.h"
#include "platform/common/window_record.h"
#include "platform/gtk/session_end_gtk.h"
#include "platform/window_system.h"

namespace korvel::gtk {

class GtkWindowSystem final : public ListedWindowSystem {
public:
    // `iconName`: the executable's own icon among the embedded pictures (simge/<iconName>.png),
    // which loadResourceIcon answers with.
    explicit GtkWindowSystem(std::string iconName);
    ~GtkWindowSystem() override;

    // The GTK window behind a handle, or nullptr. UI thread.
    GtkWindow* gtkWindow(WindowHandle window) const;

    std::intptr_t sendMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) override;
    Msg getMessage() override;
    std::intptr_t defWindowProc(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                                std::intptr_t lParam) override;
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

    // Signal handlers (public so that the C callbacks can reach them).
    void onConfigure(WindowHandle window);
    void onStateChanged(WindowHandle window, GdkWindowState state);
    void onFocus(WindowHandle window, bool in);
    void onDestroyed(WindowHandle window);
    void onNetworkChanged(bool available);

private:
    // What other threads may read: kept under the mutex, written on the UI thread. The rect is
    // the position of the frame corner and the size of the window.
    struct Record : WindowRecord {
        GtkWidget* widget = nullptr;
        Rect normalBefore;  // the normal rect before the latest configure
        bool configuredSinceState = false;
        // Maximize asked of the window manager and not yet reported: the geometry it reports
        // meanwhile is not a normal one.
        bool maximizeAsked = false;
        // Fullscreen as the window manager last reported it, and whether the window was
        // maximized when it went fullscreen.
        bool fullscreenShown = false;
        bool maximizedBeforeFullscreen = false;
        // The limits asked for, and those last given to GTK.
        std::optional<Size> minimum;
        std::optional<Size> maximum;
        Size minGiven{-1, -1};
        Size maxGiven{-1, -1};
    };

    const WindowRecord* findRecord(WindowHandle window) const override;
    void wakeWaiting() override;
    // Gives GTK the window's size limits when they changed: a window without a sizing border
    // keeps the size it has.
    void applyLimits(WindowHandle window);
    void applyIcons(WindowHandle window);
    // The end of the session, posted to every window as wm::QueryEndSession and then
    // wm::EndSession with wParam 1; false when there is no window.
    bool tellSessionEnd();
    // A picture from an image file's contents, scaled to size x size pixels when size is above
    // zero; null when the contents are no picture GDK reads.
    static GdkPixbuf* pixbufOf(std::string_view contents, int size);
    // Keeps a loaded picture as an icon of this system (kNoIcon for none).
    IconHandle keepIcon(GdkPixbuf* pixbuf);

    const std::string iconName_;
    WindowTable<Record> windows_;
    std::map<IconHandle, GdkPixbuf*> icons_;
    std::uintptr_t nextHandle_ = 1;
    // UI thread only: the GLib sources of the timers, the windows told of the network and the
    // handler that tells them.
    std::map<std::pair<WindowHandle, std::uintptr_t>, guint> timers_;
    std::map<WindowHandle, std::uint32_t> networkWatchers_;
    gulong networkHandler_ = 0;
    // Watched while the process has windows.
    std::optional<SessionEndWatch> sessionEnd_;
};

}  // namespace korvel::gtk
