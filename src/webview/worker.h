// One thread of a host that runs the calls of its later() functions, one at a time in the order
// they were handed over, so that calls off the UI thread keep the page's call order among
// themselves.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace korvel {

class SerialWorker {
public:
    SerialWorker() = default;
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;
    // Waits for the work under way and the work queued behind it (see finish).
    ~SerialWorker();

    // Queues one piece of work; the thread starts with the first. post and finish are called
    // from one thread (the host's UI thread).
    void post(std::function<void()> work);
    // Runs everything posted so far to its end, then ends the thread; a later post starts a new
    // one.
    void finish();

private:
    void loop();

    std::mutex m_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool finishing_ = false;
    std::thread thread_;
};

}  // namespace korvel
