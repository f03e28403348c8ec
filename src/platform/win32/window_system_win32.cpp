/*
 * Implements the window system on Win32. Opaque handles are cast to and from HWND, HMONITOR and
 * HICON, same-sized records are copied with memcpy, and text is converted to UTF-16. Every
 * registered class shares one window procedure, which finds the class's system and procedure in a
 * process-wide table and lets answerFirst see destruction and size-limit messages first.
 * getMessage remembers each thread's last message so that translate, dispatch and dialog calls
 * hand back its time and cursor. Created windows get the process's taskbar identity; fullscreen,
 * size limits and network watches are kept per window and dropped on destruction.
 */
#include "platform/win32/window_system_win32.h"

#include <windows.h>

#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>

#include "platform/win32/dpi_win32.h"
#include "platform/win32/utf16.h"

namespace korvel::win32 {
namespace {

// The memcpy copies in getWindowPlacement, setWindowPlacement and getMonitorInfo rely on these
// sizes matching, so a change of layout stops the build.
static_assert(sizeof(WINDOWPLACEMENT) == sizeof(yerlesim));
static_assert(sizeof(MONITORINFO) == sizeof(monitor));
static_assert(sizeof(RECT) == sizeof(Rect));

// Handles carry the pointer value unchanged, so native(handle(h)) gives h back and a null native
// handle becomes 0.
HWND native(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}
WindowHandle handle(HWND window) {
    return static_cast<WindowHandle>(reinterpret_cast<std::uintptr_t>(window));
}
HMONITOR native(MonitorHandle monitor) {
    return reinterpret_cast<HMONITOR>(monitor);
}
MonitorHandle handle(HMONITOR monitor) {
    return static_cast<MonitorHandle>(reinterpret_cast<std::uintptr_t>(monitor));
}
HICON native(IconHandle icon) {
    return reinterpret_cast<HICON>(icon);
}
// This takes HANDLE because LoadImageW and WM_SETICON return untyped handles.
IconHandle handle(HANDLE icon) {
    return static_cast<IconHandle>(reinterpret_cast<std::uintptr_t>(icon));
}

HINSTANCE executableModule() {
    HMODULE module = nullptr;
    // Flags 0 with a null name return the executable's own module and add a reference to it.
    GetModuleHandleExW(0, nullptr, &module);
    return module;
}

// The window procedures of the registered classes, by class atom. Classes are
// process-wide in Windows, and so is this table.
struct ClassProc {
    Win32WindowSystem* system;
    WindowProc proc;
};
std::shared_mutex classProcsLock;
std::map<ATOM, ClassProc>& classProcs() {
    static std::map<ATOM, ClassProc> procs;
    return procs;
}

LRESULT CALLBACK classWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A zero-filled ClassProc stands for a class with no entry.
    ClassProc target{};
    {
        std::shared_lock lock(classProcsLock);
        // The class atom stored in the window picks the entry; a window of a class not registered
        // here falls to DefWindowProcW.
        auto found = classProcs().find(static_cast<ATOM>(GetClassWord(window, GCW_ATOM)));
        // The entry is copied so the shared lock is released before any procedure runs; a
        // procedure that registers a class would otherwise wait forever for the exclusive lock.
        if (found != classProcs().end()) target = found->second;
    }
    if (!target.proc) return DefWindowProcW(window, message, wParam, lParam);
    LRESULT result = 0;
    // answerFirst sees every message first; only when it returns true is the class procedure
    // skipped and answerFirst's result returned.
    if (target.system->answerFirst(window, message, lParam, result)) return result;
    return target.proc(*target.system, handle(window), message, wParam, lParam);
}

// The last message taken from the queue, so that a message handed back keeps its time and
// cursor position.
thread_local MSG lastMessage{};

MSG nativeMessage(const Msg& msg) {
    // The match needs the window, the message and both parameters; a Msg built by the caller gets
    // a fresh MSG with zero time and point.
    if (lastMessage.hwnd == native(msg.window) && lastMessage.message == msg.message &&
        lastMessage.wParam == msg.wParam && lastMessage.lParam == msg.lParam) {
        return lastMessage;
    }
    MSG message{};
    message.hwnd = native(msg.window);
    message.message = msg.message;
    message.wParam = msg.wParam;
    message.lParam = msg.lParam;
    return message;
}

using DwmSetWindowAttributeFn = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// Title-bar attributes.
constexpr DWORD kDarkMode = 20;
constexpr DWORD kDarkModeOld = 19;  // the same switch on older systems
constexpr DWORD kCaptionColour = 35;
constexpr DWORD kTextColour = 36;

// DwmSetWindowAttribute is looked up at run time: systems without it keep their title bar.
DwmSetWindowAttributeFn dwmSetWindowAttribute() {
    // Resolved once per process by the static initializer; the library stays loaded, and a missing
    // function is kept as null.
    static DwmSetWindowAttributeFn function = [] {
        HMODULE dwm = LoadLibraryW(L"dwmapi.dll");
        FARPROC found = dwm ? GetProcAddress(dwm, "DwmSetWindowAttribute") : nullptr;
        return reinterpret_cast<DwmSetWindowAttributeFn>(reinterpret_cast<void*>(found));
    }();
    return function;
}

}  // namespace

