/*
 * Checks signatureNumbersFromDer, which reads a DER sequence of two integers, r and s. It returns
 * them as fixed-width big-endian numbers placed side by side, or nothing. Each case gives the
 * encoded bytes and, for accepted input, the eight bytes expected at width 4.
 */
#include "platform/common/der_signature.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// Builds raw bytes from ints. Values above 127 narrow to char and keep their low byte.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += static_cast<char>(v);
    return out;
}

TEST(DerSignature, ReadsOnlyMinimalSequencesOfTwoPositiveIntegers) {
    struct Case {
        const char* name;
        std::string der;
        std::optional<std::string> numbers;  // width 4
    };
    // 0x30 opens the sequence and 0x02 each integer, with short-form lengths only. Accepted
    // numbers are padded on the left to width 4, so 09 becomes 00 00 00 09. A leading zero is
    // allowed only before a byte with its high bit set, and the value zero is refused.
    const Case cases[] = {
        {"full width", bytes({0x30, 0x0c, 0x02, 0x04, 1, 2, 3, 4, 0x02, 0x04, 5, 6, 7, 8}),
         bytes({1, 2, 3, 4, 5, 6, 7, 8})},
        {"short numbers are padded on the left",
         bytes({0x30, 0x07, 0x02, 0x01, 9, 0x02, 0x02, 1, 2}), bytes({0, 0, 0, 9, 0, 0, 1, 2})},
        {"a sign byte before a high bit is dropped",
         bytes({0x30, 0x0d, 0x02, 0x05, 0, 0x80, 1, 2, 3, 0x02, 0x04, 0x7f, 0, 0, 1}),
         bytes({0x80, 1, 2, 3, 0x7f, 0, 0, 1})},
        {"negative r", bytes({0x30, 0x07, 0x02, 0x01, 0x80, 0x02, 0x02, 1, 2}), std::nullopt},
        {"needless leading zero", bytes({0x30, 0x08, 0x02, 0x02, 0, 1, 0x02, 0x02, 1, 2}),
         std::nullopt},
        {"zero alone", bytes({0x30, 0x06, 0x02, 0x01, 0, 0x02, 0x01, 1}), std::nullopt},
        {"wider than the curve",
         bytes({0x30, 0x0d, 0x02, 0x05, 1, 2, 3, 4, 5, 0x02, 0x04, 5, 6, 7, 8}), std::nullopt},
        {"empty integer", bytes({0x30, 0x05, 0x02, 0x00, 0x02, 0x01, 1}), std::nullopt},
        {"one integer", bytes({0x30, 0x03, 0x02, 0x01, 1}), std::nullopt},
        {"three integers", bytes({0x30, 0x09, 0x02, 0x01, 1, 0x02, 0x01, 2, 0x02, 0x01, 3}),
         std::nullopt},
        {"bytes after the sequence", bytes({0x30, 0x06, 0x02, 0x01, 1, 0x02, 0x01, 2, 0}),
         std::nullopt},
        {"sequence length too long", bytes({0x30, 0x07, 0x02, 0x01, 1, 0x02, 0x01, 2}),
         std::nullopt},
        {"integer runs past the end", bytes({0x30, 0x06, 0x02, 0x01, 1, 0x02, 0x05, 2}),
         std::nullopt},
        {"long-form length", bytes({0x30, 0x81, 0x06, 0x02, 0x01, 1, 0x02, 0x01, 2}), std::nullopt},
        {"not a sequence", bytes({0x31, 0x06, 0x02, 0x01, 1, 0x02, 0x01, 2}), std::nullopt},
        {"not an integer", bytes({0x30, 0x06, 0x03, 0x01, 1, 0x02, 0x01, 2}), std::nullopt},
        {"empty", "", std::nullopt},
    };
    // nullopt in the table means the input must be refused.
    for (const Case& c : cases) {
        EXPECT_EQ(signatureNumbersFromDer(c.der, 4), c.numbers) << c.name;
    }
}

}  // namespace
}  // namespace korvel
