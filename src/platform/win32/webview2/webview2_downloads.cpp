/*
 * Takes over where each download lands and cleans up after ones that fail. watch registers a
 * starting handler on the control. starting turns the proposed path into a cleaned name that is
 * neither on disk nor claimed by another live download, reserves it in underWay_, and binds a
 * state handler to that exact path. stateChanged frees the reservation when the download
 * completes. On an interruption other than a pause, it cancels the operation, deletes the file and
 * logs the reason.
 */
#include "platform/win32/webview2/webview2_downloads.h"

#include <windows.h>

#include "platform/download_names.h"
#include "platform/host_log.h"
#include "platform/win32/utf16.h"
#include "platform/win32/webview2/com_handler.h"

namespace korvel::win32 {
namespace {

using StartingHandler =
    ComHandler<wv2::ICoreWebView2DownloadStartingEventHandler, wv2::ICoreWebView2*,
               wv2::ICoreWebView2DownloadStartingEventArgs*>;
using StateHandler = ComHandler<wv2::ICoreWebView2StateChangedEventHandler,
                                wv2::ICoreWebView2DownloadOperation*, IUnknown*>;

// Takes over a COM-allocated string: copies it (a null pointer gives an empty string) and frees it
// with CoTaskMemFree, so the caller must not free it again.
std::wstring takeWide(LPWSTR text) {
    std::wstring value = text ? text : L"";
    CoTaskMemFree(text);
    return value;
}

bool fileThere(const std::wstring& path) {
    // Any result but INVALID_FILE_ATTRIBUTES counts as present, so a folder of that name also
    // blocks the name.
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Paused downloads may go on; every other interruption ends the download.
bool ended(wv2::DownloadInterruptReason reason) {
    return reason != wv2::DOWNLOAD_INTERRUPT_REASON_USER_PAUSED;
}

}  // namespace

bool WebView2Downloads::watch(wv2::ICoreWebView2* webview) {
    wv2::ICoreWebView2_4* webview4 = nullptr;
    // A successful QueryInterface adds a reference; it is released only after the handler is
    // registered, since add_DownloadStarting is called through it.
    if (FAILED(webview->QueryInterface(wv2::IID_ICoreWebView2_4,
                                       reinterpret_cast<void**>(&webview4))) ||
        !webview4) {
        // Returning false leaves the control to name and place downloads itself.
        logLine("The browser control reports no downloads: its own handling stays");
        return false;
    }
    wv2::EventRegistrationToken token{};
    webview4->add_DownloadStarting(
        new StartingHandler(
            wv2::IID_ICoreWebView2DownloadStartingEventHandler,
            [this](wv2::ICoreWebView2*, wv2::ICoreWebView2DownloadStartingEventArgs* args) {
                return starting(args);
            }),
        &token);
    webview4->Release();
    return true;
}

HRESULT WebView2Downloads::starting(wv2::ICoreWebView2DownloadStartingEventArgs* args) {
    LPWSTR proposed = nullptr;
    if (FAILED(args->get_ResultFilePath(&proposed))) proposed = nullptr;
    const std::wstring path = takeWide(proposed);
    // Both separators are accepted. For example, "C:\Dl\report.pdf" splits at its last backslash
    // into folder "C:\Dl" and name "report.pdf".
    const std::size_t separator = path.find_last_of(L"\\/");
    // A proposed path with no separator, empty included, is left untouched and untracked.
    if (separator == std::wstring::npos) return S_OK;  // no folder to keep it in: the control's
    const std::wstring folder = path.substr(0, separator);
    // The name is cleaned before numbering. The test rejects a candidate when that file exists in
    // the folder or another download is already under way to it, so two downloads started together
    // cannot get the same name.
    const std::string name = freeDownloadName(
        cleanDownloadName(utf8(path.substr(separator + 1))), [&](const std::string& candidate) {
            const std::wstring file = folder + L"\\" + utf16OrEmpty(candidate);
            return fileThere(file) || underWay_.contains(file);
        });
    const std::wstring file = folder + L"\\" + utf16OrEmpty(name);
    // If the control refuses the path, nothing is reserved and the download keeps the control's
    // own path without a state handler.
    if (FAILED(args->put_ResultFilePath(file.c_str()))) return S_OK;
    // Reserved only once the control has accepted it, so the next starting download sees the name
    // taken before any bytes reach the disk.
    underWay_.insert(file);

    wv2::ICoreWebView2DownloadOperation* operation = nullptr;
    if (FAILED(args->get_DownloadOperation(&operation)) || !operation) return S_OK;
    wv2::EventRegistrationToken token{};
    operation->add_StateChanged(
        new StateHandler(wv2::IID_ICoreWebView2StateChangedEventHandler,
                         [this, file](wv2::ICoreWebView2DownloadOperation* sender, IUnknown*) {
                             return stateChanged(sender, file);
                         }),
        &token);
    operation->Release();
    return S_OK;
}

HRESULT WebView2Downloads::stateChanged(wv2::ICoreWebView2DownloadOperation* operation,
                                        const std::wstring& path) {
    wv2::DownloadState state = wv2::DOWNLOAD_STATE_IN_PROGRESS;
    // If the state cannot be read, the reservation stays and nothing else happens.
    if (FAILED(operation->get_State(&state))) return S_OK;
    if (state == wv2::DOWNLOAD_STATE_COMPLETED) {
        underWay_.erase(path);
        return S_OK;
    }
    if (state != wv2::DOWNLOAD_STATE_INTERRUPTED) return S_OK;
    wv2::DownloadInterruptReason reason = wv2::DOWNLOAD_INTERRUPT_REASON_NONE;
    // An unreadable reason falls back to NONE, which ended() counts as an end, so the download is
    // cancelled and removed.
    if (FAILED(operation->get_InterruptReason(&reason)))
        reason = wv2::DOWNLOAD_INTERRUPT_REASON_NONE;
    if (!ended(reason)) return S_OK;
    // Cancel comes first so the control drops its own temporary file; DeleteFileW then removes
    // anything left under the final name.
    operation->Cancel();
    DeleteFileW(path.c_str());
    underWay_.erase(path);
    logLine("A download did not complete (reason " + std::to_string(static_cast<int>(reason)) +
            "): " + utf8(path));
    return S_OK;
}

}  // namespace korvel::win32
