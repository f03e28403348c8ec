// Our own declarations of the WebView2 COM interfaces the adapter uses.
//
// Source: the WebView2 interface definitions as Microsoft documents them (the
// "WebView2 Win32 C++" API reference and its interface definition language, release
// 1.0). COM dispatches by vtable slot, so every interface below lists ALL of its
// methods in the documented declaration order, from slot 3 on (0-2 are IUnknown).
// Methods the adapter does not call keep their documented names, with parameters
// reduced to opaque pointers; only the slot of such a method matters.
// tests/win32/webview2_slots_test.cpp checks the slot of every method we call.
#pragma once

#include <unknwn.h>
#include <windows.h>

namespace korvel::wv2 {

// Filled in by each add_ method and handed back by value to the matching remove_; callers treat
// value as opaque.
struct EventRegistrationToken {
    __int64 value;
};

// The int base keeps the enum 4 bytes wide, matching what MoveFocus takes by value; only the
// programmatic reason is declared.
enum MoveFocusReason : int { MOVE_FOCUS_REASON_PROGRAMMATIC = 0 };

// Arrives through get_PermissionKind. With an int base, values beyond those listed can still be
// held, so code switching on it needs a default case.
enum PermissionKind : int {
    PERMISSION_KIND_UNKNOWN = 0,
    PERMISSION_KIND_MICROPHONE = 1,
    PERMISSION_KIND_CAMERA = 2,
    PERMISSION_KIND_GEOLOCATION = 3,
    PERMISSION_KIND_NOTIFICATIONS = 4,
    PERMISSION_KIND_OTHER_SENSORS = 5,
    PERMISSION_KIND_CLIPBOARD_READ = 6,
};

// Read through get_State and written through put_State on the permission event args, as a 4-byte
// int.
enum PermissionState : int {
    PERMISSION_STATE_DEFAULT = 0,
    PERMISSION_STATE_ALLOW = 1,
    PERMISSION_STATE_DENY = 2,
};

// The reasons a navigation can fail with (COREWEBVIEW2_WEB_ERROR_STATUS).
enum WebErrorStatus : int {
    // The control reports these as raw ints through get_WebErrorStatus, so every number must stay
    // as written; renumbering would mislabel failures.
    WEB_ERROR_STATUS_UNKNOWN = 0,
    WEB_ERROR_STATUS_CERTIFICATE_COMMON_NAME_IS_INCORRECT = 1,
    WEB_ERROR_STATUS_CERTIFICATE_EXPIRED = 2,
    WEB_ERROR_STATUS_CLIENT_CERTIFICATE_CONTAINS_ERRORS = 3,
    WEB_ERROR_STATUS_CERTIFICATE_REVOKED = 4,
    WEB_ERROR_STATUS_CERTIFICATE_IS_INVALID = 5,
    WEB_ERROR_STATUS_SERVER_UNREACHABLE = 6,
    WEB_ERROR_STATUS_TIMEOUT = 7,
    WEB_ERROR_STATUS_ERROR_HTTP_INVALID_SERVER_RESPONSE = 8,
    WEB_ERROR_STATUS_CONNECTION_ABORTED = 9,
    WEB_ERROR_STATUS_CONNECTION_RESET = 10,
    WEB_ERROR_STATUS_DISCONNECTED = 11,
    WEB_ERROR_STATUS_CANNOT_CONNECT = 12,
    WEB_ERROR_STATUS_HOST_NAME_NOT_RESOLVED = 13,
    WEB_ERROR_STATUS_OPERATION_CANCELED = 14,
    WEB_ERROR_STATUS_REDIRECT_FAILED = 15,
    WEB_ERROR_STATUS_UNEXPECTED_ERROR = 16,
    WEB_ERROR_STATUS_VALID_AUTHENTICATION_CREDENTIALS_REQUIRED = 17,
    WEB_ERROR_STATUS_VALID_PROXY_AUTHENTICATION_REQUIRED = 18,
};

// Forward declarations let the handlers below take these types by pointer before their definitions
// appear.
struct ICoreWebView2;
struct ICoreWebView2Controller;
struct ICoreWebView2Environment;
struct ICoreWebView2Settings;
struct ICoreWebView2WebMessageReceivedEventArgs;
struct ICoreWebView2PermissionRequestedEventArgs;
struct ICoreWebView2NewWindowRequestedEventArgs;
struct ICoreWebView2NavigationStartingEventArgs;
struct ICoreWebView2NavigationCompletedEventArgs;
struct ICoreWebView2ProcessFailedEventArgs;

// COREWEBVIEW2_PROCESS_FAILED_KIND: which process of the control failed.
enum ProcessFailedKind : int {
    // Read through get_ProcessFailedKind; like the other enums here, each value crosses the
    // interface as a plain int.
    PROCESS_FAILED_KIND_BROWSER_PROCESS_EXITED = 0,
    PROCESS_FAILED_KIND_RENDER_PROCESS_EXITED = 1,
    PROCESS_FAILED_KIND_RENDER_PROCESS_UNRESPONSIVE = 2,
    PROCESS_FAILED_KIND_FRAME_RENDER_PROCESS_EXITED = 3,
    PROCESS_FAILED_KIND_UTILITY_PROCESS_EXITED = 4,
    PROCESS_FAILED_KIND_SANDBOX_HELPER_PROCESS_EXITED = 5,
    PROCESS_FAILED_KIND_GPU_PROCESS_EXITED = 6,
    PROCESS_FAILED_KIND_PPAPI_PLUGIN_PROCESS_EXITED = 7,
    PROCESS_FAILED_KIND_PPAPI_BROKER_PROCESS_EXITED = 8,
    PROCESS_FAILED_KIND_UNKNOWN_PROCESS_EXITED = 9,
};

// Completion and event handlers: IUnknown + Invoke (slot 3).
struct ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler : IUnknown {
    // Slot 3: receives the result of the loader's CreateCoreWebView2EnvironmentWithOptions. As a
    // COM in-parameter, created is borrowed for the call, so keeping it needs an AddRef.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode,
                                             ICoreWebView2Environment* created) = 0;
};

