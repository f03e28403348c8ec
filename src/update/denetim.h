// What a signed manifest must also satisfy before anything is downloaded: each refusal names its
// reason in Turkish, for the log and for the line of "--guncelle".
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/result.h"
#include "update/bildirim.h"

namespace korvel {

struct GuncellemeDurumu {
    std::string_view calisanSurum;
    // The highest version this user ever had installed; empty when none is recorded.
    std::string_view enYuksekSurum;
    std::int64_t simdi = 0;  // seconds since 1970-01-01 UTC
    std::string_view alanAdi;
    // The local test server the check is pointed at; empty for the suite's server.
    std::string_view denemeKaynagi;
};

// Refused with the reason when the download address is not one to download from, the manifest
// has expired, its version is lower than the highest ever installed, or the running version is
// below the manifest's lowest (invalid); or when its version is not newer than the running one
// (exists: the program is up to date).
Result<void> bildirimiDenetle(const GuncellemeBildirimi& b, const GuncellemeDurumu& d);

}  // namespace korvel
