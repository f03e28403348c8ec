/*
 * Finds the test executable's folder and makes one scratch folder per object under the temporary
 * folder, deleted again in the destructor.
 */
#include "test_paths.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace korvel::test {

std::filesystem::path executableFolder() {
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, length)).parent_path();
}

ScratchFolder::ScratchFolder() {
    // Process id plus a counter keeps names apart across concurrent processes and across objects
    // within one process.
    static std::atomic<int> counter{0};
    path_ =
        std::filesystem::temp_directory_path() /
        ("korvel-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    // Errors are ignored so the destructor never throws.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace korvel::test
