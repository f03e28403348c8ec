/*
 * Hosts a browser control in a top-level window and runs that window's message loop. wndproc
 * routes window messages to the host; tasks from any thread are queued under m and run on the UI
 * thread when the window's App message arrives. Page calls arrive through msgcb, are checked
 * against the sender and the stopped page, looked up in bindings, and answered by a script queued
 * back to the UI thread. A failed load shows the host's error page and is retried on a timer or
 * when the network returns. NewWithOptions must create the browser before CreateWithOptions embeds
 * it.
 */
#include "webview/host.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "platform/host_log.h"
#include "platform/session_end.h"
#include "webview/control_settings.h"
#include "webview/new_window.h"
#include "webview/page_recovery.h"
#include "webview/sender.h"
#include "webview/suite_address.h"
#include "webview/window_registry.h"

namespace korvel {

namespace {

constexpr const char* kClassName = "webview";
constexpr std::intptr_t kSizingBits = ws::ThickFrame | ws::MaximizeBox;  // 0x50000
constexpr std::uint32_t kSetSizeFlags =
    swp::FrameChanged | swp::NoActivate | swp::NoZOrder | swp::NoMove;  // 0x36
constexpr std::uintptr_t kRetryTimer = 1;
constexpr std::uint32_t kNetworkAvailable = wm::App + 1;  // posted to the window

// Half of a difference, an odd one going to the lower whole number.
std::int32_t halfDown(std::int64_t difference) {
    // Example: 1920 - 1281 = 639 gives 319, and -3 gives -((3 + 1) / 2) = -2 rather than -1, so a
    // window larger than the screen leans up and left by the odd pixel.
    return static_cast<std::int32_t>(difference >= 0 ? difference / 2 : -((-difference + 1) / 2));
}

// A host function that throws rejects its call instead of unwinding through the control or the
// worker.
template <class F>
CallOutcome outcomeOf(F&& call) {
    // Only exceptions derived from std::exception become a rejection, carrying their what() text.
    try {
        return call();
    } catch (const std::exception& e) {
        return {nullptr, e.what()};
    }
}

}  // namespace

webview::webview(WindowSystem& windows, bool autofocus) : autofocus(autofocus), windows_(windows) {}

webview::~webview() {
    worker_.finish();
}

std::unique_ptr<WebView> NewWithOptions(WindowSystem& windows, BrowserRuntime& runtime,
                                        HostOptions options) {
    // self points into the heap object the unique_ptr owns, so it stays valid for every callback
    // below as long as the host lives, including after the pointer is returned.
    auto host = std::make_unique<webview>(windows, options.AutoFocus);
    webview* self = host.get();
    // The browser must exist before CreateWithOptions, which embeds it in the new window.
    host->browser = runtime.create(BrowserOptions{
        options.DataPath,
        [self](std::string_view text, std::string_view source) { self->msgcb(text, source); },
        {{permission::KindClipboardRead, permission::StateAllow}},
        [self](std::string_view address, std::string_view) { return self->newWindow(address); },
        [self](const LoadEnd& end) { return self->loadEnded(end); },
        options.CpuRendering,
        [self](PageProcess event) { self->pageProcessReported(event); },
        [self](std::string_view address) { return self->navigationAllowed(address); }});
    if (!host->CreateWithOptions(options)) return nullptr;
    Result<void> applied = applyControlSettings(*host->browser, runtime, options.Debug,
                                                options.ContextMenus, options.AppMode);
    if (!applied) {
        logLine("The control's settings could not be applied: " + applied.error().message);
        // giveUp detaches the window from the host before the host is destroyed by returning
        // nullptr, so later messages to that window never reach the freed object.
        host->giveUp();
        return nullptr;
    }
    return host;
}

bool webview::CreateWithOptions(const HostOptions& options) {
    trustedDomain_ = options.TrustedDomain;
    suitePagesOnly_ = options.SuitePagesOnly;
    openOutside_ = options.OpenOutside;
    errorPage_ = options.ErrorPage;
    scaleChanged_ = options.ScaleChanged;
    stoppedPage_ = options.StoppedPage;
    keepTrying_ = options.KeepTrying;
    closeRequested_ = options.CloseRequested;
    sessionEnding_ = options.SessionEnding;
    title_ = options.Title;
    const IconHandle icon = windows_.loadResourceIcon(options.IconId);
    (void)windows_.registerClass(WindowClass{kClassName, &webview::wndproc, icon});

    // The window opens on the primary screen: centred there, or where the system puts a new
    // window. Its size is taken at that screen's scale.
    const unsigned dpi = windows_.getDpiForMonitor(
        windows_.monitorFromRect(Rect{0, 0, 1, 1}, monitorflag::DefaultToPrimary));
    // A width or height of 0 means 640 by 480 logical units, converted to pixels at the primary
    // screen's dpi.
    const std::int32_t width =
        toPixels(options.Width == 0 ? 640 : static_cast<std::int32_t>(options.Width), dpi);
    const std::int32_t height =
        toPixels(options.Height == 0 ? 480 : static_cast<std::int32_t>(options.Height), dpi);
    // kUseDefault lets the system choose the position unless Center asks for one.
    std::int32_t x = kUseDefault;
    std::int32_t y = kUseDefault;
    if (options.Center) {
        x = halfDown(std::int64_t{windows_.getSystemMetrics(sm::CxScreen)} - width);
        y = halfDown(std::int64_t{windows_.getSystemMetrics(sm::CyScreen)} - height);
    }
    hwnd =
        windows_.createWindow(kClassName, options.Title, ws::OverlappedWindow, x, y, width, height);
    if (hwnd == kNoWindow) return false;
    // The context is set before the window is shown, so the messages sent while showing and sizing
    // reach this host through wndproc.
    setWindowContext(hwnd, this);

    // While the placement hook runs, placing_ keeps the DpiChanged case from moving the window to
    // the system's suggested rectangle, so the hook's own position stands.
    placing_ = true;
    const bool placed = options.PlacementHook && options.PlacementHook(hwnd);
    placing_ = false;
    // With no hook, or a hook that answers false, the window is shown maximized or at its normal
    // size.
    if (!placed) windows_.showWindow(hwnd, options.Maximized ? sw::Maximize : sw::Show);
    windows_.updateWindow(hwnd);
    windows_.setFocus(hwnd);

    // When embedding fails the window is closed through giveUp, and the false return makes
    // NewWithOptions return nullptr.
    if (Result<void> embedded = browser->Embed(hwnd); !embedded) {
        logLine("The browser control could not be made: " + embedded.error().message);
        giveUp();
        return false;
    }
    // Sizes the new control to the window it was just embedded in.
    browser->Resize();
    return true;
}

// The window closes with default processing, which posts no quit message that would end the
// caller's message box.
void webview::giveUp() {
    // The context is removed before the close is posted, so wndproc finds no host, and the window
    // takes default processing instead of the host's Close and Destroy cases.
    removeWindowContext(hwnd);
    windows_.postMessage(hwnd, wm::Close, 0, 0);
}

std::intptr_t webview::wndproc(WindowSystem& windows, WindowHandle window, std::uint32_t message,
                               std::uintptr_t wParam, std::intptr_t lParam) {
    webview* host = getWindowContext(window);
    // Messages that arrive before setWindowContext or after giveUp get default processing.
    if (host == nullptr) return windows.defWindowProc(window, message, wParam, lParam);
    switch (message) {
        case wm::Destroy:
            // This quit message is what ends Run, or the nested Run of endWithSession.
            windows.postQuitMessage(0);
            return 0;
        case wm::Move:
        case wm::Moving:
            (void)host->browser->NotifyParentWindowPositionChanged();
            return 0;
        case wm::Size:
            host->browser->Resize();
            return 0;
        case wm::App:
            host->runTasks();
            return 0;
        case wm::Activate:
            // A wParam of 0 means the window is being deactivated; focus moves to the control only
            // on activation, and only with autofocus.
            if (wParam != 0 && host->autofocus) host->browser->Focus();
            return 0;
        case wm::Close:
            // Destroy sets destroying_ so that closeRequested_ cannot keep the window open;
            // otherwise a closeRequested_ answering true keeps it.
            if (!host->destroying_ && host->closeRequested_ && host->closeRequested_()) return 0;
            windows.destroyWindow(window);
            return 0;
        case wm::QueryEndSession:
            // The answer is always 1, letting the session end; what sessionEnding_ returns is not
            // used here.
            if (host->sessionEnding_) (void)host->sessionEnding_();
            return 1;
        case wm::EndSession:
            // A nonzero wParam means the session really ends; otherwise the end was cancelled and
            // nothing happens.
            if (wParam != 0) host->endWithSession();
            return 0;
        case wm::DpiChanged: {
            // lParam points at the rectangle the system suggests for the new scale.
            const Rect suggested = *reinterpret_cast<const Rect*>(lParam);
            if (!host->placing_) {
                windows.setWindowPos(window, kNoWindow, suggested.left, suggested.top,
                                     suggested.right - suggested.left,
                                     suggested.bottom - suggested.top,
                                     swp::NoZOrder | swp::NoActivate);
            }
            host->browser->Resize();
            if (host->scaleChanged_) host->scaleChanged_(window);
            return 0;
        }
        case wm::Timer:
            // The retry timer reloads the failed address; any other timer id belongs to page
            // recovery.
            if (wParam == kRetryTimer) {
                host->retryFailedLoad();
            } else {
                (void)host->pageRecoveryTimer(wParam);
            }
            return 0;
        case kNetworkAvailable:
            host->retryFailedLoad();
            return 0;
        case wm::NcLButtonDown:
            // A click on the frame gives focus to the host window, and default processing still
            // handles the click.
            windows.setFocus(host->hwnd);
            return windows.defWindowProc(window, message, wParam, lParam);
        default:
            return windows.defWindowProc(window, message, wParam, lParam);
    }
}

void webview::Run() {
    for (;;) {
        Msg msg = windows_.getMessage();
        if (msg.message == wm::Quit) return;
        // Dialog-style keyboard handling is asked of the message's top-level window; a message it
        // handles is not translated or dispatched again.
        const WindowHandle root = windows_.getAncestor(msg.window, kGaRoot);
        if (windows_.isDialogMessage(root, msg)) continue;
        windows_.translateMessage(msg);
        windows_.dispatchMessage(msg);
    }
}

void webview::Dispatch(std::function<void()> task) {
    {
        std::lock_guard guard(m);
        // Dispatch may be called from any thread, such as the worker, so the queue is changed only
        // under m.
        dispatchq.push_back(std::move(task));
    }
    // To the window, not to the thread: a modal loop (a message box, the user moving or sizing
    // the window) dispatches window messages but drops thread messages.
    windows_.postMessage(hwnd, wm::App, 0, 0);
}

void webview::runTasks() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard guard(m);
        // The batch is taken out under the lock and run after it is released, so a task that calls
        // Dispatch does not wait on a lock this call holds.
        batch.swap(dispatchq);
    }
    running_.insert(running_.end(), std::make_move_iterator(batch.begin()),
                    std::make_move_iterator(batch.end()));
    // A task that runs a modal loop brings this back in: the inner call goes on with the batch
    // under way, so tasks still run in the order they were queued.
    while (!running_.empty()) {
        // Each task is moved out and popped before it runs, so a nested runTasks never runs it a
        // second time.
        std::function<void()> task = std::move(running_.front());
        running_.pop_front();
        task();
    }
}

