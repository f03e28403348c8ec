#include "startup/baslangic.h"

#include "domain/harf.h"
#include "domain/katalog.h"
#include "domain/klasorler.h"
#include "domain/mesaj.h"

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

std::string kurulumSorusu(const std::string& ad, const uygulama& u) {
    return ad + " — " + u.aciklama +
           "\n\nProgram bu bilgisayara kurulsun mu?\n\n"
           "• Başlat menüsü › KORVEL klasörüne ve masaüstüne kısayol eklenir\n"
           "• Yönetici izni gerekmez\n"
           "• Denetim Masası › Programlar'dan kaldırılabilir\n\n"
           "Hayır derseniz program kurulmadan bir kez açılır.";
}

// Asks whether to install the edition and installs it on Yes. True when the installed program has
// been started in this process's place.
bool kurulumuTeklifEt(System& s, Devir& d, const uygulama& u) {
    const std::string ad = tekilAd(u);
    if (!soru(s, ad + " Kurulum", kurulumSorusu(ad, u))) return false;

    Result<std::string> program = d.tekilKur(u);
    if (!program.ok()) {
        mesaj(s, ad,
              "Kurulum tamamlanamadı: " + program.error().message +
                  "\n\nProgram kurulmadan açılacak.");
        return false;
    }
    mesaj(s, ad,
          ad + " kuruldu. Masaüstündeki ve Başlat menüsündeki kısayoldan açabilirsiniz.\n\n"
               "Şimdi açılıyor…");
    (void)s.startProcess(*program, {});  // best effort
    return true;
}

}  // namespace

bool tekilCalis(System& s, Devir& d, std::string_view tekilAnahtar,
                const std::vector<std::string>& args) {
    if (tekilAnahtar.empty()) return false;
    const uygulama* u = bul(tekilAnahtar);
    const bool webUygulamasi = u != nullptr;
    if (!webUygulamasi) u = yerelBul(tekilAnahtar);
    if (u == nullptr) return false;

    for (const std::string& arg : args) {
        if (esitHarfDuyarsiz(arg, "--kaldir")) {
            d.tekilKaldir(*u);
            return true;
        }
    }

    const std::string klasor = tekilKlasor(s, *u);
    const bool kurulu =
        calisanKlasorMu(s, klasor) || fileVar(s, yolBirlestir(s, {klasor, tekilDosya(*u)}));
    if (!kurulu && kurulumuTeklifEt(s, d, *u)) return true;

    s.setTaskbarIdentity("KORVEL." + u->anahtar);
    if (webUygulamasi) {
        d.pencere(u->anahtar, u->adres, tekilAd(*u), pencereGenisligi, pencereYuksekligi, true);
    } else {
        d.yerelPencere(*u, tekilAd(*u));
    }
    return true;
}

void baslat(System& s, Devir& d, std::string_view tekilAnahtar,
            const std::vector<std::string>& args) {
    if (!calismaZamaniVar(d)) {
        calismaZamaniYokDe(s);
        return;
    }
    if (tekilCalis(s, d, tekilAnahtar, args)) return;

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string arg = kucukHarf(args[i]);
        if (arg == "--kaldir") {
            d.kaldir();
            return;
        }
        if (arg == "--uygulama" && i + 1 < args.size()) {
            if (const uygulama* u = bul(kucukHarf(args[i + 1]))) {
                s.setTaskbarIdentity("KORVEL.Masaustu." + u->anahtar);
                d.pencere(u->anahtar, u->adres, u->ad, pencereGenisligi, pencereYuksekligi, true);
                return;
            }
        }
    }

    s.setTaskbarIdentity("KORVEL.Masaustu");
    d.baslatici();
}

}  // namespace korvel
