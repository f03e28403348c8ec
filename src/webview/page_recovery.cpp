// The host's part in recovering a page whose process ended or stopped answering.
#include "webview/page_recovery.h"

#include "platform/host_log.h"
#include "webview/host.h"

namespace korvel {
namespace {

constexpr std::uintptr_t kUnansweredTimer = 2;
constexpr std::uintptr_t kTryAgainTimer = 3;
// Each end is forgotten a minute later by a timer of its own; more than kEndsBeforeStopping of
// them never run at once, so a few ids in turn are enough.
constexpr std::uintptr_t kEndTimerFirst = 16;
constexpr unsigned kEndTimerCount = 8;

std::uint32_t milliseconds(std::chrono::milliseconds span) {
    return static_cast<std::uint32_t>(span.count());
}

}  // namespace

void webview::pageProcessReported(PageProcess event) {
    switch (event) {
        case PageProcess::responsive:
            hangReported_ = false;
            windows_.killTimer(hwnd, kUnansweredTimer);
            return;
        case PageProcess::unresponsive:
            // WebView2 reports it again and again while the page hangs: the bound runs from
            // the first report.
            if (hangReported_) return;
            hangReported_ = true;
            windows_.setTimer(hwnd, kUnansweredTimer, milliseconds(kUnansweredBound));
            return;
        case PageProcess::ended:
            hangReported_ = false;
            windows_.killTimer(hwnd, kUnansweredTimer);
            pageEnded();
            return;
    }
}

void webview::pageEnded() {
    if (stopped_) {
        // The stopped page's own process went: it comes back, and nothing more is counted.
        browser->NavigateToString(stoppedPage_());
        return;
    }
    if (!hostPageShown_) {
        // The control knows the address better than the loads did (a page may change it by
        // script); a blank one is of no use.
        const std::string current = browser->CurrentAddress();
        if (!current.empty() && current != "about:blank") pageAddress_ = current;
    }
    ++recentEnds_;
    windows_.setTimer(hwnd, kEndTimerFirst + endTimers_++ % kEndTimerCount,
                      milliseconds(kEndsCounted));
    if (stoppedPage_ && recentEnds_ > kEndsBeforeStopping) {
        logLine("The page of the window \"" + title_ + "\" ended " + std::to_string(recentEnds_) +
                " times within a minute; the window stops on its own page" +
                (keepTrying_ ? " and tries again in a minute" : ""));
        stopped_ = true;
        browser->NavigateToString(stoppedPage_());
        if (keepTrying_) windows_.setTimer(hwnd, kTryAgainTimer, milliseconds(kTryAgainAfter));
        return;
    }
    logLine("The page of the window \"" + title_ + "\" ended; it is shown again");
    showPageAgain();
}

void webview::showPageAgain() {
    stopped_ = false;
    windows_.killTimer(hwnd, kTryAgainTimer);
    if (hostPageShown_) {
        SetHtml(hostPage_);
    } else {
        Navigate(pageAddress_);
    }
}

bool webview::pageRecoveryTimer(std::uintptr_t id) {
    if (id == kUnansweredTimer) {
        windows_.killTimer(hwnd, kUnansweredTimer);
        if (!hangReported_) return true;
        hangReported_ = false;
        logLine("The page of the window \"" + title_ + "\" has stopped answering; it is ended");
        browser->EndPage();
        return true;
    }
    if (id == kTryAgainTimer) {
        windows_.killTimer(hwnd, kTryAgainTimer);
        if (stopped_) showPageAgain();
        return true;
    }
    if (id >= kEndTimerFirst && id < kEndTimerFirst + kEndTimerCount) {
        windows_.killTimer(hwnd, id);
        if (recentEnds_ > 0) --recentEnds_;
        return true;
    }
    return false;
}

}  // namespace korvel
