/*
 * Carries a Windows-style window API over GTK 3: each handle maps to a record holding a toplevel
 * GtkWindow, and GTK signals become messages sent to the window's procedure or posted to its
 * queue. getMessage takes from the calling thread's queue and otherwise turns the default main
 * context, where GTK handlers, timers and the network monitor fire. A mutex guards the records,
 * classes, queues and icons, and each call here to a window procedure comes after it is released,
 * since procedures call back into these methods. The first window created starts the session-end
 * watch, and the last one destroyed drops it.
 */
#include "platform/gtk/window_system_gtk.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/common/monitors.h"
#include "platform/session_end.h"
#include "platform/varlik.h"

namespace korvel::gtk {

namespace {

constexpr std::uintptr_t kActivateMinimized = 0x00010000;  // WM_ACTIVATE: inactive, minimized

// Handles travel as the gpointer user data of GTK signals; handleOf reverses the conversion, so a
// handle must fit in a pointer.
gpointer handleData(WindowHandle window) {
    return reinterpret_cast<gpointer>(static_cast<std::uintptr_t>(window));
}

WindowHandle handleOf(gpointer data) {
    return WindowHandle{reinterpret_cast<std::uintptr_t>(data)};
}

// Each window widget carries its GtkWindowSystem under the key set in createWindow, which lets the
// static signal handlers find it.
GtkWindowSystem* systemOf(GtkWidget* widget) {
    return static_cast<GtkWindowSystem*>(g_object_get_data(G_OBJECT(widget), "korvel-system"));
}

// Per-timer data owned by its GLib source and deleted by freeTimerSource when the source is
// removed.
struct TimerSource {
    GtkWindowSystem* system;
    WindowHandle window;
    std::uintptr_t id;
};

// Posts rather than sends, so the timer message goes through the queue; G_SOURCE_CONTINUE keeps it
// repeating until killTimer or the window's destruction.
gboolean onTimer(gpointer data) {
    const auto* timer = static_cast<const TimerSource*>(data);
    timer->system->postMessage(timer->window, wm::Timer, timer->id, 0);
    return G_SOURCE_CONTINUE;
}

void freeTimerSource(gpointer data) {
    delete static_cast<TimerSource*>(data);
}

// Changes to unavailable are passed on too; onNetworkChanged drops them.
void onNetworkChangedSignal(GNetworkMonitor*, gboolean available, gpointer self) {
    static_cast<GtkWindowSystem*>(self)->onNetworkChanged(available != FALSE);
}

// The close button becomes a Close message sent at once; defWindowProc destroys the window, while
// a procedure that handles Close itself may keep it.
gboolean onDeleteEvent(GtkWidget* widget, GdkEvent*, gpointer data) {
    systemOf(widget)->sendMessage(handleOf(data), wm::Close, 0, 0);
    return TRUE;  // the window procedure decides whether the window goes
}

// Runs once GTK destroys the widget, whether through destroyWindow or otherwise.
void onDestroy(GtkWidget* widget, gpointer data) {
    systemOf(widget)->onDestroyed(handleOf(data));
}

// Returning FALSE here and in the handlers below lets GTK go on with its own handling of the
// event.
gboolean onConfigureEvent(GtkWidget* widget, GdkEventConfigure*, gpointer data) {
    systemOf(widget)->onConfigure(handleOf(data));
    return FALSE;
}

gboolean onWindowStateEvent(GtkWidget* widget, GdkEventWindowState* event, gpointer data) {
    systemOf(widget)->onStateChanged(handleOf(data), event->new_window_state);
    return FALSE;
}

gboolean onFocusIn(GtkWidget* widget, GdkEventFocus*, gpointer data) {
    systemOf(widget)->onFocus(handleOf(data), true);
    return FALSE;
}

gboolean onFocusOut(GtkWidget* widget, GdkEventFocus*, gpointer data) {
    systemOf(widget)->onFocus(handleOf(data), false);
    return FALSE;
}

// Each monitor's geometry as left, top, right, bottom in GDK's logical pixels, empty without a
// display: a 1920 by 1080 monitor at 1920,0 gives {1920, 0, 3840, 1080}.
std::vector<Rect> monitorRects() {
    std::vector<Rect> rects;
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return rects;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        GdkRectangle g;
        gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &g);
        rects.push_back(Rect{g.x, g.y, g.x + g.width, g.y + g.height});
    }
    return rects;
}

