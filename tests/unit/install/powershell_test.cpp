// The PowerShell pieces of installation: quoting, shortcut statements, and how a run is started.
#include "install/powershell.h"

#include <gtest/gtest.h>

#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

TEST(PowerShell, LiteralsDoubleEveryKindOfSingleQuote) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"", "''"},
        {"KORVEL Masaüstü", "'KORVEL Masaüstü'"},
        {"C:\\Users\\O'Neil\\x", "'C:\\Users\\O''Neil\\x'"},
        // PowerShell ends a single-quoted literal at any of U+2018 to U+201B too
        {"C:\\Users\\O\u2019Neil", "'C:\\Users\\O\u2019\u2019Neil'"},
        {"\u2018a\u201ab\u201b", "'\u2018\u2018a\u201a\u201ab\u201b\u201b'"},
        {"'\u2019", "'''\u2019\u2019'"},
        // double quotes (U+201C, U+201D share the first two bytes), $ and ` are plain text here
        {"\u201cx\u201d $env:X `n \"", "'\u201cx\u201d $env:X `n \"'"},
    };
    for (auto [value, literal] : cases) EXPECT_EQ(psDize(value), literal) << value;
}

TEST(PowerShell, RunsTheSystemCopyHiddenWithSixArgumentsAndReportsTheExitStatus) {
    SimSystem s(PathStyle::windows);
    s.systemFolderPath = "C:\\Windows\\System32";
    s.exitStatuses = {0, 1};
    EXPECT_TRUE(ps(s, "Write-Output 'ş'").ok());
    Result<void> failed = ps(s, "exit 1");
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().message, "exit status 1");
    const std::string program = "C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe";
    EXPECT_EQ(s.callsOf("runHidden"),
              (std::vector<SimSystem::Call>{
                  {"runHidden",
                   {program, "-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass",
                    "-Command", "Write-Output 'ş'"}},
                  {"runHidden",
                   {program, "-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass",
                    "-Command", "exit 1"}}}));

    s.failing.insert("runHidden");
    EXPECT_FALSE(ps(s, "x").ok());

    // never by bare name: without a known system folder nothing is started
    SimSystem unknown(PathStyle::windows);
    unknown.systemFolderPath = "";
    EXPECT_FALSE(ps(unknown, "x").ok());
    EXPECT_TRUE(unknown.callsOf("runHidden").empty());
}

}  // namespace
}  // namespace korvel
