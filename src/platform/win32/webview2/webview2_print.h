// Printing the page of a WebView2 control: with settings and no dialog (ICoreWebView2_16::Print,
// the printer by name, the page's paper, scale 100, no margins, no header or footer), and the
// choice of a printer in the system's print dialog, which is then printed to the same way.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/print_job.h"
#include "platform/win32/webview2/webview2_print_api.h"

namespace korvel::win32 {

// How a print with settings ended, from what the control's completion handler was given: the
// status, and for any end but a printed one the control's own words for the log.
// E_ABORT: another print of the control is under way; E_INVALIDARG: settings it refuses;
// PRINTER_UNAVAILABLE: a printer that is not there, offline or in an error state.
PrintOutcome printCompleted(HRESULT error, wv2::PrintStatus status);

class WebView2Printing {
public:
    WebView2Printing();
    ~WebView2Printing();
    WebView2Printing(const WebView2Printing&) = delete;
    WebView2Printing& operator=(const WebView2Printing&) = delete;

    // Starts the print from the thread's message loop; `done` is called there when it has ended.
    // The control and its environment are those of the moment the print starts.
    void print(wv2::ICoreWebView2* webview, wv2::ICoreWebView2Environment* environment, HWND owner,
               const PrintRequest& request, PrintDone done);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace korvel::win32
