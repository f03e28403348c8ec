// Functions of a library of the system looked up at run time, from the system folder only: a
// library the system does not keep loaded would otherwise be looked for beside the executable
// first (a folder of downloads, the per-user install folder).
#pragma once

#include <windows.h>

namespace korvel::win32 {

// The library from the system folder; null when it is not there.
inline HMODULE systemLibrary(const wchar_t* name) {
    return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// Sets `function` to the library's export of that name; false (and null) when it has none.
template <class Function>
bool findFunction(HMODULE library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
}

}  // namespace korvel::win32
