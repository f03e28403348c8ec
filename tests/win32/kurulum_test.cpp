// Installation on the real Win32 platform layer under Wine: the prefix's own shell writes and
// reads the shortcuts, its registry holds the entries and names the user's folders; removal
// leaves the install folder to a remover that outlives the program.
#include <windows.h>
// after windows.h
#include <objbase.h>
// the property keys defined here
#include <initguid.h>
#include <propkey.h>
#include <propsys.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "domain/katalog.h"
#include "install/gorev_kimligi.h"
#include "install/kurulum.h"
#include "kutusuz_sistem.h"
#include "platform/win32/window_system_win32.h"
#include "recording_window_store.h"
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

// What a shortcut file holds, read back through the shell's own link object.
struct ReadLink {
    std::wstring target, arguments, folder, icon, description, appId;
    int iconIndex = -1;
};

ReadLink readLink(const fs::path& file) {
    ReadLink got;
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IShellLinkW), reinterpret_cast<void**>(&link)))) {
        ADD_FAILURE() << "no link object";
        return got;
    }
    IPersistFile* persist = nullptr;
    link->QueryInterface(__uuidof(IPersistFile), reinterpret_cast<void**>(&persist));
    EXPECT_TRUE(SUCCEEDED(persist->Load(file.c_str(), STGM_READ))) << file;
    persist->Release();
    constexpr int textSize = 1024;  // the longest description a link holds
    wchar_t text[textSize];
    auto take = [&](HRESULT hr) { return SUCCEEDED(hr) ? std::wstring(text) : std::wstring(); };
    // the target as the shell starts it, from the item list the file keeps (Wine's GetPath gives
    // it through the ANSI code page)
    PIDLIST_ABSOLUTE items = nullptr;
    if (SUCCEEDED(link->GetIDList(&items)) && items != nullptr) {
        got.target = take(SHGetPathFromIDListW(items, text) ? S_OK : E_FAIL);
        CoTaskMemFree(items);
    }
    got.arguments = take(link->GetArguments(text, textSize));
    got.folder = take(link->GetWorkingDirectory(text, MAX_PATH));
    got.icon = take(link->GetIconLocation(text, MAX_PATH, &got.iconIndex));
    got.description = take(link->GetDescription(text, textSize));
    IPropertyStore* properties = nullptr;
    if (SUCCEEDED(link->QueryInterface(__uuidof(IPropertyStore),
                                       reinterpret_cast<void**>(&properties)))) {
        PROPVARIANT value;
        PropVariantInit(&value);
        if (SUCCEEDED(properties->GetValue(PKEY_AppUserModel_ID, &value)) &&
            value.vt == VT_LPWSTR) {
            got.appId = value.pwszVal;
        }
        PropVariantClear(&value);
        properties->Release();
    }
    link->Release();
    return got;
}

// Whether the file holds the text in UTF-16.
bool holdsText(const fs::path& file, const std::wstring& text) {
    const std::string bytes(reinterpret_cast<const char*>(text.data()),
                            text.size() * sizeof(wchar_t));
    return bytesOf(file).find(bytes) != std::string::npos;
}

std::wstring wide(const std::string& utf8Text) {
    return fs::path(std::u8string(utf8Text.begin(), utf8Text.end())).wstring();
}

// A value of a key under HKCU, as text: strings as they are, numbers in decimal with "dword:"
// before them; empty when absent.
std::wstring registryValue(const std::wstring& key, const wchar_t* name) {
    DWORD type = 0, size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &type, nullptr, &size) !=
        ERROR_SUCCESS) {
        return {};
    }
    std::vector<BYTE> bytes(size);
    RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, &type, bytes.data(), &size);
    if (type == REG_DWORD) {
        return L"dword:" + std::to_wstring(*reinterpret_cast<const DWORD*>(bytes.data()));
    }
    return type == REG_SZ ? std::wstring(reinterpret_cast<const wchar_t*>(bytes.data())) : L"?";
}

bool keyExists(const std::wstring& key) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(opened);
    return true;
}