void webview::Destroy() {
    // destroying_ makes the Close case skip closeRequested_, so this close cannot be refused.
    destroying_ = true;
    windows_.postMessage(hwnd, wm::Close, 0, 0);
}

// The process may be ended as soon as the end message has been answered: the window's loop runs
// here until the window has ended (its page closed it, or the bound of SessionEnding's caller
// passed), and the quit goes on to the loop outside.
void webview::endWithSession() {
    // The nested Run ends at the quit that the window's Destroy case posts, and it uses up that
    // message, so a second quit is posted for the outer loop. Without sessionEnding_, or when it
    // answers false, only that quit is posted.
    if (sessionEnding_ && sessionEnding_()) Run();
    windows_.postQuitMessage(0);
}

void webview::Terminate() {
    // Ends Run without closing the window.
    windows_.postQuitMessage(0);
}

void webview::Eval(std::string_view script) {
    browser->Eval(script);
}

void webview::Init(std::string_view script) {
    browser->Init(script);
}

void webview::Navigate(std::string_view address) {
    // A new address ends any retry of an earlier failure. hostAddress_ lets navigationAllowed pass
    // this address even when suitePagesOnly_ would refuse it.
    stopRetrying();
    hostPageShown_ = false;
    pageAddress_ = address;
    hostAddress_ = address;
    browser->Navigate(address);
}

