// Test helper: a stand-in for the runtime's loader library "WebView2Loader" with a small
// in-process runtime behind it. Its objects are built by vtable slot number straight from the
// documented interface tables (not from our declarations), so a test through it also shows
// that the adapter reaches each method through the right slot. Every call the adapter makes is
// written to a log that the test reads with FakeWebView2Log.
//
// Answers come from environment variables, read at every call:
//   KORVEL_FAKE_WV2_STATUS   HRESULT of the version query (hex, default 0)
//   KORVEL_FAKE_WV2_VERSION  version text the query gives (default "120.0.2210.91")
//   KORVEL_FAKE_WV2_CREATE   HRESULT of starting the environment (hex, default 0x80004005)
//   KORVEL_FAKE_WV2_CONTROLLER  HRESULT the controller's completion reports (hex, default 0)
//   KORVEL_FAKE_WV2_FAIL     a setting name whose put fails with E_ACCESSDENIED
//   KORVEL_FAKE_WV2_PRINT    "HRESULT STATUS" a print's completion reports (hex, decimal;
//                            default "0 0", printed)
//   KORVEL_FAKE_WV2_TEXT_PAGE_URI  the address a page given as text starts under (default
//                            "about:blank"; its Source is "about:blank" either way)
//
// Navigations start as the runtime starts them: NavigationStarting is raised later, on the
// thread's message loop, for each Navigate and NavigateToString, and a test raises it for a page's
// own navigation or a redirect hop. A navigation whose start is cancelled changes no Source and is
// written to the log as "cancel <address>".
#include <windows.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <deque>
#include <string>

