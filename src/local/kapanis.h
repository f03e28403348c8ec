// Closing a local program's window without losing what its page has not written yet: a close
// asked for (the close button, Alt+F4, the window manager) asks the page to make its pending
// writes and then close itself (KV.kapat, which ends with kvKapat). A page that has not closed
// within the bound (hung, or not a page of ours) is closed anyway.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string_view>

#include "webview/webview.h"

namespace korvel {

// What the window asks of its page when a close is asked for.
inline constexpr std::string_view kYazipKapanBetigi =
    "(function(){var k=function(){if(typeof window.kvKapat==='function')window.kvKapat();};"
    "if(typeof KV==='object'&&KV&&typeof KV.kapat==='function')KV.kapat().catch(k);else k();})()";

class Kapanis {
public:
    // The longest a window stays open after a close was asked for.
    static constexpr std::chrono::milliseconds kSinir{3000};

    // A close asked for: the page is asked, once, to write and close. Keeps the window open for
    // now (the answer of HostOptions::CloseRequested). UI thread.
    bool iste(WebView& w);

    // The watch beside the window (run on its own thread until `dur` is raised): once a close was
    // asked for and kSinir has passed, ends the window's message loop.
    void bekle(WebView& w, const std::stop_token& dur);

private:
    std::mutex kilit_;
    std::condition_variable_any uyandir_;
    bool istendi_ = false;
};

}  // namespace korvel
