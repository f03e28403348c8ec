#include "webview/sender.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace korvel {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The host of an https address, lower-cased; empty for any other address.
std::string httpsHost(std::string_view address) {
    constexpr std::string_view prefix = "https://";
    if (address.size() < prefix.size() || lower(address.substr(0, prefix.size())) != prefix) {
        return {};
    }
    std::string_view rest = address.substr(prefix.size());
    rest = rest.substr(0, rest.find_first_of("/?#\\"));
    if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (auto colon = rest.find(':'); colon != std::string_view::npos) rest = rest.substr(0, colon);
    return lower(rest);
}

}  // namespace

bool isTrustedSender(std::string_view source, std::string_view domain, bool hostPageShown) {
    if (hostPageShown && source == kHostPageAddress) return true;
    if (domain.empty()) return false;
    const std::string host = httpsHost(source);
    const std::string suite = lower(domain);
    if (host == suite) return true;
    return host.size() > suite.size() && host.ends_with(suite) &&
           host[host.size() - suite.size() - 1] == '.';
}

}  // namespace korvel