namespace {

bool variable(const wchar_t* name, wchar_t (&value)[256]) {
    DWORD length = GetEnvironmentVariableW(name, value, 256);
    return length > 0 && length < 256;
}

HRESULT statusFrom(const wchar_t* name, HRESULT fallback) {
    wchar_t value[256];
    return variable(name, value) ? static_cast<HRESULT>(std::wcstoul(value, nullptr, 16))
                                 : fallback;
}

wchar_t* taskString(const wchar_t* text) {
    size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    auto copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    std::memcpy(copy, text, bytes);
    return copy;
}

std::wstring log;
void record(const std::wstring& line) {
    log += line + L"\n";
}

// ---- objects as raw vtables
using Vtable = std::array<void*, 128>;
struct Object {
    const void* const* vtable;
};

HRESULT STDMETHODCALLTYPE notImplemented(void*) {
    return E_NOTIMPL;
}
HRESULT STDMETHODCALLTYPE queryInterface(void* self, REFIID, void** out) {
    *out = self;  // every object here answers every interface it is asked for
    return S_OK;
}
ULONG STDMETHODCALLTYPE addRef(void*) {
    return 1;
}
ULONG STDMETHODCALLTYPE release(void*) {
    return 1;
}

template <class... Entries>
Vtable vtable(Entries... entries) {
    Vtable table;
    table.fill(reinterpret_cast<void*>(&notImplemented));
    table[0] = reinterpret_cast<void*>(&queryInterface);
    table[1] = reinterpret_cast<void*>(&addRef);
    table[2] = reinterpret_cast<void*>(&release);
    ((table[entries.first] = entries.second), ...);
    return table;
}
template <class F>
std::pair<int, void*> slot(int index, F function) {
    return {index, reinterpret_cast<void*>(function)};
}

// Calls Invoke (slot 3) of a handler the adapter gave us.
template <class... Args>
HRESULT invoke(void* handler, Args... args) {
    auto function = reinterpret_cast<HRESULT(STDMETHODCALLTYPE*)(void*, Args...)>(
        static_cast<Object*>(handler)->vtable[3]);
    return function(handler, args...);
}

// ---- settings: ICoreWebView2Settings .. Settings6
HRESULT put(const wchar_t* name, BOOL value) {
    wchar_t failing[256];
    if (variable(L"KORVEL_FAKE_WV2_FAIL", failing) && std::wcscmp(failing, name) == 0) {
        return E_ACCESSDENIED;
    }
    record(std::wstring(name) + (value ? L"=1" : L"=0"));
    return S_OK;
}
#define KORVEL_FAKE_PUT(name) [](void*, BOOL value) -> HRESULT { return put(name, value); }
const Vtable settingsTable = vtable(
    slot(10, +KORVEL_FAKE_PUT(L"statusBar")), slot(12, +KORVEL_FAKE_PUT(L"devTools")),
    slot(14, +KORVEL_FAKE_PUT(L"contextMenus")), slot(18, +KORVEL_FAKE_PUT(L"zoomControl")),
    slot(24, +KORVEL_FAKE_PUT(L"acceleratorKeys")), slot(32, +KORVEL_FAKE_PUT(L"swipeNavigation")));
Object settings{settingsTable.data()};

// ---- event arguments
struct MessageArgs {
    const void* const* vtable;
    const wchar_t* text;
    const wchar_t* source;
};
const Vtable messageArgsTable = vtable(slot(
                                           3,
                                           +[](MessageArgs* self, LPWSTR* out) -> HRESULT {
                                               *out = taskString(self->source);
                                               return S_OK;
                                           }),
                                       slot(
                                           5, +[](MessageArgs* self, LPWSTR* out) -> HRESULT {
                                               *out = nullptr;
                                               if (!self->text) return E_INVALIDARG;
                                               *out = taskString(self->text);
                                               return S_OK;
                                           }));

struct PermissionArgs {
    const void* const* vtable;
    int kind;
    int state;
};
const Vtable permissionArgsTable = vtable(slot(
                                              4,
                                              +[](PermissionArgs* self, int* kind) -> HRESULT {
                                                  *kind = self->kind;
                                                  return S_OK;
                                              }),
                                          slot(
                                              7, +[](PermissionArgs* self, int state) -> HRESULT {
                                                  self->state = state;
                                                  return S_OK;
                                              }));

struct NewWindowArgs {
    const void* const* vtable;
    const wchar_t* uri;
    BOOL handled;
};
const Vtable newWindowArgsTable = vtable(slot(
                                             3,
                                             +[](NewWindowArgs* self, LPWSTR* out) -> HRESULT {
                                                 *out = taskString(self->uri);
                                                 return S_OK;
                                             }),
                                         slot(
                                             6, +[](NewWindowArgs* self, BOOL handled) -> HRESULT {
                                                 self->handled = handled;
                                                 return S_OK;
                                             }));
struct StartingArgs {
    const void* const* vtable;
    const wchar_t* uri;
    BOOL redirected;
    BOOL cancel;
};
const Vtable startingArgsTable = vtable(slot(
                                            3,
                                            +[](StartingArgs* self, LPWSTR* out) -> HRESULT {
                                                *out = taskString(self->uri);
                                                return S_OK;
                                            }),
                                        slot(
                                            4,
                                            +[](StartingArgs*, BOOL* out) -> HRESULT {
                                                *out = FALSE;  // a script's or the host's
                                                return S_OK;
                                            }),
                                        slot(
                                            5,
                                            +[](StartingArgs* self, BOOL* out) -> HRESULT {
                                                *out = self->redirected;
                                                return S_OK;
                                            }),
                                        slot(
                                            7,
                                            +[](StartingArgs* self, BOOL* out) -> HRESULT {
                                                *out = self->cancel;
                                                return S_OK;
                                            }),
                                        slot(
                                            8, +[](StartingArgs* self, BOOL cancel) -> HRESULT {
                                                self->cancel = cancel;
                                                return S_OK;
                                            }));

struct NavigationArgs {
    const void* const* vtable;
    BOOL success;
    int status;
};
const Vtable navigationArgsTable = vtable(slot(
                                              3,
                                              +[](NavigationArgs* self, BOOL* out) -> HRESULT {
                                                  *out = self->success;
                                                  return S_OK;
                                              }),
                                          slot(
                                              4, +[](NavigationArgs* self, int* out) -> HRESULT {
                                                  *out = self->status;
                                                  return S_OK;
                                              }));

struct ProcessFailedArgs {
    const void* const* vtable;
    int kind;
};
const Vtable processFailedArgsTable = vtable(slot(
    3, +[](ProcessFailedArgs* self, int* kind) -> HRESULT {
        *kind = self->kind;
        return S_OK;
    }));

// A download: its starting event's arguments (ICoreWebView2DownloadStartingEventArgs) and its
// operation (ICoreWebView2DownloadOperation).
struct DownloadOperation {
    const void* const* vtable;
    void* stateHandler;
    int state;
    int reason;
};
const Vtable operationTable =
    vtable(slot(
               7,
               +[](DownloadOperation* self, void* handler, void*) -> HRESULT {
                   self->stateHandler = handler;
                   return S_OK;
               }),
           slot(
               16,
               +[](DownloadOperation* self, int* out) -> HRESULT {
                   *out = self->state;
                   return S_OK;
               }),
           slot(
               17,
               +[](DownloadOperation* self, int* out) -> HRESULT {
                   *out = self->reason;
                   return S_OK;
               }),
           slot(
               18, +[](DownloadOperation*) -> HRESULT {
                   record(L"cancel download");
                   return S_OK;
               }));
DownloadOperation operation{operationTable.data(), nullptr, 0, 0};

struct DownloadArgs {
    const void* const* vtable;
    std::wstring path;
    BOOL handled;
};
const Vtable downloadArgsTable = vtable(slot(
                                            3,
                                            +[](DownloadArgs*, void** out) -> HRESULT {
                                                *out = &operation;
                                                return S_OK;
                                            }),
                                        slot(
                                            6,
                                            +[](DownloadArgs* self, LPWSTR* out) -> HRESULT {
                                                *out = taskString(self->path.c_str());
                                                return S_OK;
                                            }),
                                        slot(
                                            7,
                                            +[](DownloadArgs* self, LPCWSTR path) -> HRESULT {
                                                self->path = path;
                                                return S_OK;
                                            }),
                                        slot(
                                            9, +[](DownloadArgs* self, BOOL handled) -> HRESULT {
                                                self->handled = handled;
                                                return S_OK;
                                            }));

// ---- printing: ICoreWebView2PrintSettings(2), made by the environment and recorded as they are
// set; the control's Print completes later with what KORVEL_FAKE_WV2_PRINT says
HRESULT printSetting(const wchar_t* name, const std::wstring& value) {
    record(std::wstring(L"print ") + name + L"=" + value);
    return S_OK;
}
std::wstring number(double value) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%.4g", value);
    return text;
}
#define KORVEL_FAKE_PRINT_NUMBER(index, name) \
    slot(                                     \
        index, +[](void*, double value) { return printSetting(name, number(value)); })