void webview::SetHtml(std::string_view html) {
    stopRetrying();
    // While hostPageShown_ holds, navigationAllowed lets kHostPageAddress load and msgcb widens
    // its sender check.
    hostPageShown_ = true;
    hostPage_ = html;
    browser->NavigateToString(html);
}

void webview::SetTitle(std::string_view title) {
    const bool holdsNul = title.find('\0') != std::string_view::npos;
    // A title holding a NUL becomes empty instead of being cut at the NUL.
    title_ = holdsNul ? std::string_view() : title;
    windows_.setWindowText(hwnd, title_);
}

void webview::SetSize(int width, int height, Hint hint) {
    const std::intptr_t style = windows_.getWindowStyle(hwnd);
    // Fixed removes the thick frame and the maximize box; every other hint puts both back.
    windows_.setWindowStyle(hwnd, hint == Hint::Fixed ? style & ~kSizingBits : style | kSizingBits);
    // Max and Min only record a limit and apply both limits together; the window's current size is
    // left alone.
    if (hint == Hint::Max || hint == Hint::Min) {
        (hint == Hint::Max ? maxsz : minsz) = Point{width, height};
        // A limit with a side that is not above zero is none.
        auto limit = [](Point p) {
            // For example, SetSize(0, 0, Hint::Min) removes the minimum.
            return p.x > 0 && p.y > 0 ? std::optional<Size>(Size{p.x, p.y}) : std::nullopt;
        };
        windows_.setSizeLimits(hwnd, limit(minsz), limit(maxsz));
        return;
    }
    const unsigned dpi = windows_.getDpiForWindow(hwnd);
    // width and height are the client area in logical units; adjustWindowRect grows the rectangle
    // to the outer frame at the window's dpi, and the flags keep the position and z-order.
    Rect frame{0, 0, toPixels(width, dpi), toPixels(height, dpi)};
    windows_.adjustWindowRect(frame, ws::OverlappedWindow, false, dpi);
    windows_.setWindowPos(hwnd, kNoWindow, frame.left, frame.top, frame.right - frame.left,
                          frame.bottom - frame.top, kSetSizeFlags);
    browser->Resize();
}

