// The host's log: one line per call on standard error, prefixed with the local date and time.
#include "platform/host_log.h"

#include <gtest/gtest.h>

#include <cctype>

namespace korvel {
namespace {

TEST(Log, LinesCarryTheLocalDateAndTime) {
    ::testing::internal::CaptureStderr();
    logLine("invalid RPC message: x");
    const std::string line = ::testing::internal::GetCapturedStderr();
    // "2026/12/15 10:55:00 invalid RPC message: x\n"
    ASSERT_EQ(line.size(), 20 + 22 + 1) << line;
    const std::string shape = "dddd/dd/dd dd:dd:dd ";
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd') {
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[i]))) << line;
        } else {
            EXPECT_EQ(line[i], shape[i]) << line;
        }
    }
    EXPECT_EQ(line.substr(20), "invalid RPC message: x\n");
}

TEST(Log, HexadecimalForms) {
    EXPECT_EQ(hex08(0x80070002u), "80070002");
    EXPECT_EQ(hex08(0x2au), "0000002a");
    EXPECT_EQ(hexUpper(0x80004005u), "80004005");
    EXPECT_EQ(hexUpper(0xabcu), "ABC");
}

}  // namespace
}  // namespace korvel
