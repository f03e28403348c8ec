/*
 * Supervises a program run by run: each run goes through the given starter, and the way it ends
 * decides whether it is started again. A count of ends that came within a minute of their start
 * sets the wait before the next start. Time and sleep come from the Zamanlayici, so tests can
 * control them. The loop returns only when the program ends in a way that is not restarted, or
 * cannot be started at all.
 */
#include "startup/surekli.h"

#include <algorithm>

#include "domain/harf.h"
#include "platform/host_log.h"

namespace korvel {
namespace {

// A run at least this long counts as a long one and resets the count of early ends to 0.
constexpr std::chrono::minutes kUzunCalisma{1};
constexpr std::chrono::milliseconds kIlkBekleme{1000};
constexpr std::chrono::milliseconds kEnUzunBekleme{60000};

// The numbers POSIX gives these signals on every platform this runs on.
constexpr int kSigHup = 1;
constexpr int kSigInt = 2;
constexpr int kSigTerm = 15;

std::string bitisMetni(const ProcessEnd& bitis) {
    if (bitis.signal != 0) return "signal " + std::to_string(bitis.signal);
    return "exit status " + std::to_string(bitis.status);
}

}  // namespace

bool yenidenBaslatilmali(const ProcessEnd& bitis) {
    if (bitis.signal == 0) return bitis.status != 0;
    return bitis.signal != kSigHup && bitis.signal != kSigInt && bitis.signal != kSigTerm;
}

std::chrono::milliseconds yenidenBaslatmaBeklemesi(int erkenBitisler) {
    std::chrono::milliseconds bekleme = kIlkBekleme;
    // Worked: 0 or 1 early ends give 1000 ms, 2 give 2000 and 3 give 4000; 7 reach 64000, which is
    // cut to 60000. The loop stops at the cap, so a large count cannot overflow.
    for (int i = 1; i < erkenBitisler && bekleme < kEnUzunBekleme; ++i) bekleme *= 2;
    return std::min(bekleme, kEnUzunBekleme);
}

void surekliCalistir(const Calistirici& calistir, const std::string& program,
                     const std::vector<std::string>& args, const Zamanlayici& zaman) {
    int erkenBitisler = 0;
    for (;;) {
        const auto baslangic = zaman.simdi();
        Result<ProcessEnd> bitis = calistir(program, args);
        if (!bitis) {
            logLine("The program cannot be started: " + bitis.error().message);
            return;
        }
        if (!yenidenBaslatilmali(*bitis)) return;
        // The run's length is measured between the two readings of the clock around the call,
        // including the time the program was running.
        erkenBitisler = zaman.simdi() - baslangic < kUzunCalisma ? erkenBitisler + 1 : 0;
        const std::chrono::milliseconds bekleme = yenidenBaslatmaBeklemesi(erkenBitisler);
        logLine("The program ended (" + bitisMetni(*bitis) + "); it is started again in " +
                std::to_string(bekleme.count()) + " ms");
        zaman.uyu(bekleme);
    }
}

std::vector<std::string> surekliSecenegiOlmadan(const std::vector<std::string>& args) {
    std::vector<std::string> kalan;
    for (const std::string& arg : args) {
        if (!esitHarfDuyarsiz(arg, kSurekliSecenegi)) kalan.push_back(arg);
    }
    return kalan;
}

}  // namespace korvel
