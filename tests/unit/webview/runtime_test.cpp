// The runtime's version, its age, and the control settings that depend on them.
#include <gtest/gtest.h>

#include "host_fixture.h"
#include "webview/runtime_version.h"

namespace korvel {
namespace {

using hosttest::HostFixture;

// Only the leading run of digits is read. A leading "v" gives false, leading zeros don't count
// against "0120", and a major number too long for any integer still counts as above 99 instead of
// failing.
TEST(RuntimeVersion, MajorAbove99) {
    struct Case {
        const char* version;
        bool newer;
    } cases[] = {
        {"120.0.2210.91", true},
        {"99.0.1150.30", false},
        {"100", true},
        {"", false},
        {"v120.0", false},
        {"0120.1", true},
        {"99999999999999999999.0", true},
    };
    for (const Case& c : cases) EXPECT_EQ(majorVersionAbove99(c.version), c.newer) << c.version;
}

TEST(RuntimeVersion, InstalledVersionFromTheRuntimesAnswer) {
    FakeBrowserRuntime runtime;
    runtime.version = RuntimeVersion{0, "120.0.2210.91"};
    // A zero code means the runtime's answer is the version string itself.
    EXPECT_EQ(*GetInstalledVersion(runtime), "120.0.2210.91");
    EXPECT_TRUE(calismaZamaniYeniMi(runtime));

    // This code is not an error: the result is ok and the version is empty, so the runtime does
    // not count as newer.
    runtime.version = RuntimeVersion{0x80070002u, "junk"};  // no runtime installed
    auto missing = GetInstalledVersion(runtime);
    ASSERT_TRUE(missing.ok());
    EXPECT_EQ(*missing, "");
    EXPECT_FALSE(calismaZamaniYeniMi(runtime));

    runtime.version = RuntimeVersion{0x80004005u, "120.0"};
    // Any other nonzero code becomes an error whose message names the call and gives the code in
    // hex.
    EXPECT_EQ(GetInstalledVersion(runtime).error().message,
              "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x80004005");
    EXPECT_FALSE(calismaZamaniYeniMi(runtime));

    // fail() makes the runtime's own answer an error, which is passed on as not ok.
    runtime.version = fail("Unable to load WebView2Loader.dll from disk: a -- or from memory: b");
    EXPECT_FALSE(GetInstalledVersion(runtime).ok());
    EXPECT_FALSE(calismaZamaniYeniMi(runtime));
}

// The table shows contextMenus as ContextMenus or Debug, and devTools following Debug. The
// app-mode settings come only without Debug, and acceleratorKeys and swipeNavigation are added
// only when the major version is above 99.
TEST(ControlSettings, AppliedFromTheOptions) {
    struct Case {
        bool debug, contextMenus, appMode;
        const char* version;
        std::vector<std::string> applied;
    } cases[] = {
        {false,
         true,
         true,
         "120.0",
         {"contextMenus=true", "devTools=false", "statusBar=false", "zoomControl=false",
          "acceleratorKeys=false", "swipeNavigation=false"}},
        {false,
         true,
         true,
         "99.0",
         {"contextMenus=true", "devTools=false", "statusBar=false", "zoomControl=false"}},
        {false, false, false, "120.0", {"contextMenus=false", "devTools=false"}},
        {true, false, true, "120.0", {"contextMenus=true", "devTools=true"}},
    };
    for (const Case& c : cases) {
        HostFixture f;
        // Each case sets the version on its own fixture's runtime before the host is made, since
        // settings are applied during make.
        f.runtime.version = RuntimeVersion{0, c.version};
        HostOptions options;
        options.Debug = c.debug;
        options.ContextMenus = c.contextMenus;
        options.AppMode = c.appMode;
        auto host = f.make(options);
        ASSERT_TRUE(host);
        EXPECT_EQ(f.browser().settings.applied, c.applied) << c.debug << c.appMode << c.version;
    }
}

// Failing app-mode settings do not stop the host from being made.
TEST(ControlSettings, AppModeFailuresAreIgnored) {
    HostFixture f;
    f.runtime.failingSettings = {"statusBar", "zoomControl", "acceleratorKeys", "swipeNavigation"};
    EXPECT_TRUE(f.make());
}

TEST(ControlSettingsDeathTest, FailuresThatEndTheProcess) {
    for (const char* failing : {"contextMenus", "devTools"}) {
        HostFixture f;
        f.runtime.failingSettings = {failing};
        // EXPECT_EXIT runs make in a child process; a failing contextMenus or devTools setting
        // ends it with code 1 and "<name> failed" on stderr.
        EXPECT_EXIT(f.make(), ::testing::ExitedWithCode(1), std::string(failing) + " failed");
    }
    HostFixture f;
    f.runtime.settingsAvailable = false;
    // A control with no settings object ends the process the same way.
    EXPECT_EXIT(f.make(), ::testing::ExitedWithCode(1), "no settings object");
}

}  // namespace
}  // namespace korvel
