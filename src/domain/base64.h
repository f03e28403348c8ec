// The standard Base64 form of bytes (alphabet A–Z a–z 0–9 + /, closing = signs).
#pragma once

#include <string>
#include <string_view>

namespace korvel {

std::string base64(std::string_view bytes);

}  // namespace korvel
