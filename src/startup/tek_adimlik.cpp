/*
 * Handles the one-shot command-line operations before any platform or window exists. The options
 * are checked in a fixed order, so "--surum" wins when several are given. Each update operation
 * builds its own System, runs the update or the return, and turns the report into a line that is
 * printed and logged, plus an exit status. When none is asked for, nothing is done and the caller
 * carries on.
 */
#include "startup/tek_adimlik.h"

#include <chrono>
#include <string>

#include "domain/ayarlar.h"
#include "domain/guncelleme_ayarlari.h"
#include "domain/harf.h"
#include "platform/host_log.h"
#include "platform/platform.h"
#include "platform/standard_output.h"
#include "update/guncelleme.h"
#include "update/kaynak.h"

namespace korvel {
namespace {

// Looks at every argument after the program name, at any position; only the whole argument
// matches, letters compared without regard to case.
bool istendi(int argc, char** argv, std::string_view secenek) {
    for (int i = 1; i < argc; ++i) {
        if (esitHarfDuyarsiz(argv[i], secenek)) return true;
    }
    return false;
}

// The line on standard output and in the log; the exit status.
int bildir(const GuncellemeRaporu& rapor) {
    logLine(rapor.satir);
    printLine(rapor.satir);
    switch (rapor.sonuc) {
        case GuncellemeSonucu::guncellendi:
            return 0;
        case GuncellemeSonucu::guncel:
            return 1;
        case GuncellemeSonucu::yapilamadi:
            return 2;
    }
    // Reached only for a value outside the three named ones, which is treated as a failure.
    return 2;
}

int guncelleVeBildir(int argc, char** argv) {
    std::unique_ptr<System> s = makeSystem(argc, argv);
    // The time is read once, in whole seconds of the system clock; it is what the manifest's
    // expiry is compared with.
    GuncellemeAyari ayar{.programAnahtari = simgeAdi(),
                         .calisanSurum = surum,
                         .alanAdi = alanAdi,
                         .anahtarlar = {guncellemeAnahtari, guncellemeSonrakiAnahtar},
                         .denemeKaynagi = {},
                         .simdi = std::chrono::duration_cast<std::chrono::seconds>(
                                      std::chrono::system_clock::now().time_since_epoch())
                                      .count()};
    // Only a build made for the tests takes its key from the environment.
    const std::string denemeAnahtari = s->environment("KORVEL_GUNCELLEME_ANAHTARI");
    // With this build flag set, the single key from the environment replaces both carried keys.
    if (guncellemeAnahtariOrtamdan) ayar.anahtarlar = {denemeAnahtari};

    GuncellemeRaporu rapor;
    const std::string kaynakDegeri = s->environment(kDenemeKaynagiDegiskeni);
    // With no test-source variable, the source stays empty and the suite's server is used. A value
    // that cannot be read leaves rapor at its default outcome, yapilamadi, so the exit status is
    // 2.
    Result<std::string> kaynak =
        kaynakDegeri.empty() ? std::string() : denemeKaynagiOku(kaynakDegeri);
    if (kaynak) {
        ayar.denemeKaynagi = *kaynak;
        rapor = guncelle(*s, ayar);
    } else {
        rapor.satir = "Güncelleme yapılamadı: " + kaynak.error().message;
    }
    return bildir(rapor);
}

int geriAlVeBildir(int argc, char** argv) {
    std::unique_ptr<System> s = makeSystem(argc, argv);
    return bildir(geriAl(*s));
}

}  // namespace

std::optional<int> tekAdimlikIslem(int argc, char** argv) {
    if (istendi(argc, argv, "--surum")) {
        printLine(surum);
        return 0;
    }
    if (istendi(argc, argv, "--guncelle")) return guncelleVeBildir(argc, argv);
    if (istendi(argc, argv, "--geri-al")) return geriAlVeBildir(argc, argv);
    return std::nullopt;
}

}  // namespace korvel
