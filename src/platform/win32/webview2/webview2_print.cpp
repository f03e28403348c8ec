/*
 * Prints the page of a WebView2 control, at most one print at a time per WebView2Printing. print
 * wraps each request in a heap-allocated Run and claims the shared State's busy flag when it is
 * free, taking references to the control and environment. It then parks the Run in gWaiting under
 * a zero-delay thread timer. startWaiting runs from the message loop, optionally shows the system
 * print dialog, and hands over to printWithSettings, which builds the settings and calls Print.
 * The completion handler ends the Run. Run::end releases the busy claim, reports through done only
 * while the owner is alive, and deletes the Run. The shared State lets a Run outlive its
 * WebView2Printing.
 */
#include "platform/win32/webview2/webview2_print.h"

#include <commdlg.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"
#include "platform/win32/webview2/com_handler.h"

namespace korvel::win32 {

// alive turns false in the owner's destructor; busy is true while one Run holds the control's
// print.
struct WebView2Printing::State {
    bool alive = true;
    bool busy = false;
};

namespace {

using CompletedHandler =
    ComHandler<wv2::ICoreWebView2PrintCompletedHandler, HRESULT, wv2::PrintStatus>;

// Turns millimetres into the control's inches: an A4 page of 210 by 297 mm becomes about 8.27 by
// 11.69 inches.
constexpr double kMmPerInch = 25.4;

// For example, E_ABORT is written as "HRESULT 0x80004004", with eight hex digits whatever the
// value.
std::string hresultText(HRESULT error) {
    char text[32];
    std::snprintf(text, sizeof text, "HRESULT 0x%08lx", static_cast<unsigned long>(error));
    return text;
}

// One print under way.
struct Run {
    Run(std::shared_ptr<WebView2Printing::State> state, PrintDone whenDone)
        : printing(std::move(state)), done(std::move(whenDone)) {}

    std::shared_ptr<WebView2Printing::State> printing;
    PrintDone done;
    wv2::ICoreWebView2* webview = nullptr;
    wv2::ICoreWebView2Environment* environment = nullptr;
    HWND owner = nullptr;
    PrintRequest request;
    PrintOutcome outcome;
    // Only a holding Run clears busy at its end, so a Run refused as busy cannot release another
    // Run's claim.
    bool holds = false;  // this run is the control's print under way

