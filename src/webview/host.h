// The state of one host (`webview`), the object behind the WebView interface.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "webview/bridge.h"
#include "webview/webview.h"
#include "webview/worker.h"

namespace korvel {

class webview final : public WebView {
public:
    webview(WindowSystem& windows, bool autofocus);
    // Waits for the calls of later() functions under way or queued (their answers go nowhere):
    // work that installs or writes a document is never cut off halfway.
    ~webview() override;

    // Creates the window, shows it and embeds the control; false when either failed.
    bool CreateWithOptions(const HostOptions& options);
    // Lets the window go after a failed start: it closes, and none of its messages reach the host.
    void giveUp();

    Result<void> BindFunction(const std::string& name, BoundFunction function) override;
    Result<void> BindDeferred(const std::string& name, DeferredFunction function) override;
    void Destroy() override;
    void Dispatch(std::function<void()> task) override;
    void Eval(std::string_view script) override;
    void Init(std::string_view script) override;
    void Navigate(std::string_view address) override;
    void Run() override;
    void SetHtml(std::string_view html) override;
    void SetSize(int width, int height, Hint hint) override;
    void SetTitle(std::string_view title) override;
    void Terminate() override;
    WindowHandle Window() override { return hwnd; }
    void Print(const PrintRequest& request, PrintDone done) override;

    // The page-message handler: decodes a call message, calls its binding and queues the answer;
    // a later() function's call goes to the worker, which queues the answer when it is done.
    void msgcb(std::string_view text, std::string_view source);
    // Calls the message's binding; `settle` gets its outcome, at once or (deferred) later.
    void callbinding(const rpcMessage& message, Settle settle);
    // A new window the page asked for: true when the control loads it in this window instead; an
    // http address of the suite loads as https, an outside address goes to the default handler.
    bool newWindow(std::string_view address);
    // A load of the top-level document about to be shown: whether it may (see SuitePagesOnly).
    bool navigationAllowed(std::string_view address);
    // The end of a load of the main document: true when the window's own page took the place of
    // the control's error page.
    bool loadEnded(const LoadEnd& end);
    // Loads the address that failed again, if one did.
    void retryFailedLoad();

    // Runs the tasks queued with Dispatch (on WM_APP, on the UI thread).
    void runTasks();
    // The session ends (wm::EndSession): returns once the window has ended.
    void endWithSession();

    // What the process that draws the page reports (page_recovery.cpp).
    void pageProcessReported(PageProcess event);
    // A timer of the page's recovery fell due; false when the timer is not one of them.
    bool pageRecoveryTimer(std::uintptr_t id);
    // Shows the window's own page, or the address it was on, again.
    void showPageAgain();

    static std::intptr_t wndproc(WindowSystem& windows, WindowHandle window, std::uint32_t message,
                                 std::uintptr_t wParam, std::intptr_t lParam);

    WindowHandle hwnd = kNoWindow;
    std::unique_ptr<Browser> browser;
    bool autofocus = true;
    // The limits of SetSize in 1/96 inch.
    Point maxsz;
    Point minsz;

private:
    WindowSystem& windows_;
    std::mutex m;
    std::map<std::string, DeferredFunction> bindings;  // immediate ones settle at once
    std::vector<std::function<void()>> dispatchq;
    std::deque<std::function<void()>> running_;  // UI thread only: the batch under way
    // Whose pages besides the host's own may call host functions (HostOptions::TrustedDomain).
    std::string trustedDomain_;
    bool suitePagesOnly_ = false;
    std::function<void(const std::string&)> openOutside_;
    std::function<void(WindowHandle)> scaleChanged_;
    // The placement hook is placing the window: its rectangle is already meant for the monitor
    // it lands on, so a scale change on the way keeps it.
    bool placing_ = false;
    // The current page was set with SetHtml (and not replaced by Navigate since).
    bool hostPageShown_ = false;
    // The address last given to Navigate.
    std::string hostAddress_;

    void stopRetrying();
    void pageEnded();

    // What the window shows, for showing it again: the page given with SetHtml, or the address
    // of the main document.
    std::string hostPage_;
    std::string pageAddress_;
    std::string title_;  // names the window in the log
    std::function<std::string()> stoppedPage_;
    bool keepTrying_ = false;
    std::function<bool()> closeRequested_;
    std::function<bool()> sessionEnding_;
    std::atomic<bool> destroying_{false};  // Destroy was called: every close is honoured
    bool stopped_ = false;                 // the stopped page is up
    bool hangReported_ = false;            // the page stopped answering and has not answered since
    int recentEnds_ = 0;                   // ends of the page's process within the last minute
    unsigned endTimers_ = 0;               // how many minute timers of ends were started

    std::function<std::string(const std::string&, LoadFailure)> errorPage_;
    std::string failedAddress_;
    int failures_ = 0;  // failed loads of failedAddress_ in a row
    bool watchingNetwork_ = false;

    // Runs the calls of later() functions; last, so that it ends before the rest of the host.
    SerialWorker worker_;
};

}  // namespace korvel
