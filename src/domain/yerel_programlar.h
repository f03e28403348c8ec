// The local programs in one table: each row gives the program's catalogue entry, the page its
// window shows, how that window behaves and the documents it keeps in the shared folder. The
// catalogue's `yerelProgramlar`, the window of a local program and the build's editions (CMake
// reads the keys of the rows) all come from this table; a key that is not in it opens nothing.
#pragma once

#include <string_view>
#include <vector>

#include "domain/katalog.h"

namespace korvel {

// How a local program's window differs from an ordinary application window.
struct yerelPencereDavranisi {
    // The size the window opens with, maximized, when no remembered placement is restored.
    int genislik = 1366;
    int yukseklik = 860;
    // The page prints labels (kvYazdir).
    bool yazdirir = false;
    // A store's kiosk: goes fullscreen by itself 900 ms after opening; keeps trying to show its
    // page (a stopped page starts again); in fullscreen a close asked for at the screen goes to
    // the page, which guards it with its PIN; may start itself at log-on (kvAcilistaBaslat,
    // kvAcilistaBasliyor).
    bool kiosk = false;
};

struct yerelProgram {
    uygulama giris;                               // the catalogue entry
    std::string_view sayfa;                       // the assembled page its window shows
    yerelPencereDavranisi pencere;                // how its window behaves
    std::vector<std::string_view> ortakBelgeler;  // documents kept in the shared folder, if set
};

// The table, in catalogue order.
extern const std::vector<yerelProgram> yerelProgramTablosu;

// The row whose key equals `anahtar` byte for byte, or nullptr.
const yerelProgram* yerelProgramBul(std::string_view anahtar);

}  // namespace korvel