// Window titles must be UTF-8; invalid bytes become replacement characters instead of being
// refused.
std::string validUtf8(std::string_view text) {
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

}  // namespace

// iconName_ names the picture resource that loadResourceIcon loads.
GtkWindowSystem::GtkWindowSystem(std::string iconName)
    : ListedWindowSystem(1), iconName_(std::move(iconName)) {}

// Removes the remaining timer sources, whose free function deletes their TimerSource, drops the
// reference held for each kept icon, and disconnects the network signal so it no longer reaches
// this object.
GtkWindowSystem::~GtkWindowSystem() {
    for (const auto& [key, source] : timers_) g_source_remove(source);
    for (const auto& [handle, pixbuf] : icons_) g_object_unref(pixbuf);
    if (networkHandler_ != 0)
        g_signal_handler_disconnect(g_network_monitor_get_default(), networkHandler_);
}

// Null for an unknown handle.
GtkWindow* GtkWindowSystem::gtkWindow(WindowHandle window) const {
    std::lock_guard guard(mutex_);
    const Record* r = windows_.find(window);
    return r ? GTK_WINDOW(r->widget) : nullptr;
}

// Does not lock mutex_ itself.
const WindowRecord* GtkWindowSystem::findRecord(WindowHandle window) const {
    return windows_.find(window);
}

// Wakes a g_main_context_iteration blocked in getMessage so it looks at the queue again.
void GtkWindowSystem::wakeWaiting() {
    g_main_context_wakeup(nullptr);  // the UI thread's getMessage waits in the main context
}

// Calls the procedure at once on the calling thread and returns its result; a window without a
// procedure gets the default handling, and an unknown handle gives 0.
std::intptr_t GtkWindowSystem::sendMessage(WindowHandle window, std::uint32_t message,
                                           std::uintptr_t wParam, std::intptr_t lParam) {
    if (WindowProc proc = procOf(window)) return proc(*this, window, message, wParam, lParam);
    return isWindow(window) ? defWindowProc(window, message, wParam, lParam) : 0;
}

// ---- events ----

void GtkWindowSystem::onConfigure(WindowHandle window) {
    // Decided under the lock, while the messages go out after it is released, since procedures
    // call back into this object.
    bool moved = false;
    bool resized = false;
    {
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return;
        int x = 0, y = 0, width = 0, height = 0;
        gtk_window_get_position(GTK_WINDOW(r->widget), &x, &y);
        gtk_window_get_size(GTK_WINDOW(r->widget), &width, &height);
        // Position 100,50 with size 800 by 600 gives {100, 50, 900, 650}; against an old {100, 50,
        // 900, 600} that counts as resized, not moved.
        const Rect now{x, y, x + width, y + height};
        moved = now.left != r->rect.left || now.top != r->rect.top;
        resized = width != r->rect.right - r->rect.left || height != r->rect.bottom - r->rect.top;
        r->rect = now;
        if (moved || resized) {
            // The latest geometry is taken for a normal one only while neither the window nor
            // the window manager has another state in mind; a state reported next may still
            // show that it was not (see onStateChanged).
            r->configuredSinceState = r->state == sw::ShowNormal && !r->maximizeAsked &&
                                      !r->fullscreen && !r->fullscreenShown;
            // normalBefore keeps the previous normal rectangle so onStateChanged can undo this one
            // if a maximize or fullscreen turns out to have been on its way.
            if (r->configuredSinceState) {
                r->normalBefore = r->normal;
                r->normal = now;
            }
        }
    }
    if (moved) sendMessage(window, wm::Move, 0, 0);
    if (resized) sendMessage(window, wm::Size, 0, 0);
}

