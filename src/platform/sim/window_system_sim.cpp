/*
 * Simulates a window system for tests, with windows, monitors that each have their own DPI,
 * per-thread message queues, a virtual clock for timers, network watchers and a log of calls kept
 * as strings. All state is guarded by mutex_. Methods hold it only while they read or change state
 * and release it before sendMessage runs a window procedure, so a procedure can call back into
 * this object. place() is the common path for moving and resizing: it stores the rectangle and
 * DPI, then sends Move, Size and DpiChanged. Timer and network messages are posted to the queue of
 * the thread that owns the window, and getMessage takes them from there, waiting at most
 * waitLimit_. A name passed to failOperation makes the matching operation fail.
 */
#include "platform/sim/window_system_sim.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <utility>

#include "platform/common/monitors.h"

namespace korvel {

namespace {

// createWindow sends this to the window procedure once the window is listed.
constexpr std::uint32_t kCreate = 0x0001;  // the platform's WM_CREATE

// Handles are unique in the whole process, so that windows of different test cases never meet
// in the process-wide registry of hosts.
std::uintptr_t nextHandle() {
    // Post-increment returns the old value, so the first handle is 0x1000, then 0x1001 and so on.
    // Icon handles from loadIconFile and loadIcon draw on the same counter, so they never equal a
    // window handle.
    static std::atomic<std::uintptr_t> next{0x1000};
    return next++;
}

// Lower-case hex with a 0x prefix, e.g. 255 gives "0xff". The recorded call strings depend on this
// format, and 24 chars hold 16 digits, the prefix and the terminator.
std::string hex(std::uint64_t value) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
    return text;
}

// Space-separated "left top right bottom", e.g. the default monitor gives "0 0 1920 1080".
std::string rectText(const Rect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
           " " + std::to_string(r.bottom);
}

}  // namespace

// By default there is a single 1920x1080 monitor at the origin at the base DPI.
SimWindowSystem::SimWindowSystem()
    : ListedWindowSystem(100), monitors_{Rect{0, 0, 1920, 1080}}, dpis_{kBaseDpi} {}

// ---- set-up and inspection ----

void SimWindowSystem::setMonitors(std::vector<Rect> monitors, std::vector<unsigned> dpis) {
    std::lock_guard guard(mutex_);
    monitors_ = std::move(monitors);
    dpis_ = std::move(dpis);
    // Missing DPIs are padded with kBaseDpi and extra ones are dropped, so dpis_ matches monitors_
    // index for index. For example, two monitors and one DPI give {dpi, kBaseDpi}.
    dpis_.resize(monitors_.size(), kBaseDpi);
}

// The name is matched whole by failing() and by the direct failing_ lookups further down.
void SimWindowSystem::failOperation(const std::string& name) {
    std::lock_guard guard(mutex_);
    failing_.insert(name);
}

void SimWindowSystem::setWaitLimit(std::chrono::milliseconds limit) {
    std::lock_guard guard(mutex_);
    waitLimit_ = limit;
}

std::vector<std::string> SimWindowSystem::calls() const {
    std::lock_guard guard(mutex_);
    return calls_;
}

// Matches a whole recorded entry, e.g. "showWindow 3"; an operation name alone does not match.
bool SimWindowSystem::called(const std::string& call) const {
    std::lock_guard guard(mutex_);
    return std::find(calls_.begin(), calls_.end(), call) != calls_.end();
}

void SimWindowSystem::clearCalls() {
    std::lock_guard guard(mutex_);
    calls_.clear();
}

bool SimWindowSystem::timedOut() const {
    std::lock_guard guard(mutex_);
    return timedOut_;
}

// This getter and the ones below return an empty rectangle, an empty title, false, 0 or kNoIcon
// for an unknown handle.
Rect SimWindowSystem::windowRect(WindowHandle window) const {
    std::lock_guard guard(mutex_);
    const Window* w = windows_.find(window);
    return w ? w->rect : Rect{};
}

