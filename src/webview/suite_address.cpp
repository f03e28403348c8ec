/*
 * Judges an address a page wants opened. Control bytes and unknown schemes are rejected, and
 * mailto and tel pass on with the rest percent-encoded. http(s) addresses are split into user
 * info, host, port and tail. Hosts in the suite's domain with no user info are kept, with http
 * upgraded to https. Other web addresses are rebuilt from checked, lower-cased and percent-encoded
 * parts.
 */
#include "webview/suite_address.h"

#include <optional>

namespace korvel {
namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool addressCharacter(char c) {
    return isLetter(c) || isDigit(c) ||
           std::string_view("-._~!$&'()*+,;=:@/?#").find(c) != std::string_view::npos;
}

// Every byte that is no address character, and every "@" when `encodeAt`, as %XX; a "%" stays
// only where two hexadecimal digits follow it.
std::string percentEncoded(std::string_view text, bool encodeAt = false) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A "%" that already starts a two-hex-digit escape stays as it is, so encoding twice does
        // not turn "%41" into "%2541".
        const bool escape =
            c == '%' && i + 2 < text.size() && isHex(text[i + 1]) && isHex(text[i + 2]);
        if (escape || (addressCharacter(c) && !(encodeAt && c == '@'))) {
            out += c;
            continue;
        }
        // Any other byte becomes %XX in upper-case hex: a space gives "%20" and the byte 0xE9
        // gives "%E9".
        const auto byte = static_cast<unsigned char>(c);
        out += '%';
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xf];
    }
    return out;
}

// The scheme in lower case, or none when the text does not start with one.
std::optional<std::string> schemeOf(std::string_view text) {
    const auto colon = text.find(':');
    // A scheme needs a leading letter before the first colon, so "1a:x" and ":x" have none.
    if (colon == std::string_view::npos || colon == 0 || !isLetter(text[0])) return std::nullopt;
    for (const char c : text.substr(0, colon)) {
        if (!isLetter(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return lower(text.substr(0, colon));
}

bool isHostName(std::string_view host) {
    if (host.empty()) return false;
    for (const char c : host) {
        if (!isLetter(c) && !isDigit(c) && c != '-' && c != '_' && c != '.') return false;
    }
    return true;
}

bool isBracketedIpv6(std::string_view host) {
    if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
    for (const char c : host.substr(1, host.size() - 2)) {
        if (!isHex(c) && c != ':' && c != '.') return false;
    }
    return true;
}

bool isPort(std::string_view port) {
    // At most five digits keep the sum within unsigned range; an empty port passes as the value 0,
    // which means no port was given.
    if (port.size() > 5) return false;
    unsigned value = 0;
    for (const char c : port) {
        if (!isDigit(c)) return false;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= 65535;
}

// The domain itself or a sub-domain of it; a name with an empty label (a trailing dot included)
// is none of them.
bool inDomain(const std::string& host, const std::string& domain) {
    if (domain.empty() || host.front() == '.' || host.back() == '.' ||
        host.find("..") != std::string::npos) {
        return false;
    }
    if (host == domain) return true;
    // The character before the suffix must be a dot: "a.example.org" matches "example.org", but
    // "badexample.org" does not.
    return host.size() > domain.size() && host.ends_with(domain) &&
           host[host.size() - domain.size() - 1] == '.';
}

// The path with "\" read as "/", as browsers read web addresses, then the query and fragment;
// percent-encoded.
std::string rebuiltTail(std::string_view tail) {
    const auto pathEnd = tail.find_first_of("?#");
    std::string path(tail.substr(0, pathEnd));
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    if (pathEnd != std::string_view::npos) path += tail.substr(pathEnd);
    return percentEncoded(path);
}

}  // namespace

AddressVerdict judgeAddress(std::string_view address, std::string_view domain) {
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        // A control byte or DEL anywhere in the address makes it nowhere.
        if (byte < 0x20 || byte == 0x7f) return {};
    }
    const std::optional<std::string> scheme = schemeOf(address);
    if (!scheme) return {};
    std::string_view rest = address.substr(scheme->size() + 1);
    if (*scheme == "mailto" || *scheme == "tel") {
        return {AddressKind::outside, *scheme + ":" + percentEncoded(rest)};
    }
    if ((*scheme != "http" && *scheme != "https") || !rest.starts_with("//")) return {};
    rest.remove_prefix(2);

    // A backslash also ends the authority, as browsers read it, so the host cannot run past it.
    const auto authorityEnd = rest.find_first_of("/?#\\");
    const std::string_view authority = rest.substr(0, authorityEnd);
    const std::string_view tail =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    if (authority.find(' ') != std::string_view::npos) return {};
    const auto at = authority.rfind('@');
    const bool hasUser = at != std::string_view::npos;
    const std::string_view hostAndPort = hasUser ? authority.substr(at + 1) : authority;

    std::string_view host = hostAndPort;
    std::string_view port;
    // For a bracketed IPv6 host, the search for the port colon starts at the "]", which skips the
    // colons inside the brackets.
    const auto portColon =
        hostAndPort.find(':', hostAndPort.starts_with('[') ? hostAndPort.find(']') : 0);
    if (portColon != std::string_view::npos) {
        host = hostAndPort.substr(0, portColon);
        port = hostAndPort.substr(portColon + 1);
    }
    if ((!isHostName(host) && !isBracketedIpv6(host)) || !isPort(port)) return {};

    const std::string lowerHost = lower(host);
    // An address with user info is never a suite address, even when its host is in the domain.
    if (!hasUser && inDomain(lowerHost, lower(domain))) {
        if (*scheme == "https") return {AddressKind::suite, std::string(address)};
        return {AddressKind::suiteHttp, "https" + std::string(address.substr(4))};
    }
    std::string rebuilt = *scheme + "://";
    // User info also encodes its own "@" signs, so the rebuilt address keeps exactly one separator
    // before the host.
    if (hasUser) rebuilt += percentEncoded(authority.substr(0, at), true) + "@";
    rebuilt += lowerHost;
    if (!port.empty()) rebuilt += ":" + std::string(port);
    // The port keeps its digits as given; the tail is rebuilt with the backslashes in its path
    // turned into slashes.
    return {AddressKind::outside, rebuilt + rebuiltTail(tail)};
}

}  // namespace korvel
