/*
 * Checks cssPageSize, which turns a page-size text into a millimetre width and height. It accepts
 * two lengths with units, or one length that is used for both sides. It returns no value for
 * keywords, bare numbers, zero or negative sizes, three lengths, lengths written together, and
 * unknown units.
 */
#include "platform/page_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace korvel {
namespace {

// Conversions traced from the cases: 1cm is 10mm and 1in is 25.4mm. 72pt and 96px are each one
// inch, so 144pt gives 50.8 and 192px gives 50.8.
TEST(PageSize, ReadsTwoLengthsOrOneForASquare) {
    const struct {
        std::string_view text;
        double width, height;
    } cases[] = {
        {"58mm 40mm", 58, 40},
        {"  210mm\t297mm ", 210, 297},
        {"52.5mm 29.7mm", 52.5, 29.7},
        {"10.5cm 5.94cm", 105, 59.4},
        {"2in 1in", 50.8, 25.4},
        {"72pt 144pt", 25.4, 50.8},
        {"96px 192px", 25.4, 50.8},
        {"100mm", 100, 100},
    };
    for (const auto& c : cases) {
        const std::optional<PageSizeMm> size = cssPageSize(c.text);
        ASSERT_TRUE(size) << c.text;
        // The 1e-9 tolerance absorbs rounding in unit conversions such as 5.94cm to 59.4mm.
        EXPECT_NEAR(size->width, c.width, 1e-9) << c.text;
        EXPECT_NEAR(size->height, c.height, 1e-9) << c.text;
    }
}

TEST(PageSize, LeavesKeywordsAndAnythingElseToThePrinter) {
    for (std::string_view text : {"", "   ", "auto", "A4", "A4 landscape", "landscape", "58mm 40mm 3mm",
                                  "58 40", "58mm 0mm", "-58mm 40mm", "58mm40mm", "mm mm", "58em 40em",
                                  "58mmx 40mm"}) {
        // Any text outside the accepted forms must give no size, so the caller keeps the printer's
        // own default.
        EXPECT_FALSE(cssPageSize(text)) << text;
    }
}

}  // namespace
}  // namespace korvel
