// Command-line operations that answer with one line and an exit status, without a window or the
// browser runtime: "--surum" prints the version; "--guncelle" updates the program now;
// "--geri-al" puts the previous one back.
#pragma once

#include <optional>

namespace korvel {

// The exit status when the command line asks for one of them (letters in either case), else
// nothing. "--guncelle": 0 updated, 1 up to date, 2 refused or failed (the line says why);
// "--geri-al": 0 put back, 2 failed.
std::optional<int> tekAdimlikIslem(int argc, char** argv);

}  // namespace korvel