void GtkWindowSystem::onStateChanged(WindowHandle window, GdkWindowState state) {
    bool changed = false;
    {
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return;
        // Iconified wins over maximized: a minimized maximized window counts as minimized.
        const int now = (state & GDK_WINDOW_STATE_ICONIFIED)   ? sw::ShowMinimized
                        : (state & GDK_WINDOW_STATE_MAXIMIZED) ? sw::Maximize
                                                               : sw::ShowNormal;
        const bool fullscreen = (state & GDK_WINDOW_STATE_FULLSCREEN) != 0;
        // The window manager may report the new geometry before the new state: that geometry
        // was not a normal one.
        if ((now != sw::ShowNormal || fullscreen) && r->state == sw::ShowNormal &&
            r->configuredSinceState) {
            // On maximize a configure at screen size may arrive first and be taken as normal; the
            // state event then brings back the rectangle from before it.
            r->normal = r->normalBefore;
        }
        // Only the first state event after a configure may undo that configure.
        r->configuredSinceState = false;
        r->fullscreenShown = fullscreen;
        // Only a change of show state sends Size; fullscreen alone updates fullscreenShown and
        // sends nothing.
        changed = now != r->state;
        r->state = now;
        // The maximize asked for has arrived, so later configures while normal count as normal
        // geometry again.
        if (now == sw::Maximize) r->maximizeAsked = false;
    }
    if (changed) sendMessage(window, wm::Size, 0, 0);
}

void GtkWindowSystem::onFocus(WindowHandle window, bool in) {
    bool minimized = false;
    {
        std::lock_guard guard(mutex_);
        const Record* r = windows_.find(window);
        if (!r) return;
        minimized = r->state == sw::ShowMinimized;
    }
    // wParam is 1 for focus gained, 0 for focus lost, or kActivateMinimized when a minimized
    // window loses it.
    sendMessage(window, wm::Activate, in ? 1 : (minimized ? kActivateMinimized : 0), 0);
}

// Timers and network watchers go first so no new timer or network message is posted for the
// window; Destroy then reaches the procedure while the record still counts as alive, and only
// afterwards is it marked dead. With no live window left the session-end watch ends.
void GtkWindowSystem::onDestroyed(WindowHandle window) {
    for (auto t = timers_.begin(); t != timers_.end();) {
        if (t->first.first == window) {
            g_source_remove(t->second);
            t = timers_.erase(t);
        } else {
            ++t;
        }
    }
    networkWatchers_.erase(window);
    sendMessage(window, wm::Destroy, 0, 0);
    std::lock_guard guard(mutex_);
    if (Record* r = windows_.find(window)) r->alive = false;
    if (windows_.alive().empty()) sessionEnd_.reset();
}

// The list is copied under the lock and posted outside it. False when no window lives, which per
// the watch's rules lets the signal end the process.
bool GtkWindowSystem::tellSessionEnd() {
    std::vector<WindowHandle> windows;
    {
        std::lock_guard guard(mutex_);
        windows = windows_.alive();
    }
    for (WindowHandle window : windows) {
        postMessage(window, wm::QueryEndSession, 0, 0);
        postMessage(window, wm::EndSession, 1, 0);
    }
    return !windows.empty();
}

// ---- threads and messages ----

Msg GtkWindowSystem::getMessage() {
    // Returns the first queued message for the calling thread; otherwise it blocks in one
    // main-context iteration and looks again, so it returns only with a message.
    for (;;) {
        {
            std::lock_guard guard(mutex_);
            if (std::optional<Msg> msg = queues_.take(queues_.current())) return *msg;
        }
        // GTK's events run their handlers in here; a posted message wakes it up.
        g_main_context_iteration(nullptr, TRUE);
    }
}

// Close destroys the window; every other message is ignored and answers 0.
std::intptr_t GtkWindowSystem::defWindowProc(WindowHandle window, std::uint32_t message,
                                             std::uintptr_t, std::intptr_t) {
    if (message == wm::Close) destroyWindow(window);
    return 0;
}

// ---- windows ----

