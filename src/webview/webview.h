// The host window: one top-level window with one browser control, its task queue and its
// message loop. Every window of the system is a host made by NewWithOptions and then used through
// the WebView interface.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/browser.h"
#include "platform/result.h"
#include "platform/window_system.h"
#include "webview/binding.h"
#include "webview/load_failure.h"

namespace korvel {

struct HostOptions {
    bool Debug = false;        // developer tools on, context menus forced on, AppMode skipped
    bool ContextMenus = true;  // the control's default context menus
    bool AppMode = true;       // no status bar, zoom control, accelerator keys, swipe navigation
    std::string DataPath;      // the control's user-data folder; empty: the runtime's default
    bool AutoFocus = true;     // focus the control whenever the window is activated
    // The suite's domain: its https pages (sub-domains too) may call host functions, as may the
    // page set with SetHtml. Empty: only the latter.
    std::string TrustedDomain;
    std::string Title;
    // Sizes here and in SetSize are in units of 1/96 inch; the host turns them into the window
    // system's pixels with the scale of the window's monitor.
    unsigned Width = 0;   // outer width; 0 means 640
    unsigned Height = 0;  // outer height; 0 means 480
    unsigned IconId = 1;  // resource number of the class icon
    bool Center = true;   // centre on the primary screen
    bool Maximized = false;
    // Called once with the new window before it is first shown; true: the hook has placed and
    // shown the window.
    std::function<bool(WindowHandle)> PlacementHook;
    // Opens an address with the user's default handler: a new window a page asks for that does
    // not belong to the suite (see new_window.h). Absent: such windows open nowhere.
    std::function<void(const std::string&)> OpenOutside;
    // The page the window shows in place of a main document that could not be loaded for a
    // network reason, given the address and what went wrong. The window then loads the address
    // again by itself (see load_failure.h), and at once when the system reports the network
    // back. Absent: the control's own handling stays.
    std::function<std::string(const std::string& address, LoadFailure failure)> ErrorPage;
    // Called with the window after it has moved to a monitor of another scale and taken the size
    // the system suggested for it.
    std::function<void(WindowHandle)> ScaleChanged;
    // The page is drawn on the CPU, without the engine's GPU compositor and the memory of its
    // buffers. WebKitGTK only: WebView2 takes such a switch for its whole runtime, not for one
    // control.
    bool CpuRendering = false;
    // The page the window shows when the process that draws its page has ended more than three
    // times within a minute (see page_recovery.h); its button posts the call kShowPageAgainCall.
    // Absent: the window shows its page again after every end.
    std::function<std::string()> StoppedPage;
    // With the stopped page up, the window still tries its page again once a minute by itself.
    bool KeepTrying = false;
    // A close the user asks for (the close button, Alt+F4, the window manager): true keeps the
    // window open. Destroy always closes it. Absent: every close is honoured.
    std::function<bool()> CloseRequested;
    // The session ends (Windows: the session-end messages; Linux: SIGTERM or SIGHUP): asks the
    // window to make what is pending and end, without asking anyone. True: it ends by itself
    // within a bound, and its message loop goes on until then, also inside the end message (see
    // wm::EndSession). Absent or false: the window ends at once.
    std::function<bool()> SessionEnding;
    // The window shows no other top-level document than the suite's https pages (TrustedDomain),
    // the page set with SetHtml and the address given to Navigate, also after a redirect: a page's
    // way to another web, mail or telephone address goes to OpenOutside, an http address of the
    // suite loads as https, and any other address goes nowhere (see suite_address.h). Off: every
    // address loads.
    bool SuitePagesOnly = false;
};

// Third argument of SetSize.
enum class Hint : int {
    None = 0,   // resizable; the client area becomes width x height
    Fixed = 1,  // no sizing border, no maximize box; the client area becomes width x height
    Min = 2,    // smallest outer size the user can drag to; the size is not changed
    Max = 3,    // outer size when maximized and largest outer size; the size is not changed
};

class WebView {
public:
    virtual ~WebView() = default;

    // Binds a host function that pages call by name (see webview/binding.h for the shapes).
    // Errors: "only functions can be bound", "function may only return a value or a
    // value+error". The current document does not see the function; every later one does.
    template <class F>
    Result<void> Bind(const std::string& name, F&& function) {
        auto bound = makeBoundFunction(std::forward<F>(function));
        if (!bound) return bound.error();
        return BindFunction(name, std::move(*bound));
    }
    virtual Result<void> BindFunction(const std::string& name, BoundFunction function) = 0;
    // Binds a host function whose call settles when the function says so (see binding.h).
    virtual Result<void> BindDeferred(const std::string& name, DeferredFunction function) = 0;

    virtual void Destroy() = 0;                             // any thread
    virtual void Dispatch(std::function<void()> task) = 0;  // any thread
    virtual void Eval(std::string_view script) = 0;
    virtual void Init(std::string_view script) = 0;
    virtual void Navigate(std::string_view address) = 0;
    virtual void Run() = 0;
    virtual void SetHtml(std::string_view html) = 0;
    virtual void SetSize(int width, int height, Hint hint) = 0;
    virtual void SetTitle(std::string_view title) = 0;
    virtual void Terminate() = 0;       // ends Run only when called on the UI thread
    virtual WindowHandle Window() = 0;  // any thread
    // Prints the current page (UI thread; see Browser::Print).
    virtual void Print(const PrintRequest& request, PrintDone done) = 0;
};

// Makes a host on the calling thread, which becomes its UI thread. None when the window or the
// control could not be made (the window has then been told to close).
std::unique_ptr<WebView> NewWithOptions(WindowSystem& windows, BrowserRuntime& runtime,
                                        HostOptions options);

}  // namespace korvel
