/*
 * Runs judgeAddress over the shared JSON table of addresses, reading the domain from the table;
 * each case is the address, the expected kind's name and the address to use. The same case also
 * checks that isSuiteAddress is true exactly when the kind is suite. kindName turns each kind into
 * the name the table uses.
 */
#include "webview/suite_address.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "suite_addresses_table.h"

namespace korvel {
namespace {

const char* kindName(AddressKind kind) {
    switch (kind) {
        case AddressKind::suite:
            return "suite";
        case AddressKind::suiteHttp:
            return "suiteHttp";
        case AddressKind::outside:
            return "outside";
        case AddressKind::nowhere:
            return "nowhere";
    }
    // Any value outside the four named kinds prints "?", which matches no table entry and so fails
    // visibly.
    return "?";
}

TEST(SuiteAddress, TheSharedTableOfAddresses) {
    const nlohmann::json table = nlohmann::json::parse(kSuiteAddressesJson);
    const std::string domain = table.at("domain");
    // Guards against a table that parsed but holds few cases.
    ASSERT_GT(table.at("cases").size(), 50u);
    for (const auto& c : table.at("cases")) {
        const std::string address = c.at(0);
        const AddressVerdict verdict = judgeAddress(address, domain);
        EXPECT_STREQ(kindName(verdict.kind), c.at(1).get<std::string>().c_str()) << address;
        EXPECT_EQ(verdict.address, c.at(2).get<std::string>()) << address;
        EXPECT_EQ(isSuiteAddress(address, domain), verdict.kind == AddressKind::suite) << address;
    }
}

TEST(SuiteAddress, NoDomainHasNoAddressesOfItsOwnAndTheDomainIsReadInAnyCase) {
    // With an empty domain even the suite's own address is outside.
    EXPECT_EQ(judgeAddress("https://korvel.com.tr/", "").kind, AddressKind::outside);
    // The domain is matched regardless of case.
    EXPECT_EQ(judgeAddress("https://lms.korvel.com.tr/", "KORVEL.com.TR").kind, AddressKind::suite);
}

}  // namespace
}  // namespace korvel
