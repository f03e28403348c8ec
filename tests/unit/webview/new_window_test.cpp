/*
 * Checks newWindowTarget, which decides for each new-window request whether the address opens in
 * the same window, goes outside, or opens nowhere, and which address is used. The table shows that
 * an http suite address is loaded over https, a suite address in capitals with a port is kept as
 * given, and outside addresses are percent-encoded with a lowercased scheme. Every address sent
 * nowhere comes back empty.
 */
#include "webview/new_window.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// The addresses themselves are judged by the shared table of suite_address_test.cpp.
TEST(NewWindow, SuiteAddressesStayOthersGoOutNothingElseOpens) {
    using enum NewWindowTarget;
    const struct {
        const char* address;
        NewWindowTarget target;
        const char* loaded;
    } cases[] = {
        {"https://lms.korvel.com.tr/ders/1", sameWindow, "https://lms.korvel.com.tr/ders/1"},
        {"http://lms.korvel.com.tr/ders/1", sameWindow, "https://lms.korvel.com.tr/ders/1"},
        {"HTTPS://PANEL.KORVEL.COM.TR:8443/x", sameWindow, "HTTPS://PANEL.KORVEL.COM.TR:8443/x"},
        {"http://127.0.0.1:8080/b", outside, "http://127.0.0.1:8080/b"},
        {"https://korvel.com.tr.example.com/a b", outside,
         "https://korvel.com.tr.example.com/a%20b"},
        {"mailto:destek@korvel.com.tr", outside, "mailto:destek@korvel.com.tr"},
        {"TEL:+902120000000", outside, "tel:+902120000000"},
        {"", nowhere, ""},
        {"about:blank", nowhere, ""},
        {"javascript:alert(1)", nowhere, ""},
        {"file:///etc/passwd", nowhere, ""},
    };
    for (const auto& c : cases) {
        // The second argument is the suite's domain; the domain merely appearing at the start of a
        // host name does not make an address the suite's.
        const NewWindowDecision decision = newWindowTarget(c.address, "korvel.com.tr");
        EXPECT_EQ(decision.target, c.target) << c.address;
        EXPECT_EQ(decision.address, c.loaded) << c.address;
    }
}

}  // namespace
}  // namespace korvel
