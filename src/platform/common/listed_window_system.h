// The part of a window system that keeps its own list of windows and its own queue for each
// thread (GTK and the in-memory model): the operations that only read that list and queue, which
// such systems answer alike. What a system does with its windows stays in the system itself.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "platform/common/thread_queues.h"
#include "platform/common/window_record.h"
#include "platform/window_system.h"

namespace korvel {

class ListedWindowSystem : public WindowSystem {
public:
    // Calls the window procedure at once, as the platform does for its own events.
    virtual std::intptr_t sendMessage(WindowHandle window, std::uint32_t message,
                                      std::uintptr_t wParam, std::intptr_t lParam) = 0;

    ThreadId currentThreadId() override;
    bool translateMessage(const Msg& msg) override;
    std::intptr_t dispatchMessage(const Msg& msg) override;
    bool isDialogMessage(WindowHandle dialog, const Msg& msg) override;
    WindowHandle getAncestor(WindowHandle window, int flags) override;
    bool postMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                     std::intptr_t lParam) override;
    void postQuitMessage(int exitCode) override;
    bool registerClass(const WindowClass& windowClass) override;
    bool isWindow(WindowHandle window) override;
    std::intptr_t getWindowStyle(WindowHandle window) override;
    bool isFullscreen(WindowHandle window) override;
    bool getWindowPlacement(WindowHandle window, yerlesim& placement) override;
    MonitorHandle monitorFromWindow(WindowHandle window, std::uint32_t flags) override;

protected:
    // Threads are numbered from `firstThread` on.
    explicit ListedWindowSystem(ThreadId firstThread) : queues_(firstThread) {}

    // The record of a window that is alive, or nullptr. Called with mutex_ held.
    virtual const WindowRecord* findRecord(WindowHandle window) const = 0;
    // Something was put in a thread's queue: wakes a getMessage waiting for it. Called with
    // mutex_ held.
    virtual void wakeWaiting() = 0;

    // The procedure of the class of a window that is alive, or nullptr.
    WindowProc procOf(WindowHandle window) const;

    mutable std::mutex mutex_;
    ThreadQueues queues_;
    std::map<std::string, WindowClass> classes_;
};

}  // namespace korvel
