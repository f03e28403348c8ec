/*
 * Gets this process's executable path. The buffer doubles while the answer fills it exactly,
 * because a full buffer means the path was cut short.
 */
#include "platform/win32/running_program.h"

#include <windows.h>

namespace korvel::win32 {

std::wstring runningProgram() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) return {};
        if (n < path.size()) return path.substr(0, n);
        path.resize(path.size() * 2);
    }
}

}  // namespace korvel::win32
