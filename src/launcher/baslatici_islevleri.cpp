/*
 * Implements the launcher's host functions. uygulamaAc prefers the installed executable over the
 * launcher's own once the suite counts as installed. kurulumYap turns the installation's result
 * into a JSON answer, and ilerlemeBetigi turns each installation step into a page script.
 * baslaticiIslevleriniBagla binds them, capturing the System and WebView by reference, so both
 * must outlive the bindings.
 */
#include "launcher/baslatici_islevleri.h"

#include "domain/ayarlar.h"
#include "domain/katalog.h"
#include "domain/klasorler.h"

namespace korvel {

std::string kuruluProgram(const System& s) {
    return yolBirlestir(s, {kurulumKlasoru(s), "KORVEL.exe"});
}

bool suitKurulu(const System& s) {
    return kuruluMu(s) || fileVar(s, kuruluProgram(s));
}

void uygulamaAc(System& s, const std::string& programYolu, const std::string& anahtar) {
    const uygulama* u = bul(anahtar);
    if (!u) return;
    // Once installed, applications start from the installed copy even when the launcher runs from
    // elsewhere.
    const std::string program = suitKurulu(s) ? kuruluProgram(s) : programYolu;
    if (program.empty()) return;
    (void)s.startProcess(program, {"--uygulama", u->anahtar});
}

nlohmann::json kurulumYap(System& s, const std::vector<std::string>& anahtarlar,
                          const KurulumIlerlemesi& ilerleme) {
    const KurulumSonucu kurulum = kur(s, anahtarlar, ilerleme);
    if (kurulum.hata) return {{"ok", false}, {"mesaj", kurulum.hata->message}};
    std::string mesaj = "Kuruldu: " + kurulum.program;
    // A skipped desktop shortcut still counts as success; only the message gains a note.
    if (kurulum.masaustuAtlandi) mesaj += "; " + std::string(masaustuAtlandiMetni) + ".";
    return {{"ok", true}, {"mesaj", mesaj}};
}

std::string ilerlemeBetigi(const KurulumAdimi& adim) {
    // The step name goes through JSON so quotes or backslashes in it still form a valid script
    // string; the typeof guard turns the script into nothing on a page without the function.
    return "typeof kurulumIlerlemesi==='function'&&kurulumIlerlemesi(" + std::to_string(adim.sira) +
           "," + std::to_string(adim.toplam) + "," + nlohmann::json(std::string(adim.ad)).dump() +
           ")";
}

nlohmann::json kurulumDurumu(const System& s) {
    return {{"kurulu", suitKurulu(s)}, {"surum", surum}, {"klasor", kurulumKlasoru(s)}};
}

void baslaticiIslevleriniBagla(WebView& w, System& s, std::string programYolu) {
    (void)w.Bind("kvUygulamaAc", [&s, programYolu = std::move(programYolu)](std::string anahtar) {
        uygulamaAc(s, programYolu, anahtar);
    });
    // The installation copies the executable and makes every shortcut: the window goes on
    // painting and answering meanwhile, and shows which step is under way.
    (void)w.Bind("kvKur", later([&s, &w](std::vector<std::string> anahtarlar) {
                     return kurulumYap(s, anahtarlar, [&w](const KurulumAdimi& adim) {
                         // Steps arrive off the UI thread, so each one is posted to the window's
                         // queue; the script is built now and captured by value, because adim need
                         // not outlive this callback.
                         w.Dispatch([&w, betik = ilerlemeBetigi(adim)] { w.Eval(betik); });
                     });
                 }));
    (void)w.Bind("kvDurum", [&s] { return kurulumDurumu(s); });
}

}  // namespace korvel