WindowHandle GtkWindowSystem::createWindow(std::string_view className, std::string_view title,
                                           std::intptr_t style, std::int32_t x, std::int32_t y,
                                           std::int32_t width, std::int32_t height) {
    // Returns kNoWindow for an unregistered class or when no display is open; the record is added
    // under the lock before any signal is connected, so the handlers find it.
    IconHandle classIcon = kNoIcon;
    WindowHandle handle;
    GtkWidget* widget = nullptr;
    {
        std::lock_guard guard(mutex_);
        auto cls = classes_.find(std::string(className));
        if (cls == classes_.end() || !gdk_display_get_default()) return kNoWindow;
        classIcon = cls->second.icon;
        // nextHandle_ only grows here, so a handle is not handed out twice.
        handle = WindowHandle{nextHandle_++};
        widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        Record r;
        r.widget = widget;
        r.className = className;
        r.style = style;
        r.thread = queues_.current();
        // With kUseDefault the record starts at 0,0 until the first configure event reports where
        // the window manager put the window.
        const std::int32_t left = x == kUseDefault ? 0 : x;
        const std::int32_t top = x == kUseDefault ? 0 : y;
        r.rect = r.normal = r.normalBefore = Rect{left, top, left + width, top + height};
        r.bigIcon = r.smallIcon = classIcon;
        windows_.add(handle, r);
    }
    GtkWindow* window = GTK_WINDOW(widget);
    g_object_set_data(G_OBJECT(widget), "korvel-system", this);
    gtk_window_set_title(window, validUtf8(title).c_str());
    // A zero or negative size becomes 1; GTK would take -1 as unsetting the default size.
    gtk_window_set_default_size(window, std::max(1, width), std::max(1, height));
    if (x != kUseDefault) gtk_window_move(window, x, y);
    // Only a style holding every bit of ws::Caption gets a title bar and frame.
    gtk_window_set_decorated(window, (style & ws::Caption) == ws::Caption);
    g_signal_connect(widget, "delete-event", G_CALLBACK(onDeleteEvent), handleData(handle));
    g_signal_connect(widget, "destroy", G_CALLBACK(onDestroy), handleData(handle));
    g_signal_connect(widget, "configure-event", G_CALLBACK(onConfigureEvent), handleData(handle));
    g_signal_connect(widget, "window-state-event", G_CALLBACK(onWindowStateEvent),
                     handleData(handle));
    g_signal_connect(widget, "focus-in-event", G_CALLBACK(onFocusIn), handleData(handle));
    g_signal_connect(widget, "focus-out-event", G_CALLBACK(onFocusOut), handleData(handle));
    // The class icons are applied now, so the window shows them from its first presentation.
    applyIcons(handle);
    // The first window starts the session-end watch; onDestroyed drops it when none is left, and
    // the next window starts a new one.
    if (!sessionEnd_) sessionEnd_.emplace([this] { return tellSessionEnd(); });
    return handle;
}

bool GtkWindowSystem::destroyWindow(WindowHandle window) {
    GtkWidget* widget = nullptr;
    {
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return false;
        widget = r->widget;
    }
    // Called outside the lock because onDestroyed, which runs within this call, takes mutex_
    // itself.
    gtk_widget_destroy(widget);  // "destroy" sends WM_DESTROY
    return true;
}

// Returns whether the window was visible before; every command but Hide marks it visible, and the
// maximize request is noted so configures on the way are not taken for normal geometry.
bool GtkWindowSystem::showWindow(WindowHandle window, int command) {
    GtkWidget* widget = nullptr;
    bool wasVisible = false;
    {
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return false;
        widget = r->widget;
        wasVisible = r->visible;
        r->visible = command != sw::Hide;
        if (command == sw::Maximize) r->maximizeAsked = true;
        if (command == sw::ShowNormal || command == sw::Restore) r->maximizeAsked = false;
    }
    GtkWindow* w = GTK_WINDOW(widget);
    switch (command) {
        case sw::Hide:
            gtk_widget_hide(widget);
            break;
        case sw::ShowMinimized:
        case sw::Minimize:
            gtk_widget_show(widget);
            gtk_window_iconify(w);
            break;
        case sw::Maximize:
            // Deiconify first so a minimized window comes back maximized instead of staying
            // iconified.
            gtk_window_deiconify(w);
            gtk_window_maximize(w);
            gtk_window_present(w);
            break;
        case sw::ShowNormal:
        case sw::Restore:
            gtk_window_deiconify(w);
            gtk_window_unmaximize(w);
            gtk_window_present(w);
            break;
        // Any other command shows, raises and focuses the window without changing its state.
        default:
            gtk_window_present(w);
            break;
    }
    return wasVisible;
}

// Reports only whether the handle exists; nothing else happens.
bool GtkWindowSystem::updateWindow(WindowHandle window) {
    return isWindow(window);
}

// Clears the window's focus widget and never reports a previously focused window.
WindowHandle GtkWindowSystem::setFocus(WindowHandle window) {
    if (GtkWindow* w = gtkWindow(window)) gtk_window_set_focus(w, nullptr);
    return kNoWindow;
}

