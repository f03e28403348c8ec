/*
 * Runs posted work on one thread that starts on demand, in posting order: post queues and starts
 * the thread when none runs, loop runs one item at a time with the lock released, and finish
 * drains the queue, then joins.
 */
#include "webview/worker.h"

#include <utility>

namespace korvel {

SerialWorker::~SerialWorker() {
    finish();
}

void SerialWorker::post(std::function<void()> work) {
    std::lock_guard guard(m_);
    queue_.push_back(std::move(work));
    if (!thread_.joinable()) {
        // Cleared before each new thread: left set from a finish, the new thread would end at its
        // first empty queue while thread_ still looked joinable, and later posts would never run.
        finishing_ = false;
        thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_one();
}

void SerialWorker::finish() {
    std::thread ending;
    {
        std::lock_guard guard(m_);
        finishing_ = true;
        ending = std::move(thread_);
    }
    wake_.notify_one();
    if (ending.joinable()) ending.join();
}

void SerialWorker::loop() {
    std::unique_lock lock(m_);
    for (;;) {
        wake_.wait(lock, [this] { return finishing_ || !queue_.empty(); });
        if (queue_.empty()) return;
        std::function<void()> work = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        work();
        lock.lock();
    }
}

}  // namespace korvel
