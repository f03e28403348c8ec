/*
 * iste raises the close flag once and asks the page to write and close. bekle, on its own thread,
 * waits for that flag, then for kSinir, and then terminates the window.
 */
#include "local/kapanis.h"

namespace korvel {

bool Kapanis::iste(WebView& w) {
    {
        std::lock_guard tut(kilit_);
        if (istendi_) return true;
        istendi_ = true;
    }
    uyandir_.notify_all();
    w.Eval(kYazipKapanBetigi);
    return true;
}

void Kapanis::bekle(WebView& w, const std::stop_token& dur) {
    std::unique_lock tut(kilit_);
    if (!uyandir_.wait(tut, dur, [this] { return istendi_; })) return;
    // The predicate is never true, so this waits the full kSinir; a stop during the wait ends the
    // watch without terminating.
    if (uyandir_.wait_for(tut, dur, kSinir, [] { return false; }) || dur.stop_requested()) return;
    w.Dispatch([&w] { w.Terminate(); });
}

}  // namespace korvel
