#include "startup/baslangic.h"

#include "domain/harf.h"
#include "domain/katalog.h"
#include "domain/klasorler.h"
#include "domain/mesaj.h"
#include "install/gorev_kimligi.h"
#include "startup/surekli.h"

namespace korvel {
namespace {

constexpr int pencereGenisligi = 1440;
constexpr int pencereYuksekligi = 900;

bool calismaZamaniVar(Devir& d) {
    Result<std::string> surum = d.GetInstalledVersion();
    return surum.ok() && !surum->empty();
}

void calismaZamaniYokDe(System& s) {
    mesaj(s, "KORVEL Masaüstü",
          "Bu program Microsoft Edge WebView2 çalışma zamanını kullanır ve bilgisayarınızda "
          "bulunamadı.\n\nWindows 10/11'de genellikle kuruludur. Kurmak için:\n" +
              std::string(calismaZamaniAdresi));
    (void)s.openAddress(calismaZamaniAdresi);  // best effort
}

// The question names the places of this platform: the Start menu and the Control Panel on
// Windows, the applications menu and its entry's "Kaldır" action on Linux.
std::string kurulumSorusu(const System& s, const std::string& ad, const uygulama& u) {
    const bool windows = s.pathStyle() == PathStyle::windows;
    return ad + " — " + u.aciklama + "\n\nProgram bu bilgisayara kurulsun mu?\n\n" +
           (windows ? "• Başlat menüsü › KORVEL klasörüne ve masaüstüne kısayol eklenir\n"
                    : "• Uygulama menüsüne ve masaüstüne kısayol eklenir\n") +
           "• Yönetici izni gerekmez\n" +
           (windows ? "• Denetim Masası › Programlar'dan kaldırılabilir\n\n"
                    : "• Uygulama menüsündeki kısayolun \"Kaldır\" eylemiyle kaldırılabilir\n\n") +
           "Hayır derseniz program kurulmadan bir kez açılır.";
}

// Where the installed edition's shortcuts are. Linux installs without a desktop folder and
// says so.
std::string kurulduMesaji(const System& s, const std::string& ad, const KurulumSonucu& kurulum) {
    if (s.pathStyle() == PathStyle::windows) {
        return ad + " kuruldu. Masaüstündeki ve Başlat menüsündeki kısayoldan açabilirsiniz.";
    }
    if (!kurulum.masaustuAtlandi) {
        return ad + " kuruldu. Masaüstündeki ve uygulama menüsündeki kısayoldan açabilirsiniz.";
    }
    return ad + " kuruldu. Uygulama menüsündeki kısayoldan açabilirsiniz; " +
           std::string(masaustuAtlandiMetni) + ".";
}

// Asks whether to install the edition and installs it on Yes. True when the installed program has
// been started in this process's place.
bool kurulumuTeklifEt(System& s, Devir& d, const uygulama& u) {
    const std::string ad = tekilAd(u);
    if (!soru(s, ad + " Kurulum", kurulumSorusu(s, ad, u))) return false;

    const KurulumSonucu kurulum = d.tekilKur(u);
    if (kurulum.hata) {
        mesaj(
            s, ad,
            "Kurulum tamamlanamadı: " + kurulum.hata->message + "\n\nProgram kurulmadan açılacak.");
        return false;
    }
    mesaj(s, ad, kurulduMesaji(s, ad, kurulum) + "\n\nŞimdi açılıyor…");
    (void)s.startProcess(kurulum.program, {});  // best effort
    return true;
}

// The edition this build is, from either catalogue table; null for the full shell.
const uygulama* tekilUygulama(std::string_view tekilAnahtar) {
    if (tekilAnahtar.empty()) return nullptr;
    if (const uygulama* u = bul(tekilAnahtar)) return u;
    return yerelBul(tekilAnahtar);
}

// An edition is removed by "--kaldir" anywhere on its command line (letters in either case).
bool kaldirmaIstendi(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (esitHarfDuyarsiz(arg, "--kaldir")) return true;
    }
    return false;
}

// The full shell takes the first of "--kaldir" and "--uygulama" followed by a catalogue key.
bool suitKaldirmaIstendi(const std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = kucukHarf(args[i]);
        if (arg == "--kaldir") return true;
        if (arg == "--uygulama" && i + 1 < args.size() && bul(kucukHarf(args[i + 1]))) {
            return false;
        }
    }
    return false;
}

// An edition started with --surekli only supervises (see startup/surekli.h).
bool surekliIstendi(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (esitHarfDuyarsiz(arg, kSurekliSecenegi)) return true;
    }
    return false;
}

}  // namespace

bool tekilCalis(System& s, Devir& d, std::string_view tekilAnahtar) {
    const uygulama* u = tekilUygulama(tekilAnahtar);
    if (u == nullptr) return false;

    const std::string klasor = tekilKlasor(s, *u);
    const bool kurulu =
        calisanKlasorMu(s, klasor) || fileVar(s, yolBirlestir(s, {klasor, tekilDosya(*u)}));
    if (!kurulu && kurulumuTeklifEt(s, d, *u)) return true;

    s.setTaskbarIdentity(tekilGorevKimligi(s, *u));
    if (bul(u->anahtar) != nullptr) {
        d.pencere(u->anahtar, u->adres, tekilAd(*u), pencereGenisligi, pencereYuksekligi, true);
    } else {
        d.yerelPencere(*u, tekilAd(*u));
    }
    return true;
}

void baslat(System& s, Devir& d, std::string_view tekilAnahtar,
            const std::vector<std::string>& args) {
    // Removal needs no browser: a machine whose runtime is missing or broken can still remove
    // the program.
    if (const uygulama* tekil = tekilUygulama(tekilAnahtar)) {
        if (kaldirmaIstendi(args)) {
            d.tekilKaldir(*tekil);
            return;
        }
        if (surekliIstendi(args)) {
            if (Result<std::string> program = s.executablePath()) {
                surekliCalistir([](const std::string& p,
                                   const std::vector<std::string>& a) { return runToEnd(p, a); },
                                *program, surekliSecenegiOlmadan(args), Zamanlayici{});
            }
            return;
        }
    } else if (suitKaldirmaIstendi(args)) {
        d.kaldir();
        return;
    }
    if (!calismaZamaniVar(d)) {
        calismaZamaniYokDe(s);
        return;
    }
    if (tekilCalis(s, d, tekilAnahtar)) return;

    for (std::size_t i = 0; i < args.size(); ++i) {
        if (kucukHarf(args[i]) == "--uygulama" && i + 1 < args.size()) {
            if (const uygulama* u = bul(kucukHarf(args[i + 1]))) {
                s.setTaskbarIdentity(uygulamaGorevKimligi(s, *u));
                d.pencere(u->anahtar, u->adres, u->ad, pencereGenisligi, pencereYuksekligi, true);
                return;
            }
        }
    }

    s.setTaskbarIdentity(baslaticiGorevKimligi(s));
    d.baslatici();
}

}  // namespace korvel