#define KORVEL_FAKE_PRINT_INT(index, name) \
    slot(                                  \
        index, +[](void*, int value) { return printSetting(name, std::to_wstring(value)); })
const Vtable printSettingsTable =
    vtable(KORVEL_FAKE_PRINT_INT(4, L"orientation"), KORVEL_FAKE_PRINT_NUMBER(6, L"scale"),
           KORVEL_FAKE_PRINT_NUMBER(8, L"width"), KORVEL_FAKE_PRINT_NUMBER(10, L"height"),
           KORVEL_FAKE_PRINT_NUMBER(12, L"top"), KORVEL_FAKE_PRINT_NUMBER(14, L"bottom"),
           KORVEL_FAKE_PRINT_NUMBER(16, L"left"), KORVEL_FAKE_PRINT_NUMBER(18, L"right"),
           KORVEL_FAKE_PRINT_INT(20, L"backgrounds"), KORVEL_FAKE_PRINT_INT(24, L"headerAndFooter"),
           KORVEL_FAKE_PRINT_INT(34, L"copies"), KORVEL_FAKE_PRINT_INT(42, L"mediaSize"),
           slot(
               44, +[](void*, LPCWSTR name) { return printSetting(L"printer", name); }));
Object printSettings{printSettingsTable.data()};

