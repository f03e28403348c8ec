// Replacing a file in one step, so that a reader in any process sees either the old file or the
// new one, never a part of either, and two writers never mix their bytes.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// Writes the bytes to a temporary file beside the target, named for this process and this call
// (flushed to disk by writeFile), then renames it over the target. On failure the target is
// unchanged and the temporary file is removed.
Result<void> tekAdimdaYaz(System& s, const std::string& yol, std::string_view baytlar);

}  // namespace korvel