struct ICoreWebView2CreateCoreWebView2ControllerCompletedHandler : IUnknown {
    // Slot 3: receives the controller requested through CreateCoreWebView2Controller, with the
    // same borrowed-pointer rule for created.
    virtual HRESULT STDMETHODCALLTYPE Invoke(HRESULT errorCode,
                                             ICoreWebView2Controller* created) = 0;
};

struct ICoreWebView2WebMessageReceivedEventHandler : IUnknown {
    // ComHandler<this interface, ICoreWebView2*, ICoreWebView2WebMessageReceivedEventArgs*>, built
    // with the matching IID, implements it by forwarding Invoke to a function.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2WebMessageReceivedEventArgs* args) = 0;
};

struct ICoreWebView2PermissionRequestedEventHandler : IUnknown {
    // Invoke gets the webview that raised the event as sender; args, like sender, is only borrowed
    // for the call.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2PermissionRequestedEventArgs* args) = 0;
};

struct ICoreWebView2NewWindowRequestedEventHandler : IUnknown {
    // Slot 3, like every handler here; the order of sender and args must match the Args list a
    // ComHandler is given.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2NewWindowRequestedEventArgs* args) = 0;
};

struct ICoreWebView2NavigationStartingEventHandler : IUnknown {
    // The args give the target through get_Uri and take a cancel flag through put_Cancel during
    // this call.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2NavigationStartingEventArgs* args) = 0;
};

struct ICoreWebView2NavigationCompletedEventHandler : IUnknown {
    // The args report the outcome through get_IsSuccess and get_WebErrorStatus.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2NavigationCompletedEventArgs* args) = 0;
};

struct ICoreWebView2ProcessFailedEventHandler : IUnknown {
    // The args name the failed process through get_ProcessFailedKind.
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2ProcessFailedEventArgs* args) = 0;
};

// ICoreWebView2Environment, slots 3-7.
struct ICoreWebView2Environment : IUnknown {
    // Slot 3: the controller is not returned here; it arrives later through handler->Invoke.
    virtual HRESULT STDMETHODCALLTYPE CreateCoreWebView2Controller(
        HWND parentWindow, ICoreWebView2CreateCoreWebView2ControllerCompletedHandler* handler) = 0;
    // Slot 4: declared only to keep get_BrowserVersionString at slot 5; its pointer parameters are
    // opaque.
    virtual HRESULT STDMETHODCALLTYPE CreateWebResourceResponse(void* content, int statusCode,
                                                                LPCWSTR reasonPhrase,
                                                                LPCWSTR headers,
                                                                void** response) = 0;
    // Slot 5: the text comes back as a COM out-string that the caller frees with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE get_BrowserVersionString(LPWSTR* versionInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    add_NewBrowserVersionAvailable(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_NewBrowserVersionAvailable(EventRegistrationToken token) = 0;
};

