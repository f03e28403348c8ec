// The shared data folder: a folder of this machine, a network path such as \\OFIS-PC\KORVEL or, on
// Linux, a mounted share, that the label program and the kiosks of every machine keep their shared
// documents in (the product list). It is set per user; every other document (placements,
// settings, the kiosk's statistics) stays in the data folder of this machine.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// The file in the data folder that holds the shared folder's path (a name no document of a page
// can have).
inline constexpr std::string_view kOrtakKlasorAyari = "ortak-klasor.ayar";
// The file a shared folder holds from the moment it was set: where it is missing (a share not
// mounted, an empty mount point) the folder counts as unreachable, never as one without a list.
inline constexpr std::string_view kOrtakKlasorIsareti = "KORVEL-ortak-klasor.txt";

// The documents kept in the shared folder when one is set: those the local program table names.
bool paylasilanBelge(std::string_view ad);

// The shared folder set for this user; "" when none is.
std::string ortakKlasor(const System& s);

// The folder a document is kept in: the shared folder for a shared document when one is set, the
// data folder otherwise.
std::string belgeKlasoru(const System& s, std::string_view ad);

// Whether the folder a document is kept in can be reached now; unavailable (the text names the
// folder) when it is a shared folder that is not there, or lacks its mark.
Result<void> belgeKlasoruErisilir(const System& s, std::string_view ad);

// What a chosen folder holds.
struct KlasorIcerigi {
    bool listeVar = false;  // a product list is there already
};

// Checks a folder to be chosen: it exists and a file can be made in it (made and removed again).
// Errors (nothing changed): invalid "Klasör bulunamadı: …" or io "Bu klasöre yazılamıyor: … (why)".
Result<KlasorIcerigi> ortakKlasorDene(System& s, std::string_view yol);

// Sets the shared folder ("" goes back to the data folder of this machine). A folder is checked as
// ortakKlasorDene does and gets its mark; with `listeyiKopyala`, the product list used until now
// is copied there first, unless one is there already. On any error the setting is as it was.
Result<void> ortakKlasorAyarla(System& s, std::string_view yol, bool listeyiKopyala);

}  // namespace korvel
