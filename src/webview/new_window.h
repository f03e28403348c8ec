// Where a new window that a page asks for goes instead: the suite's own addresses stay in the
// window that asked, others go to the user's default handler, and nothing opens a bare window.
#pragma once

#include <string_view>

namespace korvel {

enum class NewWindowTarget {
    sameWindow,  // a web address of the suite's domain (sub-domains too) or of the asking page's host
    outside,     // any other web address, or a mail or telephone address
    nowhere,     // anything else (an empty window, data:, javascript:, about:...)
};

NewWindowTarget newWindowTarget(std::string_view address, std::string_view page,
                                std::string_view domain);

}  // namespace korvel
