// Fetching one web address with the system's own HTTP client (Linux: libsoup, which the page
// engine loads; Windows: WinHTTP).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace korvel {

struct HttpAnswer {
    unsigned status = 0;
    std::string location;  // the Location header of a redirect, as sent; empty otherwise
    std::string body;
};

// A GET of an http or https address. No redirect is followed: it comes back with its status and
// Location, for the caller to judge. A body longer than `limit` bytes is refused (invalid); an
// address that cannot be reached or a connection that fails or stalls is an error (io).
Result<HttpAnswer> httpGet(std::string_view address, std::uint64_t limit);

}  // namespace korvel
