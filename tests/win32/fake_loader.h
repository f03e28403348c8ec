// The stand-in runtime's loader in a test: loaded from its own folder, where the adapter looks for
// the runtime's loader too, and its test functions looked up.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include "test_paths.h"

namespace korvel::test {

// Loads the stand-in loader, set to make every controller it is asked for; null when it cannot.
inline HMODULE loadFakeLoader() {
    SetDllDirectoryW((executableFolder() / "fake-loader").wstring().c_str());
    SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_CREATE", L"0");
    return LoadLibraryW(L"WebView2Loader");
}

// Takes back what loadFakeLoader set.
inline void leaveFakeLoader() {
    SetDllDirectoryW(nullptr);
    SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_CREATE", nullptr);
}

// Sets `function` to the module's export of that name; the test fails when there is none.
template <class Function>
void exported(HMODULE module, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    ASSERT_NE(function, nullptr) << name;
}

}  // namespace korvel::test
