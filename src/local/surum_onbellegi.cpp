/*
 * A mutex-guarded map from path to version and file stamp: bul answers only on an exact stamp
 * match, and koy refuses to keep files changed too shortly before they were read.
 */
#include "local/surum_onbellegi.h"

namespace korvel {

std::optional<std::string> SurumOnbellegi::bul(const std::string& yol,
                                               const FileStamp& damga) const {
    std::lock_guard tut(kilit_);
    auto bulunan = kayitlar_.find(yol);
    if (bulunan == kayitlar_.end() || !(bulunan->second.damga == damga)) return std::nullopt;
    return bulunan->second.surum;
}

void SurumOnbellegi::koy(const std::string& yol, const FileStamp& damga, std::string surum,
                         std::chrono::system_clock::time_point okundu) {
    // The stamp's modified value is taken as nanoseconds on the system clock.
    const auto degisti = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(damga.modified)));
    std::lock_guard tut(kilit_);
    // E.g. a file modified at t=4 s and read at t=5 s gives 4 > 5 − 2, so any older entry is
    // erased instead of being updated.
    if (degisti > okundu - kTazeSayilan) {
        kayitlar_.erase(yol);
        return;
    }
    kayitlar_[yol] = Kayit{damga, std::move(surum)};
}

}  // namespace korvel
