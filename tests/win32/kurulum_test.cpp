// Installation on the real Win32 platform layer under Wine: a stand-in PowerShell in the system
// folder records how it was started; the real command interpreter removes the install folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "domain/katalog.h"
#include "install/kurulum.h"
#include "install/powershell.h"
#include "kutusuz_sistem.h"
#include "test_paths.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

std::string utf8(const fs::path& p) {
    std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

std::string bytesOf(const fs::path& p) {
    std::ifstream file(p, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

struct PowerShellRun {
    std::string how;  // "hidden=1 console=0"
    std::vector<std::string> args;
};

class WineKurulum : public ::testing::Test {
protected:
    void SetUp() override {
        // a user folder whose path holds both kinds of apostrophe and a Turkish letter
        user = scratch.path() / fs::path(u8"O'Neil\u2019\u015f");
        local = user / "AppData" / "Local";
        fs::create_directories(user / "Desktop");
        setVariable(L"USERPROFILE", user);
        setVariable(L"LOCALAPPDATA", local);
        setVariable(L"APPDATA", user / "AppData" / "Roaming");
        setVariable(L"KORVEL_PS_RECORD", scratch.path() / "powershell-runs");
        SetEnvironmentVariableW(L"KORVEL_PS_EXIT", nullptr);
        expectPowerShellStandIn();
    }
    void TearDown() override {
        SetCurrentDirectoryW(test::executableFolder().c_str());
        for (const wchar_t* name : {L"USERPROFILE", L"LOCALAPPDATA", L"APPDATA",
                                    L"KORVEL_PS_RECORD", L"KORVEL_PS_EXIT"}) {
            SetEnvironmentVariableW(name, nullptr);
        }
    }

    static void setVariable(const wchar_t* name, const fs::path& value) {
        SetEnvironmentVariableW(name, value.wstring().c_str());
    }

    // place_standins.sh has put the stand-in where Windows keeps PowerShell.
    void expectPowerShellStandIn() {
        const fs::path placed =
            fs::path(sys.systemFolder()) / "WindowsPowerShell" / "v1.0" / "powershell.exe";
        ASSERT_EQ(bytesOf(placed), bytesOf(test::executableFolder() / "powershell_standin.exe"))
            << "the prefix's PowerShell is not the stand-in";
    }

    std::vector<PowerShellRun> runs() const {
        std::vector<PowerShellRun> found;
        std::string all = bytesOf(scratch.path() / "powershell-runs");
        std::size_t start = 0;
        for (std::size_t end; (end = all.find('\x1e', start)) != std::string::npos;
             start = end + 1) {
            std::string record = all.substr(start, end - start);
            PowerShellRun run;
            std::size_t line = record.find('\n');
            run.how = record.substr(0, line);
            std::string arg;
            for (char c : record.substr(line + 1)) {
                if (c == '\0') {
                    run.args.push_back(arg);
                    arg.clear();
                } else {
                    arg.push_back(c);
                }
            }
            found.push_back(run);
        }
        return found;
    }

    static void expectPowerShellArguments(const PowerShellRun& run) {
        EXPECT_EQ(run.how, "hidden=1 console=0");
        ASSERT_EQ(run.args.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(run.args.begin(), run.args.end() - 1),
                  (std::vector<std::string>{"-NoProfile", "-NonInteractive", "-ExecutionPolicy",
                                            "Bypass", "-Command"}));
    }

    test::ScratchFolder scratch;
    test::KutusuzSistem sys;
    fs::path user, local;
};

TEST_F(WineKurulum, SuiteReachesPowerShellHiddenWithItsArgumentsIntactAndWaits) {
    Result<std::string> program = kur(sys, {"dorun"});
    ASSERT_TRUE(program) << program.error().message;
    const fs::path installed = local / "Programs" / "KORVEL";
    EXPECT_EQ(*program, utf8(installed / "KORVEL.exe"));
    EXPECT_EQ(bytesOf(installed / "KORVEL.exe"), bytesOf(*sys.executablePath()));
    EXPECT_TRUE(fs::is_regular_file(installed / "simge" / "korvel.ico"));

    // both runs have ended and recorded themselves by the time kur returns
    const std::vector<PowerShellRun> got = runs();
    ASSERT_EQ(got.size(), 2u);
    for (const PowerShellRun& run : got) expectPowerShellArguments(run);
    const std::string startMenu = utf8(user / "AppData" / "Roaming" / "Microsoft" / "Windows" /
                                       "Start Menu" / "Programs" / "KORVEL");
    const std::string shortcuts = got[0].args[5];
    EXPECT_EQ(shortcuts.rfind("$w=New-Object -ComObject WScript.Shell;$k=$w.CreateShortcut(" +
                                  psDize(startMenu + "\\KORVEL Masaüstü.lnk") + ");",
                              0),
              0u)
        << shortcuts;
    EXPECT_NE(shortcuts.find("O''Neil\u2019\u2019\u015f"), std::string::npos);
    EXPECT_NE(shortcuts.find("$k.Description='Ön muhasebe, stok, e-fatura ve kasa';"),
              std::string::npos);
    EXPECT_EQ(got[1].args[5].rfind("$p='HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\"
                                   "Uninstall\\KORVEL-Masaustu';",
                                   0),
              0u);
    EXPECT_NE(got[1].args[5].find("Set-ItemProperty $p DisplayName 'KORVEL Masaüstü';"),
              std::string::npos);
}

TEST_F(WineKurulum, EditionGetsTheShortcutRunsExitStatus) {
    SetEnvironmentVariableW(L"KORVEL_PS_EXIT", L"1");
    Result<std::string> program = tekilKur(sys, *bul("lms"));
    ASSERT_FALSE(program);
    EXPECT_EQ(program.error().message, "exit status 1");
    EXPECT_TRUE(fs::is_regular_file(local / "Programs" / "KORVEL-lms" / "LMS.exe"));
    EXPECT_TRUE(fs::is_regular_file(local / "Programs" / "KORVEL-lms" / "lms.ico"));
    const std::vector<PowerShellRun> got = runs();
    ASSERT_EQ(got.size(), 1u);  // no entry after a failed shortcut run
    expectPowerShellArguments(got[0]);
    EXPECT_NE(got[0].args[5].find("ARVELO.lnk"), std::string::npos);
}

TEST_F(WineKurulum, RemovalTakesTheInstallFolderAboutTwoSecondsLaterAndNothingElse) {
    const fs::path installed = local / "Programs" / "KORVEL";
    const fs::path beside = local / "Programs" / "KORVEL-lms";
    const fs::path data = local / "KORVEL" / "Veri";
    for (const fs::path& folder : {installed / "simge", beside, data}) {
        fs::create_directories(folder);
        std::ofstream(folder / "dosya") << "x";
    }
    // as when the installed program was started from its shortcut
    ASSERT_TRUE(SetCurrentDirectoryW(installed.c_str()));

    const auto started = std::chrono::steady_clock::now();
    kaldir(sys);
    ASSERT_EQ(sys.kutular.size(), 1u);
    EXPECT_EQ(sys.kutular[0],
              "KORVEL Masaüstü|KORVEL Masaüstü kaldırıldı. Uygulama verileriniz sunucuda durur; "
              "yeniden kurduğunuzda kaldığınız yerden devam edersiniz.");
    const std::vector<PowerShellRun> got = runs();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].args.back(),
              "Remove-Item "
              "'HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\KORVEL-Masaustu' "
              "-Recurse -Force -ErrorAction SilentlyContinue");

    SetCurrentDirectoryW(test::executableFolder().c_str());
    while (fs::exists(installed) &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(30)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_FALSE(fs::exists(installed));
    EXPECT_GE(took, std::chrono::milliseconds(1500));
    EXPECT_TRUE(fs::exists(beside / "dosya"));
    EXPECT_TRUE(fs::exists(data / "dosya"));
}

TEST_F(WineKurulum, DelayedRemovalRefusesWhatTheInterpreterWouldReadDifferently) {
    for (const char* name : {"100%PATH%", "a%b"}) {
        const fs::path folder = local / "Programs" / name;
        fs::create_directories(folder);
        EXPECT_FALSE(sys.removeFolderLater(utf8(folder))) << name;
        EXPECT_TRUE(fs::exists(folder));
    }
    EXPECT_FALSE(sys.removeFolderLater(utf8(local) + "\\x\"y"));
    EXPECT_FALSE(sys.removeFolderLater("Programs\\KORVEL"));
    EXPECT_FALSE(sys.removeFolderLater("C:\\"));
    EXPECT_FALSE(sys.removeFolderLater(""));
}

}  // namespace
}  // namespace korvel