void* printHandler = nullptr;
void CALLBACK completePrint(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    wchar_t answer[256] = L"0 0";
    variable(L"KORVEL_FAKE_WV2_PRINT", answer);
    wchar_t* rest = nullptr;
    const auto error = static_cast<HRESULT>(std::wcstoul(answer, &rest, 16));
    const int status = static_cast<int>(std::wcstol(rest, nullptr, 10));
    void* handler = printHandler;
    printHandler = nullptr;
    invoke(handler, error, status);
}

// ---- the web view: ICoreWebView2 .. ICoreWebView2_16
void* downloadHandler = nullptr;
void* messageHandler = nullptr;
void* permissionHandler = nullptr;
void* newWindowHandler = nullptr;
std::wstring source = L"about:blank";  // the address of the last navigation let start
void* startingHandler = nullptr;
void* navigationHandler = nullptr;
void* processFailedHandler = nullptr;
HRESULT text(const wchar_t* what, LPCWSTR value) {
    record(std::wstring(what) + L" " + value);
    return S_OK;
}

void* webviewObject();

// Raises NavigationStarting; a navigation let start becomes the Source. True: cancelled.
bool startNavigation(const std::wstring& uri, BOOL redirected, const std::wstring& sourceAfter) {
    StartingArgs args{startingArgsTable.data(), uri.c_str(), redirected, FALSE};
    if (startingHandler) invoke(startingHandler, webviewObject(), static_cast<void*>(&args));
    if (args.cancel) {
        record(L"cancel " + uri);
        return true;
    }
    source = sourceAfter;
    return false;
}

// Navigations the host asked for, to start on the message loop: address, Source once started.
std::deque<std::pair<std::wstring, std::wstring>> queuedStarts;
void CALLBACK startQueued(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    if (queuedStarts.empty()) return;
    const auto [uri, sourceAfter] = queuedStarts.front();
    queuedStarts.pop_front();
    startNavigation(uri, FALSE, sourceAfter);
}
HRESULT queueStart(const std::wstring& uri, const std::wstring& sourceAfter) {
    queuedStarts.emplace_back(uri, sourceAfter);
    SetTimer(nullptr, 0, 0, startQueued);
    return S_OK;
}
const Vtable webviewTable =
    vtable(slot(
               3,
               +[](void*, void** out) -> HRESULT {
                   *out = &settings;
                   return S_OK;
               }),
           slot(
               4,
               +[](void*, LPWSTR* out) -> HRESULT {
                   *out = taskString(source.c_str());
                   return S_OK;
               }),
           slot(
               5,
               +[](void*, LPCWSTR uri) {
                   text(L"navigate", uri);
                   return queueStart(uri, uri);
               }),
           slot(
               6,
               +[](void*, LPCWSTR html) {
                   text(L"html", html);
                   wchar_t uri[256];
                   return queueStart(
                       variable(L"KORVEL_FAKE_WV2_TEXT_PAGE_URI", uri) ? uri : L"about:blank",
                       L"about:blank");
               }),
           slot(
               7,
               +[](void*, void* handler, void*) -> HRESULT {
                   startingHandler = handler;
                   return S_OK;
               }),
           slot(
               15,
               +[](void*, void* handler, void*) -> HRESULT {
                   navigationHandler = handler;
                   return S_OK;
               }),
           slot(
               23,
               +[](void*, void* handler, void*) -> HRESULT {
                   permissionHandler = handler;
                   return S_OK;
               }),
           slot(
               25,
               +[](void*, void* handler, void*) -> HRESULT {
                   processFailedHandler = handler;
                   return S_OK;
               }),
           slot(
               27, +[](void*, LPCWSTR script, void*) { return text(L"script", script); }),
           slot(
               29, +[](void*, LPCWSTR script, void*) { return text(L"eval", script); }),
           slot(
               34,
               +[](void*, void* handler, void*) -> HRESULT {
                   messageHandler = handler;
                   return S_OK;
               }),
           slot(
               44,
               +[](void*, void* handler, void*) -> HRESULT {
                   newWindowHandler = handler;
                   return S_OK;
               }),
           slot(
               75,
               +[](void*, void* handler, void*) -> HRESULT {
                   downloadHandler = handler;
                   return S_OK;
               }),
           slot(
               113, +[](void*, void* settings, void* handler) -> HRESULT {
                   if (settings != &printSettings || printHandler) return E_UNEXPECTED;
                   record(L"print");
                   printHandler = handler;
                   SetTimer(nullptr, 0, 0, completePrint);
                   return S_OK;
               }));