std::string SimWindowSystem::windowTitle(WindowHandle window) const {
    std::lock_guard guard(mutex_);
    const Window* w = windows_.find(window);
    return w ? w->title : std::string();
}

bool SimWindowSystem::visible(WindowHandle window) const {
    std::lock_guard guard(mutex_);
    const Window* w = windows_.find(window);
    return w && w->visible;
}

int SimWindowSystem::showState(WindowHandle window) const {
    std::lock_guard guard(mutex_);
    const Window* w = windows_.find(window);
    return w ? w->state : 0;
}

IconHandle SimWindowSystem::windowIcon(WindowHandle window, IconSize size) const {
    std::lock_guard guard(mutex_);
    const Window* w = windows_.find(window);
    if (!w) return kNoIcon;
    return size == IconSize::Big ? w->bigIcon : w->smallIcon;
}

std::size_t SimWindowSystem::pendingMessages(ThreadId thread) const {
    std::lock_guard guard(mutex_);
    return queues_.pending(thread);
}

bool SimWindowSystem::quitPosted(ThreadId thread) const {
    std::lock_guard guard(mutex_);
    return queues_.quitPosted(thread);
}

// ---- helpers ----

void SimWindowSystem::record(std::string call) {
    // Takes mutex_ itself, so it must not be called while the lock is held; code that holds the
    // lock pushes onto calls_ directly.
    std::lock_guard guard(mutex_);
    calls_.push_back(std::move(call));
}

bool SimWindowSystem::failing(const std::string& name) const {
    std::lock_guard guard(mutex_);
    return failing_.count(name) > 0;
}

// Takes no lock, unlike the public getters.
const WindowRecord* SimWindowSystem::findRecord(WindowHandle window) const {
    return windows_.find(window);
}

// Wakes a getMessage blocked in wait_for so that it checks its queue again.
void SimWindowSystem::wakeWaiting() {
    arrived_.notify_all();
}

// Runs the procedure synchronously on the calling thread with mutex_ released. An unknown window
// or a window without a procedure gives 0.
std::intptr_t SimWindowSystem::sendMessage(WindowHandle window, std::uint32_t message,
                                           std::uintptr_t wParam, std::intptr_t lParam) {
    WindowProc proc = procOf(window);
    return proc ? proc(*this, window, message, wParam, lParam) : 0;
}

// The defaults are a 136x39 minimum track size, a 32767 maximum, and the monitor enlarged by the
// sizing border as the maximized rectangle. For a window with border b on the default monitor,
// that is {-b, -b, 1920+b, 1080+b}.
SimWindowSystem::Limits SimWindowSystem::limitsOf(WindowHandle window) {
    std::lock_guard guard(mutex_);
    const Window* w = windows_.find(window);
    if (!w) return {};
    // Maximized, the sizing border lies outside the monitor.
    const int border = (w->style & ws::ThickFrame) ? frame.sizingBorder : 0;
    // The monitor is chosen from the normal (restore) rectangle, falling back to the primary one.
    // An index equal to the monitor count means none, which leaves a zero screen.
    const std::size_t index = chooseMonitor(monitors_, w->normal, monitorflag::DefaultToPrimary, 0);
    const Rect screen = index < monitors_.size() ? monitors_[index] : Rect{};
    constexpr std::int32_t kLargest = std::numeric_limits<std::int16_t>::max();
    Limits limits{Size{136, 39}, Size{kLargest, kLargest},
                  Rect{screen.left - border, screen.top - border, screen.right + border,
                       screen.bottom + border}};
    // Size limits are kept in DPI-independent units and converted here at the window's current
    // DPI.
    auto pixels = [dpi = w->dpi](Size s) {
        return Size{toPixels(s.width, dpi), toPixels(s.height, dpi)};
    };
    // A maximum size caps both resizing and the maximized rectangle, which keeps its top-left
    // corner but takes the maximum width and height.
    if (w->maximum) {
        limits.maxTrack = pixels(*w->maximum);
        limits.maximized.right = limits.maximized.left + limits.maxTrack.width;
        limits.maximized.bottom = limits.maximized.top + limits.maxTrack.height;
    }
    if (w->minimum) limits.minTrack = pixels(*w->minimum);
    return limits;
}

