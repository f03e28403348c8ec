// Build settings: fixed when the executable is built (one generated unit per executable).
#pragma once

#include <string_view>

namespace korvel {

// Key of the single-application edition; empty for the full shell.
extern const std::string_view tekilAnahtar;
// The one version text.
extern const std::string_view surum;
// The suite's internet domain.
extern const std::string_view alanAdi;

// Name of the executable's own icon (simge/<name>.ico and .png): the edition's key, or the shell's.
inline std::string_view simgeAdi() {
    return tekilAnahtar.empty() ? "korvel" : tekilAnahtar;
}

}  // namespace korvel
