/*
 * Copies the embedded shell script into a string.
 */
#include "windows/kabuk_betigi.h"

#include "platform/varlik.h"

namespace korvel {

std::string kabukBetigi() {
    return std::string(varlik("pages/kabuk.js"));
}

}  // namespace korvel
