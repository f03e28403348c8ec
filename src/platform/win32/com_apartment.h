// COM on the calling thread for the length of one piece of work.
#pragma once

#include <objbase.h>

namespace korvel::win32 {

// Enters a single-threaded apartment unless the thread is in one already (the UI thread enters
// it at start); a thread already in the multi-threaded apartment stays there, which the shell's
// objects also serve. Leaves only what it entered.
class ComApartment {
public:
    ComApartment() {
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        entered_ = hr == S_OK || hr == S_FALSE;
    }
    ~ComApartment() {
        if (entered_) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    bool entered_ = false;
};

}  // namespace korvel::win32