bool GtkWindowSystem::setWindowText(WindowHandle window, std::string_view title) {
    GtkWindow* w = gtkWindow(window);
    if (!w) return false;
    gtk_window_set_title(w, validUtf8(title).c_str());
    return true;
}

// Returns the old style; decoration and size limits follow the new style at once, since ThickFrame
// decides whether the window may be resized.
std::intptr_t GtkWindowSystem::setWindowStyle(WindowHandle window, std::intptr_t style) {
    GtkWidget* widget = nullptr;
    std::intptr_t before = 0;
    {
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return 0;
        widget = r->widget;
        before = r->style;
        r->style = style;
    }
    gtk_window_set_decorated(GTK_WINDOW(widget), (style & ws::Caption) == ws::Caption);
    applyLimits(window);
    return before;
}

// Leaves the rectangle unchanged: the frame belongs to the window manager, so window and client
// sizes are the same here.
bool GtkWindowSystem::adjustWindowRect(Rect&, std::intptr_t, bool, unsigned) {
    return true;
}

// The insert-after handle is ignored; the recorded size changes at once, before GTK reports it, so
// applyLimits can fix a non-resizable window to the new size.
bool GtkWindowSystem::setWindowPos(WindowHandle window, WindowHandle, std::int32_t x,
                                   std::int32_t y, std::int32_t width, std::int32_t height,
                                   std::uint32_t flags) {
    const bool moving = !(flags & swp::NoMove);
    const bool sizing = !(flags & swp::NoSize);
    GtkWidget* widget = nullptr;
    bool maximized = false;
    {
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return false;
        widget = r->widget;
        maximized = r->state == sw::Maximize;
        if (sizing) {
            // Left 100 with width 640 gives right 740.
            r->rect.right = r->rect.left + width;
            r->rect.bottom = r->rect.top + height;
        }
        if (moving || sizing) r->maximizeAsked = false;
    }
    GtkWindow* w = GTK_WINDOW(widget);
    // A maximized GTK window keeps its maximized geometry: moving it means leaving that state.
    if (maximized && (moving || sizing)) gtk_window_unmaximize(w);
    if (sizing) {
        applyLimits(window);  // a fixed-size window's limits follow its new size
        gtk_window_resize(w, std::max(1, width), std::max(1, height));
    }
    if (moving) gtk_window_move(w, x, y);
    return true;
}

// The client rectangle always starts at 0,0 and has GTK's window size.
bool GtkWindowSystem::getClientRect(WindowHandle window, Rect& rect) {
    GtkWindow* w = gtkWindow(window);
    if (!w) return false;
    int width = 0, height = 0;
    gtk_window_get_size(w, &width, &height);
    rect = Rect{0, 0, width, height};
    return true;
}

// Answers only the primary monitor's width and height, or the first monitor's when none is marked
// primary; any other index, or no monitor, gives 0.
int GtkWindowSystem::getSystemMetrics(int index) {
    const std::vector<Rect> monitors = monitorRects();
    if (monitors.empty()) return 0;
    GdkDisplay* display = gdk_display_get_default();
    Rect primary = monitors.front();
    if (GdkMonitor* p = gdk_display_get_primary_monitor(display)) {
        GdkRectangle g;
        gdk_monitor_get_geometry(p, &g);
        primary = Rect{g.x, g.y, g.x + g.width, g.y + g.height};
    }
    if (index == sm::CxScreen) return primary.right - primary.left;
    if (index == sm::CyScreen) return primary.bottom - primary.top;
    return 0;
}

// ---- size limits ----

void GtkWindowSystem::setSizeLimits(WindowHandle window, std::optional<Size> minimum,
                                    std::optional<Size> maximum) {
    {
        // The limits are stored and applied only for a known window; an unknown handle is ignored.
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return;
        r->minimum = minimum;
        r->maximum = maximum;
    }
    applyLimits(window);
}

