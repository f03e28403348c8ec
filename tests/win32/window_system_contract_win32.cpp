// The window-system contract against the real user32 window layer.
#include <windows.h>

#include "contract/window_system_contract.h"
#include "platform/win32/window_system_win32.h"

namespace korvel::contract {

const Backend& contractBackend() {
    static const Backend backend{
        [] { return std::make_unique<win32::Win32WindowSystem>(); },
        [](WindowSystem&, const std::function<bool()>& condition) {
            // The wait gives up after 30 seconds of steady-clock time, so a condition that never
            // holds fails the contract case instead of hanging it.
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (!condition()) {
                if (std::chrono::steady_clock::now() > end) return false;
                // Each pass dispatches every message queued for this thread, with no window filter
                // and no TranslateMessage. It then sleeps 20 ms before testing the condition
                // again.
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            return true;
        },
        [](WindowSystem&, std::chrono::milliseconds) {}};  // the message loop waits for them
    return backend;
}

}  // namespace korvel::contract
