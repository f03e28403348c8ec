// Windows PowerShell, run hidden: one command per run, values written as single-quoted literals,
// shortcuts made through the WScript.Shell object.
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

// The statements that make one shortcut through the WScript.Shell object in $w; the working
// folder is the target's folder, the icon is icon 0 of the icon file.
std::string kisayol(std::string_view baglanti, std::string_view hedef, std::string_view argumanlar,
                    std::string_view simge, std::string_view aciklama);

}  // namespace korvel