void GtkWindowSystem::applyLimits(WindowHandle window) {
    std::lock_guard guard(mutex_);
    Record* r = windows_.find(window);
    if (!r) return;
    // The largest 16-bit value, 32767, stands for no maximum.
    constexpr std::int32_t kLargest = std::numeric_limits<std::int16_t>::max();
    Size minSize = r->minimum.value_or(Size{1, 1});
    Size maxSize = r->maximum.value_or(Size{kLargest, kLargest});
    // Without ThickFrame the window is fixed at its recorded size: minimum and maximum both equal
    // it.
    if (!(r->style & ws::ThickFrame)) {
        minSize = maxSize = Size{r->rect.right - r->rect.left, r->rect.bottom - r->rect.top};
    }
    // Hints equal to the last ones given are not sent again; minGiven and maxGiven remember those.
    if (minSize.width == r->minGiven.width && minSize.height == r->minGiven.height &&
        maxSize.width == r->maxGiven.width && maxSize.height == r->maxGiven.height) {
        return;
    }
    r->minGiven = minSize;
    r->maxGiven = maxSize;
    GdkGeometry geometry{};
    geometry.min_width = std::max(1, minSize.width);
    geometry.min_height = std::max(1, minSize.height);
    // A maximum below the minimum is raised to it: minimum 300 with maximum 200 gives both 300.
    geometry.max_width = std::max(geometry.min_width, maxSize.width);
    geometry.max_height = std::max(geometry.min_height, maxSize.height);
    gtk_window_set_geometry_hints(
        GTK_WINDOW(r->widget), nullptr, &geometry,
        static_cast<GdkWindowHints>(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
}

// ---- placement and monitors ----

bool GtkWindowSystem::setWindowPlacement(WindowHandle window, const yerlesim& placement) {
    // Sets the normal rectangle in the record and on the window while it is neither minimized nor
    // maximized, then applies the requested show state on top.
    GtkWidget* widget = nullptr;
    const Rect normal{placement.L, placement.T, placement.R, placement.B};
    {
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return false;
        widget = r->widget;
        // normalBefore equals normal, so a later undo in onStateChanged cannot bring back an older
        // rectangle.
        r->normal = r->normalBefore = normal;
        r->visible = true;
        r->maximizeAsked = placement.ShowCmd == sw::Maximize;
    }
    GtkWindow* w = GTK_WINDOW(widget);
    gtk_window_deiconify(w);
    gtk_window_unmaximize(w);
    gtk_window_resize(w, std::max(1, normal.right - normal.left),
                      std::max(1, normal.bottom - normal.top));
    gtk_window_move(w, normal.left, normal.top);
    if (placement.ShowCmd == sw::Maximize) gtk_window_maximize(w);
    if (placement.ShowCmd == sw::ShowMinimized) {
        gtk_widget_show(widget);
        gtk_window_iconify(w);
    } else {
        gtk_window_present(w);
    }
    return true;
}

// Monitor handles are indexes plus one, so 0 stays kNoMonitor and the second monitor is handle 2;
// with no monitor marked primary, index 0 is passed as primary.
MonitorHandle GtkWindowSystem::monitorFromRect(const Rect& rect, std::uint32_t flags) {
    const std::vector<Rect> monitors = monitorRects();
    std::size_t primary = 0;
    GdkDisplay* display = gdk_display_get_default();
    for (std::size_t i = 0; display && i < monitors.size(); ++i) {
        if (gdk_monitor_is_primary(gdk_display_get_monitor(display, static_cast<int>(i)))) {
            primary = i;
        }
    }
    const std::size_t best = chooseMonitor(monitors, rect, flags, primary);
    return best == monitors.size() ? kNoMonitor : MonitorHandle{best + 1};
}

// Reverses the plus-one numbering; bounds and work area are given as left, top, right, bottom, and
// Flags is 1 for the primary monitor.
bool GtkWindowSystem::getMonitorInfo(MonitorHandle handle, monitor& info) {
    GdkDisplay* display = gdk_display_get_default();
    const auto index = static_cast<std::size_t>(handle);
    if (!display || index == 0 ||
        index > static_cast<std::size_t>(gdk_display_get_n_monitors(display))) {
        return false;
    }
    GdkMonitor* m = gdk_display_get_monitor(display, static_cast<int>(index - 1));
    GdkRectangle g, work;
    gdk_monitor_get_geometry(m, &g);
    gdk_monitor_get_workarea(m, &work);
    info.ML = g.x;
    info.MT = g.y;
    info.MR = g.x + g.width;
    info.MB = g.y + g.height;
    info.WL = work.x;
    info.WT = work.y;
    info.WR = work.x + work.width;
    info.WB = work.y + work.height;
    info.Flags = gdk_monitor_is_primary(m) ? 1 : 0;
    return true;
}

// ---- fullscreen ----

bool GtkWindowSystem::setFullscreen(WindowHandle window, bool fullscreen) {
    // Returns the fullscreen state now in force: true after entering, false after leaving, the
    // unchanged state when it already matches, and false when no monitor is found.
    GtkWidget* widget = nullptr;
    int monitor = -1;
    Rect normal;
    bool maximized = false;
    {
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return false;
        if (r->fullscreen == fullscreen) return fullscreen;
        if (fullscreen) {
            // Fullscreen goes to the monitor nearest the window's recorded rectangle; the plus-one
            // handle becomes GDK's zero-based index.
            const MonitorHandle m = monitorFromRect(r->rect, monitorflag::DefaultToNearest);
            if (m == kNoMonitor) return false;
            monitor = static_cast<int>(static_cast<std::uintptr_t>(m) - 1);
        }
        r->fullscreen = fullscreen;
        widget = r->widget;
        normal = r->normal;
        // A maximize asked for but not yet reported counts as maximized too.
        if (fullscreen) r->maximizedBeforeFullscreen = r->state == sw::Maximize || r->maximizeAsked;
        maximized = r->maximizedBeforeFullscreen;
        // Until the window manager reports the maximized state again, the geometry it reports is
        // not a normal one.
        if (!fullscreen && maximized) r->maximizeAsked = true;
    }
    GtkWindow* w = GTK_WINDOW(widget);
    if (fullscreen) {
        gtk_window_fullscreen_on_monitor(w, gtk_window_get_screen(w), monitor);
        return true;
    }
    gtk_window_unfullscreen(w);
    // The way back does not rest on what the window manager remembers (it knows no earlier
    // geometry of a window that went fullscreen as it was first shown, and may drop the
    // maximized state meanwhile): the window gets its state and normal rectangle again.
    if (maximized) {
        gtk_window_maximize(w);
    } else {
        gtk_window_resize(w, std::max(1, normal.right - normal.left),
                          std::max(1, normal.bottom - normal.top));
        gtk_window_move(w, normal.left, normal.top);
    }
    return false;
}

// ---- display scale ----

unsigned GtkWindowSystem::getDpiForWindow(WindowHandle) {
    return kBaseDpi;  // GDK scales the logical pixels this layer works in
}

// Monitors likewise always report the base resolution.
unsigned GtkWindowSystem::getDpiForMonitor(MonitorHandle) {
    return kBaseDpi;
}

// ---- icons and title-bar colours ----

IconHandle GtkWindowSystem::loadResourceIcon(unsigned) {
    // The executable's main icon, at the size of its picture.
    const std::string_view bytes = varlik("simge/" + iconName_ + ".png");
    // An empty resource gives kNoIcon; size 0 tells pixbufOf not to scale.
    return bytes.empty() ? kNoIcon : keepIcon(pixbufOf(bytes, 0));
}

// Loads the file scaled to fit size by size; any error gives kNoIcon.
IconHandle GtkWindowSystem::loadIconFile(const std::string& path, int size) {
    return keepIcon(gdk_pixbuf_new_from_file_at_size(path.c_str(), size, size, nullptr));
}

IconHandle GtkWindowSystem::loadIcon(std::string_view, std::string_view contents, int size) {
    return keepIcon(pixbufOf(contents, size));
}

// Gives a pixbuf with its own reference, or null when the bytes are not a picture GDK can read; a
// positive size scales it to size by size.
GdkPixbuf* GtkWindowSystem::pixbufOf(std::string_view contents, int size) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
    if (size > 0) gdk_pixbuf_loader_set_size(loader, size, size);
    const bool written = gdk_pixbuf_loader_write(
        loader, reinterpret_cast<const guchar*>(contents.data()), contents.size(), nullptr);
    // Closed in any case: a loader left open complains when it is freed.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    // The loader owns the pixbuf it hands out; the extra reference keeps it alive after the loader
    // is freed.
    if (pixbuf) g_object_ref(pixbuf);
    g_object_unref(loader);
    return pixbuf;
}

// The handle is the pixbuf's address, and icons_ holds the reference that destroyIcon drops.
IconHandle GtkWindowSystem::keepIcon(GdkPixbuf* pixbuf) {
    if (!pixbuf) return kNoIcon;
    std::lock_guard guard(mutex_);
    const IconHandle icon{reinterpret_cast<std::uintptr_t>(pixbuf)};
    icons_[icon] = pixbuf;
    return icon;
}

// Returns the icon that held that slot without destroying it; the window shows the new pair at
// once.
IconHandle GtkWindowSystem::setWindowIcon(WindowHandle window, IconSize size, IconHandle icon) {
    IconHandle replaced = kNoIcon;
    {
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return kNoIcon;
        replaced = std::exchange(size == IconSize::Big ? r->bigIcon : r->smallIcon, icon);
    }
    applyIcons(window);
    return replaced;
}

// Unknown handles, including already destroyed ones, are ignored.
void GtkWindowSystem::destroyIcon(IconHandle icon) {
    GdkPixbuf* pixbuf = nullptr;
    {
        std::lock_guard guard(mutex_);
        auto found = icons_.find(icon);
        if (found == icons_.end()) return;
        pixbuf = found->second;
        icons_.erase(found);
    }
    g_object_unref(pixbuf);  // a window that still shows it holds its own reference
}

// Big icon first, then small, leaving out any handle not in icons_; an empty list clears the
// window's icons.
void GtkWindowSystem::applyIcons(WindowHandle window) {
    GList* list = nullptr;
    GtkWidget* widget = nullptr;
    {
        std::lock_guard guard(mutex_);
        Record* r = windows_.find(window);
        if (!r) return;
        widget = r->widget;
        for (IconHandle icon : {r->bigIcon, r->smallIcon}) {
            auto found = icons_.find(icon);
            if (found != icons_.end()) list = g_list_append(list, found->second);
        }
    }
    gtk_window_set_icon_list(GTK_WINDOW(widget), list);
    g_list_free(list);
}

void GtkWindowSystem::setTitleBarColours(WindowHandle window, Colour, Colour) {
    // The frame and its colours belong to the window manager: the window asks for the dark
    // variant of the theme.
    if (!isWindow(window)) return;
    // The colours are ignored, and the setting is global: every window of the process takes the
    // dark variant.
    g_object_set(gtk_settings_get_default(), "gtk-application-prefer-dark-theme", TRUE, nullptr);
}

// ---- timers and the network ----

bool GtkWindowSystem::setTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) {
    // Setting an id again replaces that window's earlier timer; the key is the window and id pair,
    // so equal ids on different windows stay separate.
    if (!isWindow(window)) return false;
    killTimer(window, id);
    // The source owns its TimerSource and frees it when removed by killTimer, onDestroyed or the
    // destructor.
    timers_[{window, id}] = g_timeout_add_full(G_PRIORITY_DEFAULT, milliseconds, onTimer,
                                               new TimerSource{this, window, id}, freeTimerSource);
    return true;
}

