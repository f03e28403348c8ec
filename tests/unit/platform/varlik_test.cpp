/*
 * Checks the embedded asset lookup. varlik returns an asset's bytes by path, or an empty view for
 * an unknown path. varlikVar tells whether a path exists, and varlikAdlari lists every name in
 * sorted order.
 */
#include "platform/varlik.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvel {
namespace {

TEST(Varlik, IconsAreEmbeddedWithTheirBytes) {
    std::string_view ico = varlik("simge/lms.ico");
    ASSERT_GE(ico.size(), 6u);
    EXPECT_EQ(ico.substr(0, 4), std::string_view("\0\0\1\0", 4));  // icon file header
    std::string_view png = varlik("simge/korvel.png");
    ASSERT_GE(png.size(), 8u);
    // Offset 1 skips the signature's first byte, which is not a letter.
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(Varlik, UnknownPathGivesNothing) {
    EXPECT_TRUE(varlik("simge/yok.ico").empty());
    EXPECT_FALSE(varlikVar("simge/yok.ico"));
    EXPECT_TRUE(varlikVar("simge/olvin.png"));
}

TEST(Varlik, NamesAreSorted) {
    auto adlar = varlikAdlari();
    EXPECT_TRUE(std::is_sorted(adlar.begin(), adlar.end()));
}

}  // namespace
}  // namespace korvel
