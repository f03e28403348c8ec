#include "local/tek_adimda_yaz.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <random>

namespace korvel {
namespace {

// Drawn once per process: two processes, even two runs of one program, get different values.
std::uint64_t surecDamgasi() {
    static const std::uint64_t damga = [] {
        std::random_device kaynak;
        return (std::uint64_t{kaynak()} << 32) ^ kaynak();
    }();
    return damga;
}

std::atomic<std::uint64_t> cagriSayaci{0};

// The target, a dot, a text that no other writer uses (process and call), and ".tmp".
std::string geciciAd(const std::string& yol) {
    char ek[48];
    std::snprintf(ek, sizeof ek, ".%016llx-%llu.tmp",
                  static_cast<unsigned long long>(surecDamgasi()),
                  static_cast<unsigned long long>(++cagriSayaci));
    return yol + ek;
}

}  // namespace

Result<void> tekAdimdaYaz(System& s, const std::string& yol, std::string_view baytlar) {
    const std::string gecici = geciciAd(yol);
    if (Result<void> yazildi = s.writeFile(gecici, baytlar); !yazildi) {
        (void)s.removeFile(gecici);
        return yazildi;
    }
    if (Result<void> yerinde = s.rename(gecici, yol); !yerinde) {
        (void)s.removeFile(gecici);
        return yerinde;
    }
    return {};
}

}  // namespace korvel