// False for a timer that does not exist.
bool GtkWindowSystem::killTimer(WindowHandle window, std::uintptr_t id) {
    auto timer = timers_.find({window, id});
    if (timer == timers_.end()) return false;
    g_source_remove(timer->second);
    timers_.erase(timer);
    return true;
}

bool GtkWindowSystem::notifyNetworkAvailable(WindowHandle window, std::uint32_t message) {
    if (!isWindow(window)) return false;
    // The GLib signal is connected once, on first use, for every window; a window asking again
    // replaces its message.
    if (networkHandler_ == 0) {
        networkHandler_ = g_signal_connect(g_network_monitor_get_default(), "network-changed",
                                           G_CALLBACK(onNetworkChangedSignal), this);
    }
    networkWatchers_[window] = message;
    return true;
}

// Only changes to available are passed on, and the message carries no parameters.
void GtkWindowSystem::onNetworkChanged(bool available) {
    if (!available) return;
    for (const auto& [window, message] : networkWatchers_) postMessage(window, message, 0, 0);
}

}  // namespace korvel::gtk

namespace korvel {

// The icon name picks the picture resource used for loadResourceIcon.
std::unique_ptr<WindowSystem> makeWindowSystem(std::string_view iconName) {
    return std::make_unique<gtk::GtkWindowSystem>(std::string(iconName));
}

}  // namespace korvel
