#include "webview/new_window.h"

#include <string>

namespace korvel {
namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string scheme(std::string_view address) {
    const auto colon = address.find(':');
    return colon == std::string_view::npos ? std::string() : lower(address.substr(0, colon));
}

// The host of an http or https address, lower-cased, without user information or port.
std::string webHost(std::string_view address) {
    const std::string s = scheme(address);
    if (s != "http" && s != "https") return {};
    std::string_view rest = address.substr(s.size() + 1);
    if (!rest.starts_with("//")) return {};
    rest.remove_prefix(2);
    rest = rest.substr(0, rest.find_first_of("/?#\\"));
    if (auto at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    if (auto colon = rest.rfind(':'); colon != std::string_view::npos && !rest.ends_with(']')) {
        rest = rest.substr(0, colon);
    }
    return lower(rest);
}

bool inDomain(const std::string& host, std::string_view domain) {
    if (domain.empty() || host.empty()) return false;
    const std::string suite = lower(domain);
    return host == suite || (host.size() > suite.size() && host.ends_with(suite) &&
                             host[host.size() - suite.size() - 1] == '.');
}

}  // namespace

NewWindowTarget newWindowTarget(std::string_view address, std::string_view page,
                                std::string_view domain) {
    const std::string s = scheme(address);
    if (s == "mailto" || s == "tel") return NewWindowTarget::outside;
    const std::string host = webHost(address);
    if (host.empty()) return NewWindowTarget::nowhere;
    if (inDomain(host, domain) || host == webHost(page)) return NewWindowTarget::sameWindow;
    return NewWindowTarget::outside;
}

}  // namespace korvel
