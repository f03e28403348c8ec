#include "local/belge_kilidi.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sstream>
#include <thread>

namespace korvel {
namespace {

using Saat = std::chrono::steady_clock;

std::uint64_t rastgele64() {
    thread_local std::mt19937_64 uretec{[] {
        std::random_device kaynak;
        return (std::uint64_t{kaynak()} << 32) ^ kaynak();
    }()};
    return uretec();
}

std::string onaltilik(std::uint64_t n) {
    char metin[17];
    std::snprintf(metin, sizeof metin, "%016llx", static_cast<unsigned long long>(n));
    return metin;
}

// What a holder writes into its lock: who it is, so that a process of the same machine can tell
// whether it still runs, and a token of this one taking.
std::string kilitIcerigi(const System& s) {
    return "korvel-kilit\n" + s.machineName() + "\n" + std::to_string(s.processId()) + "\n" +
           onaltilik(rastgele64()) + "\n";
}

// True when the lock's holder is a process of this machine that no longer runs. A lock of
// another machine, or one not (yet) holding a whole record, can only be judged by its age.
bool sahibiOldu(const System& s, const std::string& icerik) {
    std::istringstream satirlar(icerik);
    std::string imza, makine, numara, belirtec;
    if (!std::getline(satirlar, imza) || imza != "korvel-kilit" ||
        !std::getline(satirlar, makine) || !std::getline(satirlar, numara) ||
        !std::getline(satirlar, belirtec) || makine != s.machineName()) {
        return false;
    }
    char* son = nullptr;
    const unsigned long pid = std::strtoul(numara.c_str(), &son, 10);
    if (numara.empty() || *son != '\0' || pid == s.processId()) return false;
    return !s.processRunning(pid);
}

// Breaks a lock judged left behind: it is renamed out of the way (only one breaker can do that)
// and removed when it is still the one judged. When another process had taken the lock in the
// meantime, its lock is put back unless someone holds the name again.
// False when the lock is still there and cannot be moved.
bool kir(System& s, const std::string& yol, const std::string& terkEdilen) {
    const std::string kenara = yol + "." + onaltilik(rastgele64()) + ".kirik";
    if (Result<void> tasindi = s.rename(yol, kenara); !tasindi) {
        return s.pathKind(yol) == PathKind::missing;
    }
    Result<std::string> tasinan = s.readFile(kenara);
    if (tasinan && *tasinan != terkEdilen) (void)s.createNewFile(yol, *tasinan);
    (void)s.removeFile(kenara);
    return true;
}

}  // namespace

std::string kilitYolu(const std::string& belgeYolu) {
    return belgeYolu + ".kilit";
}

Result<BelgeKilidi> BelgeKilidi::al(System& s, const std::string& belgeYolu, KilitSureleri sure) {
    const std::string yol = kilitYolu(belgeYolu);
    const std::string icerik = kilitIcerigi(s);
    std::string gorulen;
    Saat::time_point gorulduguAn = Saat::now();
    for (;;) {
        Result<void> alindi = s.createNewFile(yol, icerik);
        if (alindi) return BelgeKilidi(s, yol, icerik);
        if (alindi.error().kind != ErrorKind::exists) {
            return fail(ErrorKind::io, "Belge kilitlenemedi: " + alindi.error().message);
        }
        Result<std::string> tutan = s.readFile(yol);
        if (!tutan) continue;  // released between the two steps
        const Saat::time_point simdi = Saat::now();
        if (*tutan != gorulen) {
            gorulen = *tutan;
            gorulduguAn = simdi;
        }
        if (sahibiOldu(s, gorulen) || simdi - gorulduguAn >= sure.terkEdilmis) {
            if (!kir(s, yol, gorulen)) {
                return fail(ErrorKind::unavailable, "Belgenin kilidi kaldırılamadı: " + yol);
            }
            continue;
        }
        // a few milliseconds, different each time, so that waiters do not move in step
        std::this_thread::sleep_for(std::chrono::milliseconds(2 + rastgele64() % 11));
    }
}

BelgeKilidi::BelgeKilidi(BelgeKilidi&& diger) noexcept
    : s_(diger.s_), yol_(std::move(diger.yol_)), icerik_(std::move(diger.icerik_)) {
    diger.s_ = nullptr;
}

BelgeKilidi::~BelgeKilidi() {
    if (s_ == nullptr) return;
    Result<std::string> tutan = s_->readFile(yol_);
    if (tutan && *tutan == icerik_) (void)s_->removeFile(yol_);
}

}  // namespace korvel
