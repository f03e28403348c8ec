// The kiosk set to start at log-on, on the in-memory platform: Linux's autostart entry where the
// XDG rules put it, Windows's Run value through the exact PowerShell texts, and removal of both.
#include "install/oturum_acilisi.h"

#include <gtest/gtest.h>

#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

// Dereferences yerelBul's result directly, so the tests below need the catalogue to hold an entry
// keyed "olvin".
const uygulama& olvin() {
    return *yerelBul("olvin");
}

TEST(OturumAcilisiLinux, TheAutostartEntryStartsTheProgramKeptRunning) {
    // Only an absolute XDG_CONFIG_HOME is used: an empty value and a relative one both fall back
    // to the home folder's ".config".
    const struct {
        const char* configHome;  // XDG_CONFIG_HOME
        const char* entry;
    } cases[] = {
        {"", "/home/u/.config/autostart/OLVIN Kiosk.desktop"},
        {"relative/ignored", "/home/u/.config/autostart/OLVIN Kiosk.desktop"},
        {"/home/u/ayar", "/home/u/ayar/autostart/OLVIN Kiosk.desktop"},
    };
    for (const auto& c : cases) {
        // Each case gets a new simulated system, so no entry from an earlier case is still on
        // disk.
        SimSystem s(PathStyle::posix);
        s.folders[UserFolder::home] = "/home/u";
        s.env["XDG_CONFIG_HOME"] = c.configHome;
        EXPECT_EQ(acilisGirdisi(s, olvin()), c.entry);
        EXPECT_FALSE(acilistaBasliyor(s, olvin()));

        // The program path holds a space, so the Exec line is checked below with the path in
        // double quotes and "--surekli" after it.
        ASSERT_TRUE(acilistaBaslat(s, olvin(), "/home/u/Programlar/OLVIN ev/OLVIN.exe").ok());
        EXPECT_TRUE(acilistaBasliyor(s, olvin()));
        const std::string text = s.readFile(c.entry).value_or("");
        // The newlines on both sides make the match cover the whole Exec line, not just part of
        // it.
        EXPECT_NE(text.find("\nExec=\"/home/u/Programlar/OLVIN ev/OLVIN.exe\" --surekli\n"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("\nType=Application\n"), std::string::npos) << text;

        ASSERT_TRUE(acilistaBaslatma(s, olvin()).ok());
        EXPECT_FALSE(acilistaBasliyor(s, olvin()));
        EXPECT_TRUE(acilistaBaslatma(s, olvin()).ok()) << "unsetting twice is no error";
    }
}

TEST(OturumAcilisiWindows, TheRunValueIsSetAskedForAndDeleted) {
    SimSystem s(PathStyle::windows);
    s.systemFolderPath = "C:\\Windows\\System32";
    ASSERT_TRUE(acilistaBaslat(s, olvin(), "C:\\Users\\O'Neil\\Programs\\KORVEL-olvin\\OLVIN.exe"));
    ASSERT_TRUE(acilistaBaslatma(s, olvin()));
    // Setting and removing ran before this line; the two queries that follow get exit status 1,
    // which reads as not set, and then 0, which reads as set.
    s.exitStatuses = {1, 0};
    EXPECT_FALSE(acilistaBasliyor(s, olvin()));
    EXPECT_TRUE(acilistaBasliyor(s, olvin()));

    std::vector<std::string> commands;
    // The last argument of each hidden run is the -Command text given to PowerShell.
    for (const SimSystem::Call& c : s.callsOf("runHidden")) commands.push_back(c.args.back());
    const std::string key = "'HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Run'";
    const std::string query = "if ((Get-ItemProperty -Path " + key +
                              " -Name 'KORVEL-olvin' -ErrorAction SilentlyContinue) -eq $null) "
                              "{ exit 1 }";
    // The apostrophe in O'Neil is doubled inside the single-quoted value, and removal uses
    // SilentlyContinue, so a value that is absent is not an error.
    EXPECT_EQ(commands,
              (std::vector<std::string>{
                  "New-ItemProperty -Path " + key +
                      " -Name 'KORVEL-olvin' -Value "
                      "'\"C:\\Users\\O''Neil\\Programs\\KORVEL-olvin\\OLVIN.exe\" --surekli' "
                      "-PropertyType String -Force|Out-Null",
                  "Remove-ItemProperty -Path " + key +
                      " -Name 'KORVEL-olvin' -ErrorAction SilentlyContinue",
                  query,
                  query,
              }));
}

}  // namespace
}  // namespace korvel
