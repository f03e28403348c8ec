/*
 * Converts between the UTF-8 text used inside the program and the UTF-16 text Windows calls take.
 * Each direction first asks the Win32 converter for the output length, then fills a string of
 * exactly that length.
 */
#include "platform/win32/utf16.h"

#include <windows.h>

namespace korvel::win32 {

std::optional<std::wstring> utf16(std::string_view text) {
    if (text.find('\0') != std::string_view::npos) return std::nullopt;
    if (text.empty()) return std::wstring();
    // With no output buffer the call returns the number of UTF-16 units needed. The input length
    // is passed explicitly, so no terminator is counted: the two bytes of "é" give 1.
    int size =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
    return wide;
}

std::wstring utf16OrEmpty(std::string_view text) {
    return utf16(text).value_or(std::wstring());
}

std::string utf8(std::wstring_view text) {
    if (text.empty()) return {};
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                   0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size,
                        nullptr, nullptr);
    return narrow;
}

std::string utf8(const wchar_t* text) {
    return text ? utf8(std::wstring_view(text)) : std::string();
}

}  // namespace korvel::win32
