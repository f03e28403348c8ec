// Which documents may call host functions: pages of the suite's own domain over https, and the
// page the host itself set with SetHtml. Call messages from any other document are dropped.
#pragma once

#include <string_view>

namespace korvel {

// The address a document shown with SetHtml reports as its own.
inline constexpr std::string_view kHostPageAddress = "about:blank";

// `source`: the address of the posting document. `domain`: the suite's domain; its https pages
// (sub-domains too, see suite_address.h) may call. `hostPageShown`: the window's last page was set
// with SetHtml.
bool isTrustedSender(std::string_view source, std::string_view domain, bool hostPageShown);

}  // namespace korvel