const std::wstring uninstallKeys = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
const std::wstring shellFolders =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

class WineKurulum : public ::testing::Test {
protected:
    void SetUp() override {
        // the user's shell folders are one for every test process of the prefix: one test at a
        // time moves them (an abandoned lock is taken over)
        shellFoldersLock = CreateMutexW(nullptr, FALSE, L"KORVEL-test-user-shell-folders");
        ASSERT_NE(shellFoldersLock, nullptr);
        WaitForSingleObject(shellFoldersLock, INFINITE);
        // a profile folder whose path holds both kinds of apostrophe and a Turkish letter
        user = scratch.path() / fs::path(u8"O'Neil\u2019 Ay\u015fe");
        local = user / "AppData" / "Local";
        // the desktop and the Start menu moved away from the profile, as a synchronised desktop
        // or a redirected Start menu is
        desktop = scratch.path() / fs::path(u8"OneDrive - Şirket") / fs::path(u8"Masaüstü");
        programs = scratch.path() / fs::path(u8"Başlat") / "Programlar";
        fs::create_directories(desktop);
        fs::create_directories(user / "Desktop");
        setVariable(L"USERPROFILE", user);
        setVariable(L"LOCALAPPDATA", local);
        setVariable(L"APPDATA", user / "AppData" / "Roaming");
        for (const wchar_t* name : {L"Desktop", L"Programs"}) {
            saved[name] = registryValue(shellFolders, name);
        }
        setShellFolder(L"Desktop", desktop.wstring());
        setShellFolder(L"Programs", programs.wstring());
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value.empty()) {
                RegDeleteKeyValueW(HKEY_CURRENT_USER, shellFolders.c_str(), name.c_str());
            } else {
                setShellFolder(name.c_str(), value);
            }
        }
        for (const wchar_t* name : {L"USERPROFILE", L"LOCALAPPDATA", L"APPDATA"}) {
            SetEnvironmentVariableW(name, nullptr);
        }
        if (shellFoldersLock != nullptr) {
            ReleaseMutex(shellFoldersLock);
            CloseHandle(shellFoldersLock);
        }
    }

    static void setVariable(const wchar_t* name, const fs::path& value) {
        SetEnvironmentVariableW(name, value.wstring().c_str());
    }
    static void setShellFolder(const wchar_t* name, const std::wstring& value) {
        RegSetKeyValueW(HKEY_CURRENT_USER, shellFolders.c_str(), name, REG_EXPAND_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

    test::ScratchFolder scratch;
    test::KutusuzSistem sys;
    fs::path user, local, desktop, programs;
    std::map<std::wstring, std::wstring> saved;
    HANDLE shellFoldersLock = nullptr;
};

// Every shortcut and registry value read back through the system's own shell and registry.
TEST_F(WineKurulum, SuiteAndEditionShortcutsAndEntriesAsTheShellReadsThem) {
    KurulumSonucu suite = kur(sys, {"mivel", "dorun"});
    ASSERT_TRUE(suite) << suite.hata->message;
    KurulumSonucu edition = tekilKur(sys, *bul("mivel"));
    ASSERT_TRUE(edition) << edition.hata->message;

    const fs::path installed = local / "Programs" / "KORVEL";
    const fs::path exe = installed / "KORVEL.exe", icons = installed / "simge";
    const fs::path editionFolder = local / "Programs" / "KORVEL-mivel";
    const fs::path startMenu = programs / "KORVEL";
    EXPECT_EQ(suite.program, utf8(exe));
    EXPECT_EQ(edition.program, utf8(editionFolder / "MIVEL.exe"));
    EXPECT_EQ(bytesOf(exe), bytesOf(*sys.executablePath()));

    struct Expected {
        fs::path file;
        ReadLink link;
    };
    auto app = [&](const fs::path& folder, const char* key) {
        const uygulama& a = *bul(key);
        return Expected{folder / wide(a.ad + ".lnk"),
                        {exe.wstring(), L"--uygulama " + wide(a.anahtar), installed.wstring(),
                         (icons / wide(a.anahtar + ".ico")).wstring(), wide(a.aciklama),
                         L"KORVEL.Masaustu." + wide(a.anahtar), 0}};
    };
    const ReadLink suiteLink{exe.wstring(),
                             L"",
                             installed.wstring(),
                             (icons / "korvel.ico").wstring(),
                             L"KORVEL ekosistem uygulamaları",
                             L"KORVEL.Masaustu",
                             0};
    const ReadLink editionLink{(editionFolder / "MIVEL.exe").wstring(),
                               L"",
                               editionFolder.wstring(),
                               (editionFolder / "mivel.ico").wstring(),
                               wide(bul("mivel")->aciklama),
                               L"KORVEL.mivel",
                               0};
    std::vector<Expected> expected{
        {startMenu / wide("KORVEL Masaüstü.lnk"), suiteLink},
        {desktop / wide("KORVEL Masaüstü.lnk"), suiteLink},
        app(desktop, "mivel"),
        app(desktop, "dorun"),
        // the edition's own, under its display name
        {startMenu / wide("MIVEL Satış.lnk"), editionLink},
        {desktop / wide("MIVEL Satış.lnk"), editionLink},
    };
    for (const uygulama& a : uygulamalar) expected.push_back(app(startMenu, a.anahtar.c_str()));
    for (const Expected& e : expected) {
        SCOPED_TRACE(utf8(e.file));
        const ReadLink got = readLink(e.file);
        EXPECT_EQ(got.target, e.link.target);
        EXPECT_EQ(got.arguments, e.link.arguments);
        EXPECT_EQ(got.folder, e.link.folder);
        EXPECT_EQ(got.icon, e.link.icon);
        EXPECT_EQ(got.iconIndex, 0);
        EXPECT_EQ(got.description, e.link.description);
        // Wine keeps no property store in a link file; where the system keeps the id, it is
        // read back under its key
        if (holdsText(e.file, e.link.appId)) {
            EXPECT_EQ(got.appId, e.link.appId);
        }
    }
    EXPECT_FALSE(fs::exists(user / "Desktop" / wide("KORVEL Masaüstü.lnk")));

    const std::vector<std::pair<std::wstring, std::vector<std::pair<const wchar_t*, std::wstring>>>>
        entries{
            {uninstallKeys + L"KORVEL-Masaustu",
             {{L"DisplayName", L"KORVEL Masaüstü"},
              {L"DisplayVersion", L"1.1.0"},
              {L"Publisher", L"KORVEL"},
              {L"DisplayIcon", (icons / "korvel.ico").wstring()},
              {L"UninstallString", L"\"" + exe.wstring() + L"\" --kaldir"},
              {L"NoModify", L"dword:1"},
              {L"NoRepair", L"dword:1"}}},
            {uninstallKeys + L"KORVEL-mivel",
             {{L"DisplayName", L"MIVEL Satış"},
              {L"DisplayVersion", L"1.1.0"},
              {L"Publisher", L"KORVEL"},
              {L"DisplayIcon", (editionFolder / "mivel.ico").wstring()},
              {L"UninstallString",
               L"\"" + (editionFolder / "MIVEL.exe").wstring() + L"\" --kaldir"},
              {L"URLInfoAbout", wide(bul("mivel")->adres)},
              {L"NoModify", L"dword:1"},
              {L"NoRepair", L"dword:1"}}},
        };
    for (const auto& [key, values] : entries) {
        for (const auto& [name, value] : values) {
            EXPECT_EQ(registryValue(key, name), value) << utf8(fs::path(key)) << " " << name;
        }
    }

    tekilKaldir(sys, *bul("mivel"));
    kaldir(sys);
    EXPECT_FALSE(fs::exists(startMenu));
    for (const auto& left : fs::directory_iterator(desktop)) {
        ADD_FAILURE() << "left on the desktop: " << utf8(left.path());
    }
    EXPECT_FALSE(keyExists(uninstallKeys + L"KORVEL-Masaustu"));
    EXPECT_FALSE(keyExists(uninstallKeys + L"KORVEL-mivel"));
    EXPECT_EQ(sys.kutular.size(), 2u);
}

std::intptr_t plainProc(WindowSystem& system, WindowHandle window, std::uint32_t message,
                        std::uintptr_t wParam, std::intptr_t lParam) {
    return system.defWindowProc(window, message, wParam, lParam);
}

// A window of each kind of process, made after the process took its identity through the
// system: what its property store is given. A pin made from it opens the installed program
// with the application's arguments, under the application's name and icon.
TEST_F(WineKurulum, WindowsCarryWhatReopensTheirApplication) {
    win32::Win32WindowSystem windows(test::recordingStores);
    ASSERT_TRUE(windows.registerClass(WindowClass{"korvel-kurulu", plainProc, kNoIcon}));
    auto carried = [&](const TaskbarIdentity& identity) {
        sys.setTaskbarIdentity(identity);
        WindowHandle window =
            windows.createWindow("korvel-kurulu", "x", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
        EXPECT_NE(window, kNoWindow);
        const test::StoreValues values = test::recordedStores()[reinterpret_cast<HWND>(window)].set;
        windows.destroyWindow(window);
        return values;
    };
    const std::wstring running = wide(*sys.executablePath());
    // before installation: the running program, with its own icon
    EXPECT_EQ(carried(uygulamaGorevKimligi(sys, *bul("mivel"))),
              test::givenValues(L"\"" + running + L"\" --uygulama mivel", L"MIVEL", running + L",0",
                                L"KORVEL.Masaustu.mivel"));

    ASSERT_TRUE(kur(sys, {}));
    ASSERT_TRUE(tekilKur(sys, *bul("mivel")));
    const fs::path installed = local / "Programs" / "KORVEL";
    const fs::path exe = installed / "KORVEL.exe", icons = installed / "simge";
    const fs::path edition = local / "Programs" / "KORVEL-mivel";
    const std::pair<TaskbarIdentity, test::StoreValues> kinds[] = {
        {baslaticiGorevKimligi(sys),
         test::givenValues(L"\"" + exe.wstring() + L"\"", L"KORVEL Masaüstü",
                           (icons / "korvel.ico").wstring() + L",0", L"KORVEL.Masaustu")},
        {uygulamaGorevKimligi(sys, *bul("mivel")),
         test::givenValues(L"\"" + exe.wstring() + L"\" --uygulama mivel", L"MIVEL",
                           (icons / "mivel.ico").wstring() + L",0", L"KORVEL.Masaustu.mivel")},
        {tekilGorevKimligi(sys, *bul("mivel")),
         test::givenValues(L"\"" + (edition / "MIVEL.exe").wstring() + L"\"", L"MIVEL Satış",
                           (edition / "mivel.ico").wstring() + L",0", L"KORVEL.mivel")},
    };
    for (const auto& [identity, values] : kinds) {
        EXPECT_EQ(carried(identity), values) << identity.id;
    }
    tekilKaldir(sys, *bul("mivel"));
    kaldir(sys);
}

TEST_F(WineKurulum, AShortcutThatCannotBeWrittenIsReportedWithItsStep) {
    // a file where the Start-menu folder must be
    fs::create_directories(programs);
    std::ofstream(programs / "KORVEL") << "dosya";
    KurulumSonucu edition = tekilKur(sys, *bul("mivel"));
    ASSERT_FALSE(edition);
    const std::string& message = edition.hata->message;
    EXPECT_NE(message.find(utf8(programs / "KORVEL" / wide("MIVEL Satış.lnk"))), std::string::npos)
        << message;
    EXPECT_NE(message.find("save"), std::string::npos) << message;
    // the program is in place; its path comes with the error
    EXPECT_EQ(edition.program, utf8(local / "Programs" / "KORVEL-mivel" / "MIVEL.exe"));
    EXPECT_FALSE(keyExists(uninstallKeys + L"KORVEL-mivel"));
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
