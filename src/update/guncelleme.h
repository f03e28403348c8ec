// One update of the running program, in the foreground: the signed manifest is fetched and
// checked, the executable downloaded beside the running one as <name>.yeni and checked (size,
// SHA-256, and that it starts and reports the manifest's version with "--surum" within 10 s),
// then put in place in one step, the previous one kept as <name>.onceki. What an update or a
// return that was cut off left (<name>.yeni, <name>.onceki.tmp, <name>.silinecek) goes at the next
// update.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system.h"

namespace korvel {

struct GuncellemeAyari {
    std::string_view programAnahtari;  // "korvel" for the suite, else the edition's key
    std::string_view calisanSurum;
    std::string_view alanAdi;
    std::vector<std::string_view> anahtarlar;  // the public keys the program carries
    std::string_view denemeKaynagi;            // a local test server, or empty
    std::int64_t simdi = 0;                    // seconds since 1970-01-01 UTC
};

enum class GuncellemeSonucu { guncellendi, guncel, yapilamadi };

struct GuncellemeRaporu {
    GuncellemeSonucu sonuc = GuncellemeSonucu::yapilamadi;
    std::string satir;  // one Turkish line for the user and the log
};

GuncellemeRaporu guncelle(System& s, const GuncellemeAyari& a);

// Puts the previous executable (<name>.onceki) back in the running one's place: guncellendi when
// it is back, yapilamadi when there is none or it cannot be moved. On Windows the running one is
// renamed aside as <name>.silinecek, which the next update removes.
GuncellemeRaporu geriAl(System& s);

}  // namespace korvel
