// Our own declarations of the WebView2 COM interfaces for downloads, written like those of
// webview2_api.h: every method in its documented slot, parameters the adapter never passes
// reduced to opaque pointers. tests/win32/webview2_slots_test.cpp checks the slots we call.
#pragma once

#include "platform/win32/webview2/webview2_api.h"

namespace korvel::wv2 {

// COREWEBVIEW2_DOWNLOAD_STATE
enum DownloadState : int {
    // stateChanged releases the name on COMPLETED, acts further only on INTERRUPTED, and ignores
    // IN_PROGRESS.
    DOWNLOAD_STATE_IN_PROGRESS = 0,
    DOWNLOAD_STATE_INTERRUPTED = 1,
    DOWNLOAD_STATE_COMPLETED = 2,
};

// COREWEBVIEW2_DOWNLOAD_INTERRUPT_REASON: 1-11 the file, 12-16 the network, 17-25 the server,
// 26-28 the user, 29 the process that downloads.
enum DownloadInterruptReason : int {
    // Only the bounds of each range are named. Values between them, such as 27 in the user range,
    // still arrive through this int-based type, and ended() treats them like any other reason that
    // is not a pause.
    DOWNLOAD_INTERRUPT_REASON_NONE = 0,
    DOWNLOAD_INTERRUPT_REASON_FILE_FAILED = 1,
    DOWNLOAD_INTERRUPT_REASON_FILE_HASH_MISMATCH = 11,
    DOWNLOAD_INTERRUPT_REASON_NETWORK_FAILED = 12,
    DOWNLOAD_INTERRUPT_REASON_NETWORK_INVALID_REQUEST = 16,
    DOWNLOAD_INTERRUPT_REASON_SERVER_FAILED = 17,
    DOWNLOAD_INTERRUPT_REASON_SERVER_CROSS_ORIGIN_REDIRECT = 25,
    DOWNLOAD_INTERRUPT_REASON_USER_CANCELED = 26,
    // The only reason the downloads adapter lets stand; every other one, NONE included, ends the
    // download.
    DOWNLOAD_INTERRUPT_REASON_USER_PAUSED = 28,
    DOWNLOAD_INTERRUPT_REASON_DOWNLOAD_PROCESS_CRASHED = 29,
};

// Declared ahead because the handler interfaces below take these pointers before the full
// definitions.
struct ICoreWebView2DownloadOperation;
struct ICoreWebView2DownloadStartingEventArgs;

// The downloads adapter builds this handler with ComHandler from a lambda and the IID declared at
// the end.
struct ICoreWebView2DownloadStartingEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2* sender,
                                             ICoreWebView2DownloadStartingEventArgs* args) = 0;
};

// The args are opaque; the adapter ignores them and reads the state from the sender.
struct ICoreWebView2StateChangedEventHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke(ICoreWebView2DownloadOperation* sender,
                                             IUnknown* args) = 0;
};