Object webview{webviewTable.data()};
void* webviewObject() {
    return &webview;
}

// ---- the controller: ICoreWebView2Controller
const Vtable controllerTable = vtable(
    slot(
        6,
        +[](void*, RECT bounds) -> HRESULT {
            record(L"bounds " + std::to_wstring(bounds.left) + L" " + std::to_wstring(bounds.top) +
                   L" " + std::to_wstring(bounds.right) + L" " + std::to_wstring(bounds.bottom));
            return S_OK;
        }),
    slot(
        12,
        +[](void*, int reason) -> HRESULT {
            record(L"focus " + std::to_wstring(reason));
            return S_OK;
        }),
    slot(
        23,
        +[](void*) -> HRESULT {
            record(L"moved");
            return S_OK;
        }),
    slot(
        24,
        +[](void*) -> HRESULT {
            record(L"close");
            processFailedHandler = nullptr;  // a closed control raises no more events
            startingHandler = nullptr;
            queuedStarts.clear();
            return S_OK;
        }),
    slot(
        25, +[](void*, void** out) -> HRESULT {
            *out = &webview;
            return S_OK;
        }));
Object controller{controllerTable.data()};

// Completions arrive later, on the thread's message loop, as the runtime's do.
void* pendingHandler = nullptr;
HRESULT pendingStatus = S_OK;
void* pendingResult = nullptr;
void CALLBACK complete(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    invoke(pendingHandler, pendingStatus, pendingResult);
}
void later(void* handler, void* result, HRESULT status = S_OK) {
    pendingHandler = handler;
    pendingStatus = status;
    pendingResult = status == S_OK ? result : nullptr;
    SetTimer(nullptr, 0, 0, complete);
}

// ---- the environment: ICoreWebView2Environment
const Vtable environmentTable =
    vtable(slot(
               3,
               +[](void*, HWND, void* handler) -> HRESULT {
                   record(L"controller");
                   later(handler, &controller, statusFrom(L"KORVEL_FAKE_WV2_CONTROLLER", S_OK));
                   return S_OK;
               }),
           slot(
               14, +[](void*, void** out) -> HRESULT {
                   *out = &printSettings;
                   return S_OK;
               }));
Object environment{environmentTable.data()};

}  // namespace

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    GetAvailableCoreWebView2BrowserVersionString(LPCWSTR, LPWSTR* versionInfo) {
    wchar_t version[256] = L"";
    bool given =
        variable(L"KORVEL_FAKE_WV2_VERSION", version) || GetLastError() != ERROR_ENVVAR_NOT_FOUND;
    *versionInfo = taskString(given ? version : L"120.0.2210.91");
    return statusFrom(L"KORVEL_FAKE_WV2_STATUS", S_OK);
}

extern "C" __declspec(dllexport) HRESULT STDAPICALLTYPE
    CreateCoreWebView2EnvironmentWithOptions(LPCWSTR, LPCWSTR dataFolder, IUnknown*,
                                             void* handler) {
    HRESULT status = statusFrom(L"KORVEL_FAKE_WV2_CREATE", E_FAIL);
    if (status != S_OK) return status;
    record(std::wstring(L"data ") + (dataFolder ? dataFolder : L"(none)"));
    later(handler, &environment);
    return S_OK;
}