    // The references are added in print only for a holding Run; the others leave both pointers
    // null.
    ~Run() {
        if (webview) webview->Release();
        if (environment) environment->Release();
    }
    // end deletes the Run, so nothing may use it afterwards; each path in this file finishes by
    // calling it or by returning what it returns.
    void end() {
        if (holds) printing->busy = false;
        // When the owner is gone, done is skipped, but busy and the references are still released.
        if (printing->alive) done(std::move(outcome));
        delete this;
    }
    void fail(std::string message) {
        outcome.status = PrintStatus::failed;
        outcome.message = std::move(message);
        end();
    }
};

// The thread timer of each run that waits for the message loop (a dialog must not open inside
// one of the control's events).
std::mutex gWaitingGuard;
// Keyed by the id SetTimer returns. The mutex guards insertion in print and removal in
// startWaiting.
std::map<UINT_PTR, Run*> gWaiting;

// The printer chosen in the system's print dialog; none when the user cancelled.
std::optional<std::string> choosePrinter(HWND owner) {
    PRINTDLGW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // Page numbers, selection and print-to-file are hidden, so the dialog serves only to pick a
    // printer.
    dialog.Flags = PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
    if (!PrintDlgW(&dialog)) return std::nullopt;
    std::string name;
    if (dialog.hDevNames) {
        if (auto* names = static_cast<DEVNAMES*>(GlobalLock(dialog.hDevNames))) {
            // DEVNAMES offsets count characters from the start of the block, so the pointer is
            // cast to wchar_t before wDeviceOffset is added.
            name = utf8(reinterpret_cast<const wchar_t*>(names) + names->wDeviceOffset);
            GlobalUnlock(dialog.hDevNames);
        }
        // The dialog allocates these handles for the caller, so each one present is freed here
        // whatever else happened.
        GlobalFree(dialog.hDevNames);
    }
    if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
    if (dialog.hDC) DeleteDC(dialog.hDC);
    // With no hDevNames the name is empty; settingsFor then leaves the printer name unset.
    return name;
}

// Print settings for the job: the printer, the page's paper, scale 100, no margins, no header
// or footer, backgrounds printed, one copy.
wv2::ICoreWebView2PrintSettings2* settingsFor(wv2::ICoreWebView2Environment* environment,
                                              const PrintRequest& request) {
    // Each interface obtained is released as soon as the next is in hand, so only settings2 comes
    // back with a reference, which the caller releases.
    wv2::ICoreWebView2Environment6* environment6 = nullptr;
    if (FAILED(environment->QueryInterface(wv2::IID_ICoreWebView2Environment6,
                                           reinterpret_cast<void**>(&environment6))) ||
        !environment6) {
        return nullptr;
    }
    wv2::ICoreWebView2PrintSettings* settings = nullptr;
    const HRESULT made = environment6->CreatePrintSettings(&settings);
    environment6->Release();
    if (FAILED(made) || !settings) return nullptr;
    wv2::ICoreWebView2PrintSettings2* settings2 = nullptr;
    const HRESULT asked = settings->QueryInterface(wv2::IID_ICoreWebView2PrintSettings2,
                                                   reinterpret_cast<void**>(&settings2));
    settings->Release();
    if (FAILED(asked) || !settings2) return nullptr;
    // A factor of 1.0 is scale 100.
    settings2->put_ScaleFactor(1.0);
    settings2->put_MarginTop(0);
    settings2->put_MarginBottom(0);
    settings2->put_MarginLeft(0);
    settings2->put_MarginRight(0);
    settings2->put_ShouldPrintHeaderAndFooter(FALSE);
    settings2->put_ShouldPrintBackgrounds(TRUE);
    settings2->put_Copies(1);
    if (request.paper) {
        settings2->put_MediaSize(wv2::PRINT_MEDIA_SIZE_CUSTOM);
        settings2->put_PageWidth(request.paper->width / kMmPerInch);
        settings2->put_PageHeight(request.paper->height / kMmPerInch);
        // Landscape is set only when the paper is wider than tall: 297 by 210 mm turns it on,
        // while a square page keeps the default.
        if (request.paper->width > request.paper->height) {
            settings2->put_Orientation(wv2::PRINT_ORIENTATION_LANDSCAPE);
        }
    }
    // An empty printer leaves PrinterName unset.
    if (!request.printer.empty()) settings2->put_PrinterName(WideArg(request.printer).get());
    return settings2;
}

void printWithSettings(Run* run) {
    wv2::ICoreWebView2_16* webview16 = nullptr;
    if (FAILED(run->webview->QueryInterface(wv2::IID_ICoreWebView2_16,
                                            reinterpret_cast<void**>(&webview16))) ||
        !webview16) {
        // Both failures end the Run with failed before Print is called, so no completion handler
        // exists to end it twice.
        return run->fail("the browser control cannot print without its dialog (runtime too old)");
    }
    wv2::ICoreWebView2PrintSettings2* settings = settingsFor(run->environment, run->request);
    if (!settings) {
        webview16->Release();
        return run->fail("the browser control gave no print settings");
    }
    run->outcome.printer = run->request.printer;
    // The handler captures the Run pointer and ends it on completion, copying the mapped status
    // and message into the outcome the Run already carries.
    const HRESULT started = webview16->Print(
        settings, new CompletedHandler(wv2::IID_ICoreWebView2PrintCompletedHandler,
                                       [run](HRESULT error, wv2::PrintStatus status) {
                                           PrintOutcome ended = printCompleted(error, status);
                                           run->outcome.status = ended.status;
                                           run->outcome.message = std::move(ended.message);
                                           run->end();
                                           return S_OK;
                                       }));
    settings->Release();
    webview16->Release();
    // If Print does not start, the HRESULT is mapped as a completion would be; for example,
    // E_INVALIDARG becomes invalidSettings.
    if (FAILED(started)) {
        run->outcome = printCompleted(started, wv2::PRINT_STATUS_OTHER_ERROR);
        run->end();
    }
}

void CALLBACK startWaiting(HWND, UINT, UINT_PTR timer, DWORD) {
    // Thread timers repeat, so the timer is killed before anything else. An id with no Run leaves
    // nothing to do.
    KillTimer(nullptr, timer);
    Run* run = nullptr;
    {
        std::lock_guard guard(gWaitingGuard);
        auto found = gWaiting.find(timer);
        if (found == gWaiting.end()) return;
        run = found->second;
        gWaiting.erase(found);
    }
    if (!run->printing->alive) return run->end();
    // A Run that holds nothing already carries its busy or failed outcome from print.
    if (!run->holds) return run->end();
    if (run->request.dialog) {
        std::optional<std::string> chosen = choosePrinter(run->owner);
        if (!chosen) {
            run->outcome.status = PrintStatus::cancelled;
            return run->end();
        }
        run->request.printer = *chosen;
        run->request.settings.clear();
    }
    printWithSettings(run);
}

}  // namespace

// Printed needs both S_OK and SUCCEEDED. Otherwise, for example, error S_OK with status 1 gives
// printerMissing and the message "print status 1, HRESULT 0x00000000", with no system text because
// S_OK is not a failure.
PrintOutcome printCompleted(HRESULT error, wv2::PrintStatus status) {
    PrintOutcome outcome;
    if (error == S_OK && status == wv2::PRINT_STATUS_SUCCEEDED) {
        outcome.status = PrintStatus::printed;
        return outcome;
    }
    if (error == E_ABORT) {
        outcome.status = PrintStatus::busy;
    } else if (error == E_INVALIDARG) {
        outcome.status = PrintStatus::invalidSettings;
    } else if (SUCCEEDED(error) && status == wv2::PRINT_STATUS_PRINTER_UNAVAILABLE) {
        outcome.status = PrintStatus::printerMissing;
    }
    outcome.message =
        "print status " + std::to_string(static_cast<int>(status)) + ", " + hresultText(error);
    if (FAILED(error)) outcome.message += ": " + systemMessage(static_cast<unsigned long>(error));
    return outcome;
}

WebView2Printing::WebView2Printing() : state_(std::make_shared<State>()) {}

WebView2Printing::~WebView2Printing() {
    // Runs still waiting keep State alive through their shared_ptr and read alive as false.
    state_->alive = false;
}

void WebView2Printing::print(wv2::ICoreWebView2* webview,
                             wv2::ICoreWebView2Environment* environment, HWND owner,
                             const PrintRequest& request, PrintDone done) {
    auto* run = new Run(state_, std::move(done));
    run->owner = owner;
    run->request = request;
    // A print needs the control and its environment and no other print under way. A refused Run
    // gets its outcome now but still goes through the timer, so done is reported from the message
    // loop rather than inside print.
    if (!state_->busy && webview && environment) {
        state_->busy = true;
        run->holds = true;
        run->webview = webview;
        run->environment = environment;
        webview->AddRef();
        environment->AddRef();
    } else {
        run->outcome.status = webview ? PrintStatus::busy : PrintStatus::failed;
        run->outcome.message = webview ? "another print of this window is under way" : "no page";
    }
    std::lock_guard guard(gWaitingGuard);
    // A zero-delay thread timer with no window, so startWaiting runs on this thread's message loop
    // once print has returned.
    const UINT_PTR timer = SetTimer(nullptr, 0, 0, startWaiting);
    gWaiting[timer] = run;
}

}  // namespace korvel::win32
