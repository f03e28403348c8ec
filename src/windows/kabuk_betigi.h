// The page shell script every window registers: the embedded script with the suite's domain
// written in.
#pragma once

#include <string>

namespace korvel {

// Empty when this build embeds no shell script.
std::string kabukBetigi();

}  // namespace korvel
