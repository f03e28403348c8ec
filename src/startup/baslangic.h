// What one process does: removal (which needs no browser runtime), the runtime check, the
// single-application start-up and the command line of the full shell. Each process hands over
// to exactly one operation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"
#include "startup/devir.h"

namespace korvel {

// The whole start-up for the given command-line arguments (those after the program name).
void baslat(System& s, Devir& d, std::string_view tekilAnahtar,
            const std::vector<std::string>& args);

// The single-application start-up once removal has been ruled out: the install question or the
// edition's window. True when it has handled the process, false when the executable is to
// behave as the full shell.
bool tekilCalis(System& s, Devir& d, std::string_view tekilAnahtar);

}  // namespace korvel