ThreadId Win32WindowSystem::currentThreadId() {
    return GetCurrentThreadId();
}

Msg Win32WindowSystem::getMessage() {
    MSG message{};
    // Both WM_QUIT (0) and an error (-1) end here; in the quit case message.wParam holds the exit
    // code.
    if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
        // Cleared so that no later Msg is matched against a message from before the quit.
        lastMessage = MSG{};
        return Msg{kNoWindow, wm::Quit, message.wParam, 0};
    }
    lastMessage = message;
    return Msg{handle(message.hwnd), message.message, message.wParam, message.lParam};
}

bool Win32WindowSystem::translateMessage(const Msg& msg) {
    MSG message = nativeMessage(msg);
    return TranslateMessage(&message);
}

std::intptr_t Win32WindowSystem::dispatchMessage(const Msg& msg) {
    MSG message = nativeMessage(msg);
    return DispatchMessageW(&message);
}

bool Win32WindowSystem::isDialogMessage(WindowHandle dialog, const Msg& msg) {
    MSG message = nativeMessage(msg);
    return IsDialogMessageW(native(dialog), &message);
}

WindowHandle Win32WindowSystem::getAncestor(WindowHandle window, int flags) {
    return handle(GetAncestor(native(window), static_cast<UINT>(flags)));
}

bool Win32WindowSystem::postMessage(WindowHandle window, std::uint32_t message,
                                    std::uintptr_t wParam, std::intptr_t lParam) {
    return PostMessageW(native(window), message, wParam, lParam);
}

void Win32WindowSystem::postQuitMessage(int exitCode) {
    PostQuitMessage(exitCode);
}

std::intptr_t Win32WindowSystem::defWindowProc(WindowHandle window, std::uint32_t message,
                                               std::uintptr_t wParam, std::intptr_t lParam) {
    return DefWindowProcW(native(window), message, wParam, lParam);
}

bool Win32WindowSystem::registerClass(const WindowClass& windowClass) {
    std::wstring name = utf16OrEmpty(windowClass.name);
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = classWindowProc;
    description.hInstance = executableModule();
    description.hIcon = native(windowClass.icon);
    description.hIconSm = native(windowClass.icon);
    description.lpszClassName = name.c_str();
    // The exclusive lock spans RegisterClassExW and the table write, so a window of the new class
    // made on another thread waits for its entry instead of falling to DefWindowProcW.
    std::unique_lock lock(classProcsLock);
    ATOM atom = RegisterClassExW(&description);
    // A failure, such as a name already registered, leaves the table unchanged.
    if (atom == 0) return false;
    // The table holds this system by pointer, so it must outlive every window of the class.
    classProcs()[atom] = ClassProc{this, windowClass.proc};
    return true;
}

WindowHandle Win32WindowSystem::createWindow(std::string_view className, std::string_view title,
                                             std::intptr_t style, std::int32_t x, std::int32_t y,
                                             std::int32_t width, std::int32_t height) {
    WideArg name(className);
    WideArg text(title);
    HWND window = CreateWindowExW(0, name.get(), text.get(), static_cast<DWORD>(style), x, y, width,
                                  height, nullptr, nullptr, executableModule(), nullptr);
    // The identity is given right after creation; answerFirst takes it back at WM_DESTROY.
    if (window != nullptr) identified_.give(window);
    return handle(window);
}

bool Win32WindowSystem::destroyWindow(WindowHandle window) {
    // The network watch is forgotten before the window is destroyed, even when DestroyWindow then
    // fails.
    network_.forget(window);
    return DestroyWindow(native(window));
}

bool Win32WindowSystem::isWindow(WindowHandle window) {
    return IsWindow(native(window));
}

bool Win32WindowSystem::showWindow(WindowHandle window, int command) {
    return ShowWindow(native(window), command);
}

