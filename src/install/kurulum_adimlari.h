// Steps that the suite's and an edition's installation and removal share.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// Puts a copy of the running executable at `hedef`: written to hedef + ".yeni" (mode 755), the
// old file removed (a failure ignored), then renamed into place, so a failed write leaves the
// old file as it was. Nothing is done when the running executable is `hedef` (letter case
// ignored).
Result<void> programiKopyala(System& s, const std::string& hedef);

// Writes the embedded icon "simge/<ad>" into the folder (mode 644); on Linux also the picture
// of the same name with ".png", which desktop entries show. Failures are ignored.
void simgeyiYaz(System& s, const std::string& klasor, std::string_view ad);

// Leaves the removal of an install folder to a process that outlives this one. Refused, with a
// line in the log, when the data folder it lies in is not an absolute path.
void klasoruSonraSil(System& s, const std::string& klasor);

}  // namespace korvel
