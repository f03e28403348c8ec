/*
 * Watches SIGTERM and SIGHUP through GLib's main loop and asks a callback what to do with them.
 * Each signal gets its own high-priority source carrying an Arrival. When a signal arrives,
 * arrived calls `tell_`; if the callback answers false, the signal's default action is restored
 * and the signal is raised again.
 */
#include "platform/gtk/session_end_gtk.h"

#include <glib-unix.h>

#include <csignal>

namespace korvel::gtk {

namespace {

struct Arrival {
    SessionEndWatch* watch;
    int signal;
};

gboolean onSignal(gpointer data) {
    auto* arrival = static_cast<Arrival*>(data);
    arrival->watch->arrived(arrival->signal);
    return G_SOURCE_CONTINUE;
}

void freeArrival(gpointer data) {
    delete static_cast<Arrival*>(data);
}

guint watch(SessionEndWatch* self, int signal) {
    return g_unix_signal_add_full(G_PRIORITY_HIGH, signal, onSignal, new Arrival{self, signal},
                                  freeArrival);
}

}  // namespace

SessionEndWatch::SessionEndWatch(std::function<bool()> tell)
    : tell_(std::move(tell)), terminate_(watch(this, SIGTERM)), hangUp_(watch(this, SIGHUP)) {}

// GLib gives a signal its default action again once no source watches it.
SessionEndWatch::~SessionEndWatch() {
    g_source_remove(terminate_);
    g_source_remove(hangUp_);
}

void SessionEndWatch::arrived(int signal) {
    if (tell_()) return;
    // The watching source still exists, so the default action must be set by hand before the
    // raise, or GLib would catch the signal again.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace korvel::gtk
