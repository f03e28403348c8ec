// A window program has no console of its own: a line goes to the standard output handle when the
// starter gave one (a pipe or a file), else to the console of the program that started it.
#include <windows.h>

#include "platform/standard_output.h"
#include "platform/win32/utf16.h"

namespace korvel {

void printLine(std::string_view text) {
    const std::string line = std::string(text) + "\r\n";
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
        if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
        output = GetStdHandle(STD_OUTPUT_HANDLE);
    }
    DWORD mode = 0;
    DWORD written = 0;
    if (GetConsoleMode(output, &mode)) {
        const std::wstring wide = win32::utf16OrEmpty(line);
        WriteConsoleW(output, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    WriteFile(output, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
}

}  // namespace korvel
