// Handling the thread's messages in a test, where the stand-in runtime's completions and events
// and a host's queued tasks arrive.
#pragma once

#include <windows.h>

namespace korvel::test {

// Handles the thread's messages until `done` holds or five seconds have passed.
template <class Condition>
bool pumpUntil(Condition done) {
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (!done()) {
        if (GetTickCount64() > deadline) return false;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

}  // namespace korvel::test
