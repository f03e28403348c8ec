// The page shell script every window registers: the embedded script, into which the build has
// written the suite's domain.
#pragma once

#include <string>

namespace korvel {

// Empty when this build embeds no shell script.
std::string kabukBetigi();

}  // namespace korvel