// ICoreWebView2Controller, slots 3-25.
struct ICoreWebView2Controller : IUnknown {
    // Slot 3; the 23 entries from here to get_CoreWebView2 fill slots 3 through 25.
    virtual HRESULT STDMETHODCALLTYPE get_IsVisible(BOOL* isVisible) = 0;
    // Slot 4: BOOL is a 4-byte int, so TRUE or FALSE is passed, not a C++ bool.
    virtual HRESULT STDMETHODCALLTYPE put_IsVisible(BOOL isVisible) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Bounds(RECT* bounds) = 0;
    // Slot 6: RECT goes by value, so all four LONG fields are copied into the call.
    virtual HRESULT STDMETHODCALLTYPE put_Bounds(RECT bounds) = 0;
    // Slot 7: zoom factors travel as double, here and in put_ZoomFactor at slot 8.
    virtual HRESULT STDMETHODCALLTYPE get_ZoomFactor(double* zoomFactor) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ZoomFactor(double zoomFactor) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_ZoomFactorChanged(IUnknown* handler,
                                                            EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_ZoomFactorChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBoundsAndZoomFactor(RECT bounds, double zoomFactor) = 0;
    // Slot 12: MoveFocusReason is passed by value as a 4-byte int.
    virtual HRESULT STDMETHODCALLTYPE MoveFocus(MoveFocusReason reason) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_MoveFocusRequested(IUnknown* handler,
                                                             EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_MoveFocusRequested(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_GotFocus(IUnknown* handler,
                                                   EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_GotFocus(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_LostFocus(IUnknown* handler,
                                                    EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_LostFocus(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_AcceleratorKeyPressed(IUnknown* handler,
                                                                EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_AcceleratorKeyPressed(EventRegistrationToken token) = 0;
    // Slots 21 and 22 read and set the parent HWND; NotifyParentWindowPositionChanged and Close
    // follow at 23 and 24.
    virtual HRESULT STDMETHODCALLTYPE get_ParentWindow(HWND* parentWindow) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ParentWindow(HWND parentWindow) = 0;
    virtual HRESULT STDMETHODCALLTYPE NotifyParentWindowPositionChanged() = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    // Slot 25, the last: the ICoreWebView2 comes back AddRef'd under COM out-parameter rules, so
    // the caller owns one reference to release.
    virtual HRESULT STDMETHODCALLTYPE get_CoreWebView2(ICoreWebView2** coreWebView2) = 0;
};

// ICoreWebView2, slots 3-60.
struct ICoreWebView2 : IUnknown {
    // Slot 3: the settings object also comes back with a reference. The newer setting interfaces
    // are reached from it by QueryInterface with IID_ICoreWebView2Settings3 or
    // IID_ICoreWebView2Settings6.
    virtual HRESULT STDMETHODCALLTYPE get_Settings(ICoreWebView2Settings** settings) = 0;
    // Slot 4: an out-string freed with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* uri) = 0;
    // Slot 5: uri must be zero-terminated UTF-16, which WideArg::get supplies, or null when the
    // text held a NUL.
    virtual HRESULT STDMETHODCALLTYPE Navigate(LPCWSTR uri) = 0;
    // Slot 6: the HTML text follows the same zero-terminated rule as Navigate.
    virtual HRESULT STDMETHODCALLTYPE NavigateToString(LPCWSTR htmlContent) = 0;
    // Slot 7; its remove_ partner at slot 8 takes the token this call wrote.
    virtual HRESULT STDMETHODCALLTYPE add_NavigationStarting(
        ICoreWebView2NavigationStartingEventHandler* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_NavigationStarting(EventRegistrationToken token) = 0;
    // Slot 9: from here the add/remove pairs for content, source and history changes fill slots 9
    // to 14 with IUnknown* handlers.
    virtual HRESULT STDMETHODCALLTYPE add_ContentLoading(IUnknown* handler,
                                                         EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_ContentLoading(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_SourceChanged(IUnknown* handler,
                                                        EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_SourceChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_HistoryChanged(IUnknown* handler,
                                                         EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_HistoryChanged(EventRegistrationToken token) = 0;
    // Slot 15, with remove_ at 16.
    virtual HRESULT STDMETHODCALLTYPE add_NavigationCompleted(
        ICoreWebView2NavigationCompletedEventHandler* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_NavigationCompleted(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    add_FrameNavigationStarting(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_FrameNavigationStarting(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    add_FrameNavigationCompleted(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_FrameNavigationCompleted(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_ScriptDialogOpening(IUnknown* handler,
                                                              EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_ScriptDialogOpening(EventRegistrationToken token) = 0;
    // Slot 23, with remove_ at 24.
    virtual HRESULT STDMETHODCALLTYPE add_PermissionRequested(
        ICoreWebView2PermissionRequestedEventHandler* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_PermissionRequested(EventRegistrationToken token) = 0;
    // Slot 25, with remove_ at 26.
    virtual HRESULT STDMETHODCALLTYPE add_ProcessFailed(
        ICoreWebView2ProcessFailedEventHandler* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_ProcessFailed(EventRegistrationToken token) = 0;
    // Slot 27: the script methods fill slots 27 to 29, and their completion handlers are typed
    // IUnknown*.
    virtual HRESULT STDMETHODCALLTYPE AddScriptToExecuteOnDocumentCreated(LPCWSTR javaScript,
                                                                          IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveScriptToExecuteOnDocumentCreated(LPCWSTR id) = 0;
    // Slot 29: javaScript must be zero-terminated UTF-16, and no typed completion interface is
    // declared for the handler.
    virtual HRESULT STDMETHODCALLTYPE ExecuteScript(LPCWSTR javaScript, IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE CapturePreview(int imageFormat, IUnknown* imageStream,
                                                     IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reload() = 0;
    // Slots 32 and 33: both take a zero-terminated UTF-16 message.
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsJson(LPCWSTR webMessageAsJson) = 0;
    virtual HRESULT STDMETHODCALLTYPE PostWebMessageAsString(LPCWSTR webMessageAsString) = 0;
    // Slot 34, with remove_ at 35.
    virtual HRESULT STDMETHODCALLTYPE add_WebMessageReceived(
        ICoreWebView2WebMessageReceivedEventHandler* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_WebMessageReceived(EventRegistrationToken token) = 0;
    // Slot 36: the three text parameters of the DevTools call only hold its place.
    virtual HRESULT STDMETHODCALLTYPE CallDevToolsProtocolMethod(LPCWSTR methodName,
                                                                 LPCWSTR parametersAsJson,
                                                                 IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BrowserProcessId(UINT32* value) = 0;
    // Slots 38 and 39: both write a 4-byte BOOL.
    virtual HRESULT STDMETHODCALLTYPE get_CanGoBack(BOOL* canGoBack) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanGoForward(BOOL* canGoForward) = 0;
    virtual HRESULT STDMETHODCALLTYPE GoBack() = 0;
    virtual HRESULT STDMETHODCALLTYPE GoForward() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDevToolsProtocolEventReceiver(LPCWSTR eventName,
                                                                       IUnknown** receiver) = 0;
    // Slot 43; add_NewWindowRequested follows at 44.
    virtual HRESULT STDMETHODCALLTYPE Stop() = 0;
    // Slot 44, with remove_ at 45.
    virtual HRESULT STDMETHODCALLTYPE add_NewWindowRequested(
        ICoreWebView2NewWindowRequestedEventHandler* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_NewWindowRequested(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_DocumentTitleChanged(IUnknown* handler,
                                                               EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_DocumentTitleChanged(EventRegistrationToken token) = 0;
    // Slot 48: an out-string freed with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE get_DocumentTitle(LPWSTR* title) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddHostObjectToScript(LPCWSTR name, void* object) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveHostObjectFromScript(LPCWSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenDevToolsWindow() = 0;
    virtual HRESULT STDMETHODCALLTYPE
    add_ContainsFullScreenElementChanged(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_ContainsFullScreenElementChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContainsFullScreenElement(BOOL* contains) = 0;
    // Slot 55, with remove_ at 56.
    virtual HRESULT STDMETHODCALLTYPE add_WebResourceRequested(IUnknown* handler,
                                                               EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_WebResourceRequested(EventRegistrationToken token) = 0;
    // Slot 57: resourceContext is a plain int here; RemoveWebResourceRequestedFilter at 58 takes
    // the same pair.
    virtual HRESULT STDMETHODCALLTYPE AddWebResourceRequestedFilter(LPCWSTR uri,
                                                                    int resourceContext) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveWebResourceRequestedFilter(LPCWSTR uri,
                                                                       int resourceContext) = 0;
    // Slot 59. remove_WindowCloseRequested at 60 is the last entry, so adding or dropping any
    // method above shifts every later slot.
    virtual HRESULT STDMETHODCALLTYPE add_WindowCloseRequested(IUnknown* handler,
                                                               EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_WindowCloseRequested(EventRegistrationToken token) = 0;
};

// ICoreWebView2Settings, slots 3-20.
struct ICoreWebView2Settings : IUnknown {
    // Slot 3: BOOL* receives a 4-byte int, so passing a bool's address would write past it.
    virtual HRESULT STDMETHODCALLTYPE get_IsScriptEnabled(BOOL* value) = 0;
    // Slot 4. Each property takes two slots, get then put, so put_X sits one above get_X.
    virtual HRESULT STDMETHODCALLTYPE put_IsScriptEnabled(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsWebMessageEnabled(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsWebMessageEnabled(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AreDefaultScriptDialogsEnabled(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AreDefaultScriptDialogsEnabled(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsStatusBarEnabled(BOOL* value) = 0;
    // Slot 10, with put_IsStatusBarEnabled at 11.
    virtual HRESULT STDMETHODCALLTYPE put_IsStatusBarEnabled(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AreDevToolsEnabled(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AreDevToolsEnabled(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AreDefaultContextMenusEnabled(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AreDefaultContextMenusEnabled(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_AreHostObjectsAllowed(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AreHostObjectsAllowed(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsZoomControlEnabled(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsZoomControlEnabled(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsBuiltInErrorPageEnabled(BOOL* value) = 0;
    // Slot 20, the last of the base settings; ICoreWebView2Settings2 continues at 21.
    virtual HRESULT STDMETHODCALLTYPE put_IsBuiltInErrorPageEnabled(BOOL value) = 0;
};

// ICoreWebView2Settings2, slots 21-22.
struct ICoreWebView2Settings2 : ICoreWebView2Settings {
    // Slot 21: a derived interface appends after its base, so get_UserAgent follows slot 20 of
    // ICoreWebView2Settings.
    virtual HRESULT STDMETHODCALLTYPE get_UserAgent(LPWSTR* userAgent) = 0;
    // Slot 22: userAgent must be zero-terminated UTF-16.
    virtual HRESULT STDMETHODCALLTYPE put_UserAgent(LPCWSTR userAgent) = 0;
};

// ICoreWebView2Settings3, slots 23-24.
struct ICoreWebView2Settings3 : ICoreWebView2Settings2 {
    // Slot 23: reachable only through a pointer obtained with IID_ICoreWebView2Settings3, which
    // also serves slots 3 to 22.
    virtual HRESULT STDMETHODCALLTYPE get_AreBrowserAcceleratorKeysEnabled(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_AreBrowserAcceleratorKeysEnabled(BOOL value) = 0;
};

// ICoreWebView2Settings4, slots 25-28.
struct ICoreWebView2Settings4 : ICoreWebView2Settings3 {
    // Slot 25, the first of the four Settings4 entries at 25 to 28.
    virtual HRESULT STDMETHODCALLTYPE get_IsPasswordAutosaveEnabled(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsPasswordAutosaveEnabled(BOOL value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsGeneralAutofillEnabled(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsGeneralAutofillEnabled(BOOL value) = 0;
};

// ICoreWebView2Settings5, slots 29-30.
struct ICoreWebView2Settings5 : ICoreWebView2Settings4 {
    // Slot 29, with put_IsPinchZoomEnabled at 30.
    virtual HRESULT STDMETHODCALLTYPE get_IsPinchZoomEnabled(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsPinchZoomEnabled(BOOL value) = 0;
};

// ICoreWebView2Settings6, slots 31-32.
struct ICoreWebView2Settings6 : ICoreWebView2Settings5 {
    // Slot 31: a pointer from IID_ICoreWebView2Settings6 reaches every settings method from slot 3
    // to 32.
    virtual HRESULT STDMETHODCALLTYPE get_IsSwipeNavigationEnabled(BOOL* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_IsSwipeNavigationEnabled(BOOL value) = 0;
};

// ICoreWebView2WebMessageReceivedEventArgs, slots 3-5.
struct ICoreWebView2WebMessageReceivedEventArgs : IUnknown {
    // Slot 3: an out-string freed with CoTaskMemFree, as are the other two text getters at slots 4
    // and 5.
    virtual HRESULT STDMETHODCALLTYPE get_Source(LPWSTR* source) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_WebMessageAsJson(LPWSTR* webMessageAsJson) = 0;
    virtual HRESULT STDMETHODCALLTYPE TryGetWebMessageAsString(LPWSTR* webMessageAsString) = 0;
};

// ICoreWebView2PermissionRequestedEventArgs, slots 3-8.
struct ICoreWebView2PermissionRequestedEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    // Slot 4: writes the int-sized PermissionKind.
    virtual HRESULT STDMETHODCALLTYPE get_PermissionKind(PermissionKind* kind) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* isUserInitiated) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_State(PermissionState* state) = 0;
    // Slot 7: takes a PermissionState by value as an int; get_State at 6 reads it.
    virtual HRESULT STDMETHODCALLTYPE put_State(PermissionState state) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** deferral) = 0;
};

// ICoreWebView2NewWindowRequestedEventArgs, slots 3-10.
struct ICoreWebView2NewWindowRequestedEventArgs : IUnknown {
    // Slot 3: an out-string freed with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    // Slot 4: put_NewWindow precedes get_NewWindow, unlike the get-then-put order elsewhere, so
    // slot order here cannot be assumed from that pattern.
    virtual HRESULT STDMETHODCALLTYPE put_NewWindow(ICoreWebView2* newWindow) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_NewWindow(ICoreWebView2** newWindow) = 0;
    // Slot 6: put_Handled also comes before get_Handled at 7.
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* isUserInitiated) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** deferral) = 0;
    // Slot 10, the last entry of this interface.
    virtual HRESULT STDMETHODCALLTYPE get_WindowFeatures(IUnknown** features) = 0;
};

// ICoreWebView2NavigationStartingEventArgs {5B495469-E119-438A-9B18-7604F25F2E49}, slots 3-9:
// a navigation of the top-level document about to start, or one of its redirects.
struct ICoreWebView2NavigationStartingEventArgs : IUnknown {
    // Slot 3: an out-string freed with CoTaskMemFree.
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsUserInitiated(BOOL* isUserInitiated) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsRedirected(BOOL* isRedirected) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RequestHeaders(IUnknown** requestHeaders) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) = 0;
    // Slot 8, after get_Cancel at 7.
    virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;
    // Slot 9: a UINT64, the same type that get_NavigationId gives on the completed args at slot 5.
    virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigationId) = 0;
};

// ICoreWebView2NavigationCompletedEventArgs, slots 3-5.
struct ICoreWebView2NavigationCompletedEventArgs : IUnknown {
    // Slot 3: a BOOL written as a 4-byte int.
    virtual HRESULT STDMETHODCALLTYPE get_IsSuccess(BOOL* isSuccess) = 0;
    // Slot 4: the value is a WebErrorStatus carried as an int, so a number that is not listed
    // still fits the enum.
    virtual HRESULT STDMETHODCALLTYPE get_WebErrorStatus(WebErrorStatus* webErrorStatus) = 0;
    // Slot 5, the last entry of this interface.
    virtual HRESULT STDMETHODCALLTYPE get_NavigationId(UINT64* navigationId) = 0;
};

// ICoreWebView2ProcessFailedEventArgs, slot 3.
struct ICoreWebView2ProcessFailedEventArgs : IUnknown {
    // Slot 3, the only method declared after IUnknown.
    virtual HRESULT STDMETHODCALLTYPE get_ProcessFailedKind(ProcessFailedKind* kind) = 0;
};

// Interface identifiers, from the same reference.
// {FDB5AB74-AF33-4854-84F0-0A631DEB5EBA}
inline constexpr GUID IID_ICoreWebView2Settings3 = {
    0xfdb5ab74, 0xaf33, 0x4854, {0x84, 0xf0, 0x0a, 0x63, 0x1d, 0xeb, 0x5e, 0xba}};
// {11CB3ACD-9BC8-43B8-83BF-F40753714F87}
inline constexpr GUID IID_ICoreWebView2Settings6 = {
    0x11cb3acd, 0x9bc8, 0x43b8, {0x83, 0xbf, 0xf4, 0x07, 0x53, 0x71, 0x4f, 0x87}};
// {4E8A3389-C9D8-4BD2-B6B5-124FEE6CC14D}
inline constexpr GUID IID_ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler = {
    0x4e8a3389, 0xc9d8, 0x4bd2, {0xb6, 0xb5, 0x12, 0x4f, 0xee, 0x6c, 0xc1, 0x4d}};
// {6C4819F3-C9B7-4260-8127-C9F5BDE7F68C}
inline constexpr GUID IID_ICoreWebView2CreateCoreWebView2ControllerCompletedHandler = {
    0x6c4819f3, 0xc9b7, 0x4260, {0x81, 0x27, 0xc9, 0xf5, 0xbd, 0xe7, 0xf6, 0x8c}};
// {57213F19-00E6-49FA-8E07-898EA01ECBD2}
inline constexpr GUID IID_ICoreWebView2WebMessageReceivedEventHandler = {
    0x57213f19, 0x00e6, 0x49fa, {0x8e, 0x07, 0x89, 0x8e, 0xa0, 0x1e, 0xcb, 0xd2}};
// {15E1C6A3-C72A-4DF3-91D7-D097FBEC6BFD}
inline constexpr GUID IID_ICoreWebView2PermissionRequestedEventHandler = {
    0x15e1c6a3, 0xc72a, 0x4df3, {0x91, 0xd7, 0xd0, 0x97, 0xfb, 0xec, 0x6b, 0xfd}};
// {D4C185FE-C81C-4989-97AF-2D3FA7AB5651}
inline constexpr GUID IID_ICoreWebView2NewWindowRequestedEventHandler = {
    0xd4c185fe, 0xc81c, 0x4989, {0x97, 0xaf, 0x2d, 0x3f, 0xa7, 0xab, 0x56, 0x51}};

// {9ADBE429-F36D-432B-9DDC-F8881FBD76E3}
inline constexpr GUID IID_ICoreWebView2NavigationStartingEventHandler = {
    0x9adbe429, 0xf36d, 0x432b, {0x9d, 0xdc, 0xf8, 0x88, 0x1f, 0xbd, 0x76, 0xe3}};

// {D33A35BF-1C49-4F98-93AB-006E0533FE1C}
inline constexpr GUID IID_ICoreWebView2NavigationCompletedEventHandler = {
    0xd33a35bf, 0x1c49, 0x4f98, {0x93, 0xab, 0x00, 0x6e, 0x05, 0x33, 0xfe, 0x1c}};

// {79E0AEA4-990B-42D9-AA1D-0FCC2E5BC7F1}
inline constexpr GUID IID_ICoreWebView2ProcessFailedEventHandler = {
    0x79e0aea4, 0x990b, 0x42d9, {0xaa, 0x1d, 0x0f, 0xcc, 0x2e, 0x5b, 0xc7, 0xf1}};

// Exports of the loader library "WebView2Loader".
using CreateEnvironmentWithOptionsFn = HRESULT(STDAPICALLTYPE*)(
    LPCWSTR browserExecutableFolder, LPCWSTR userDataFolder, IUnknown* environmentOptions,
    ICoreWebView2CreateCoreWebView2EnvironmentCompletedHandler* environmentCreatedHandler);
using GetAvailableBrowserVersionStringFn = HRESULT(STDAPICALLTYPE*)(LPCWSTR browserExecutableFolder,
                                                                    LPWSTR* versionInfo);

}  // namespace korvel::wv2