Result<void> webview::BindFunction(const std::string& name, BoundFunction function) {
    // A plain function becomes a deferred one that settles at once with the function's outcome.
    if (!function) return fail(ErrorKind::invalid, "only functions can be bound");
    return BindDeferred(
        name, [function = std::move(function)](const std::vector<nlohmann::json>& params,
                                               Settle settle) { settle(function(params)); });
}

Result<void> webview::BindDeferred(const std::string& name, DeferredFunction function) {
    if (!function) return fail(ErrorKind::invalid, "only functions can be bound");
    {
        std::lock_guard guard(m);
        // Binding a name again replaces its function; the map is changed under m because
        // callbinding reads it under the same lock.
        bindings[name] = std::move(function);
    }
    Init(bindingScript(name));
    return {};
}

void webview::Print(const PrintRequest& request, PrintDone done) {
    browser->Print(request, std::move(done));
}

void webview::msgcb(std::string_view text, std::string_view source) {
    // While the host's own page or the stopped page is shown, isTrustedSender is told so through
    // its third argument; a message refused here is dropped without an answer.
    if (!isTrustedSender(source, trustedDomain_, hostPageShown_ || stopped_)) {
        logLine("invalid RPC message: sender not allowed: " + std::string(source));
        return;
    }
    auto message = decodeRpcMessage(text);
    if (!message) {
        logLine("invalid RPC message: " + message.error().message);
        // A call the binding script made still settles: its promise is rejected with the reason.
        if (const std::optional<std::int64_t> id = leadingCallId(text)) {
            // Every answer goes through Dispatch, so Eval always runs from runTasks on the UI
            // thread, whichever thread produced the outcome.
            Dispatch([this, script = rejectScript(std::to_string(*id), message.error().message)] {
                Eval(script);
            });
        }
        return;
    }
    if (message->Method == kShowPageAgainCall) {
        // The show-again call is obeyed only while the stopped page is up; at any other time it is
        // ignored and gets no answer.
        if (stopped_) showPageAgain();
        return;
    }
    if (stopped_) {
        // The stopped page has its one call; no other host function is its to call.
        logLine("invalid RPC message: the stopped page may not call " + message->Method);
        Dispatch([this, script = rejectScript(std::to_string(message->ID),
                                              "not available on this page")] { Eval(script); });
        return;
    }
    // The settle function may be called from any thread by a deferred function; it only posts to
    // the worker or queues through Dispatch.
    callbinding(*message, [this, id = message->ID](CallOutcome outcome) {
        // A work item means a later() function: its arguments were decoded on the UI thread, while
        // the call itself and the building of its answer script run on the worker.
        if (outcome.work) {
            worker_.post([this, id, work = std::move(outcome.work)] {
                // outcomeOf turns an exception thrown by the work into a rejection instead of
                // letting it leave the worker.
                const CallOutcome done = outcomeOf(work);
                Dispatch([this, script = answerScript(id, done)] { Eval(script); });
            });
            return;
        }
        Dispatch([this, script = answerScript(id, outcome)] { Eval(script); });
    });
}

