// Version texts and their order: one to four numbers joined by dots ("1.1.0"); a missing number
// counts as 0, so "1.2" and "1.2.0" are the same version.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvel {

struct SurumNumarasi {
    std::array<std::uint32_t, 4> parcalar{};
    auto operator<=>(const SurumNumarasi&) const = default;
};

// The version a text names; nothing for any other text (empty parts, signs, spaces, letters,
// more than four parts or more than nine digits in one).
std::optional<SurumNumarasi> surumOku(std::string_view metin);

}  // namespace korvel
