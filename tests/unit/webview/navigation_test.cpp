// The top-level documents a window of the suite shows (HostOptions::SuitePagesOnly).
#include <gtest/gtest.h>

#include "host_fixture.h"

namespace korvel {
namespace {

using hosttest::HostFixture;

struct Navigation : ::testing::Test {
    std::unique_ptr<WebView> make(bool suitePagesOnly) {
        HostOptions options;
        // Pages under this domain count as the suite's; the cases show that subdomains and other
        // ports are accepted.
        options.TrustedDomain = "korvel.com.tr";
        options.SuitePagesOnly = suitePagesOnly;
        // OpenOutside records every address the host hands out; it captures the fixture, which
        // lives longer than any host made in a test.
        options.OpenOutside = [this](const std::string& address) { outside.push_back(address); };
        return f.make(options);
    }
    // Whether the window may show the address; what the host did about it is in `outside` and
    // in the browser's navigations.
    bool load(WebView& host, std::string_view address) {
        // Both records are cleared, so after the call they hold only what this one load caused.
        outside.clear();
        f.browser().navigations.clear();
        const bool allowed = f.browser().startLoad(address);
        // Draining runs what the host queued during startLoad, such as the call to OpenOutside or
        // the reload over https, before the records are read.
        HostFixture::drain(host);
        return allowed;
    }

    HostFixture f;
    std::vector<std::string> outside;
};

TEST_F(Navigation, OnlyTheSuitesPagesLoadOthersGoOutsideOrNowhere) {
    auto host = make(true);
    // The window starts on a suite page, so each case below is a navigation away from it.
    host->Navigate("https://lms.korvel.com.tr/");
    // [address (a page's navigation or a redirect), shown, sent outside, loaded instead]
    const struct {
        const char* address;
        bool shown;
        const char* outside;
        const char* instead;
    } cases[] = {
        {"https://lms.korvel.com.tr/ders", true, nullptr, nullptr},
        {"https://odev.korvel.com.tr:8443/a?b#c", true, nullptr, nullptr},
        {"http://lms.korvel.com.tr/ders?a=1", false, nullptr, "https://lms.korvel.com.tr/ders?a=1"},
        {"https://baska.example/giris", false, "https://baska.example/giris", nullptr},
        {"http://127.0.0.1:8080/", false, "http://127.0.0.1:8080/", nullptr},
        {"https://korvel.com.tr.baska.example/", false, "https://korvel.com.tr.baska.example/",
         nullptr},
        {"mailto:destek@baska.example", false, "mailto:destek@baska.example", nullptr},
        {"tel:+905550000000", false, "tel:+905550000000", nullptr},
        {"about:blank", false, nullptr, nullptr},
        {"data:text/html,<p>x</p>", false, nullptr, nullptr},
        {"javascript:alert(1)", false, nullptr, nullptr},
        {"file:///etc/passwd", false, nullptr, nullptr},
        {"ms-settings:privacy", false, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        // Anything written to stderr during the load is captured and then dropped.
        EXPECT_EQ(load(*host, c.address), c.shown) << c.address;
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(outside,
                  c.outside ? std::vector<std::string>{c.outside} : std::vector<std::string>{})
            << c.address;
        // An http address of the suite is refused and loaded again over https, with its query
        // kept.
        EXPECT_EQ(f.browser().navigations,
                  c.instead ? std::vector<std::string>{c.instead} : std::vector<std::string>{})
            << c.address;
    }
}

TEST_F(Navigation, TheHostsOwnPageAndAddressLoad) {
    auto host = make(true);
    ::testing::internal::CaptureStderr();
    // The host's own Navigate allows that exact address even though it is not a suite page.
    host->Navigate("http://127.0.0.1:8080/yerel");  // the host's choice, not a page's
    EXPECT_TRUE(load(*host, "http://127.0.0.1:8080/yerel"));
    // Another path on the same host is still refused: the allowance covers only the exact address.
    EXPECT_FALSE(load(*host, "http://127.0.0.1:8080/baska"));
    EXPECT_FALSE(load(*host, "about:blank"));
    host->SetHtml("<p>sayfa</p>");
    // about:blank loads only once the host has set its own HTML.
    EXPECT_TRUE(load(*host, "about:blank"));
    // After SetHtml the address given earlier to Navigate is refused, so only the host's latest
    // choice is allowed.
    EXPECT_FALSE(load(*host, "http://127.0.0.1:8080/yerel"));
    ::testing::internal::GetCapturedStderr();
}

TEST_F(Navigation, WithoutTheRuleEveryAddressLoads) {
    // With SuitePagesOnly off, every address loads and nothing is sent outside.
    auto host = make(false);
    for (const char* address : {"https://baska.example/", "data:text/html,x", "about:blank"}) {
        EXPECT_TRUE(load(*host, address)) << address;
        EXPECT_TRUE(outside.empty());
    }
}

}  // namespace
}  // namespace korvel
