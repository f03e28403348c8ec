/*
 * Reads a CSS @page size value into millimetres: tokens splits it on whitespace, lengthMm turns
 * each token into millimetres through kUnits, and cssPageSize takes one token for a square page or
 * two for width then height, giving nothing for anything else.
 */
#include "platform/page_size.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace korvel {

namespace {

// Millimetres in one of each unit, so "96px" gives 96 × 25.4 / 96 = 25.4.
constexpr struct {
    std::string_view name;
    double mm;
} kUnits[] = {{"mm", 1.0}, {"cm", 10.0}, {"in", 25.4}, {"pt", 25.4 / 72}, {"px", 25.4 / 96}};

std::optional<double> lengthMm(std::string_view token) {
    for (const auto& unit : kUnits) {
        // The token must be longer than the unit name, so a bare "mm" is refused; no unit name
        // ends another, so at most one entry can match.
        if (token.size() <= unit.name.size() || !token.ends_with(unit.name)) continue;
        const std::string_view number = token.substr(0, token.size() - unit.name.size());
        double value = 0;
        const auto [end, error] =
            std::from_chars(number.data(), number.data() + number.size(), value);
        // The whole text before the unit must be a number, so "5xmm" fails; from_chars takes no
        // leading plus sign.
        if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
        if (!std::isfinite(value) || value <= 0) return std::nullopt;
        return value * unit.mm;
    }
    return std::nullopt;
}

std::vector<std::string_view> tokens(std::string_view text) {
    std::vector<std::string_view> result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(" \t\n\r\f", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t\n\r\f", start), text.size());
        result.push_back(text.substr(start, end - start));
        at = end;
    }
    return result;
}

}  // namespace

std::optional<PageSizeMm> cssPageSize(std::string_view size) {
    const std::vector<std::string_view> parts = tokens(size);
    // Only whitespace, or three or more tokens, gives nothing; "58mm 40mm" gives 58 by 40.
    if (parts.empty() || parts.size() > 2) return std::nullopt;
    const std::optional<double> width = lengthMm(parts[0]);
    const std::optional<double> height = parts.size() == 2 ? lengthMm(parts[1]) : width;
    if (!width || !height) return std::nullopt;
    return PageSizeMm{*width, *height};
}

}  // namespace korvel
