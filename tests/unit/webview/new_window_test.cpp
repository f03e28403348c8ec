#include "webview/new_window.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

TEST(NewWindow, SuiteAddressesStayOthersGoOutNothingElseOpens) {
    using enum NewWindowTarget;
    const struct {
        const char* address;
        const char* page;
        NewWindowTarget target;
    } cases[] = {
        {"https://lms.korvel.com.tr/ders/1", "https://lms.korvel.com.tr/", sameWindow},
        {"https://korvel.com.tr", "https://lms.korvel.com.tr/", sameWindow},
        {"HTTPS://PANEL.KORVEL.COM.TR:8443/x", "about:blank", sameWindow},
        {"http://127.0.0.1:8080/b", "http://127.0.0.1:8080/a", sameWindow},  // the page's own host
        {"https://korvel.com.tr.example.com/", "https://lms.korvel.com.tr/", outside},
        {"https://notkorvel.com.tr/", "https://lms.korvel.com.tr/", outside},
        {"https://korvel.com.tr@example.com/", "https://lms.korvel.com.tr/", outside},
        {"http://127.0.0.1:9/b", "about:blank", outside},
        {"mailto:destek@korvel.com.tr", "https://lms.korvel.com.tr/", outside},
        {"TEL:+902120000000", "https://lms.korvel.com.tr/", outside},
        {"", "https://lms.korvel.com.tr/", nowhere},
        {"about:blank", "about:blank", nowhere},
        {"javascript:alert(1)", "https://lms.korvel.com.tr/", nowhere},
        {"data:text/html,x", "https://lms.korvel.com.tr/", nowhere},
        {"file:///etc/passwd", "https://lms.korvel.com.tr/", nowhere},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(newWindowTarget(c.address, c.page, "korvel.com.tr"), c.target) << c.address;
    }
}

}  // namespace
}  // namespace korvel