// All changes are made under the lock, and the resulting messages are sent after it is released.
void SimWindowSystem::place(WindowHandle window, Rect rect) {
    Rect before;
    unsigned dpiBefore = kBaseDpi;
    unsigned dpiNow = kBaseDpi;
    {
        std::lock_guard guard(mutex_);
        Window* w = windows_.find(window);
        if (!w) return;
        before = w->rect;
        w->rect = rect;
        // The restore rectangle follows only a normal, non-fullscreen window. Callers set the
        // maximized state or the fullscreen flag before calling place so that the restore
        // rectangle survives.
        if (w->state == sw::ShowNormal && !w->fullscreen) w->normal = rect;
        dpiBefore = w->dpi;
        dpiNow = w->dpi = dpiAtLocked(rect);
    }
    // Move is sent only when the top-left corner changes, and Size only when the width or height
    // changes. A pure move therefore sends just Move.
    if (before.left != rect.left || before.top != rect.top) sendMessage(window, wm::Move, 0, 0);
    if (before.right - before.left != rect.right - rect.left ||
        before.bottom - before.top != rect.bottom - rect.top) {
        sendMessage(window, wm::Size, 0, 0);
    }
    if (dpiNow != dpiBefore) {
        // The same rectangle at the new scale, from the same top-left corner.
        auto rescale = [&](std::int32_t length) {
            // Rounds to nearest. For example, 800 pixels going from 96 to 144 DPI gives (800*144 +
            // 48) / 96 = 1200.
            return static_cast<std::int32_t>((std::int64_t{length} * dpiNow + dpiBefore / 2) /
                                             dpiBefore);
        };
        Rect suggested{rect.left, rect.top, rect.left + rescale(rect.right - rect.left),
                       rect.top + rescale(rect.bottom - rect.top)};
        record("dpiChanged " + std::to_string(dpiNow) + " " + rectText(suggested));
        // wParam carries the DPI in both the low and the high 16 bits. lParam points at a local
        // rectangle that is valid only during this synchronous send.
        sendMessage(window, wm::DpiChanged, dpiNow | (std::uintptr_t{dpiNow} << 16),
                    reinterpret_cast<std::intptr_t>(&suggested));
    }
}

// Only windows with a sizing frame can be resized, and the top-left corner stays fixed. For
// example, a 50x20 request against the default limits becomes 136x39. Returns false when the
// resize was refused.
bool SimWindowSystem::userResize(WindowHandle window, std::int32_t width, std::int32_t height) {
    Rect rect;
    {
        std::lock_guard guard(mutex_);
        const Window* w = windows_.find(window);
        if (!w || !(w->style & ws::ThickFrame)) return false;
        rect = w->rect;
    }
    const Limits limits = limitsOf(window);
    width = std::clamp(width, limits.minTrack.width, limits.maxTrack.width);
    height = std::clamp(height, limits.minTrack.height, limits.maxTrack.height);
    place(window, Rect{rect.left, rect.top, rect.left + width, rect.top + height});
    return true;
}

// Refused, returning false, unless the style has the maximize box.
bool SimWindowSystem::userMaximize(WindowHandle window) {
    {
        std::lock_guard guard(mutex_);
        const Window* w = windows_.find(window);
        if (!w || !(w->style & ws::MaximizeBox)) return false;
    }
    showWindow(window, sw::Maximize);
    return true;
}

// ---- threads and messages ----

Msg SimWindowSystem::getMessage() {
    // Waits only for the calling thread's queue. When the wait limit expires, it returns a Quit
    // for no window, so a test's message loop ends instead of hanging, and it records the timeout.
    std::unique_lock guard(mutex_);
    const ThreadId thread = queues_.current();
    if (!arrived_.wait_for(guard, waitLimit_, [&] { return queues_.ready(thread); })) {
        timedOut_ = true;
        return Msg{kNoWindow, wm::Quit, 0, 0};
    }
    return *queues_.take(thread);
}