bool Win32WindowSystem::updateWindow(WindowHandle window) {
    return UpdateWindow(native(window));
}

WindowHandle Win32WindowSystem::setFocus(WindowHandle window) {
    return handle(SetFocus(native(window)));
}

bool Win32WindowSystem::setWindowText(WindowHandle window, std::string_view title) {
    return SetWindowTextW(native(window), WideArg(title).get());
}

std::intptr_t Win32WindowSystem::getWindowStyle(WindowHandle window) {
    return GetWindowLongPtrW(native(window), GWL_STYLE);
}

std::intptr_t Win32WindowSystem::setWindowStyle(WindowHandle window, std::intptr_t style) {
    return SetWindowLongPtrW(native(window), GWL_STYLE, style);
}

bool Win32WindowSystem::adjustWindowRect(Rect& rect, std::intptr_t style, bool menu, unsigned dpi) {
    RECT outer{rect.left, rect.top, rect.right, rect.bottom};
    // The caller's rect is changed only on success.
    if (!adjustWindowRectForDpi(outer, static_cast<DWORD>(style), menu, dpi)) return false;
    rect = Rect{outer.left, outer.top, outer.right, outer.bottom};
    return true;
}

bool Win32WindowSystem::setWindowPos(WindowHandle window, WindowHandle insertAfter, std::int32_t x,
                                     std::int32_t y, std::int32_t width, std::int32_t height,
                                     std::uint32_t flags) {
    return SetWindowPos(native(window), native(insertAfter), x, y, width, height, flags);
}

bool Win32WindowSystem::getClientRect(WindowHandle window, Rect& rect) {
    RECT client{};
    if (!GetClientRect(native(window), &client)) return false;
    rect = Rect{client.left, client.top, client.right, client.bottom};
    return true;
}

int Win32WindowSystem::getSystemMetrics(int index) {
    return GetSystemMetrics(index);
}

bool Win32WindowSystem::getWindowPlacement(WindowHandle window, yerlesim& placement) {
    WINDOWPLACEMENT record;
    // The caller's record is copied in first, so the fields the caller set, such as length, reach
    // GetWindowPlacement.
    std::memcpy(&record, &placement, sizeof record);
    if (!GetWindowPlacement(native(window), &record)) return false;
    std::memcpy(static_cast<void*>(&placement), &record, sizeof record);
    return true;
}

bool Win32WindowSystem::setWindowPlacement(WindowHandle window, const yerlesim& placement) {
    WINDOWPLACEMENT record;
    std::memcpy(&record, &placement, sizeof record);
    return SetWindowPlacement(native(window), &record);
}

MonitorHandle Win32WindowSystem::monitorFromRect(const Rect& rect, std::uint32_t flags) {
    RECT area{rect.left, rect.top, rect.right, rect.bottom};
    return handle(MonitorFromRect(&area, flags));
}

MonitorHandle Win32WindowSystem::monitorFromWindow(WindowHandle window, std::uint32_t flags) {
    return handle(MonitorFromWindow(native(window), flags));
}

bool Win32WindowSystem::getMonitorInfo(MonitorHandle screen, monitor& info) {
    MONITORINFO record;
    // As with placement, the cbSize set by the caller must reach GetMonitorInfoW.
    std::memcpy(&record, &info, sizeof record);
    if (!GetMonitorInfoW(native(screen), &record)) return false;
    std::memcpy(static_cast<void*>(&info), &record, sizeof record);
    return true;
}

bool Win32WindowSystem::setFullscreen(WindowHandle window, bool fullscreen) {
    const bool now = fullscreen_.contains(native(window));
    // Asking for the current state returns it without calling enter or leave; e.g. true for a
    // window already fullscreen returns true.
    if (fullscreen == now) return now;
    if (!fullscreen) {
        fullscreen_.leave(native(window));
        // Leaving always reports false, the new state.
        return false;
    }
    return fullscreen_.enter(native(window));
}

bool Win32WindowSystem::isFullscreen(WindowHandle window) {
    return fullscreen_.contains(native(window));
}

unsigned Win32WindowSystem::getDpiForWindow(WindowHandle window) {
    return windowDpi(native(window));
}

unsigned Win32WindowSystem::getDpiForMonitor(MonitorHandle screen) {
    return monitorDpi(native(screen));
}

IconHandle Win32WindowSystem::loadResourceIcon(unsigned resourceId) {
    // LR_SHARED icons belong to the system and must not be passed to destroyIcon.
    return handle(LoadImageW(executableModule(), MAKEINTRESOURCEW(resourceId), IMAGE_ICON, 0, 0,
                             LR_SHARED | LR_DEFAULTSIZE));
}