bool webview::newWindow(std::string_view address) {
    const NewWindowDecision decision = newWindowTarget(address, trustedDomain_);
    switch (decision.target) {
        case NewWindowTarget::sameWindow:
            // When the decision keeps the address unchanged the answer is true; a changed address
            // is loaded in this window, and false is returned.
            if (decision.address == address) return true;
            browser->Navigate(decision.address);  // the https form of a suite address
            return false;
        case NewWindowTarget::outside:
            if (openOutside_) openOutside_(decision.address);
            return false;
        case NewWindowTarget::nowhere:
            return false;
    }
    return false;
}

bool webview::navigationAllowed(std::string_view address) {
    // The host's own choices load: the page it set (or its stopped page), and the address it was
    // told to show.
    if (!suitePagesOnly_ || ((hostPageShown_ || stopped_) && address == kHostPageAddress) ||
        (!hostPageShown_ && address == hostAddress_)) {
        return true;
    }
    AddressVerdict verdict = judgeAddress(address, trustedDomain_);
    switch (verdict.kind) {
        case AddressKind::suite:
            return true;
        case AddressKind::suiteHttp:
            // after the control's event, which must not start a load of its own
            Dispatch([this, secure = std::move(verdict.address)] { browser->Navigate(secure); });
            return false;
        case AddressKind::outside:
            logLine("An outside address goes to the default browser: " + verdict.address);
            if (openOutside_) openOutside_(verdict.address);
            return false;
        case AddressKind::nowhere:
            logLine("An address that loads nowhere was refused: " + std::string(address));
            return false;
    }
    return false;
}

bool webview::loadEnded(const LoadEnd& end) {
    // The stopped page's own load end changes nothing: no retry state and no error page.
    if (stopped_) return false;  // the stopped page itself
    if (end.loaded) {
        stopRetrying();
        // pageAddress_ follows the address the control reports for the finished load, except while
        // the host's own page is shown.
        if (!hostPageShown_) pageAddress_ = end.address;
        return false;
    }
    const std::optional<LoadFailure> failure = loadFailure(end.error);
    // An error that loadFailure does not classify, or a host with no error page, returns false and
    // leaves the failure to the control.
    if (!failure || !errorPage_) return false;
    // The failure count is per address: three failures in a row at one address give retryDelay(3),
    // and a failure at a different address starts again at 1.
    if (end.address != failedAddress_) failures_ = 0;
    failedAddress_ = end.address;
    ++failures_;
    browser->ShowErrorPage(errorPage_(end.address, *failure), end.address);
    windows_.setTimer(hwnd, kRetryTimer, static_cast<std::uint32_t>(retryDelay(failures_).count()));
    // The network notification is asked for only once; after a failure, later calls skip it once
    // it has been granted.
    if (!watchingNetwork_) {
        watchingNetwork_ = windows_.notifyNetworkAvailable(hwnd, kNetworkAvailable);
    }
    return true;
}

void webview::retryFailedLoad() {
    // Either trigger kills the timer, so a retry started by the network message is not followed by
    // another from the timer. After a successful load failures_ is 0, so a late trigger loads
    // nothing.
    windows_.killTimer(hwnd, kRetryTimer);
    if (failures_ > 0) browser->Navigate(failedAddress_);
}

void webview::stopRetrying() {
    if (failures_ == 0) return;
    windows_.killTimer(hwnd, kRetryTimer);
    failures_ = 0;
    failedAddress_.clear();
}

void webview::callbinding(const rpcMessage& message, Settle settle) {
    // The function is copied out under the lock and called without it, so rebinding the name
    // during the call does not affect this call.
    DeferredFunction function;
    {
        std::lock_guard guard(m);
        auto found = bindings.find(message.Method);
        if (found != bindings.end()) function = found->second;
    }
    // A method with no binding resolves with null.
    if (!function) return settle({});  // no such function: null
    // Settled once: a function that throws after settling has already answered.
    auto settled = std::make_shared<std::atomic<bool>>(false);
    // The flag is shared by every copy of once, and exchange lets only the first call through,
    // from whichever thread makes it.
    Settle once = [settle = std::move(settle), settled](CallOutcome outcome) {
        if (settled->exchange(true)) return;
        settle(std::move(outcome));
    };
    try {
        // Only exceptions derived from std::exception are caught; once turns such an exception
        // into a rejection unless the call was already settled.
        function(message.Params, once);
    } catch (const std::exception& e) {
        // A host function that throws rejects its call instead of unwinding through the control.
        once({nullptr, e.what()});
    }
}

}  // namespace korvel
