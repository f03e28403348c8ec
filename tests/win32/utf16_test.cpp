/*
 * Checks that UTF-8 text round-trips through UTF-16, including characters beyond the Basic
 * Multilingual Plane, and that text holding NUL converts to no value, a null WideArg or an empty
 * string.
 */
#include "platform/win32/utf16.h"

#include <gtest/gtest.h>

namespace korvel::win32 {
namespace {

TEST(Utf16, RoundTripsTurkishAndAstralText) {
    for (std::string text :
         {"", "KORVEL Masaüstü", "çalışma zamanı — ›•…", "\xF0\x9F\x98\x80 emoji"}) {
        std::optional<std::wstring> wide = utf16(text);
        ASSERT_TRUE(wide.has_value()) << text;
        EXPECT_EQ(utf8(*wide), text);
    }
    EXPECT_EQ(*utf16("ü"), std::wstring(L"\u00FC"));
    // A four-byte UTF-8 sequence becomes two UTF-16 units.
    EXPECT_EQ(utf16("\xF0\x9F\x98\x80")->size(), 2u);  // a surrogate pair
}

TEST(Utf16, TextHoldingNulIsNoText) {
    EXPECT_FALSE(utf16(std::string("a\0b", 3)).has_value());
    EXPECT_EQ(WideArg(std::string("a\0b", 3)).get(), nullptr);
    EXPECT_EQ(utf16OrEmpty(std::string("\0", 1)), L"");
    EXPECT_STREQ(WideArg("").get(), L"");
    EXPECT_EQ(utf8(static_cast<const wchar_t*>(nullptr)), "");
}

}  // namespace
}  // namespace korvel::win32
