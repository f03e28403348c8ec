/*
 * Answers the window-system calls that need only the window list and the per-thread queues,
 * leaving the list itself (findRecord) and the waking of a waiting getMessage (wakeWaiting) to the
 * derived system. Every read of the list or the queues happens under mutex_, and each post is
 * followed by wakeWaiting while that lock is still held. Posted messages go to the queue of the
 * thread that made the window. dispatchMessage hands them on through the derived sendMessage,
 * which can use procOf to reach the procedure of the window's class.
 */
#include "platform/common/listed_window_system.h"

namespace korvel {

ThreadId ListedWindowSystem::currentThreadId() {
    // ThreadQueues has no lock of its own, and a thread's first call here also adds it to the id
    // map.
    std::lock_guard guard(mutex_);
    return queues_.current();
}

bool ListedWindowSystem::translateMessage(const Msg&) {
    return false;
}

std::intptr_t ListedWindowSystem::dispatchMessage(const Msg& msg) {
    // A quit from ThreadQueues::take carries no window, so it is answered 0 without any procedure.
    if (msg.window == kNoWindow) return 0;
    return sendMessage(msg.window, msg.message, msg.wParam, msg.lParam);
}

bool ListedWindowSystem::isDialogMessage(WindowHandle, const Msg&) {
    return false;
}

WindowHandle ListedWindowSystem::getAncestor(WindowHandle window, int) {
    // No parent chain is kept here, so every flag gives the live window itself.
    return isWindow(window) ? window : kNoWindow;
}

bool ListedWindowSystem::postMessage(WindowHandle window, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t lParam) {
    std::lock_guard guard(mutex_);
    const WindowRecord* r = findRecord(window);
    if (!r) return false;
    queues_.post(r->thread, Msg{window, message, wParam, lParam});
    // Called before the guard is released, as wakeWaiting requires.
    wakeWaiting();
    return true;
}

void ListedWindowSystem::postQuitMessage(int) {
    std::lock_guard guard(mutex_);
    // The quit goes to the calling thread's queue, and the exit code is not kept.
    queues_.postQuit(queues_.current());
    wakeWaiting();
}

bool ListedWindowSystem::registerClass(const WindowClass& windowClass) {
    std::lock_guard guard(mutex_);
    // A second class under the same name is refused, and the first one is kept.
    return classes_.emplace(windowClass.name, windowClass).second;
}

bool ListedWindowSystem::isWindow(WindowHandle window) {
    std::lock_guard guard(mutex_);
    return findRecord(window) != nullptr;
}

std::intptr_t ListedWindowSystem::getWindowStyle(WindowHandle window) {
    std::lock_guard guard(mutex_);
    const WindowRecord* r = findRecord(window);
    return r ? r->style : 0;
}

bool ListedWindowSystem::isFullscreen(WindowHandle window) {
    std::lock_guard guard(mutex_);
    const WindowRecord* r = findRecord(window);
    return r && r->fullscreen;
}

bool ListedWindowSystem::getWindowPlacement(WindowHandle window, yerlesim& placement) {
    std::lock_guard guard(mutex_);
    const WindowRecord* r = findRecord(window);
    if (!r) return false;
    placement.Flags = 0;
    placement.ShowCmd = static_cast<std::uint32_t>(r->state);
    placement.MinX = placement.MinY = placement.MaxX = placement.MaxY = 0;
    placement.L = r->normal.left;
    placement.T = r->normal.top;
    placement.R = r->normal.right;
    placement.B = r->normal.bottom;
    return true;
}

MonitorHandle ListedWindowSystem::monitorFromWindow(WindowHandle window, std::uint32_t flags) {
    // Only the rectangle is copied under the lock, and the lock is released before monitorFromRect
    // runs.
    Rect rect;
    {
        std::lock_guard guard(mutex_);
        const WindowRecord* r = findRecord(window);
        if (!r) return kNoMonitor;
        rect = r->rect;
    }
    return monitorFromRect(rect, flags);
}

WindowProc ListedWindowSystem::procOf(WindowHandle window) const {
    std::lock_guard guard(mutex_);
    const WindowRecord* r = findRecord(window);
    if (!r) return nullptr;
    auto found = classes_.find(r->className);
    return found == classes_.end() ? nullptr : found->second.proc;
}

}  // namespace korvel
