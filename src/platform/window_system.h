// The window layer: the vocabulary in which the host, the placement memory and the window's
// chrome are written. Its windows, messages and loop follow the user32 model (handles, style bits,
// placement and monitor records, position moves, thread message queues), which the Windows backend
// passes straight through and the GTK backend and the in-memory model stand in for. What the
// product asks of a window in its own terms (fullscreen, a dark title bar in its colours, size
// limits) each backend does in its own way.
//
// Threads: every operation is called on the UI thread except currentThreadId, postMessage,
// postQuitMessage (on the calling thread's own queue), isWindow, isFullscreen and
// getWindowPlacement, which any thread may call.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

enum class WindowHandle : std::uintptr_t {};
enum class MonitorHandle : std::uintptr_t {};
enum class IconHandle : std::uintptr_t {};
using ThreadId = std::uint32_t;

constexpr WindowHandle kNoWindow{};
constexpr MonitorHandle kNoMonitor{};
constexpr IconHandle kNoIcon{};

struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// left, top, right (exclusive), bottom (exclusive); the layout of the platform's RECT.
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

// The platform's window placement record (WINDOWPLACEMENT, 44 bytes).
struct yerlesim {
    std::uint32_t Length = 44;
    std::uint32_t Flags = 0;
    std::uint32_t ShowCmd = 0;
    std::int32_t MinX = 0, MinY = 0;
    std::int32_t MaxX = 0, MaxY = 0;
    std::int32_t L = 0, T = 0, R = 0, B = 0;
};
static_assert(sizeof(yerlesim) == 44);

// The platform's monitor record (MONITORINFO, 40 bytes).
struct monitor {
    std::uint32_t Size = 40;
    std::int32_t ML = 0, MT = 0, MR = 0, MB = 0;
    std::int32_t WL = 0, WT = 0, WR = 0, WB = 0;
    std::uint32_t Flags = 0;
};
static_assert(sizeof(monitor) == 40);