void SimWindowSystem::postQuitMessage(int exitCode) {
    record("postQuitMessage");
    ListedWindowSystem::postQuitMessage(exitCode);
}

// Close is the only message that has an effect: the window is destroyed. Every message returns 0
// and is logged in hex.
std::intptr_t SimWindowSystem::defWindowProc(WindowHandle window, std::uint32_t message,
                                             std::uintptr_t, std::intptr_t) {
    record("defWindowProc " + hex(message));
    if (message == wm::Close) destroyWindow(window);
    return 0;
}

// Takes posted messages one at a time and releases the lock before each dispatch, so a handler can
// post more. Messages posted during the pump are also handled before it returns.
void SimWindowSystem::pumpPending() {
    for (;;) {
        Msg msg;
        {
            std::lock_guard guard(mutex_);
            const std::optional<Msg> posted = queues_.takePosted(queues_.current());
            if (!posted) return;
            msg = *posted;
        }
        dispatchMessage(msg);
    }
}

// ---- windows ----

bool SimWindowSystem::registerClass(const WindowClass& windowClass) {
    // The call is logged before the failure check, so a forced failure still shows up in calls().
    record("registerClass " + windowClass.name);
    if (failing("registerClass")) return false;
    return ListedWindowSystem::registerClass(windowClass);
}

WindowHandle SimWindowSystem::createWindow(std::string_view className, std::string_view title,
                                           std::intptr_t style, std::int32_t x, std::int32_t y,
                                           std::int32_t width, std::int32_t height) {
    WindowHandle handle;
    {
        std::lock_guard guard(mutex_);
        // Pushed directly because mutex_ is held here, and record() would lock it a second time.
        calls_.push_back("createWindow " + std::string(className) + " " + hex(style));
        // The call fails with kNoWindow when forced or when the class was never registered.
        if (failing_.count("createWindow") || !classes_.count(std::string(className))) {
            return kNoWindow;
        }
        // A default position puts the window at 100,100, overwriting y as well. Width and height
        // are used as given.
        if (x == kUseDefault) x = y = 100;
        handle = WindowHandle{nextHandle()};
        Window w;
        w.className = className;
        w.title = title;
        w.style = style;
        w.rect = w.normal = Rect{x, y, x + width, y + height};
        w.dpi = dpiAtLocked(w.rect);
        // The window belongs to the creating thread, and its timer messages are posted to that
        // thread's queue.
        w.thread = queues_.current();
        windows_.add(handle, w);
    }
    // Sent while the window is being created, before its creator knows the handle.
    sendMessage(handle, kCreate, 0, 0);
    return handle;
}

bool SimWindowSystem::destroyWindow(WindowHandle window) {
    {
        std::lock_guard guard(mutex_);
        calls_.push_back("destroyWindow");
        if (!windows_.find(window)) return false;
    }
    // Destroy is sent while the window is still listed. Afterwards it is only marked dead, and it
    // stops being the active window.
    sendMessage(window, wm::Destroy, 0, 0);
    std::lock_guard guard(mutex_);
    if (Window* w = windows_.find(window)) w->alive = false;
    if (active_ == window) active_ = kNoWindow;
    return true;
}

