#include "platform/common/der_signature.h"

namespace korvel {
namespace {

// Reads one INTEGER at `at` and moves past it; its value without the sign byte, or nothing.
std::optional<std::string_view> integer(std::string_view der, std::size_t& at) {
    if (at + 2 > der.size() || der[at] != 0x02) return std::nullopt;
    const auto length = static_cast<unsigned char>(der[at + 1]);
    if (length == 0 || length > 0x7f || at + 2 + length > der.size()) return std::nullopt;
    std::string_view value = der.substr(at + 2, length);
    at += 2 + length;
    const auto first = static_cast<unsigned char>(value[0]);
    if (first & 0x80) return std::nullopt;  // negative
    if (first == 0) {
        // a zero byte only where the next would read as a sign
        if (value.size() == 1 || !(static_cast<unsigned char>(value[1]) & 0x80)) {
            return std::nullopt;
        }
        value.remove_prefix(1);
    }
    return value;
}

}  // namespace

std::optional<std::string> signatureNumbersFromDer(std::string_view der, std::size_t width) {
    if (der.size() < 2 || der[0] != 0x30) return std::nullopt;
    const auto length = static_cast<unsigned char>(der[1]);
    if (length > 0x7f || der.size() != 2u + length) return std::nullopt;
    std::size_t at = 2;
    const auto r = integer(der, at);
    const auto s = r ? integer(der, at) : std::nullopt;
    if (!s || at != der.size() || r->size() > width || s->size() > width) return std::nullopt;
    return std::string(width - r->size(), '\0') + std::string(*r) +
           std::string(width - s->size(), '\0') + std::string(*s);
}

}  // namespace korvel
