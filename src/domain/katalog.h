// The catalogue compiled into the executable: the suite's web applications, the local programs and
// the display names of the single-application editions.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvel {

struct uygulama {
    std::string anahtar;   // key: lower-case ASCII, unique across both tables
    std::string ad;        // name
    std::string aciklama;  // one-line Turkish description
    std::string adres;     // start address; empty for a local program
    std::string grup;      // launcher group heading
};

// Web applications, in launcher order.
extern const std::vector<uygulama> uygulamalar;
// Local programs (reached only by a single-application edition): the entries of the local
// program table (yerel_programlar.h).
extern const std::vector<uygulama> yerelProgramlar;
// Key to the display name a single-application edition uses for itself, where it is not the
// entry's name.
extern const std::vector<std::pair<std::string, std::string>> gorunenAdlar;

// First entry whose key equals `anahtar` byte for byte, or nullptr.
const uygulama* bul(std::string_view anahtar);
const uygulama* yerelBul(std::string_view anahtar);

// The display name: the map's value for the key, else the entry's name.
std::string tekilAd(const uygulama& u);

// {"anahtar":…,"ad":…,"aciklama":…,"adres":…,"grup":…} with no white space; <, > and & escaped.
std::string jsonBicimi(const uygulama& u);
std::string jsonBicimi(const std::vector<uygulama>& liste);

}  // namespace korvel
