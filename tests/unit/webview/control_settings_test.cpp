// The control settings, applied from the host options and the runtime's age.
#include "webview/control_settings.h"

#include <gtest/gtest.h>

#include "host_fixture.h"

namespace korvel {
namespace {

using hosttest::HostFixture;

// Checks which control settings the host applies when it is made. The settings follow the Debug,
// ContextMenus and AppMode options and whether the runtime's major version is above 99. The fake
// runtime records each setting as "name=value" in the order it is applied, and a version the
// runtime cannot give behaves like an old one.
TEST(ControlSettings, RuntimeIsNewAboveMajorVersion99) {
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
    // Only the leading digits count. "0120.1" reads as 120, while a leading "v" or an empty text
    // is not newer, and a major number too long for any integer still counts as above 99.
    for (const Case& c : cases) EXPECT_EQ(majorVersionAbove99(c.version), c.newer) << c.version;
}

TEST(ControlSettings, AppliedFromTheOptions) {
    struct Case {
        bool debug, contextMenus, appMode;
        const char* version;  // null: the runtime cannot be asked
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
        {false,
         true,
         true,
         nullptr,
         {"contextMenus=true", "devTools=false", "statusBar=false", "zoomControl=false"}},
        {false, false, false, "120.0", {"contextMenus=false", "devTools=false"}},
        {true, false, true, "120.0", {"contextMenus=true", "devTools=true"}},
    };
    for (const Case& c : cases) {
        HostFixture f;
        // A null version makes the fake's version query fail; that row expects the same settings
        // as "99.0".
        f.runtime.version = c.version ? Result<std::string>(std::string(c.version))
                                      : fail(ErrorKind::unavailable, "no loader");
        HostOptions options;
        options.Debug = c.debug;
        options.ContextMenus = c.contextMenus;
        options.AppMode = c.appMode;
        auto host = f.make(options);
        ASSERT_TRUE(host);
        // With Debug set, contextMenus and devTools are both true even when ContextMenus is false,
        // and no app-mode setting is applied although AppMode is set.
        EXPECT_EQ(f.browser().settings.applied, c.applied)
            << c.debug << c.appMode << (c.version ? c.version : "error");
    }
}

// A failure of any of the four app-mode settings still yields a host, unlike contextMenus and
// devTools, whose failures end the start.
TEST(ControlSettings, AppModeFailuresAreIgnored) {
    HostFixture f;
    f.runtime.failingSettings = {"statusBar", "zoomControl", "acceleratorKeys", "swipeNavigation"};
    EXPECT_TRUE(f.make());
}

}  // namespace
}  // namespace korvel
