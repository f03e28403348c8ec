/*
 * Numbers each thread the first time it asks and keeps a deque of posted messages and a quit flag
 * under each number. post, postQuit, take and takePosted create a missing queue through
 * operator[]. ready, pending and quitPosted look one up with find and answer as if it were empty,
 * without adding it.
 */
#include "platform/common/thread_queues.h"

namespace korvel {

ThreadId ThreadQueues::current() {
    auto [entry, added] = ids_.try_emplace(std::this_thread::get_id(), 0);
    if (added) {
        // The new entry is already counted in ids_, so the first thread gets firstId_, the second
        // firstId_ + 1, and so on.
        entry->second = firstId_ + static_cast<ThreadId>(ids_.size() - 1);
        // Creates the thread's empty queue, so the const readers find it.
        queues_[entry->second];
    }
    return entry->second;
}

void ThreadQueues::post(ThreadId thread, const Msg& message) {
    queues_[thread].messages.push_back(message);
}

void ThreadQueues::postQuit(ThreadId thread) {
    queues_[thread].quit = true;
}

std::optional<Msg> ThreadQueues::take(ThreadId thread) {
    // Posted messages come before a quit, so a quit asked for after three posts is given after
    // those three.
    if (std::optional<Msg> posted = takePosted(thread)) return posted;
    Queue& queue = queues_[thread];
    if (queue.quit) {
        // Cleared, so the quit is given once; a later postQuit sets it again.
        queue.quit = false;
        return Msg{kNoWindow, wm::Quit, 0, 0};
    }
    return std::nullopt;
}

std::optional<Msg> ThreadQueues::takePosted(ThreadId thread) {
    Queue& queue = queues_[thread];
    if (queue.messages.empty()) return std::nullopt;
    const Msg message = queue.messages.front();
    queue.messages.pop_front();
    return message;
}

bool ThreadQueues::ready(ThreadId thread) const {
    const Queue* queue = find(thread);
    return queue && (!queue->messages.empty() || queue->quit);
}

std::size_t ThreadQueues::pending(ThreadId thread) const {
    const Queue* queue = find(thread);
    return queue ? queue->messages.size() : 0;
}

bool ThreadQueues::quitPosted(ThreadId thread) const {
    const Queue* queue = find(thread);
    return queue && queue->quit;
}

const ThreadQueues::Queue* ThreadQueues::find(ThreadId thread) const {
    auto found = queues_.find(thread);
    return found == queues_.end() ? nullptr : &found->second;
}

}  // namespace korvel
