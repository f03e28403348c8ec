// Windows PowerShell, run hidden: one command per run, values written as single-quoted literals.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// Runs "powershell" from the system folder with -NoProfile -NonInteractive -ExecutionPolicy
// Bypass -Command and the command, hidden, and waits for it. A non-zero exit status is the error
// "exit status " followed by the code.
Result<void> ps(System& s, const std::string& komut);

// The value as a PowerShell single-quoted literal. PowerShell reads the typographic quotes
// U+2018 to U+201B as single quotes too, so each of the five quote characters is doubled.
std::string psDize(std::string_view deger);

}  // namespace korvel
