// Installation on the real Win32 platform layer under Wine: a stand-in PowerShell in the system
// folder records how it was started; the real command interpreter removes the install folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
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

TEST_F(WineKurulum, RemovalLeavesTheInstallFolderToARemoverAndTouchesNothingElse) {
    const fs::path installed = local / "Programs" / "KORVEL";
    const fs::path beside = local / "Programs" / "KORVEL-lms";
    const fs::path data = local / "KORVEL" / "Veri";
    for (const fs::path& folder : {installed / "simge", beside, data}) {
        fs::create_directories(folder);
        std::ofstream(folder / "dosya") << "x";
    }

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
    // the remover waits for this process, which runs on
    EXPECT_TRUE(fs::exists(installed / "simge" / "dosya"));
    EXPECT_TRUE(fs::exists(beside / "dosya"));
    EXPECT_TRUE(fs::exists(data / "dosya"));
}

// A helper program of this suite, started and not waited for.
class Helper {
public:
    explicit Helper(const std::vector<std::wstring>& args) {
        std::wstring line =
            L"\"" + (test::executableFolder() / "folder_user.exe").wstring() + L"\"";
        for (const std::wstring& a : args) line += L" \"" + a + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  nullptr, &startup, &process_);
        if (started_) CloseHandle(process_.hThread);
    }
    ~Helper() {
        if (started_) CloseHandle(process_.hProcess);
    }
    bool started() const { return started_; }
    // Waits for the helper to end; its exit status.
    DWORD end() {
        WaitForSingleObject(process_.hProcess, INFINITE);
        DWORD status = 0;
        GetExitCodeProcess(process_.hProcess, &status);
        return status;
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
};

// Waits until `done` says yes, a minute at most; true when it did.
template <class Condition>
bool waitFor(Condition done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Wine deletes a running program's file, which Windows refuses; a file held open without delete
// sharing is refused by both. So the program that asks for the removal lives on, and another
// program may hold a file of the folder: the folder goes only when both have ended, and within
// two seconds of the last.
TEST_F(WineKurulum, TheFolderGoesOnlyOnceTheProgramThatAskedAndEveryHolderHaveEnded) {
    struct Case {
        const char* name;
        const char8_t* folder;
        bool held;
    };
    const Case cases[] = {
        {"the program that asked runs on", u8"Programs/KORVEL", false},
        {"another program holds a file after it ended", u8"Programs/KORVEL-lms", true},
        {"characters a command interpreter reads", u8"100%PATH% & ^ (ş)!/KORVEL", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = local / fs::path(c.folder);
        const fs::path data = local / "KORVEL" / "Veri";
        for (const fs::path& f : {folder / "simge", data}) fs::create_directories(f);
        std::ofstream(folder / "KORVEL.exe") << "program";
        std::ofstream(folder / "simge" / "korvel.ico") << "simge";
        std::ofstream(data / "belge.json") << "{}";
        const fs::path signals = scratch.path() / "signals";
        fs::remove_all(signals);
        fs::create_directories(signals);

        std::unique_ptr<Helper> holder;
        if (c.held) {
            holder = std::make_unique<Helper>(std::vector<std::wstring>{
                L"hold", (folder / "KORVEL.exe").wstring(), (signals / "held").wstring(),
                (signals / "let go").wstring()});
            ASSERT_TRUE(holder->started());
            ASSERT_TRUE(waitFor([&] { return fs::exists(signals / "held"); }));
        }
        Helper asker({L"remove", folder.wstring(), (signals / "asked").wstring(),
                      (signals / "end").wstring()});
        ASSERT_TRUE(asker.started());
        ASSERT_TRUE(waitFor([&] { return fs::exists(signals / "asked"); }));
        // longer than the old fixed delay: nothing goes while the program that asked runs
        std::this_thread::sleep_for(std::chrono::seconds(3));
        EXPECT_TRUE(fs::exists(folder / "simge" / "korvel.ico"));

        std::ofstream(signals / "end") << "";
        EXPECT_EQ(asker.end(), 0u);
        auto last = std::chrono::steady_clock::now();
        if (holder) {
            std::this_thread::sleep_for(std::chrono::seconds(2));
            EXPECT_TRUE(fs::exists(folder / "KORVEL.exe"));
            std::ofstream(signals / "let go") << "";
            EXPECT_EQ(holder->end(), 0u);
            last = std::chrono::steady_clock::now();
        }
        ASSERT_TRUE(waitFor([&] { return !fs::exists(folder); }));
        EXPECT_LE(std::chrono::steady_clock::now() - last, std::chrono::seconds(2));
        EXPECT_TRUE(fs::exists(data / "belge.json"));
        EXPECT_TRUE(fs::exists(folder.parent_path()));
    }
    // and each remover's own copy goes from the temporary folder after it
    const fs::path temp = fs::temp_directory_path();
    EXPECT_TRUE(waitFor([&] {
        for (const auto& entry : fs::directory_iterator(temp)) {
            if (entry.path().filename().wstring().starts_with(L"KORVEL-kaldirici-")) return false;
        }
        return true;
    }));
}

TEST_F(WineKurulum, DelayedRemovalRefusesWhatIsNotAFolderOfItsOwn) {
    for (const char* path : {"Programs\\KORVEL", "C:\\", "C:", ""}) {
        EXPECT_FALSE(sys.removeFolderLater(path)) << path;
    }
}

}  // namespace
}  // namespace korvel