// ICoreWebView2_2, slots 61-67.
struct ICoreWebView2_2 : ICoreWebView2 {
    // Every method stays in place, even those never called, because calls go by position in the
    // table. add_WebResourceResponseReceived is slot 61 and get_Environment is 67; dropping one
    // would move add_DownloadStarting off slot 75.
    virtual HRESULT STDMETHODCALLTYPE
    add_WebResourceResponseReceived(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_WebResourceResponseReceived(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE NavigateWithWebResourceRequest(IUnknown* request) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_DOMContentLoaded(IUnknown* handler,
                                                           EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_DOMContentLoaded(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CookieManager(IUnknown** cookieManager) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Environment(ICoreWebView2Environment** environment) = 0;
};

// ICoreWebView2_3, slots 68-72.
struct ICoreWebView2_3 : ICoreWebView2_2 {
    // TrySuspend begins at 68, and ClearVirtualHostNameToFolderMapping closes the interface at 72.
    virtual HRESULT STDMETHODCALLTYPE TrySuspend(IUnknown* handler) = 0;
    virtual HRESULT STDMETHODCALLTYPE Resume() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSuspended(BOOL* isSuspended) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetVirtualHostNameToFolderMapping(LPCWSTR hostName,
                                                                        LPCWSTR folderPath,
                                                                        int accessKind) = 0;
    virtual HRESULT STDMETHODCALLTYPE ClearVirtualHostNameToFolderMapping(LPCWSTR hostName) = 0;
};

// ICoreWebView2_4, slots 73-76.
struct ICoreWebView2_4 : ICoreWebView2_3 {
    virtual HRESULT STDMETHODCALLTYPE add_FrameCreated(IUnknown* handler,
                                                       EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_FrameCreated(EventRegistrationToken token) = 0;
    // FrameCreated takes slots 73 and 74, so add_DownloadStarting is 75. It is the only
    // ICoreWebView2_4 method the adapter calls, reached by QueryInterface with
    // IID_ICoreWebView2_4.
    virtual HRESULT STDMETHODCALLTYPE add_DownloadStarting(
        ICoreWebView2DownloadStartingEventHandler* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_DownloadStarting(EventRegistrationToken token) = 0;
};

// ICoreWebView2DownloadStartingEventArgs, slots 3-10.
struct ICoreWebView2DownloadStartingEventArgs : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE
    get_DownloadOperation(ICoreWebView2DownloadOperation** downloadOperation) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Cancel(BOOL* cancel) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Cancel(BOOL cancel) = 0;
    // The adapter frees the returned path with CoTaskMemFree through takeWide.
    virtual HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* resultFilePath) = 0;
    // The adapter writes the cleaned, numbered name here.
    virtual HRESULT STDMETHODCALLTYPE put_ResultFilePath(LPCWSTR resultFilePath) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Handled(BOOL* handled) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Handled(BOOL handled) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDeferral(IUnknown** deferral) = 0;
};

// ICoreWebView2DownloadOperation, slots 3-21.
struct ICoreWebView2DownloadOperation : IUnknown {
    // Counting from slot 3 after IUnknown's three methods, add_StateChanged is 7, get_State 16,
    // get_InterruptReason 17 and Cancel 18, the slots the adapter calls.
    virtual HRESULT STDMETHODCALLTYPE add_BytesReceivedChanged(IUnknown* handler,
                                                               EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_BytesReceivedChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    add_EstimatedEndTimeChanged(IUnknown* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    remove_EstimatedEndTimeChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE add_StateChanged(
        ICoreWebView2StateChangedEventHandler* handler, EventRegistrationToken* token) = 0;
    virtual HRESULT STDMETHODCALLTYPE remove_StateChanged(EventRegistrationToken token) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Uri(LPWSTR* uri) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentDisposition(LPWSTR* contentDisposition) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_MimeType(LPWSTR* mimeType) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_TotalBytesToReceive(INT64* totalBytesToReceive) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_BytesReceived(INT64* bytesReceived) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_EstimatedEndTime(LPWSTR* estimatedEndTime) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ResultFilePath(LPWSTR* resultFilePath) = 0;
    // The out parameter is the enum above, so the state arrives as one of its values.
    virtual HRESULT STDMETHODCALLTYPE get_State(DownloadState* downloadState) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_InterruptReason(DownloadInterruptReason* interruptReason) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
    virtual HRESULT STDMETHODCALLTYPE Pause() = 0;
    virtual HRESULT STDMETHODCALLTYPE Resume() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanResume(BOOL* canResume) = 0;
};

// {20D02D59-6DF2-42DC-BD06-F98A694B1302}
inline constexpr GUID IID_ICoreWebView2_4 = {
    0x20d02d59, 0x6df2, 0x42dc, {0xbd, 0x06, 0xf9, 0x8a, 0x69, 0x4b, 0x13, 0x02}};
// {EFEDC989-C396-41CA-83F7-07F845A55724}
inline constexpr GUID IID_ICoreWebView2DownloadStartingEventHandler = {
    0xefedc989, 0xc396, 0x41ca, {0x83, 0xf7, 0x07, 0xf8, 0x45, 0xa5, 0x57, 0x24}};
// {81336594-7EDE-4BA9-BF71-ACF0A95B58DD}
inline constexpr GUID IID_ICoreWebView2StateChangedEventHandler = {
    0x81336594, 0x7ede, 0x4ba9, {0xbf, 0x71, 0xac, 0xf0, 0xa9, 0x5b, 0x58, 0xdd}};

}  // namespace korvel::wv2
