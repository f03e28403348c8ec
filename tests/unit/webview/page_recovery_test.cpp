// A page whose process ends or stops answering: the window shows it again, stops on its own page
// when it keeps failing, and a kept close request leaves the window open; on the in-memory window
// system's clock.
#include "webview/page_recovery.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "webview/host_fixture.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;
using hosttest::HostFixture;

constexpr const char* kStopped = "html:stopped";

struct Recovery : ::testing::Test {
    HostFixture f;
    std::unique_ptr<WebView> host;

    void open(bool keepTrying = false) {
        HostOptions options;
        options.Title = "OLVIN Kiosk";
        options.StoppedPage = [] { return std::string("stopped"); };
        options.KeepTrying = keepTrying;
        host = f.make(std::move(options));
        ASSERT_TRUE(host);
    }
    std::vector<std::string>& shown() { return f.browser().navigations; }
    void wait(std::chrono::milliseconds span) {
        f.windows.advanceClock(span);
        f.windows.pumpPending();
    }
    void end() { f.browser().reportPageProcess(PageProcess::ended); }
    void retryFromThePage() {
        f.browser().postMessage(R"({"id":0,"method":"kvSayfayiYenidenGoster","params":[]})");
    }
};

TEST_F(Recovery, AnEndedPageIsShownAgainAsTheWindowHadIt) {
    open();
    host->SetHtml("<p>kiosk</p>");
    end();
    EXPECT_EQ(shown(), (std::vector<std::string>{"html:<p>kiosk</p>", "html:<p>kiosk</p>"}));

    // An application window loads the address the control was on, which a page may have
    // changed by script since it loaded.
    host->Navigate("https://lms.korvel.com.tr/");
    ASSERT_FALSE(f.browser().endLoad(LoadEnd{"https://lms.korvel.com.tr/ders/7", true, {}}));
    f.browser().address = "https://lms.korvel.com.tr/ders/7#bolum-2";
    wait(61s);  // the earlier end is forgotten
    end();
    EXPECT_EQ(shown().back(), "https://lms.korvel.com.tr/ders/7#bolum-2");
    f.browser().address = "";  // a control made again knows no address yet
    end();
    EXPECT_EQ(shown().back(), "https://lms.korvel.com.tr/ders/7#bolum-2");
}

TEST_F(Recovery, MoreThanThreeEndsWithinAMinuteStopTheWindowUntilTheUserTriesAgain) {
    open();
    host->SetHtml("page");
    for (int i = 0; i < 3; ++i) {
        wait(19s);
        end();
        EXPECT_EQ(shown().back(), "html:page") << i;
    }
    wait(19s);  // 57 s after the first
    end();
    EXPECT_EQ(shown().back(), kStopped);
    const std::size_t stoppedAt = shown().size();
    wait(10min);
    EXPECT_EQ(shown().size(), stoppedAt) << "a window that is not the kiosk waits for the user";

    // The stopped page's own process ending brings it back, not the page.
    end();
    EXPECT_EQ(shown().back(), kStopped);
    // Its one call is all it may make: any other is refused, and settles as refused.
    bool ran = false;
    ASSERT_TRUE(host->Bind("kvVeriOku", [&ran] { ran = true; }));
    f.browser().postMessage(R"({"id":5,"method":"kvVeriOku","params":[]})");
    HostFixture::drain(*host);
    EXPECT_FALSE(ran);
    ASSERT_FALSE(f.browser().evals.empty());
    EXPECT_TRUE(f.browser().evals.back().starts_with("window._rpc[5].reject("))
        << f.browser().evals.back();
    retryFromThePage();
    EXPECT_EQ(shown().back(), "html:page");
    retryFromThePage();  // the page is up: the call does nothing
    EXPECT_EQ(shown().back(), "html:page");
}

TEST_F(Recovery, EndsFartherApartThanAMinuteNeverStopTheWindow) {
    open();
    host->SetHtml("page");
    for (int i = 0; i < 12; ++i) {
        wait(21s);
        end();
        ASSERT_EQ(shown().back(), "html:page") << i;  // at most three within any minute
    }
}

TEST_F(Recovery, TheKioskTriesAgainEveryMinuteForever) {
    open(/*keepTrying=*/true);
    host->SetHtml("kiosk");
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 4; ++i) end();
        ASSERT_EQ(shown().back(), kStopped) << round;
        wait(59s);
        EXPECT_EQ(shown().back(), kStopped) << round;
        wait(1s);
        EXPECT_EQ(shown().back(), "html:kiosk") << round;
    }
}

TEST_F(Recovery, APageThatStopsAnsweringIsEndedAfterTheBound) {
    open();
    host->SetHtml("page");
    FakeBrowser& b = f.browser();

    b.reportPageProcess(PageProcess::unresponsive);
    wait(kUnansweredBound - 1ms);
    b.reportPageProcess(PageProcess::responsive);  // it answered in time
    wait(1min);
    EXPECT_EQ(b.pagesEnded, 0);

    b.reportPageProcess(PageProcess::unresponsive);
    wait(3s);
    b.reportPageProcess(PageProcess::unresponsive);  // reported again: the bound still runs
    wait(kUnansweredBound - 3s);
    EXPECT_EQ(b.pagesEnded, 1);
    EXPECT_EQ(shown().back(), "html:page");
    wait(1min);
    EXPECT_EQ(b.pagesEnded, 1);
}

TEST(HostClose, AKeptCloseRequestLeavesTheWindowOpenButDestroyClosesIt) {
    HostFixture f;
    int asked = 0;
    HostOptions options;
    options.CloseRequested = [&asked] {
        ++asked;
        return true;
    };
    auto host = f.make(std::move(options));
    const WindowHandle w = host->Window();
    f.windows.postMessage(w, wm::Close, 0, 0);
    HostFixture::drain(*host);
    EXPECT_TRUE(f.windows.isWindow(w));
    EXPECT_EQ(asked, 1);

    host->Destroy();
    host->Run();
    EXPECT_FALSE(f.windows.isWindow(w));
    EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace korvel
