// Test helper, a program that uses a folder the way the product's removal meets it:
//   remove <folder> <ready> <release>  asks the platform's System to remove the folder once this
//                                      program has ended, then lives on
//   hold <file> <ready> <release>      holds the file open without delete sharing
// Each writes the file <ready> when it has done its part and ends once the file <release>
// exists: 0 when all went well, 1 when its part failed, 2 when asked for something else.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/win32/utf16.h"

namespace {

bool exists(const wchar_t* path) {
    return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

void touch(const wchar_t* path) {
    CloseHandle(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) return 2;
    const std::wstring what = argv[1];
    std::unique_ptr<korvel::System> system = korvel::makeSystem(0, nullptr);
    HANDLE held = INVALID_HANDLE_VALUE;
    if (what == L"remove") {
        if (!system->removeFolderLater(korvel::win32::utf8(argv[2]))) return 1;
    } else if (what == L"hold") {
        held = CreateFileW(argv[2], GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
        if (held == INVALID_HANDLE_VALUE) return 1;
    } else {
        return 2;
    }
    touch(argv[3]);
    while (!exists(argv[4])) Sleep(20);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    return 0;
}
