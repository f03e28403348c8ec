// Where a new window that a page asks for goes instead: the suite's own addresses stay in the
// window that asked, others go to the user's default handler, and nothing opens a bare window.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

enum class NewWindowTarget {
    sameWindow,  // an address of the suite (see suite_address.h): loads in the asking window
    outside,     // any other web address, or a mail or telephone address
    nowhere,     // anything else (an empty window, data:, javascript:, about:...)
};

struct NewWindowDecision {
    NewWindowTarget target = NewWindowTarget::nowhere;
    // sameWindow: the address to load (an http address of the suite in its https form);
    // outside: the address for the default handler, rebuilt from its parts.
    std::string address;
};

NewWindowDecision newWindowTarget(std::string_view address, std::string_view domain);

}  // namespace korvel