// Returns the visibility before the call. Every command except Hide leaves the window visible,
// including Minimize.
bool SimWindowSystem::showWindow(WindowHandle window, int command) {
    record("showWindow " + std::to_string(command));
    bool wasVisible = false;
    int stateBefore = 0;
    Rect normal;
    {
        std::lock_guard guard(mutex_);
        Window* w = windows_.find(window);
        if (!w) return false;
        wasVisible = w->visible;
        stateBefore = w->state;
        normal = w->normal;
        w->visible = command != sw::Hide;
    }
    auto setState = [&](int state) {
        std::lock_guard guard(mutex_);
        if (Window* w = windows_.find(window)) w->state = state;
    };
    // The window that loses activation gets Activate with wParam 0 before the new one gets 1.
    // Nothing is sent when the window is already active.
    auto activate = [&] {
        WindowHandle previous;
        {
            std::lock_guard guard(mutex_);
            previous = active_;
            if (previous == window) return;
            active_ = window;
        }
        if (previous != kNoWindow) sendMessage(previous, wm::Activate, 0, 0);
        sendMessage(window, wm::Activate, 1, 0);
    };
    switch (command) {
        case sw::Maximize: {
            // The state is set before place so that place keeps the restore rectangle.
            setState(sw::Maximize);
            place(window, limitsOf(window).maximized);
            activate();
            break;
        }
        case sw::ShowMinimized:
        case sw::Minimize: {
            // Minimizing leaves the rectangle as it is. Only an active window is deactivated.
            setState(sw::ShowMinimized);
            bool wasActive = false;
            {
                std::lock_guard guard(mutex_);
                wasActive = active_ == window;
                if (wasActive) active_ = kNoWindow;
            }
            // Deactivation with the minimized flag in the high word.
            if (wasActive) sendMessage(window, wm::Activate, 0x00010000, 0);
            break;
        }
        case sw::ShowNormal:
        case sw::Restore:
            // Restoring a window that is already normal does not move it; it is only activated.
            if (stateBefore != sw::ShowNormal) {
                setState(sw::ShowNormal);
                place(window, normal);
            }
            activate();
            break;
        case sw::Show:
            activate();
            break;
        default:
            break;
    }
    return wasVisible;
}

// Logs the call and reports only whether the handle is a window.
bool SimWindowSystem::updateWindow(WindowHandle window) {
    record("updateWindow");
    return isWindow(window);
}

// Any handle, including kNoWindow, is accepted without checking. Returns the previously focused
// handle.
WindowHandle SimWindowSystem::setFocus(WindowHandle window) {
    std::lock_guard guard(mutex_);
    calls_.push_back("setFocus");
    WindowHandle previous = focus_;
    focus_ = window;
    return previous;
}

bool SimWindowSystem::setWindowText(WindowHandle window, std::string_view title) {
    std::lock_guard guard(mutex_);
    calls_.push_back("setWindowText " + std::string(title));
    Window* w = windows_.find(window);
    if (!w) return false;
    w->title = title;
    return true;
}

// Returns the old style, or 0 for an unknown window. The window is not re-placed, but later
// getClientRect and limitsOf calls use the new style.
std::intptr_t SimWindowSystem::setWindowStyle(WindowHandle window, std::intptr_t style) {
    std::lock_guard guard(mutex_);
    calls_.push_back("setWindowStyle " + hex(static_cast<std::uint64_t>(style)));
    Window* w = windows_.find(window);
    if (!w) return 0;
    std::intptr_t before = w->style;
    w->style = style;
    return before;
}

// The border is the sizing border for a sizing frame, a thin border when any caption bit is set,
// and 0 otherwise. The caption height is added only when every caption bit is set. With border b
// and caption c, {0,0,0,0} becomes {-b, -(b+c), b, b}.
bool SimWindowSystem::adjustWindowRect(Rect& rect, std::intptr_t style, bool, unsigned dpi) {
    const int border = toPixels((style & ws::ThickFrame)     ? frame.sizingBorder
                                : (style & ws::Caption) != 0 ? frame.thinBorder
                                                             : 0,
                                dpi);
    const int caption = (style & ws::Caption) == ws::Caption ? toPixels(frame.caption, dpi) : 0;
    rect.left -= border;
    rect.right += border;
    rect.top -= border + caption;
    rect.bottom += border;
    return true;
}

