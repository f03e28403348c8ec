/*
 * Tests process starting and command-line building by running a helper program and checking that
 * the file named by KORVEL_ARGV_RECORD holds the arguments passed, NUL-terminated. The fixture
 * points that variable at each test's own scratch folder, and recorded() reads the file back. The
 * waiting runs also check the exit status the helper takes from KORVEL_ARGV_EXIT, while the
 * non-waiting run polls the file. Other tests pin down the quoting rules and run cmd.exe through
 * startCommand.
 */
#include "platform/win32/process_start.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/win32/command_line.h"
#include "platform/win32/utf16.h"
#include "test_paths.h"

namespace korvel::win32 {
namespace {

class ProcessStart : public ::testing::Test {
protected:
    void SetUp() override {
        SetEnvironmentVariableW(L"KORVEL_ARGV_RECORD", (scratch.path() / "argv").wstring().c_str());
        // Cleared so the status set by one test does not carry into the next; the helper then
        // exits with 0.
        SetEnvironmentVariableW(L"KORVEL_ARGV_EXIT", nullptr);
    }
    void TearDown() override { SetEnvironmentVariableW(L"KORVEL_ARGV_RECORD", nullptr); }

    std::string helper() const { return (test::executableFolder() / "argv_record.exe").string(); }

    // Splits the file at each NUL byte; bytes after the last NUL are dropped, and a missing file
    // gives an empty list, which the polling test relies on.
    std::vector<std::string> recorded() const {
        std::ifstream file(scratch.path() / "argv", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        std::vector<std::string> args;
        std::string all = bytes.str(), arg;
        for (char c : all) {
            if (c == '\0') {
                args.push_back(arg);
                arg.clear();
            } else {
                arg.push_back(c);
            }
        }
        return args;
    }

    test::ScratchFolder scratch;
};

TEST_F(ProcessStart, ArgumentsArriveUnchanged) {
    // Covers empty text, embedded quotes, trailing and doubled backslashes before quotes, tabs,
    // non-ASCII text and shell metacharacters, each of which must survive quoting and the child's
    // parsing byte for byte.
    std::vector<std::string> args = {
        "plain",
        "with space",
        "",
        "quote\"inside",
        "\"",
        "trail\\",
        "trail\\ space\\",
        "a\\\\b",
        "\\\"",
        "tab\there",
        "ünïcode ş",
        "url.dll,FileProtocolHandler",
        "https://x.test/a?b=c&d=e",
        "C:\\Program Files\\KORVEL\\",
        "-Command",
        "& { 'x' }",
    };
    Result<unsigned long> status = startProcess(helper(), args, {.hidden = true, .wait = true});
    ASSERT_TRUE(status) << status.error().message;
    EXPECT_EQ(*status, 0u);
    EXPECT_EQ(recorded(), args);
}

// A program that may come in front starts held until its right to is passed on, then runs.
TEST_F(ProcessStart, WaitingGivesExitStatus) {
    SetEnvironmentVariableW(L"KORVEL_ARGV_EXIT", L"7");
    // Both settings must deliver the same argument and exit status 7.
    for (const bool inFront : {false, true}) {
        SCOPED_TRACE(inFront ? "in front" : "as any");
        Result<unsigned long> status =
            startProcess(helper(), {"x"}, {.hidden = true, .wait = true, .inFront = inFront});
        ASSERT_TRUE(status) << status.error().message;
        EXPECT_EQ(*status, 7u);
        EXPECT_EQ(recorded(), std::vector<std::string>{"x"});
    }
}

TEST_F(ProcessStart, WithoutWaitingReturnsAtOnceAndTheProgramRuns) {
    ASSERT_TRUE(startProcess(helper(), {"later"}));
    // Polls for up to 100 × 50 ms, five seconds, because the call returns without waiting for the
    // helper to write anything.
    for (int i = 0; i < 100 && recorded().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(recorded(), std::vector<std::string>{"later"});
}

TEST_F(ProcessStart, FailuresAreReported) {
    Result<unsigned long> missing = startProcess("korvel-no-such-program", {}, {.wait = true});
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().message.find("korvel-no-such-program: "), std::string::npos);
    // An argument holding NUL cannot be passed on, so the start fails.
    EXPECT_FALSE(startProcess(helper(), {std::string("a\0b", 3)}));
}

TEST(CommandLine, QuotesOnlyWhatNeedsIt) {
    EXPECT_EQ(commandLine(L"rundll32", {L"url.dll,FileProtocolHandler", L"https://a.test/"}),
              L"rundll32 url.dll,FileProtocolHandler https://a.test/");
    EXPECT_EQ(quoteArgument(L""), L"\"\"");
    EXPECT_EQ(quoteArgument(L"a b\\"), L"\"a b\\\\\"");
    EXPECT_EQ(quoteArgument(L"a\\\"b"), L"\"a\\\\\\\"b\"");
    EXPECT_EQ(quoteArgument(L"C:\\a\\b"), L"C:\\a\\b");
    // the interpreter drops the first and the last quote and runs the rest as written
    EXPECT_EQ(interpreterCommandLine(L"C:\\Windows\\System32\\cmd.exe",
                                     L"ping 127.0.0.1 -n 3 > nul & rmdir /S /Q \"C:\\a b\""),
              L"C:\\Windows\\System32\\cmd.exe /C \"ping 127.0.0.1 -n 3 > nul & rmdir /S /Q "
              L"\"C:\\a b\"\"");
}

// The marker path holds a space and an ampersand, so echo only writes it intact if the command
// text reaches cmd.exe as written; exit 3 checks the status.
TEST_F(ProcessStart, TheInterpreterRunsItsCommandAsWritten) {
    const std::string marker = scratch / "a b & c";
    wchar_t system[MAX_PATH];
    UINT n = GetSystemDirectoryW(system, MAX_PATH);
    const std::string cmd = utf8(std::wstring(system, n)) + "\\cmd.exe";
    Result<unsigned long> status = startCommand(cmd, "echo x> \"" + marker + "\" & exit 3",
                                                {.hidden = true, .wait = true}, "");
    ASSERT_TRUE(status) << status.error().message;
    EXPECT_EQ(*status, 3u);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(marker)));
}

}  // namespace
}  // namespace korvel::win32
