// The runtime's version and its age, from the runtime's answer.
#include "platform/runtime_version.h"

#include <gtest/gtest.h>

#include "platform/sim/browser_fake.h"

namespace korvel {
namespace {

// majorVersionAbove99 reads the leading digits as the major number. A leading v or an empty string
// gives false, and a leading zero is accepted. A major number too long for any integer type still
// counts as above 99.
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

// GetInstalledVersion maps the runtime's status code. Zero gives the version text, and the
// not-installed code gives an empty string with success. Other codes give an error naming the code
// in hex, and a load error passes through. calismaZamaniYeniMi is false in every case but the
// first.
TEST(RuntimeVersion, InstalledVersionFromTheRuntimesAnswer) {
    FakeBrowserRuntime runtime;
    runtime.version = RuntimeVersion{0, "120.0.2210.91"};
    EXPECT_EQ(*GetInstalledVersion(runtime), "120.0.2210.91");
    EXPECT_TRUE(calismaZamaniYeniMi(runtime));

    runtime.version = RuntimeVersion{0x80070002u, "junk"};  // no runtime installed
    auto missing = GetInstalledVersion(runtime);
    ASSERT_TRUE(missing.ok());
    // The fake's version text is ignored when the status says nothing is installed.
    EXPECT_EQ(*missing, "");
    EXPECT_FALSE(calismaZamaniYeniMi(runtime));

    runtime.version = RuntimeVersion{0x80004005u, "120.0"};
    EXPECT_EQ(GetInstalledVersion(runtime).error().message,
              "GetAvailableCoreWebView2BrowserVersionString returned HRESULT 0x80004005");
    EXPECT_FALSE(calismaZamaniYeniMi(runtime));

    runtime.version = fail(ErrorKind::unavailable,
                           "Unable to load WebView2Loader.dll from disk: a -- or from memory: b");
    EXPECT_FALSE(GetInstalledVersion(runtime).ok());
    EXPECT_FALSE(calismaZamaniYeniMi(runtime));
}

}  // namespace
}  // namespace korvel
