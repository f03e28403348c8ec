// Which documents may call host functions.
#include "webview/sender.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(Sender, SuiteDomainOverHttpsAndTheHostsOwnPage) {
    struct Case {
        const char* source;
        bool hostPage;
        bool trusted;
    } cases[] = {
        {"https://korvel.com.tr/", false, true},
        {"https://lms.korvel.com.tr/ders/1?x=2#y", false, true},
        {"HTTPS://LMS.Korvel.COM.tr/", false, true},
        {"https://lms.korvel.com.tr:8443/", false, true},
        {"https://a.b.korvel.com.tr", false, true},
        {"http://lms.korvel.com.tr/", false, false},           // not https
        {"https://korvel.com.tr.example.com/", false, false},  // the domain is a prefix only
        {"https://evilkorvel.com.tr/", false, false},          // no dot before the domain
        {"https://korvel.com.tr@example.com/", false, false},  // user info, host is example.com
        {"https://example.com/?korvel.com.tr", false, false},
        {"https://example.com/#@korvel.com.tr", false, false},
        {"about:blank", true, true},    // the page set with SetHtml
        {"about:blank", false, false},  // after a navigation
        {"file:///tmp/x.html", true, false},
        {"", true, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isTrustedSender(c.source, "korvel.com.tr", c.hostPage), c.trusted)
            << c.source << " hostPage=" << c.hostPage;
    }
    EXPECT_FALSE(isTrustedSender("https://x/", "", false));
}

}  // namespace
}  // namespace korvel
