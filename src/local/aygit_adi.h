// Names Windows reads as a device rather than a file, in any folder.
#pragma once

#include <string_view>

namespace korvel {

// Whether a file name names a device: its part before the first dot, trailing spaces dropped, is
// CON, PRN, AUX, NUL, CONIN$, CONOUT$, or COM or LPT followed by one digit 0-9 or one of the
// superscript digits ¹ ² ³, in any letter case ("nul.csv", "Com1", "lpt².txt").
bool aygitAdiMi(std::string_view ad);

}  // namespace korvel