// A width and a height.
struct Size {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A colour by its red, green and blue parts.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// One message of a thread's queue (MSG without time and cursor position).
struct Msg {
    WindowHandle window = kNoWindow;
    std::uint32_t message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

// Message numbers. The names are kept apart from the platform's own macros on purpose.
namespace wm {
constexpr std::uint32_t Destroy = 0x0002;
constexpr std::uint32_t Move = 0x0003;
constexpr std::uint32_t Size = 0x0005;
constexpr std::uint32_t Activate = 0x0006;
constexpr std::uint32_t Close = 0x0010;
constexpr std::uint32_t Quit = 0x0012;
constexpr std::uint32_t SetIcon = 0x0080;
constexpr std::uint32_t NcLButtonDown = 0x00A1;
constexpr std::uint32_t Timer = 0x0113;
constexpr std::uint32_t Moving = 0x0216;
// The window's display scale changed: wParam's low word is the new DPI, lParam points at the
// suggested outer Rect for the new scale.
constexpr std::uint32_t DpiChanged = 0x02E0;
constexpr std::uint32_t App = 0x8000;
}  // namespace wm

// Window style bits (GWL_STYLE).
namespace ws {
constexpr std::intptr_t Caption = 0x00C00000;
constexpr std::intptr_t SysMenu = 0x00080000;
constexpr std::intptr_t ThickFrame = 0x00040000;
constexpr std::intptr_t MinimizeBox = 0x00020000;
constexpr std::intptr_t MaximizeBox = 0x00010000;
constexpr std::intptr_t OverlappedWindow = 0x00CF0000;
}  // namespace ws

// Show commands (ShowWindow, yerlesim::ShowCmd).
namespace sw {
constexpr int Hide = 0;
constexpr int ShowNormal = 1;
constexpr int ShowMinimized = 2;
constexpr int Maximize = 3;
constexpr int Show = 5;
constexpr int Minimize = 6;
constexpr int Restore = 9;
}  // namespace sw

// SetWindowPos flags.
namespace swp {
constexpr std::uint32_t NoSize = 0x0001;
constexpr std::uint32_t NoMove = 0x0002;
constexpr std::uint32_t NoZOrder = 0x0004;
constexpr std::uint32_t NoActivate = 0x0010;
constexpr std::uint32_t FrameChanged = 0x0020;
constexpr std::uint32_t NoOwnerZOrder = 0x0200;
}  // namespace swp

// GetSystemMetrics indexes.
namespace sm {
constexpr int CxScreen = 0;
constexpr int CyScreen = 1;
}  // namespace sm

// MonitorFromRect / MonitorFromWindow flags.
namespace monitorflag {
constexpr std::uint32_t DefaultToNull = 0;
constexpr std::uint32_t DefaultToPrimary = 1;
constexpr std::uint32_t DefaultToNearest = 2;
}  // namespace monitorflag

// Icon sizes of setWindowIcon (WM_SETICON's wParam).
enum class IconSize : int { Small = 0, Big = 1 };

// The scale at which one pixel is 1/96 inch, and a length in 1/96 inch turned into pixels of the
// given scale (rounded to the nearest pixel, as the platform's MulDiv does).
constexpr unsigned kBaseDpi = 96;
constexpr std::int32_t toPixels(std::int32_t units, unsigned dpi) {
    const std::int64_t scaled = std::int64_t{units} * dpi;
    const std::int64_t half = kBaseDpi / 2;
    return static_cast<std::int32_t>(scaled >= 0 ? (scaled + half) / kBaseDpi
                                                 : -((-scaled + half) / kBaseDpi));
}

constexpr std::int32_t kUseDefault = static_cast<std::int32_t>(0x80000000u);  // CW_USEDEFAULT
constexpr int kGaRoot = 2;                                                    // GetAncestor

class WindowSystem;

// A window procedure. The window system passes itself so that the procedure can call it back
// (default processing included) without holding a reference of its own.
using WindowProc = std::intptr_t (*)(WindowSystem& system, WindowHandle window,
                                     std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam);

struct WindowClass {
    std::string name;
    WindowProc proc = nullptr;
    IconHandle icon = kNoIcon;  // both the large and the small class icon
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    // ---- threads and the message queue ----
    virtual ThreadId currentThreadId() = 0;
    // Waits for the calling thread's next message. A message with `message` == wm::Quit ends the
    // loop (the platform's "no more messages" and "error" answers are reported as wm::Quit).
    virtual Msg getMessage() = 0;
    virtual bool translateMessage(const Msg& msg) = 0;
    virtual std::intptr_t dispatchMessage(const Msg& msg) = 0;
    virtual bool isDialogMessage(WindowHandle dialog, const Msg& msg) = 0;
    virtual WindowHandle getAncestor(WindowHandle window, int flags) = 0;
    virtual bool postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) = 0;
    // Posts the quit message to the calling thread's queue.
    virtual void postQuitMessage(int exitCode) = 0;
    virtual std::intptr_t defWindowProc(WindowHandle window, std::uint32_t message,
                                        std::uintptr_t wParam, std::intptr_t lParam) = 0;

    // ---- windows ----
    // Fails (returns false) when the class is already registered.
    virtual bool registerClass(const WindowClass& windowClass) = 0;
    // Outer position and size; x/y kUseDefault let the system place the window. The window is
    // created hidden. Returns kNoWindow on failure.
    virtual WindowHandle createWindow(std::string_view className, std::string_view title,
                                      std::intptr_t style, std::int32_t x, std::int32_t y,
                                      std::int32_t width, std::int32_t height) = 0;
    virtual bool destroyWindow(WindowHandle window) = 0;
    virtual bool isWindow(WindowHandle window) = 0;
    // Returns whether the window was visible before.
    virtual bool showWindow(WindowHandle window, int command) = 0;
    virtual bool updateWindow(WindowHandle window) = 0;
    virtual WindowHandle setFocus(WindowHandle window) = 0;
    // A title that holds a NUL character is passed as no text (an empty title).
    virtual bool setWindowText(WindowHandle window, std::string_view title) = 0;
    virtual std::intptr_t getWindowStyle(WindowHandle window) = 0;  // GWL_STYLE
    virtual std::intptr_t setWindowStyle(WindowHandle window, std::intptr_t style) = 0;
    // Widens a client rectangle to the outer rectangle of a window of the given style whose frame
    // is drawn at the given scale (see getDpiForWindow).
    virtual bool adjustWindowRect(Rect& rect, std::intptr_t style, bool menu, unsigned dpi) = 0;
    virtual bool setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x,
                              std::int32_t y, std::int32_t width, std::int32_t height,
                              std::uint32_t flags) = 0;
    virtual bool getClientRect(WindowHandle window, Rect& rect) = 0;
    virtual int getSystemMetrics(int index) = 0;