// ---- for the tests
extern "C" __declspec(dllexport) const wchar_t* FakeWebView2Log() {
    return log.c_str();
}
extern "C" __declspec(dllexport) void FakeWebView2ClearLog() {
    log.clear();
}

// A web message from the page; `text` null stands for a message that is not a string.
extern "C" __declspec(dllexport) void FakeWebView2PostMessage(const wchar_t* text,
                                                              const wchar_t* source) {
    MessageArgs args{messageArgsTable.data(), text, source};
    invoke(messageHandler, static_cast<void*>(&webview), static_cast<void*>(&args));
}

// A permission request; gives the state the adapter answered.
extern "C" __declspec(dllexport) int FakeWebView2RequestPermission(int kind) {
    PermissionArgs args{permissionArgsTable.data(), kind, -1};
    invoke(permissionHandler, static_cast<void*>(&webview), static_cast<void*>(&args));
    return args.state;
}

// The page asks for a new window on `uri`; gives whether the adapter marked the request handled
// (when it did not, the runtime would open a window of its own).
extern "C" __declspec(dllexport) BOOL FakeWebView2RequestNewWindow(const wchar_t* uri) {
    NewWindowArgs args{newWindowArgsTable.data(), uri, FALSE};
    invoke(newWindowHandler, static_cast<void*>(&webview), static_cast<void*>(&args));
    return args.handled;
}

// A navigation of the top-level document that the page started (a script, a link, a form), or a
// redirect hop of the current one, reaches its NavigationStarting; gives whether it was cancelled.
extern "C" __declspec(dllexport) BOOL
    FakeWebView2StartNavigation(const wchar_t* uri, BOOL redirected) {
    return startNavigation(uri, redirected, uri);
}

// How many navigations the host asked for have not reached their NavigationStarting yet.
extern "C" __declspec(dllexport) int FakeWebView2QueuedStarts() {
    return static_cast<int>(queuedStarts.size());
}

// The end of the current navigation, as the runtime reports it; false when the adapter has
// registered no handler for it.
extern "C" __declspec(dllexport) bool FakeWebView2CompleteNavigation(BOOL success, int status) {
    if (!navigationHandler) return false;
    NavigationArgs args{navigationArgsTable.data(), success, status};
    invoke(navigationHandler, static_cast<void*>(&webview), static_cast<void*>(&args));
    return true;
}

// A process of the control failed, of the kind COREWEBVIEW2_PROCESS_FAILED_KIND numbers; false
// when the adapter has registered no handler for it.
extern "C" __declspec(dllexport) bool FakeWebView2FailProcess(int kind) {
    if (!processFailedHandler) return false;
    ProcessFailedArgs args{processFailedArgsTable.data(), kind};
    invoke(processFailedHandler, static_cast<void*>(&webview), static_cast<void*>(&args));
    return true;
}

// A download starts, the control proposing `path` for it; gives the path the adapter chose
// (empty when no handler is registered) and sets `handled` to what the adapter answered.
extern "C" __declspec(dllexport) const wchar_t* FakeWebView2StartDownload(const wchar_t* path,
                                                                          BOOL* handled) {
    static std::wstring chosen;
    chosen.clear();
    if (!downloadHandler) return chosen.c_str();
    DownloadArgs args{downloadArgsTable.data(), path, FALSE};
    operation = DownloadOperation{operationTable.data(), nullptr, 0, 0};
    invoke(downloadHandler, static_cast<void*>(&webview), static_cast<void*>(&args));
    *handled = args.handled;
    chosen = args.path;
    return chosen.c_str();
}

// The last download started changes its state (COREWEBVIEW2_DOWNLOAD_STATE, with the
// COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON of an interruption); false when the adapter watches
// no state changes.
extern "C" __declspec(dllexport) bool FakeWebView2ChangeDownload(int state, int reason) {
    if (!operation.stateHandler) return false;
    operation.state = state;
    operation.reason = reason;
    invoke(operation.stateHandler, static_cast<void*>(&operation), static_cast<void*>(nullptr));
    return true;
}