IconHandle Win32WindowSystem::loadIconFile(const std::string& path, int size) {
    WideArg file(path);
    // A path that cannot be converted gives kNoIcon without touching the file system.
    if (!file.get()) return kNoIcon;
    return handle(LoadImageW(nullptr, file.get(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
}

IconHandle Win32WindowSystem::loadIcon(std::string_view fileName, std::string_view contents,
                                       int size) {
    // LoadImageW takes icons from files only: the contents become a file of the temporary folder
    // (GetTempPathW: TMP, TEMP, the user's profile, else the Windows folder).
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    const std::optional<std::wstring> name = utf16(fileName);
    // A result over MAX_PATH means the buffer was too small (the value is then the size needed),
    // so no path is built.
    if (length == 0 || length > MAX_PATH || !name) return kNoIcon;
    const std::wstring path = std::wstring(folder, length) + *name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        (void)WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written,
                        nullptr);
        CloseHandle(file);
    }
    // The file is closed before loading and is left in the folder afterwards.
    return handle(LoadImageW(nullptr, path.c_str(), IMAGE_ICON, size, size, LR_LOADFROMFILE));
}

IconHandle Win32WindowSystem::setWindowIcon(WindowHandle window, IconSize size, IconHandle icon) {
    // WM_SETICON returns the icon previously set for that size, or null when there was none.
    return handle(
        reinterpret_cast<HANDLE>(SendMessageW(native(window), WM_SETICON, static_cast<WPARAM>(size),
                                              reinterpret_cast<LPARAM>(native(icon)))));
}

void Win32WindowSystem::destroyIcon(IconHandle icon) {
    if (icon != kNoIcon) DestroyIcon(native(icon));
}

void Win32WindowSystem::setTitleBarColours(WindowHandle window, Colour background, Colour text) {
    DwmSetWindowAttributeFn set = dwmSetWindowAttribute();
    if (!set) return;
    // Each attribute is set on its own and its failure is ignored, so a system that knows only one
    // of the two dark-mode numbers still gets that one.
    auto attribute = [&](DWORD id, DWORD value) {
        (void)set(native(window), id, &value, sizeof value);
    };
    attribute(kDarkMode, TRUE);
    attribute(kDarkModeOld, TRUE);
    // RGB puts red in the low byte, e.g. red 0x10, green 0x20, blue 0x30 become 0x302010.
    attribute(kCaptionColour, RGB(background.red, background.green, background.blue));
    attribute(kTextColour, RGB(text.red, text.green, text.blue));
}

void Win32WindowSystem::setSizeLimits(WindowHandle window, std::optional<Size> minimum,
                                      std::optional<Size> maximum) {
    limits_.set(native(window), minimum, maximum);
}

bool Win32WindowSystem::answerFirst(HWND window, UINT message, LPARAM lParam, LRESULT& result) {
    // WM_DESTROY arrives while the window still exists, so its store can still be emptied;
    // returning false lets the class procedure handle the message too.
    if (message == WM_DESTROY) {
        identified_.take(window);
        return false;
    }
    // WM_NCDESTROY is the window's last message, so per-window state is dropped only after every
    // earlier message could use it.
    if (message == WM_NCDESTROY) {
        fullscreen_.forget(window);
        limits_.forget(window);
        return false;
    }
    if (message != WM_GETMINMAXINFO) return false;
    // For this message lParam points to the window's MINMAXINFO; when limits_ has nothing for the
    // window, the class procedure answers instead.
    if (!limits_.answer(window, *reinterpret_cast<MINMAXINFO*>(lParam))) return false;
    // Zero is what a handled WM_GETMINMAXINFO returns.
    result = 0;
    return true;
}

bool Win32WindowSystem::setTimer(WindowHandle window, std::uintptr_t id,
                                 std::uint32_t milliseconds) {
    // With a null callback the system posts WM_TIMER to the window, with id as wParam.
    return SetTimer(native(window), id, milliseconds, nullptr) != 0;
}

bool Win32WindowSystem::killTimer(WindowHandle window, std::uintptr_t id) {
    return KillTimer(native(window), id) != FALSE;
}

bool Win32WindowSystem::notifyNetworkAvailable(WindowHandle window, std::uint32_t message) {
    // A handle that is not a live window is refused before any watch is recorded.
    return IsWindow(native(window)) && network_.watch(window, message);
}

}  // namespace korvel::win32
