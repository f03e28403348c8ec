// Replacing a file in one step, so that a reader in any process sees either the old file or the
// new one, never a part of either, and two writers never mix their bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// The most bytes the temporary file's name adds to the target's: a dot, 16 hexadecimal digits, a
// dash, a call number of up to 20 digits and ".tmp".
inline constexpr std::size_t kGeciciEkEnUzun = 42;

// Writes the bytes to a temporary file beside the target, named for this process and this call
// (flushed to disk by writeFile), then renames it over the target. On failure the target is
// unchanged and the temporary file is removed.
Result<void> tekAdimdaYaz(System& s, const std::string& yol, std::string_view baytlar);

}  // namespace korvel
