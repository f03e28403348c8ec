// A window whose page's process ends (a crash, a kill, its memory limit) shows its page again by
// itself, and so does one whose page stops answering, once its process has been ended. A window
// whose page keeps failing stops on a page of its own instead of loading it again and again.
#pragma once

#include <chrono>
#include <string_view>

namespace korvel {

// The call the stopped page posts through window.external.invoke to show the page again.
inline constexpr std::string_view kShowPageAgainCall = "kvSayfayiYenidenGoster";

// How long a page may go on not answering, after the control has reported it, before its
// process is ended.
inline constexpr std::chrono::milliseconds kUnansweredBound{5000};

// More than this many ends of the page's process within kEndsCounted stop the window.
inline constexpr int kEndsBeforeStopping = 3;
inline constexpr std::chrono::milliseconds kEndsCounted{60000};

// A window that keeps trying shows its page again this long after it stopped.
inline constexpr std::chrono::milliseconds kTryAgainAfter{60000};

}  // namespace korvel
