// The end of the session reaches a program on Linux as a signal: SIGTERM (the session or service
// manager ending the session's processes, a shutdown, `kill`) or SIGHUP (its terminal or session
// gone). While a watch lives, such a signal is handed to `tell` on the UI thread instead of
// ending the process; when `tell` has no window to tell (false), the process ends by the signal
// as it would unwatched. A process watches only while it has windows, whose message loop turns
// the main context: one that waits elsewhere keeps the signals' own action.
#pragma once

#include <glib.h>

#include <functional>

namespace korvel::gtk {

class SessionEndWatch {
public:
    explicit SessionEndWatch(std::function<bool()> tell);
    ~SessionEndWatch();
    SessionEndWatch(const SessionEndWatch&) = delete;
    SessionEndWatch& operator=(const SessionEndWatch&) = delete;

    // A watched signal arrived (the sources' callback).
    void arrived(int signal);

private:
    std::function<bool()> tell_;
    guint terminate_ = 0;
    guint hangUp_ = 0;
};

}  // namespace korvel::gtk