// The insert-after handle is ignored.
bool SimWindowSystem::setWindowPos(WindowHandle window, WindowHandle, std::int32_t x,
                                   std::int32_t y, std::int32_t width, std::int32_t height,
                                   std::uint32_t flags) {
    record("setWindowPos " + std::to_string(x) + " " + std::to_string(y) + " " +
           std::to_string(width) + " " + std::to_string(height) + " " + hex(flags));
    if (failing("setWindowPos")) return false;
    Rect rect;
    {
        std::lock_guard guard(mutex_);
        const Window* w = windows_.find(window);
        if (!w) return false;
        rect = w->rect;
    }
    // A move keeps the old size, and the new size is then measured from the possibly moved
    // top-left corner.
    if (!(flags & swp::NoMove)) {
        rect = Rect{x, y, x + (rect.right - rect.left), y + (rect.bottom - rect.top)};
    }
    if (!(flags & swp::NoSize))
        rect = Rect{rect.left, rect.top, rect.left + width, rect.top + height};
    place(window, rect);
    return true;
}

// The client size is the outer size minus the frame size, floored at 0. A fullscreen window counts
// as having style 0, so its client area is the whole window.
bool SimWindowSystem::getClientRect(WindowHandle window, Rect& rect) {
    std::intptr_t style;
    Rect outer;
    unsigned dpi;
    {
        std::lock_guard guard(mutex_);
        const Window* w = windows_.find(window);
        if (!w) return false;
        style = w->fullscreen ? 0 : w->style;
        outer = w->rect;
        dpi = w->dpi;
    }
    Rect frameOnly{0, 0, 0, 0};
    adjustWindowRect(frameOnly, style, false, dpi);
    rect = Rect{0, 0, std::max(0, (outer.right - outer.left) - (frameOnly.right - frameOnly.left)),
                std::max(0, (outer.bottom - outer.top) - (frameOnly.bottom - frameOnly.top))};
    return true;
}

// Only the screen width and height of the first monitor are answered. Every other index, or having
// no monitors, gives 0.
int SimWindowSystem::getSystemMetrics(int index) {
    std::lock_guard guard(mutex_);
    if (monitors_.empty()) return 0;
    const Rect& primary = monitors_.front();
    if (index == sm::CxScreen) return primary.right - primary.left;
    if (index == sm::CyScreen) return primary.bottom - primary.top;
    return 0;
}

// ---- placement and monitors ----

bool SimWindowSystem::getWindowPlacement(WindowHandle window, yerlesim& placement) {
    // Can be made to fail, but is not logged.
    if (failing("getWindowPlacement")) return false;
    return ListedWindowSystem::getWindowPlacement(window, placement);
}

// The placement's rectangle always becomes the restore rectangle. Maximized and minimized
// placements are applied through showWindow. Any other command marks the window normal and places
// it, so the following ShowNormal only activates it.
bool SimWindowSystem::setWindowPlacement(WindowHandle window, const yerlesim& placement) {
    const Rect normal{placement.L, placement.T, placement.R, placement.B};
    record("setWindowPlacement " + std::to_string(placement.ShowCmd) + " " + rectText(normal));
    if (failing("setWindowPlacement")) return false;
    {
        std::lock_guard guard(mutex_);
        Window* w = windows_.find(window);
        if (!w) return false;
        w->normal = normal;
        if (placement.ShowCmd != sw::Maximize && placement.ShowCmd != sw::ShowMinimized) {
            w->state = sw::ShowNormal;
        }
    }
    if (placement.ShowCmd == sw::Maximize || placement.ShowCmd == sw::ShowMinimized) {
        showWindow(window, static_cast<int>(placement.ShowCmd));
    } else {
        place(window, normal);
        showWindow(window, sw::ShowNormal);
    }
    return true;
}

// Locked means the caller holds mutex_. The DPI comes from the monitor nearest the rectangle, or
// kBaseDpi when there is none.
unsigned SimWindowSystem::dpiAtLocked(const Rect& rect) const {
    const std::size_t index = chooseMonitor(monitors_, rect, monitorflag::DefaultToNearest, 0);
    return index < dpis_.size() ? dpis_[index] : kBaseDpi;
}

MonitorHandle SimWindowSystem::monitorFromRect(const Rect& rect, std::uint32_t flags) {
    std::lock_guard guard(mutex_);
    const std::size_t best = chooseMonitor(monitors_, rect, flags, 0);
    // Handles are the index plus one, so 0 never names a monitor; the second monitor is handle 2.
    return best == monitors_.size() ? kNoMonitor : MonitorHandle{best + 1};
}

