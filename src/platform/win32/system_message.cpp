/*
 * Turns an error code into the system's text, trimmed of its trailing line break, with a
 * hexadecimal fallback when there is none.
 */
#include "platform/win32/system_message.h"

#include <windows.h>

#include <cstdio>

#include "platform/win32/utf16.h"

namespace korvel::win32 {

std::string systemMessage(unsigned long code) {
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    if (length > 0 && buffer) text = utf8(std::wstring_view(buffer, length));
    LocalFree(buffer);
    // Strips the CR, LF and spaces that the system text ends with.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    if (text.empty()) {
        char fallback[32];
        // Eight hex digits, zero-padded: code 0x1234 gives "error 0x00001234".
        std::snprintf(fallback, sizeof fallback, "error 0x%08lx", code);
        text = fallback;
    }
    return text;
}

}  // namespace korvel::win32