    // ---- placement and monitors ----
    virtual bool getWindowPlacement(WindowHandle window, yerlesim& placement) = 0;
    // Also shows the window in the placement's state.
    virtual bool setWindowPlacement(WindowHandle window, const yerlesim& placement) = 0;
    virtual MonitorHandle monitorFromRect(const Rect& rect, std::uint32_t flags) = 0;
    virtual MonitorHandle monitorFromWindow(WindowHandle window, std::uint32_t flags) = 0;
    virtual bool getMonitorInfo(MonitorHandle handle, monitor& info) = 0;

    // ---- fullscreen ----
    // Fullscreen covers the whole monitor that holds most of the window, taskbar included,
    // without a frame; leaving it gives the window back its frame and the placement it had.
    // Each window has its own state. Answers whether the window is fullscreen afterwards:
    // entering fails, and the window stays as it is, when its monitor cannot be read.
    virtual bool setFullscreen(WindowHandle window, bool fullscreen) = 0;
    virtual bool isFullscreen(WindowHandle window) = 0;

    // ---- display scale ----
    // How many of the layer's pixels make an inch (kBaseDpi: 100 %), for a window and for a
    // monitor. The layer's pixels are the platform's own: physical pixels on Windows, where the
    // process is per-monitor aware, and GTK's logical pixels, to which GDK applies the monitor's
    // scale factor itself, so that the GTK layer always answers kBaseDpi. A window whose scale
    // changes gets wm::DpiChanged.
    virtual unsigned getDpiForWindow(WindowHandle window) = 0;
    virtual unsigned getDpiForMonitor(MonitorHandle handle) = 0;

    // ---- icons and the title bar ----
    // The executable's icon resource at the system's default icon size, shared.
    virtual IconHandle loadResourceIcon(unsigned resourceId) = 0;
    // An icon file at the given width and height; kNoIcon when it cannot be loaded. The caller
    // frees it with destroyIcon once no window shows it.
    virtual IconHandle loadIconFile(const std::string& path, int size) = 0;
    // The same from the contents of an icon file. A system that loads icons only from files
    // writes the contents to the user's temporary folder under `fileName` first, replacing an
    // older file (a failed write leaves the load to whatever file is there).
    virtual IconHandle loadIcon(std::string_view fileName, std::string_view contents, int size) = 0;
    // Gives the window its icon of that size; answers the one it replaces (kNoIcon: none).
    virtual IconHandle setWindowIcon(WindowHandle window, IconSize size, IconHandle icon) = 0;
    // Frees an icon from loadIconFile or loadIcon.
    virtual void destroyIcon(IconHandle icon) = 0;
    // A dark title bar with these colours behind and for the text; a system without them keeps
    // its own look.
    virtual void setTitleBarColours(WindowHandle window, Colour background, Colour text) = 0;

    // ---- size limits ----
    // The smallest and the largest outer size the user can give the window, in 1/96 inch, which
    // the window system takes at the window's display scale; none: no limit of that kind. The
    // largest size is also the size of the maximized window.
    virtual void setSizeLimits(WindowHandle window, std::optional<Size> minimum,
                               std::optional<Size> maximum) = 0;

    // ---- timers and the network ----
    // `milliseconds` from now, and again every `milliseconds` until killTimer, a wm::Timer message
    // with wParam `id` reaches the window through its thread's queue. Setting a running timer
    // again starts it over with the new interval.
    virtual bool setTimer(WindowHandle window, std::uintptr_t id, std::uint32_t milliseconds) = 0;
    virtual bool killTimer(WindowHandle window, std::uintptr_t id) = 0;
    // From now on posts `message` to the window whenever the system reports a change of the
    // network after which it is available. False where the system gives no such report.
    virtual bool notifyNetworkAvailable(WindowHandle window, std::uint32_t message) = 0;
};

// The window system of this build (gtk/ on Linux, win32/ on Windows). Linux: after makeSystem,
// which initialises the toolkit. `iconName` names the executable's own icon (simge/<iconName>):
// the Linux build loads it from the embedded pictures, the Windows build from the resources.
std::unique_ptr<WindowSystem> makeWindowSystem(std::string_view iconName);

}  // namespace korvel