bool SimWindowSystem::getMonitorInfo(MonitorHandle handle, monitor& info) {
    std::lock_guard guard(mutex_);
    const auto index = static_cast<std::size_t>(handle);
    // Handle 0 or one past the last monitor is rejected.
    if (failing_.count("getMonitorInfo") || index == 0 || index > monitors_.size()) return false;
    const Rect& r = monitors_[index - 1];
    info.ML = r.left;
    info.MT = r.top;
    info.MR = r.right;
    info.MB = r.bottom;
    info.WL = r.left;
    info.WT = r.top;
    info.WR = r.right;
    info.WB = r.bottom - 40;  // a taskbar along the bottom
    // Flag 1 marks the first monitor, the same one getSystemMetrics measures.
    info.Flags = index == 1 ? 1 : 0;
    return true;
}

// ---- fullscreen ----

bool SimWindowSystem::setFullscreen(WindowHandle window, bool fullscreen) {
    // On success the requested state is returned. Asking for the state the window already has
    // changes nothing.
    record("setFullscreen " + std::to_string(fullscreen));
    Rect rect;
    {
        std::lock_guard guard(mutex_);
        Window* w = windows_.find(window);
        if (!w || failing_.count("setFullscreen")) return false;
        if (w->fullscreen == fullscreen) return fullscreen;
        if (fullscreen) {
            const std::size_t index =
                chooseMonitor(monitors_, w->rect, monitorflag::DefaultToNearest, 0);
            if (index == monitors_.size()) return false;
            // The current rectangle is saved and restored on leaving. The flag is set before place
            // so that place leaves the restore rectangle alone.
            w->beforeFullscreen = w->rect;
            rect = monitors_[index];
        } else {
            rect = w->beforeFullscreen;
        }
        w->fullscreen = fullscreen;
    }
    place(window, rect);
    return fullscreen;
}

// ---- display scale ----

unsigned SimWindowSystem::getDpiForWindow(WindowHandle window) {
    // An unknown window gives the base DPI.
    std::lock_guard guard(mutex_);
    const Window* w = windows_.find(window);
    return w ? w->dpi : kBaseDpi;
}

unsigned SimWindowSystem::getDpiForMonitor(MonitorHandle handle) {
    std::lock_guard guard(mutex_);
    const auto index = static_cast<std::size_t>(handle);
    return index == 0 || index > dpis_.size() ? kBaseDpi : dpis_[index - 1];
}

// ---- icons and title-bar colours ----

IconHandle SimWindowSystem::loadResourceIcon(unsigned resourceId) {
    // Resource icons get fixed handles, 0x5000 plus the id, so loading the same id twice gives the
    // same handle.
    record("loadResourceIcon " + std::to_string(resourceId));
    return IconHandle{0x5000 + resourceId};
}

IconHandle SimWindowSystem::loadIconFile(const std::string& path, int size) {
    record("loadIconFile " + path + " " + std::to_string(size));
    std::error_code error;
    // Checks the real file system. The error_code overload makes a missing or unreadable path
    // return false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return kNoIcon;
    return IconHandle{nextHandle()};
}

IconHandle SimWindowSystem::loadIcon(std::string_view fileName, std::string_view contents,
                                     int size) {
    // The call is logged before the contents are checked, so a rejected icon is still logged.
    record("loadIcon " + std::string(fileName) + " " + std::to_string(size));
    // An icon file starts with its directory's header: a reserved zero word, then type 1.
    if (!contents.starts_with(std::string_view("\0\0\1\0", 4))) return kNoIcon;
    return IconHandle{nextHandle()};
}

// Returns the icon of that size that was replaced, or kNoIcon for an unknown window.
IconHandle SimWindowSystem::setWindowIcon(WindowHandle window, IconSize size, IconHandle icon) {
    std::lock_guard guard(mutex_);
    calls_.push_back(std::string("setWindowIcon ") + (size == IconSize::Big ? "big" : "small"));
    Window* w = windows_.find(window);
    if (!w) return kNoIcon;
    return std::exchange(size == IconSize::Big ? w->bigIcon : w->smallIcon, icon);
}

