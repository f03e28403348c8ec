// The loader search. Tests that find the stand-in loader add its folder to the library
// search path.
#include "platform/win32/webview2/loader.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/win32/webview2/memory_module.h"
#include "platform/win32/webview2/webview2_runtime.h"
#include "test_paths.h"

namespace korvel::win32 {
namespace {

TEST(Loader, MissingEverywhereGivesTheCombinedError) {
    // ctest runs every test in a process of its own; run together, other tests load the stand-in.
    ASSERT_EQ(GetModuleHandleW(L"WebView2Loader"), nullptr)
        << "run this test alone: another test of this process has loaded the stand-in loader";
    Result<RuntimeVersion> version = availableBrowserVersion();
    ASSERT_FALSE(version);
    const std::string& text = version.error().message;
    // rfind with position 0 only compares at the start, so this checks that the message begins
    // with the disk-load prefix.
    EXPECT_EQ(text.rfind("Unable to load WebView2Loader.dll from disk: ", 0), 0u) << text;
    EXPECT_NE(text.find(" -- or from memory: this build embeds no loader image"), std::string::npos)
        << text;
    Result<wv2::CreateEnvironmentWithOptionsFn> create = createEnvironmentFunction();
    ASSERT_FALSE(create);
    EXPECT_EQ(create.error().message.rfind("Unable to load WebView2Loader.dll from disk: ", 0), 0u);
}

// SetUp points the library search at the fake-loader folder beside the test executable. TearDown
// passes nullptr to restore the default search order and unsets both KORVEL_FAKE_WV2 variables, so
// no later test inherits them.
class LoaderOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        SetDllDirectoryW((test::executableFolder() / "fake-loader").wstring().c_str());
    }
    void TearDown() override {
        SetDllDirectoryW(nullptr);
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_STATUS", nullptr);
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_VERSION", nullptr);
    }
};

// availableBrowserVersion succeeds even when the runtime reports failure and returns the status
// and text raw. For example, status string "80070002" arrives as 0x80070002 with empty text.
TEST_F(LoaderOnDisk, VersionQueryPassesStatusAndText) {
    struct Case {
        const wchar_t* status;
        const wchar_t* version;
        std::uint32_t expectedStatus;
        std::string expectedText;
    } cases[] = {
        {L"0", L"120.0.2210.91", 0, "120.0.2210.91"},
        {L"80070002", L"", 0x80070002u, ""},
        {L"80004005", L"", 0x80004005u, ""},
    };
    for (const Case& c : cases) {
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_STATUS", c.status);
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_VERSION", c.version);
        Result<RuntimeVersion> version = availableBrowserVersion();
        ASSERT_TRUE(version) << version.error().message;
        EXPECT_EQ(version->status, c.expectedStatus);
        EXPECT_EQ(version->text, c.expectedText);
    }
}

// The runtime's own status codes are decoded by the backend: a missing runtime is an empty
// version, any other failing status an error naming it.
TEST_F(LoaderOnDisk, InstalledVersionFromTheRuntimesAnswer) {
    // The second case pairs the missing-runtime status with the text "junk" and expects "", so
    // that status discards the text. Any other failing status, as in the third case, yields an
    // error quoting the HRESULT in hex.
    struct Case {
        const wchar_t* status;
        const wchar_t* version;
        const char* installed;  // null: an error
    } cases[] = {
        {L"0", L"120.0.2210.91", "120.0.2210.91"},
        {L"80070002", L"junk", ""},
        {L"80004005", L"120.0", nullptr},
    };
    // One runtime serves all three cases, so each GetInstalledVersion call must ask the loader
    // again rather than reuse an earlier answer.
    WebView2Runtime runtime;
    for (const Case& c : cases) {
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_STATUS", c.status);
        SetEnvironmentVariableW(L"KORVEL_FAKE_WV2_VERSION", c.version);
        Result<std::string> installed = runtime.GetInstalledVersion();
        if (c.installed) {
            ASSERT_TRUE(installed) << installed.error().message;
            EXPECT_EQ(*installed, c.installed);
        } else {
            ASSERT_FALSE(installed);
            EXPECT_EQ(installed.error().message,
                      "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x80004005");
        }
    }
}

// The variables the runtime reads when it makes a control are set by the runtime's adapter.
TEST(WebView2Runtime, SetsTheVariablesTheRuntimeReads) {
    // Both variables are cleared first, so any value read afterwards can only have been set by the
    // WebView2Runtime constructor.
    SetEnvironmentVariableW(L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR", nullptr);
    SetEnvironmentVariableW(L"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS", nullptr);
    WebView2Runtime runtime;
    wchar_t value[256];
    // GetEnvironmentVariableW returns 0 when the variable is unset, so a positive count shows that
    // the constructor set it.
    ASSERT_GT(GetEnvironmentVariableW(L"WEBVIEW2_DEFAULT_BACKGROUND_COLOR", value, 256), 0u);
    EXPECT_STREQ(value, L"FF0B1120");
    ASSERT_GT(GetEnvironmentVariableW(L"WEBVIEW2_ADDITIONAL_BROWSER_ARGUMENTS", value, 256), 0u);
    EXPECT_STREQ(value,
                 L"--disable-features=msSmartScreenProtection "
                 L"--autoplay-policy=no-user-gesture-required");
}

TEST(MemoryModule, LoadsALibraryImageAndFindsItsExports) {
    std::ifstream file(test::executableFolder() / "fake-loader" / "WebView2Loader.dll",
                       std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::string image = bytes.str();
    ASSERT_FALSE(image.empty());

    Result<MemoryModule> module = MemoryModule::load(image);
    ASSERT_TRUE(module) << module.error().message;
    // The pointer is cast through void* to reach the function-pointer type of the query.
    auto query = reinterpret_cast<wv2::GetAvailableBrowserVersionStringFn>(
        reinterpret_cast<void*>(module->symbol("GetAvailableCoreWebView2BrowserVersionString")));
    ASSERT_NE(query, nullptr);
    EXPECT_NE(module->symbol("CreateCoreWebView2EnvironmentWithOptions"), nullptr);
    EXPECT_EQ(module->symbol("NoSuchExport"), nullptr);
    wchar_t* version = nullptr;
    // No KORVEL_FAKE_WV2 variables are set in this test; the expected answer is S_OK with version
    // "120.0.2210.91". The returned string is then released with CoTaskMemFree.
    EXPECT_EQ(query(nullptr, &version), S_OK);
    EXPECT_STREQ(version, L"120.0.2210.91");
    CoTaskMemFree(version);
}

TEST(MemoryModule, RefusesWhatIsNoLibraryImage) {
    // Three inputs are tried: an empty image, one holding only the two bytes "MZ", and 4096 bytes
    // of 'x'. Each must be refused with the same message.
    for (std::string image : {std::string(), std::string("MZ"), std::string(4096, 'x')}) {
        Result<MemoryModule> module = MemoryModule::load(image);
        ASSERT_FALSE(module);
        EXPECT_EQ(module.error().message, "the image is not a 64-bit Windows library");
    }
}

}  // namespace
}  // namespace korvel::win32
