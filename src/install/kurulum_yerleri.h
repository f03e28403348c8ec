// Where the suite and an edition lie once installed: the folders, program files, icons and
// shortcuts that installation writes, removal takes away and a pinned window points to.
#pragma once

#include <string>

#include "domain/katalog.h"
#include "platform/system.h"

namespace korvel {

// The suite's install folder I, its executable E and icon folder, the Start-menu folder S and
// the desktop D, and the shortcut files' extension.
struct SuitYerleri {
    std::string klasor, program, simgeler, baslat, masaustu, uzanti;

    explicit SuitYerleri(const System& s);
};

// The places of one edition: folder F, program X, icon C, its two shortcuts and its entry.
struct TekilYerler {
    std::string ad, klasor, program, simge, baslat, baslatKisayolu, masaustuKisayolu, kayit;

    TekilYerler(const System& s, const uygulama& u);
};

}  // namespace korvel
