// Where an address may go from a window of the suite: the one rule for "is this address the
// suite's", used by the bridge's sender check, the navigation and new-window rules, the link
// functions and (as its copy pages/parcalar/adres_kurali.js, checked against the same table of
// cases) the page shell script.
//
// The address is read strictly, as a browser would read it once it has resolved it: an absolute
// address whose scheme is letters, digits, "+", "-" or "."; for web addresses "//", an authority of
// an optional user part ending in the last "@", a host and an optional port of up to five digits,
// then the rest. A host is letters, digits, "-", "_" and dots, or an IPv6 address in brackets.
// Control characters, spaces and any other host make no address.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

enum class AddressKind {
    suite,      // https, a host of the suite's domain or of a sub-domain, no user part
    suiteHttp,  // the same over http: loads only as its https form
    outside,    // any other web address, a mail or a telephone address: for the default handler
    nowhere,    // anything else (javascript:, data:, blob:, file:, about:, unknown schemes, no
                // address at all): never loads in a window and never reaches the system
};

struct AddressVerdict {
    AddressKind kind = AddressKind::nowhere;
    // suite: the address as given; suiteHttp: its https form; outside: the address rebuilt from
    // its parts, with the scheme and host in lower case, "\" in the path read as "/", and every
    // byte outside the address characters percent-encoded (so no space, quote or backslash is
    // left); nowhere: empty.
    std::string address;
};

// `domain`: the suite's domain (lower case); an empty domain has no addresses of its own.
AddressVerdict judgeAddress(std::string_view address, std::string_view domain);

// Whether the address is one of the suite's https pages.
inline bool isSuiteAddress(std::string_view address, std::string_view domain) {
    return judgeAddress(address, domain).kind == AddressKind::suite;
}

}  // namespace korvel
