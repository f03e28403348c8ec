// The two numbers of an ECDSA signature in DER (SEQUENCE { INTEGER r, INTEGER s }), read strictly,
// for the system interfaces that want them side by side instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// r and s, each as `width` big-endian bytes (left-padded with zeros), joined. Nothing for a text
// that is not exactly that sequence in minimal DER (short lengths, nothing after it, positive
// numbers without needless leading zeros), or whose numbers are zero or wider than `width`.
std::optional<std::string> signatureNumbersFromDer(std::string_view der, std::size_t width);

}  // namespace korvel
