// The one log of the process: lines on standard error, each prefixed with the local date and
// time ("2026/12/15 10:55:00 "). A fatal line ends the process at once with exit status 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace korvel {

void logLine(std::string_view text);

// Writes the line, then ends the process with status 1 without any clean-up.
[[noreturn]] void fatal(std::string_view text);

// "%08x": lower-case hexadecimal with leading zeros up to at least 8 digits.
std::string hex08(std::uint32_t value);
// "%X": upper-case hexadecimal without leading zeros.
std::string hexUpper(std::uint32_t value);

}  // namespace korvel
