// Text crossing the Windows API boundary: UTF-8 inside the program, UTF-16 outside.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvel::win32 {

// The UTF-16 form of a UTF-8 text, or nothing when the text holds a NUL character
// (such a text cannot be passed as a zero-terminated string). Invalid UTF-8 sequences
// become U+FFFD.
std::optional<std::wstring> utf16(std::string_view text);

// The UTF-16 form, or an empty text when the text cannot be converted.
std::wstring utf16OrEmpty(std::string_view text);

// The UTF-8 form of a UTF-16 text; a null pointer gives an empty text.
std::string utf8(const wchar_t* text);
std::string utf8(std::wstring_view text);

// A text as a zero-terminated UTF-16 string for a call that takes "no text" as a null
// pointer: holds nothing when the text cannot be converted.
class WideArg {
public:
    explicit WideArg(std::string_view text) : value_(utf16(text)) {}
    const wchar_t* get() const { return value_ ? value_->c_str() : nullptr; }
    bool converted() const { return value_.has_value(); }

private:
    std::optional<std::wstring> value_;
};

}  // namespace korvel::win32
