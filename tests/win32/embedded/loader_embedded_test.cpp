// A build that embeds a loader image: with no loader found by the ordinary search, the
// version query is answered by the image loaded from memory. (This test program embeds the
// stand-in loader of tests/win32/helpers.)
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/win32/webview2/loader.h"

namespace korvel::win32 {
namespace {

TEST(EmbeddedLoader, AnswersWhenTheOrdinarySearchFindsNothing) {
    ASSERT_EQ(LoadLibraryW(L"WebView2Loader"), nullptr);
    Result<RuntimeVersion> version = availableBrowserVersion();
    ASSERT_TRUE(version) << version.error().message;
    EXPECT_EQ(version->status, 0u);
    EXPECT_EQ(version->text, "120.0.2210.91");
    EXPECT_TRUE(createEnvironmentFunction());
}

}  // namespace
}  // namespace korvel::win32
