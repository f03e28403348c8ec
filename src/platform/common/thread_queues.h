// The posted-message queue of each thread, for the window systems that have no system queue to
// post to. Not locked: its owner holds its own lock around every call.
#pragma once

#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <thread>

#include "platform/window_system.h"

namespace korvel {

class ThreadQueues {
public:
    // Threads are numbered in the order they first ask, from `firstId` on.
    explicit ThreadQueues(ThreadId firstId) : firstId_(firstId) {}

    // The calling thread's id, given (with an empty queue) the first time it asks.
    ThreadId current();

    void post(ThreadId thread, const Msg& message);
    void postQuit(ThreadId thread);
    // The next posted message, else a quit asked for (once: wm::Quit for no window), else none.
    std::optional<Msg> take(ThreadId thread);
    // The next posted message, leaving a quit asked for where it is.
    std::optional<Msg> takePosted(ThreadId thread);
    // Whether `take` would give something.
    bool ready(ThreadId thread) const;

    std::size_t pending(ThreadId thread) const;
    bool quitPosted(ThreadId thread) const;

private:
    struct Queue {
        std::deque<Msg> messages;
        bool quit = false;
    };
    const Queue* find(ThreadId thread) const;

    const ThreadId firstId_;
    std::map<std::thread::id, ThreadId> ids_;
    std::map<ThreadId, Queue> queues_;
};

}  // namespace korvel
