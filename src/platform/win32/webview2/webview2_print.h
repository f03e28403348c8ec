// Printing the page of a WebView2 control: with settings and no dialog (ICoreWebView2_16::Print,
// the printer by name, the page's paper, scale 100, no margins, no header or footer), and the
// choice of a printer in the system's print dialog, which is then printed to the same way.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/print_job.h"
#include "platform/win32/webview2/webview2_print_api.h"

namespace korvel::win32 {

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
