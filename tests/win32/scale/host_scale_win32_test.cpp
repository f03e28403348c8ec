// The host on the real user32 window layer at a display scale of 150 %. scale_150.sh runs it in
// a Wine prefix of its own whose LogPixels is 144; the program carries the product's resources,
// its per-monitor awareness included.
#include <windows.h>

#include <gtest/gtest.h>

#include <memory>

#include "platform/sim/browser_fake.h"
#include "platform/win32/window_system_win32.h"
#include "webview/webview.h"

namespace korvel {
namespace {

SIZE outerSize(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

TEST(Win32HostAt150Percent, SizesAndTheMinimumTrackingSizeAreOneAndAHalfTimesTheGivenOnes) {
    HDC screen = GetDC(nullptr);
    ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 144) << "the prefix is not at 150 %";
    ReleaseDC(nullptr, screen);

    // The window and its host stay until the process ends, as in the product.
    static win32::Win32WindowSystem windows;
    static FakeBrowserRuntime runtime;
    HostOptions options;
    options.Width = 800;
    options.Height = 500;
    static std::unique_ptr<WebView> host = NewWithOptions(windows, runtime, options);
    ASSERT_TRUE(host);
    HWND window = reinterpret_cast<HWND>(host->Window());

    SIZE opened = outerSize(window);
    EXPECT_EQ(opened.cx, 1200);
    EXPECT_EQ(opened.cy, 750);

    host->SetSize(600, 400, Hint::Min);
    SetWindowPos(window, nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    SIZE smallest = outerSize(window);
    EXPECT_EQ(smallest.cx, 900);
    EXPECT_EQ(smallest.cy, 600);

    host->SetSize(700, 450, Hint::None);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 1050);
    EXPECT_EQ(client.bottom, 675);
}

}  // namespace
}  // namespace korvel
