// A main document that cannot be loaded: which failures get the window's own page, and when the
// window tries again, on the in-memory window system's clock.
#include "webview/load_failure.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "webview/host_fixture.h"

namespace korvel {
namespace {

using namespace std::chrono_literals;
using hosttest::HostFixture;

// The address every case loads unless a case passes its own; expected error pages and retries are
// compared against it.
constexpr const char* kAddress = "https://lms.korvel.com.tr/ders/7";

// The page text is "page", the failure's number, then the address, so the expected strings show
// which LoadErrors share a LoadFailure: offline and nameNotResolved give one, cannotConnect,
// connectionReset and timedOut a second, and secureConnection and certificate a third.
HostOptions withErrorPage() {
    HostOptions options;
    options.ErrorPage = [](const std::string& address, LoadFailure failure) {
        return "page " + std::to_string(static_cast<int>(failure)) + " " + address;
    };
    return options;
}

// The second field is false: no page came from the server, unlike the last case of the table
// below, where the server sent a page that carries an error.
LoadEnd failed(LoadError error, std::string address = kAddress) {
    return LoadEnd{std::move(address), false, error};
}

TEST(LoadFailure, NetworkFailuresGetTheWindowsPageOthersKeepTheControls) {
    const struct {
        LoadEnd end;
        const char* page;  // what the window shows instead, or "" for nothing
    } cases[] = {
        {failed(LoadError::offline), "page 0 https://lms.korvel.com.tr/ders/7"},
        {failed(LoadError::nameNotResolved), "page 0 https://lms.korvel.com.tr/ders/7"},
        {failed(LoadError::cannotConnect), "page 1 https://lms.korvel.com.tr/ders/7"},
        {failed(LoadError::connectionReset), "page 1 https://lms.korvel.com.tr/ders/7"},
        {failed(LoadError::timedOut), "page 1 https://lms.korvel.com.tr/ders/7"},
        {failed(LoadError::secureConnection), "page 2 https://lms.korvel.com.tr/ders/7"},
        {failed(LoadError::certificate), "page 2 https://lms.korvel.com.tr/ders/7"},
        {failed(LoadError::cancelled), ""},
        {failed(LoadError::other), ""},
        {LoadEnd{kAddress, true, LoadError::other}, ""},  // a page the server sent, errors too
    };
    // Each case gets a fresh fixture and host, so a retry scheduled by one case cannot show up in
    // the next case's navigations.
    for (const auto& c : cases) {
        HostFixture f;
        auto host = f.make(withErrorPage());
        ASSERT_TRUE(host);
        // endLoad reports whether the window showed its own page in place of the failed document.
        const bool shown = f.browser().endLoad(c.end);
        const std::string page = c.page;
        EXPECT_EQ(shown, !page.empty()) << static_cast<int>(c.end.error);
        EXPECT_EQ(f.browser().errorPage, page) << static_cast<int>(c.end.error);
        // Showing the window's page is recorded as the navigation "error page:" plus the address;
        // the retry itself waits on the clock, so nothing else is loaded yet.
        EXPECT_EQ(f.browser().navigations,
                  page.empty() ? std::vector<std::string>{}
                               : std::vector<std::string>{"error page:" + c.end.address});
    }

    // With no ErrorPage in the options, even a network failure shows nothing and loads nothing.
    HostFixture f;
    auto host = f.make();  // a window without a page of its own
    EXPECT_FALSE(f.browser().endLoad(failed(LoadError::nameNotResolved)));
    EXPECT_EQ(f.browser().navigations, std::vector<std::string>{});
}

// The fixture object is declared before host, so it is constructed first and can make the host in
// a member initializer.
struct Retries : ::testing::Test {
    HostFixture f;
    std::unique_ptr<WebView> host = f.make(withErrorPage());

    // Moves the clock on and runs what fell due; whether anything was loaded meanwhile.
    bool retriedAfter(std::chrono::milliseconds wait) {
        // Counting navigations before and after tells whether any load happened in the interval,
        // whatever address it used.
        const std::size_t before = f.browser().navigations.size();
        f.windows.advanceClock(wait);
        // Advancing the clock only makes timers due; pumpPending is what runs them.
        f.windows.pumpPending();
        return f.browser().navigations.size() > before;
    }
};

TEST_F(Retries, SoonerApartAtFirstThenOnceAMinuteUntilThePageLoads) {
    // The waits double from 2 s to 32 s and then stay at 60 s. Each round is one failure followed
    // by the one retry it earns, so the seventh failure waits 60 s like the sixth.
    for (auto delay : {2000ms, 4000ms, 8000ms, 16000ms, 32000ms, 60000ms, 60000ms}) {
        ASSERT_TRUE(f.browser().endLoad(failed(LoadError::nameNotResolved)));
        // One millisecond short of the wait nothing loads, and the next millisecond brings the
        // retry, so each wait is exact.
        EXPECT_FALSE(retriedAfter(delay - 1ms)) << delay.count();
        EXPECT_TRUE(retriedAfter(1ms)) << delay.count();
        EXPECT_EQ(f.browser().navigations.back(), kAddress);
        EXPECT_FALSE(retriedAfter(5min)) << "one try per failure, " << delay.count();
    }
    // The retry loads the page; a later outage starts again from the shortest wait.
    EXPECT_FALSE(f.browser().endLoad(LoadEnd{kAddress, true, LoadError::other}));
    // After a load that succeeds, nothing remains scheduled.
    EXPECT_FALSE(retriedAfter(5min));
    // A different error after the success starts again at the shortest wait, 2000 ms.
    ASSERT_TRUE(f.browser().endLoad(failed(LoadError::timedOut)));
    EXPECT_TRUE(retriedAfter(2000ms));
    EXPECT_EQ(f.browser().navigations.back(), kAddress);
}

TEST_F(Retries, TheNetworkComingBackTriesAtOnce) {
    // A network report with no failure pending loads nothing.
    f.windows.reportNetworkAvailable();
    f.windows.pumpPending();
    EXPECT_EQ(f.browser().navigations, std::vector<std::string>{});  // nothing has failed

    // Three failures in a row, with no retry between them, leave one timed try pending.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.browser().endLoad(failed(LoadError::offline)));
    f.windows.reportNetworkAvailable();
    f.windows.pumpPending();
    EXPECT_EQ(f.browser().navigations.back(), kAddress);
    // The try made on the network report took the place of the timed one, so the later timer loads
    // nothing.
    EXPECT_FALSE(retriedAfter(5min)) << "the timer's try was made already";
}

TEST_F(Retries, AnotherAddressStartsOverAndTheHostsOwnNavigationEndsThem) {
    // Four failures raise the wait for this address, yet one failure of a different address is
    // retried after the shortest wait.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(f.browser().endLoad(failed(LoadError::offline)));
    const std::string other = "https://lms.korvel.com.tr/odev";
    ASSERT_TRUE(f.browser().endLoad(failed(LoadError::offline, other)));
    EXPECT_TRUE(retriedAfter(2000ms));
    EXPECT_EQ(f.browser().navigations.back(), other);

    ASSERT_TRUE(f.browser().endLoad(failed(LoadError::offline, other)));
    // The host's own navigation drops the pending retry of `other`; the last load stays the host's
    // address.
    host->Navigate("https://lms.korvel.com.tr/");
    EXPECT_FALSE(retriedAfter(5min));
    EXPECT_EQ(f.browser().navigations.back(), "https://lms.korvel.com.tr/");
}

}  // namespace
}  // namespace korvel