// Only logged; no handle is released.
void SimWindowSystem::destroyIcon(IconHandle icon) {
    record("destroyIcon " + std::to_string(static_cast<std::uintptr_t>(icon)));
}

void SimWindowSystem::setTitleBarColours(WindowHandle, Colour background, Colour text) {
    // Upper-case #RRGGBB, e.g. red 255, green 0, blue 128 gives "#FF0080". The window handle is
    // ignored.
    auto rgb = [](Colour c) {
        char text[8];
        std::snprintf(text, sizeof text, "#%02X%02X%02X", c.red, c.green, c.blue);
        return std::string(text);
    };
    record("setTitleBarColours " + rgb(background) + " " + rgb(text));
}

// Stored without re-placing the window. They take effect on the next limitsOf, and an unknown
// window is ignored.
void SimWindowSystem::setSizeLimits(WindowHandle window, std::optional<Size> minimum,
                                    std::optional<Size> maximum) {
    std::lock_guard guard(mutex_);
    if (Window* w = windows_.find(window)) {
        w->minimum = minimum;
        w->maximum = maximum;
    }
}

// ---- timers and the network ----

bool SimWindowSystem::setTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) {
    std::lock_guard guard(mutex_);
    if (!windows_.find(window)) return false;
    // A zero interval becomes 1 ms, so advanceClock always moves forward. The first tick is due
    // one interval after the virtual clock, and setting the same id again replaces the timer.
    const std::chrono::milliseconds interval(std::max<std::uint32_t>(milliseconds, 1));
    timers_[{window, id}] = Timer{interval, clock_ + interval};
    return true;
}

// Returns whether such a timer existed.
bool SimWindowSystem::killTimer(WindowHandle window, std::uintptr_t id) {
    std::lock_guard guard(mutex_);
    return timers_.erase({window, id}) > 0;
}

// Fires due timers in order of their due times up to the target time, moving clock_ to each one
// and rescheduling it. For example, with a 100 ms timer at clock 0, advancing by 250 posts at 100
// and 200 and leaves it due at 300. A timer whose window is not found is rescheduled without
// posting.
void SimWindowSystem::advanceClock(std::chrono::milliseconds by) {
    const std::chrono::milliseconds until = clock_ + by;
    std::lock_guard guard(mutex_);
    for (;;) {
        auto next = timers_.end();
        for (auto t = timers_.begin(); t != timers_.end(); ++t) {
            if (t->second.due <= until &&
                (next == timers_.end() || t->second.due < next->second.due)) {
                next = t;
            }
        }
        if (next == timers_.end()) break;
        clock_ = next->second.due;
        next->second.due += next->second.interval;
        const auto [window, id] = next->first;
        if (const Window* w = windows_.find(window)) {
            queues_.post(w->thread, Msg{window, wm::Timer, id, 0});
        }
    }
    clock_ = until;
    // Wakes a getMessage waiting for the timer messages that were just posted.
    arrived_.notify_all();
}

// One message per window; registering again replaces it.
bool SimWindowSystem::notifyNetworkAvailable(WindowHandle window, std::uint32_t message) {
    std::lock_guard guard(mutex_);
    if (!windows_.find(window)) return false;
    networkWatchers_[window] = message;
    return true;
}

void SimWindowSystem::reportNetworkAvailable() {
    std::vector<std::pair<WindowHandle, std::uint32_t>> watchers;
    {
        std::lock_guard guard(mutex_);
        // The watchers are copied under the lock, so the posts below run with mutex_ released.
        // Each watcher gets its own message with zero parameters.
        watchers.assign(networkWatchers_.begin(), networkWatchers_.end());
    }
    for (const auto& [window, message] : watchers) postMessage(window, message, 0, 0);
}

}  // namespace korvel
