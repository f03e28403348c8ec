/*
 * Embeds a WebView2 browser control in a host window and connects its events to the host's
 * callbacks in options_. Embed starts creating the environment and then pumps messages until one
 * of two things happens: controllerCompleted sets inited_, or creationFailed records
 * embedFailure_. The environment's completion creates the controller, and the controller's
 * completion fetches the webview and registers every event handler. If the browser process exits,
 * remake tears the control down and repeats the same creation chain with remaking_ set, and remade
 * then replays the stored scripts and settings. textPagesToStart_ and errorPageLoading_ mark the
 * host's own text pages so that the navigation events skip them.
 */
#include "platform/win32/webview2/webview2_browser.h"

#include <string>

#include "platform/host_log.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"
#include "platform/win32/webview2/com_handler.h"
#include "platform/win32/webview2/loader.h"

namespace korvel::win32 {
namespace {

using EnvironmentHandler =
    ComHandler<wv2::ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler, HRESULT,
               wv2::ICoreWebView2Environment*>;
using ControllerHandler = ComHandler<wv2::ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                                     HRESULT, wv2::ICoreWebView2Controller*>;
using WebMessageHandler =
    ComHandler<wv2::ICoreWebView2WebMessageReceivedEventHandler, wv2::ICoreWebView2*,
               wv2::ICoreWebView2WebMessageReceivedEventArgs*>;
using PermissionHandler =
    ComHandler<wv2::ICoreWebView2PermissionRequestedEventHandler, wv2::ICoreWebView2*,
               wv2::ICoreWebView2PermissionRequestedEventArgs*>;
using NewWindowHandler =
    ComHandler<wv2::ICoreWebView2NewWindowRequestedEventHandler, wv2::ICoreWebView2*,
               wv2::ICoreWebView2NewWindowRequestedEventArgs*>;
using NavigationStartingHandler =
    ComHandler<wv2::ICoreWebView2NavigationStartingEventHandler, wv2::ICoreWebView2*,
               wv2::ICoreWebView2NavigationStartingEventArgs*>;
using NavigationHandler =
    ComHandler<wv2::ICoreWebView2NavigationCompletedEventHandler, wv2::ICoreWebView2*,
               wv2::ICoreWebView2NavigationCompletedEventArgs*>;
using ProcessFailedHandler =
    ComHandler<wv2::ICoreWebView2ProcessFailedEventHandler, wv2::ICoreWebView2*,
               wv2::ICoreWebView2ProcessFailedEventArgs*>;

// Several certificate faults become one certificate kind, and aborted and reset connections both
// become connectionReset. Every status not listed, including unknown, becomes other.
LoadError loadError(wv2::WebErrorStatus status) {
    switch (status) {
        case wv2::WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT:
        case wv2::WEB_ERROR_STATUS_CERTIFICATE_EXPIRED:
        case wv2::WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS:
        case wv2::WEB_ERROR_STATUS_CERTIFICATE_REVOKED:
        case wv2::WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID:
            return LoadError::certificate;
        case wv2::WEB_ERROR_STATUS_SERVER_UNREACHABLE:
        case wv2::WEB_ERROR_STATUS_CANNOT_CONNECT:
            return LoadError::cannotConnect;
        case wv2::WEB_ERROR_STATUS_TIMEOUT:
            return LoadError::timedOut;
        case wv2::WEB_ERROR_STATUS_CONNECTION_ABORTED:
        case wv2::WEB_ERROR_STATUS_CONNECTION_RESET:
            return LoadError::connectionReset;
        case wv2::WEB_ERROR_STATUS_DISCONNECTED:
            return LoadError::offline;
        case wv2::WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED:
            return LoadError::nameNotResolved;
        case wv2::WEB_ERROR_STATUS_OPERATION_CANCELED:
            return LoadError::cancelled;
        default:
            return LoadError::other;
    }
}

// The address under which a page given as text starts: no site's.
bool isTextPageAddress(std::string_view address) {
    // Only the exact text "about:blank" and addresses that begin with "data:text/html" match. For
    // example, "about:blank#top" or "data:text/plain,hi" are put to the host's rule like any other
    // address.
    return address == "about:blank" || address.starts_with("data:text/html");
}

// Gives every document `window.external.invoke(text)`, which posts the text to the host.
constexpr std::string_view kInvokeScript =
    "window.external={invoke:s=>window.chrome.webview.postMessage(s)}";

// The default data folder: %AppData% joined with the executable's file name.
bool defaultDataFolder(std::wstring& folder) {
    wchar_t path[260];
    // A return of zero means the path could not be read, so no folder is produced and Embed fails.
    DWORD length = GetModuleFileNameW(nullptr, path, 260);
    if (length == 0) return false;
    std::wstring executable(path, length);
    // When there is no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the whole
    // path is used. For "C:\apps\tool.exe" the name is "tool.exe", and the folder becomes
    // "<AppData>\tool.exe".
    std::wstring name = executable.substr(executable.find_last_of(L"\\/") + 1);
    wchar_t appData[32768];
    // GetEnvironmentVariableW returns 0 when the variable is unset, or a size that is too large
    // when the value does not fit. In both cases only the bare name is kept, which is a folder
    // relative to the current directory.
    DWORD appDataLength = GetEnvironmentVariableW(L"AppData", appData, 32768);
    folder = appDataLength > 0 && appDataLength < 32768
                 ? std::wstring(appData, appDataLength) + L"\\" + name
                 : name;
    return true;
}

// Takes a text the runtime handed out and frees it.
std::string takeText(LPWSTR text) {
    std::string value = utf8(text);
    // The runtime allocated the text with CoTaskMemFree's allocator, so it is freed here after
    // being copied into UTF-8.
    CoTaskMemFree(text);
    return value;
}

}  // namespace

Result<void> WebView2Browser::Embed(WindowHandle window) {
    hwnd_ = reinterpret_cast<HWND>(window);
    // An empty value, whether or not a path was given, falls back to the default folder under
    // %AppData%.
    dataFolder_ = utf16OrEmpty(options_.DataPath);
    if (dataFolder_.empty() && !defaultDataFolder(dataFolder_)) {
        return fail(ErrorKind::io, "the default data folder cannot be found");
    }
    // This only starts creation: the runtime reports the environment and the controller later,
    // through the handlers.
    if (Result<void> started = startEnvironment(); !started) return started;

    // Both completions arrive on this thread while its messages are pumped, together with
    // the window's own messages. A quit message ends the wait: the window is gone.
    while (!inited_.load() && !embedFailure_) {
        MSG message;
        // GetMessageW returns 0 for WM_QUIT and -1 on error. Both end the wait, because no
        // completion can be counted on after that.
        if (GetMessageW(&message, nullptr, 0, 0) <= 0) {
            return fail(ErrorKind::unavailable, "the window closed before the control was ready");
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    if (embedFailure_) return *embedFailure_;
    // The invoke script goes through Init only once the control is ready, so it is both added to
    // the live webview and kept in scripts_ for any later remake.
    Init(kInvokeScript);
    return {};
}

Result<void> WebView2Browser::startEnvironment() {
    Result<wv2::CreateEnvironmentWithOptionsFn> create = createEnvironmentFunction();
    if (!create) return create.error();
    auto handler =
        new EnvironmentHandler(wv2::IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler,
                               [this](HRESULT result, wv2::ICoreWebView2Environment* environment) {
                                   return environmentCompleted(result, environment);
                               });
    // A null browser folder and null options leave the choice of runtime and its settings to the
    // loader's create function. The data folder must already be set here.
    HRESULT started = (*create)(nullptr, dataFolder_.c_str(), nullptr, handler);
    // Only S_OK counts as started. Any other code, even another success code, is reported as a
    // failure.
    if (started != S_OK) return creationFailure("Creating environment", started);
    return {};
}

void WebView2Browser::creationFailed(Error error) {
    // During the first Embed the error is stored, which ends Embed's wait loop. During a remake
    // there is no caller waiting, so the error is logged instead, and remaking_ is cleared so that
    // a later remake can run again.
    if (!remaking_) {
        embedFailure_ = std::move(error);
        return;
    }
    remaking_ = false;
    logLine("The browser control could not be made again: " + error.message);
}

Error WebView2Browser::creationFailure(std::string_view step, HRESULT result) {
    // Every creation error has the kind unavailable. Its message names the step and the HRESULT as
    // hex08 formats it.
    return fail(ErrorKind::unavailable,
                std::string(step) + " failed with " + hex08(static_cast<std::uint32_t>(result)));
}

HRESULT WebView2Browser::environmentCompleted(HRESULT result,
                                              wv2::ICoreWebView2Environment* environment) {
    // A success code with a null environment is reported as E_POINTER. S_OK is returned either
    // way, since the handler itself has done its work.
    if (FAILED(result) || !environment) {
        creationFailed(
            creationFailure("Creating environment", FAILED(result) ? result : E_POINTER));
        return S_OK;
    }
    // AddRef comes before the Release of the old pointer. remake(false) passes environment_
    // itself, and releasing it first could free the object being reused.
    environment->AddRef();
    if (environment_) environment_->Release();
    environment_ = environment;
    auto handler =
        new ControllerHandler(wv2::IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler,
                              [this](HRESULT done, wv2::ICoreWebView2Controller* controller) {
                                  return controllerCompleted(done, controller);
                              });
    // The controller is created inside hwnd_, the window given to Embed.
    HRESULT started = environment_->CreateCoreWebView2Controller(hwnd_, handler);
    // A refused start would leave Embed waiting for a completion that never comes.
    if (FAILED(started)) creationFailed(creationFailure("Creating controller", started));
    return S_OK;
}

HRESULT WebView2Browser::controllerCompleted(HRESULT result,
                                             wv2::ICoreWebView2Controller* controller) {
    // As with the environment, a success code with no controller is reported as E_POINTER.
    if (FAILED(result) || !controller) {
        creationFailed(creationFailure("Creating controller", FAILED(result) ? result : E_POINTER));
        return S_OK;
    }
    // controller_ holds this reference until remake closes and releases it.
    controller->AddRef();
    controller_ = controller;
    // The webview obtained here is released by remake before a new one is fetched.
    HRESULT got = controller_->get_CoreWebView2(&webview_);
    if (FAILED(got) || !webview_) {
        creationFailed(creationFailure("Creating controller", FAILED(got) ? got : E_POINTER));
        return S_OK;
    }
    // Every registration below writes into this one token, and the tokens are not read anywhere in
    // this file.
    wv2::EventRegistrationToken token{};
    // Each handler's lambda captures this, so each event is forwarded to the member function of
    // the same name.
    webview_->add_WebMessageReceived(
        new WebMessageHandler(
            wv2::IID_ICoreWebView2WebMessageReceivedEventHandler,
            [this](wv2::ICoreWebView2*, wv2::ICoreWebView2WebMessageReceivedEventArgs* args) {
                return webMessageReceived(args);
            }),
        &token);
    webview_->add_PermissionRequested(
        new PermissionHandler(
            wv2::IID_ICoreWebView2PermissionRequestedEventHandler,
            [this](wv2::ICoreWebView2*, wv2::ICoreWebView2PermissionRequestedEventArgs* args) {
                return permissionRequested(args);
            }),
        &token);
    webview_->add_NewWindowRequested(
        new NewWindowHandler(
            wv2::IID_ICoreWebView2NewWindowRequestedEventHandler,
            [this](wv2::ICoreWebView2*, wv2::ICoreWebView2NewWindowRequestedEventArgs* args) {
                return newWindowRequested(args);
            }),
        &token);
    webview_->add_NavigationStarting(
        new NavigationStartingHandler(
            wv2::IID_ICoreWebView2NavigationStartingEventHandler,
            [this](wv2::ICoreWebView2*, wv2::ICoreWebView2NavigationStartingEventArgs* args) {
                return navigationStarting(args);
            }),
        &token);
    webview_->add_NavigationCompleted(
        new NavigationHandler(
            wv2::IID_ICoreWebView2NavigationCompletedEventHandler,
            [this](wv2::ICoreWebView2*, wv2::ICoreWebView2NavigationCompletedEventArgs* args) {
                return navigationCompleted(args);
            }),
        &token);
    webview_->add_ProcessFailed(
        new ProcessFailedHandler(
            wv2::IID_ICoreWebView2ProcessFailedEventHandler,
            [this](wv2::ICoreWebView2*, wv2::ICoreWebView2ProcessFailedEventArgs* args) {
                return processFailed(args);
            }),
        &token);
    downloads_.watch(webview_);
    // inited_ is set only after every handler is registered. That ends Embed's wait and lets
    // Focus, Resize and NotifyParentWindowPositionChanged use controller_.
    inited_.store(true);
    // A Focus call made before the control was ready is carried out here.
    if (focusOnInit_) controller_->MoveFocus(wv2::MOVE_FOCUS_REASON_PROGRAMMATIC);
    // remaking_ is set only when remake started this creation, so the first Embed never calls
    // remade.
    if (remaking_) remade();
    return S_OK;
}

// A renderer that exited or hangs is the host's to handle; the browser process that exited took
// the control with it, which is made again here. Other helpers come back by themselves.
HRESULT WebView2Browser::processFailed(wv2::ICoreWebView2ProcessFailedEventArgs* args) {
    wv2::ProcessFailedKind kind = wv2::PROCESS_FAILED_KIND_UNKNOWN_PROCESS_EXITED;
    // If the kind cannot be read, nothing is done.
    if (FAILED(args->get_ProcessFailedKind(&kind))) return S_OK;
    switch (kind) {
        case wv2::PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED:
            // The exited browser process cannot serve the old environment, so a new one is
            // created.
            remake(true);
            break;
        case wv2::PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED:
            if (options_.pageProcessCallback) options_.pageProcessCallback(PageProcess::ended);
            break;
        case wv2::PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE:
            if (options_.pageProcessCallback) {
                options_.pageProcessCallback(PageProcess::unresponsive);
            }
            break;
        default:
            logLine("A helper process of the browser control ended (kind " +
                    std::to_string(static_cast<int>(kind)) + "); the control goes on");
            break;
    }
    return S_OK;
}

void WebView2Browser::remake(bool newEnvironment) {
    // Further calls are ignored while a remake is in progress, so a second process failure during
    // rebuilding starts nothing new.
    if (remaking_) return;
    remaking_ = true;
    // With inited_ cleared, Focus is deferred and Resize and NotifyParentWindowPositionChanged do
    // nothing until the new controller is ready.
    inited_.store(false);
    // Text pages requested from the old webview will never start on the new one, so their count is
    // dropped.
    textPagesToStart_ = 0;
    if (controller_) {
        // The controller is closed before its reference is released.
        controller_->Close();
        controller_->Release();
        controller_ = nullptr;
    }
    if (webview_) {
        webview_->Release();
        webview_ = nullptr;
    }
    if (newEnvironment || !environment_) {
        if (Result<void> started = startEnvironment(); !started) creationFailed(started.error());
        return;
    }
    (void)environmentCompleted(S_OK, environment_);
}

void WebView2Browser::remade() {
    remaking_ = false;
    // Every script given to Init, including the invoke script, is added again in its original
    // order.
    for (const std::string& script : scripts_) {
        WideArg text(script);
        if (text.get()) webview_->AddScriptToExecuteOnDocumentCreated(text.get(), nullptr);
    }
    if (settings_) {
        wv2::ICoreWebView2Settings* settings = nullptr;
        // settings_ exists only if the host called Settings(). Its state is carried over to the
        // new webview's settings object.
        if (SUCCEEDED(webview_->get_Settings(&settings)) && settings) settings_->moveTo(settings);
    }
    Resize();
    // The host receives the same ended signal as after a renderer exit.
    if (options_.pageProcessCallback) options_.pageProcessCallback(PageProcess::ended);
}

HRESULT WebView2Browser::webMessageReceived(wv2::ICoreWebView2WebMessageReceivedEventArgs* args) {
    LPWSTR text = nullptr;
    // TryGetWebMessageAsString fails for a message that was not posted as a string, and that
    // message reaches the host as whatever takeText makes of null.
    if (FAILED(args->TryGetWebMessageAsString(&text))) text = nullptr;
    LPWSTR source = nullptr;
    if (FAILED(args->get_Source(&source))) source = nullptr;
    // Both texts are taken even after a failed read, so every text the runtime handed out is
    // freed.
    std::string message = takeText(text);
    std::string sender = takeText(source);
    if (options_.messageCallback) options_.messageCallback(message, sender);
    return S_OK;
}

// A window the page asks for never opens as a window of the control: the request is always
// marked handled, and the address loads in this view only when the host says so.
HRESULT WebView2Browser::newWindowRequested(wv2::ICoreWebView2NewWindowRequestedEventArgs* args) {
    // Handled is set before the host is asked, so no new window opens whatever the callback
    // answers.
    args->put_Handled(TRUE);
    LPWSTR uri = nullptr;
    if (FAILED(args->get_Uri(&uri))) uri = nullptr;
    LPWSTR source = nullptr;
    if (FAILED(webview_->get_Source(&source))) source = nullptr;
    std::string address = takeText(uri);
    std::string page = takeText(source);
    // An empty address, including one whose read failed, is never offered to the host.
    if (options_.newWindowCallback && !address.empty() &&
        options_.newWindowCallback(address, page)) {
        Navigate(address);
    }
    return S_OK;
}

HRESULT WebView2Browser::permissionRequested(wv2::ICoreWebView2PermissionRequestedEventArgs* args) {
    wv2::PermissionKind kind = wv2::PERMISSION_KIND_UNKNOWN;
    if (FAILED(args->get_PermissionKind(&kind))) kind = wv2::PERMISSION_KIND_UNKNOWN;
    // permissionAnswer decides from the host's permissions and the kind. If the kind cannot be
    // read, PERMISSION_KIND_UNKNOWN is passed instead.
    args->put_State(
        static_cast<wv2::PermissionState>(permissionAnswer(options_.permissions, kind)));
    return S_OK;
}

// Every navigation of the top-level document, and each of its redirects, is put to the host's
// navigation rule before anything of it loads; a refused one is cancelled (the rule has sent its
// address where it belongs). A page the host gives as text is its own: its start, under an
// address of no site (about:blank or a data: address), goes on without asking.
HRESULT WebView2Browser::navigationStarting(wv2::ICoreWebView2NavigationStartingEventArgs* args) {
    LPWSTR uri = nullptr;
    if (FAILED(args->get_Uri(&uri))) uri = nullptr;
    const std::string address = takeText(uri);
    BOOL redirected = FALSE;
    if (FAILED(args->get_IsRedirected(&redirected))) redirected = FALSE;
    // Example: NavigateToString raises the count to 1, and its start at a "data:text/html"
    // address, not a redirect, lowers it to 0 without asking the host. A later about:blank start
    // by the page itself is put to the rule.
    if (!redirected && textPagesToStart_ > 0 && isTextPageAddress(address)) {
        --textPagesToStart_;
        return S_OK;
    }
    // With no navigation callback, every navigation goes ahead.
    if (options_.navigationCallback && !options_.navigationCallback(address)) {
        args->put_Cancel(TRUE);
    }
    return S_OK;
}

// The host's error page is not a page of the site: its own completion is not reported.
HRESULT WebView2Browser::navigationCompleted(wv2::ICoreWebView2NavigationCompletedEventArgs* args) {
    // ShowErrorPage sets this flag, and the next completion is taken to be the error page's own
    // and is swallowed.
    if (errorPageLoading_) {
        errorPageLoading_ = false;
        return S_OK;
    }
    BOOL success = FALSE;
    // A failed read counts as a failed load.
    if (FAILED(args->get_IsSuccess(&success))) success = FALSE;
    wv2::WebErrorStatus status = wv2::WEB_ERROR_STATUS_UNKNOWN;
    if (FAILED(args->get_WebErrorStatus(&status))) status = wv2::WEB_ERROR_STATUS_UNKNOWN;
    LPWSTR source = nullptr;
    if (FAILED(webview_->get_Source(&source))) source = nullptr;
    const std::string address = takeText(source);
    if (options_.loadEndCallback) {
        options_.loadEndCallback(
            LoadEnd{address, success != FALSE, success ? LoadError::other : loadError(status)});
    }
    return S_OK;
}

void WebView2Browser::Eval(std::string_view script) {
    WideArg text(script);
    // A script that WideArg did not convert is logged and dropped rather than run in part.
    if (!text.converted()) {
        logLine("Eval: the script holds a NUL character and is not run");
        return;
    }
    // No completion handler is passed, so the script's result is not returned to the host.
    if (webview_) webview_->ExecuteScript(text.get(), nullptr);
}

void WebView2Browser::Focus() {
    if (inited_.load()) {
        controller_->MoveFocus(wv2::MOVE_FOCUS_REASON_PROGRAMMATIC);
    } else {
        // The focus request is kept until controllerCompleted carries it out.
        focusOnInit_ = true;
    }
}

void WebView2Browser::Init(std::string_view script) {
    // The script is stored even before the webview exists, so remade can add it to every later
    // webview.
    scripts_.emplace_back(script);
    WideArg text(script);
    if (webview_ && text.get()) webview_->AddScriptToExecuteOnDocumentCreated(text.get(), nullptr);
}

void WebView2Browser::Navigate(std::string_view address) {
    WideArg text(address);
    // Before the control is ready, or if the address does not convert, nothing happens and nothing
    // is reported.
    if (webview_ && text.get()) webview_->Navigate(text.get());
}

void WebView2Browser::NavigateToString(std::string_view html) {
    WideArg text(html);
    if (!webview_ || !text.get()) return;
    // The count is raised before the call, so it already covers the start whenever the start event
    // arrives, and it is undone if the runtime refuses the call.
    ++textPagesToStart_;
    if (FAILED(webview_->NavigateToString(text.get()))) --textPagesToStart_;
}

// The control keeps no address for a page given as text: the host loads the failed one itself.
void WebView2Browser::ShowErrorPage(std::string_view html, std::string_view) {
    // The failed address in the second parameter is not used.
    if (!webview_) return;
    errorPageLoading_ = true;
    NavigateToString(html);
}

Result<void> WebView2Browser::NotifyParentWindowPositionChanged() {
    // Before the control is ready there is no controller to notify, and this counts as success.
    if (!inited_.load()) return {};
    HRESULT result = controller_->NotifyParentWindowPositionChanged();
    if (FAILED(result))
        return fail(ErrorKind::io, systemMessage(static_cast<unsigned long>(result)));
    return {};
}

void WebView2Browser::Resize() {
    if (!inited_.load()) return;
    RECT bounds{};
    // The control is sized to fill the host window's whole client area.
    GetClientRect(hwnd_, &bounds);
    controller_->put_Bounds(bounds);
}

std::string WebView2Browser::CurrentAddress() {
    LPWSTR source = nullptr;
    // No webview, or a failed read, gives an empty address.
    if (!webview_ || FAILED(webview_->get_Source(&source))) return "";
    return takeText(source);
}

void WebView2Browser::EndPage() {
    // The environment is kept, and only the controller and webview are rebuilt. The host then
    // hears ended from remade.
    remake(false);
}

void WebView2Browser::Print(const PrintRequest& request, PrintDone done) {
    // The current webview, environment and window are handed to printing_, which reports through
    // done.
    printing_.print(webview_, environment_, hwnd_, request, std::move(done));
}

Result<ControlSettings*> WebView2Browser::Settings() {
    if (!webview_) return fail(ErrorKind::unavailable, "the browser control is not ready");
    // The wrapper is created once and cached. After a remake, remade moves it onto the new
    // webview's settings object, so the pointer the host holds stays in use.
    if (!settings_) {
        wv2::ICoreWebView2Settings* settings = nullptr;
        HRESULT result = webview_->get_Settings(&settings);
        if (FAILED(result) || !settings) {
            return fail(
                ErrorKind::io,
                systemMessage(static_cast<unsigned long>(FAILED(result) ? result : E_POINTER)));
        }
        settings_ = std::make_unique<WebView2Settings>(settings);
    }
    return static_cast<ControlSettings*>(settings_.get());
}

}  // namespace korvel::win32
