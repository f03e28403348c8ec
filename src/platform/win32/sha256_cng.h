// SHA-256 through CNG, for the signature check and the download check alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvel::win32 {

// The 32 bytes of the digest; nothing when CNG cannot compute it.
std::optional<std::string> sha256Digest(std::string_view bytes);

}  // namespace korvel::win32
