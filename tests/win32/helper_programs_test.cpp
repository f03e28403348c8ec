// Helper programs and libraries come from the system's own folders only. Named alone, a program
// or library is looked for first beside the executable and in the current folder, where anyone
// who can leave a file in a Downloads folder could plant one. place_standins.sh has put argument
// recorders in the prefix's system folder ("rundll32") and Windows folder ("explorer"); copies
// planted beside a program and in its current folder must not run. Each test works in a scratch
// folder of its own: nothing here is shared with a test running beside it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/win32/process_start.h"
#include "platform/win32/utf16.h"
#include "test_paths.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string systemFolder(UINT(WINAPI* ask)(LPWSTR, UINT)) {
    wchar_t folder[MAX_PATH];
    UINT n = ask(folder, MAX_PATH);
    return win32::utf8(std::wstring_view(folder, n));
}

class HelperPrograms : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(program().parent_path());
        fs::create_directories(current());
        fs::copy_file(test::executableFolder() / "open_or_show.exe", program());
        for (const char* name : {"rundll32.exe", "explorer.exe"}) {
            fs::copy_file(recorder(), program().parent_path() / name);
            fs::copy_file(recorder(), current() / name);
        }
        // This test runs in a process of its own: the current folder and the variables are its.
        SetCurrentDirectoryW(current().wstring().c_str());
        SetEnvironmentVariableW(L"KORVEL_ARGV_RECORD", (scratch.path() / "argv").wstring().c_str());
        SetEnvironmentVariableW(L"KORVEL_ARGV_WHERE", (scratch.path() / "where").wstring().c_str());
    }
    void TearDown() override { SetCurrentDirectoryW(test::executableFolder().wstring().c_str()); }

    fs::path program() const { return scratch.path() / "program" / "open_or_show.exe"; }
    fs::path current() const { return scratch.path() / "current"; }
    static fs::path recorder() { return test::executableFolder() / "argv_record.exe"; }

    // The copy of the program in the scratch folder, asked to open or show `target`.
    void run(const std::string& what, const std::string& target) {
        Result<unsigned long> status =
            win32::startProcess(program().string(), {what, target}, {.hidden = true, .wait = true});
        ASSERT_TRUE(status) << status.error().message;
        ASSERT_EQ(*status, 0u) << what << " " << target;
    }

    // The program that ran (lower case) and its arguments, once the recorder has ended its line.
    std::pair<std::string, std::vector<std::string>> started() {
        const fs::path where = scratch.path() / "where";
        for (int i = 0; i < 1000; ++i) {
            std::string line = bytesOf(where);
            if (!line.empty() && line.back() == '\n') {
                std::vector<std::string> args;
                std::string all = bytesOf(scratch.path() / "argv"), arg;
                for (char c : all) {
                    if (c != '\0') {
                        arg.push_back(c);
                        continue;
                    }
                    args.push_back(arg);
                    arg.clear();
                }
                fs::remove(where);
                fs::remove(scratch.path() / "argv");
                line.pop_back();
                return {lower(line), args};
            }
            Sleep(10);
        }
        return {"(nothing started in ten seconds)", {}};
    }

    test::ScratchFolder scratch;
};

TEST_F(HelperPrograms, StartFromTheSystemsFoldersOnly) {
    const std::string address = "https://lms.korvel.com.tr/ders?a=1&b=ş";
    run("open", address);
    EXPECT_EQ(started(),
              std::make_pair(lower(systemFolder(GetSystemDirectoryW) + "\\rundll32.exe"),
                             std::vector<std::string>{"url.dll,FileProtocolHandler", address}));

    const std::string file = "C:\\Users\\u\\Documents\\KORVEL\\Ürünler 1.csv";
    run("show", file);
    EXPECT_EQ(started(),
              std::make_pair(lower(systemFolder(GetSystemWindowsDirectoryW) + "\\explorer.exe"),
                             std::vector<std::string>{"/select,", file}));
}

// Once the platform is up, a library named alone loads from the system folder only; one named by
// its full path, as the runtime's loader names the runtime, still loads.
TEST_F(HelperPrograms, LibrariesLoadFromTheSystemFolderOnly) {
    const fs::path planted = current() / "WebView2Loader.dll";
    fs::copy_file(test::executableFolder() / "fake-loader" / "WebView2Loader.dll", planted);
    HMODULE before = LoadLibraryW(L"WebView2Loader");
    ASSERT_NE(before, nullptr) << "the current folder is not searched: the test shows nothing";
    FreeLibrary(before);
    ASSERT_EQ(GetModuleHandleW(L"WebView2Loader"), nullptr);

    std::unique_ptr<System> system = makeSystem(0, nullptr);
    EXPECT_EQ(LoadLibraryW(L"WebView2Loader"), nullptr);
    EXPECT_NE(LoadLibraryW(L"dwmapi.dll"), nullptr);
    EXPECT_NE(LoadLibraryW(planted.wstring().c_str()), nullptr);
}

}  // namespace
}  // namespace korvel
