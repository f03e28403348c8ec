// The control settings, applied from the host options and the runtime's age.
#include <gtest/gtest.h>

#include "host_fixture.h"

namespace korvel {
namespace {

using hosttest::HostFixture;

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

TEST(ControlSettings, AppModeFailuresAreIgnored) {
    HostFixture f;
    f.runtime.failingSettings = {"statusBar", "zoomControl", "acceleratorKeys", "swipeNavigation"};
    EXPECT_TRUE(f.make());
}

}  // namespace
}  // namespace korvel
