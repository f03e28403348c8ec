// The browser control behind a host window, and the runtime that makes it.
//
// Every operation runs on the UI thread. Events of the control (page messages, permission
// requests) are delivered on the UI thread from inside the window system's message handling.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/print_job.h"
#include "platform/result.h"
#include "platform/window_system.h"

namespace korvel {

// Permission kinds and answers, numbered as the Windows control numbers them.
namespace permission {
constexpr int KindUnknown = 0;
constexpr int KindMicrophone = 1;
constexpr int KindCamera = 2;
constexpr int KindGeolocation = 3;
constexpr int KindNotifications = 4;
constexpr int KindOtherSensors = 5;
constexpr int KindClipboardRead = 6;

constexpr int StateDefault = 0;
constexpr int StateAllow = 1;
constexpr int StateDeny = 2;
}  // namespace permission

using PermissionTable = std::map<int, int>;  // kind -> state

// The answer for a permission request: the table's state, or StateDefault when it holds none.
int permissionAnswer(const PermissionTable& table, int kind);

// Receives every web message of the page: its text (empty when the page posted something other
// than a string) and the address of the document that posted it.
using MessageCallback = std::function<void(std::string_view text, std::string_view source)>;

// Receives every new window a page asks for (a link opened with Ctrl, Shift or the middle button,
// a link or form with a target, window.open): its address and the address of the page that asked.
// The control never opens such a window itself; it loads the address in its own view when the
// answer is true.
using NewWindowCallback = std::function<bool(std::string_view address, std::string_view page)>;

// Receives the address of every load of the top-level document before it is shown, and again at
// each redirect; false: the control does not show it (a load already under way is stopped, and its
// answer refused, so that no document is made of it).
using NavigationCallback = std::function<bool(std::string_view address)>;

// Why the control could not load a page's main document.
enum class LoadError {
    other,             // none of those below
    cancelled,         // stopped by the user, by the page or by a newer navigation
    offline,           // the machine has no network
    nameNotResolved,   // the server's name could not be resolved
    cannotConnect,     // the server refused the connection or cannot be reached
    connectionReset,   // the connection was reset or broken off
    timedOut,          // the server did not answer in time
    secureConnection,  // no secure connection could be negotiated
    certificate,       // the server's certificate was refused
};

// The end of a load of the main document: loaded (an HTTP error page the server sent counts as
// loaded), or failed and why. Loads of a page the host shows with ShowErrorPage are not reported.
struct LoadEnd {
    std::string address;
    bool loaded = true;
    LoadError error = LoadError::other;
};

// Receives the end of every load of the main document. For a failed load, answers true when the
// host has put its own page in place with ShowErrorPage; otherwise the control's own handling
// stays.
using LoadEndCallback = std::function<bool(const LoadEnd& end)>;

// What the process that draws the page reports. `ended`: it is gone (crashed, killed, over its
// memory limit, ended by EndPage) and the view is blank until it loads something again; on a
// control that had to be made again, that control is in place, with the same settings and
// document-start scripts, and has loaded nothing yet. `unresponsive`: the page has stopped
// answering (an endless script); `responsive`: it answers again.
enum class PageProcess { ended, unresponsive, responsive };
using PageProcessCallback = std::function<void(PageProcess)>;

struct BrowserOptions {
    std::string DataPath;  // website data and local storage; empty: the runtime's default
    MessageCallback messageCallback;
    PermissionTable permissions;
    NewWindowCallback newWindowCallback;
    LoadEndCallback loadEndCallback;
    bool CpuRendering = false;  // see HostOptions
    PageProcessCallback pageProcessCallback;
    NavigationCallback navigationCallback;  // absent: every address loads
};

// The control's settings object. A failed call gives the failure's system message text.
class ControlSettings {
public:
    virtual ~ControlSettings() = default;
    virtual Result<void> setDefaultContextMenusEnabled(bool on) = 0;
    virtual Result<void> setDevToolsEnabled(bool on) = 0;
    virtual Result<void> setStatusBarEnabled(bool on) = 0;
    virtual Result<void> setZoomControlEnabled(bool on) = 0;
    virtual Result<void> setBrowserAcceleratorKeysEnabled(bool on) = 0;
    virtual Result<void> setSwipeNavigationEnabled(bool on) = 0;
};

// The `browser` of a host: the control in the host window.
class Browser {
public:
    virtual ~Browser() = default;

    // Creates the control in the window and waits (pumping the thread's messages) until it is
    // ready or has failed. After success every later document has `window.external.invoke(text)`,
    // which posts the text to the message callback.
    virtual Result<void> Embed(WindowHandle window) = 0;
    virtual void Eval(std::string_view script) = 0;
    // Moves the keyboard focus into the control; before the control is ready, remembers the
    // request and gives the focus when it becomes ready.
    virtual void Focus() = 0;
    // Adds a script that runs at the start of every later document.
    virtual void Init(std::string_view script) = 0;
    virtual void Navigate(std::string_view address) = 0;
    virtual void NavigateToString(std::string_view html) = 0;
    // Shows the host's page in place of a main document that failed to load, from inside the
    // load-end callback. Where the control can, it keeps the failed address as the current one,
    // so that a reload loads it again.
    virtual void ShowErrorPage(std::string_view html, std::string_view failedAddress) = 0;
    // Nothing before the control is ready.
    virtual Result<void> NotifyParentWindowPositionChanged() = 0;
    // Fits the control to the window's client area; nothing before the control is ready.
    virtual void Resize() = 0;
    // The address of the main document as the control has it now ("" when none).
    virtual std::string CurrentAddress() = 0;
    // Ends the process that draws the page (a page that no longer answers); the end is reported
    // as PageProcess::ended.
    virtual void EndPage() = 0;

    // The settings object of the ready control.
    virtual Result<ControlSettings*> Settings() = 0;

    // Prints the current document as the request says; `done` gets the outcome later, from the
    // thread's message handling (never from inside this call). A print asked for while another
    // one of the same control is under way fails at once.
    virtual void Print(const PrintRequest& request, PrintDone done) = 0;
};

// The browser runtime of a backend: what it answers about itself and the controls it makes.
class BrowserRuntime {
public:
    virtual ~BrowserRuntime() = default;
    // The installed runtime's version text; an empty text and no error when none is installed;
    // an error when the runtime cannot be asked (its loader is missing, the query failed).
    virtual Result<std::string> GetInstalledVersion() = 0;
    // Makes a control adapter (not yet embedded).
    virtual std::unique_ptr<Browser> create(BrowserOptions options) = 0;
};

// The browser runtime of this build, making controls for the windows of `windows`.
std::unique_ptr<BrowserRuntime> makeBrowserRuntime(WindowSystem& windows);

}  // namespace korvel
