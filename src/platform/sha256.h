// SHA-256 with the system's own cryptography (Linux: GLib's checksum; Windows: CNG).
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// The digest of the bytes as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);

}  // namespace korvel
