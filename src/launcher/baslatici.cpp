/*
 * Opens the launcher window; its opening hook binds the host functions before loading the page, so
 * the page finds them bound from the start.
 */
#include "launcher/baslatici.h"

#include "launcher/arayuz.h"
#include "launcher/baslatici_islevleri.h"

namespace korvel {

void baslaticiHazirla(WebView& w, System& s, const std::string& programYolu) {
    baslaticiIslevleriniBagla(w, s, programYolu);
    w.SetHtml(baslaticiSayfasi());
}

void baslatici(PencereOrtami o) {
    // An unknown executable path becomes "", which uygulamaAc treats as nothing to start.
    const std::string programYolu = o.sistem.executablePath().value_or("");
    pencere(o, "baslatici", "", "KORVEL Masaüstü", 1080, 720, false,
            [&o, &programYolu](WebView& w, WindowHandle) {
                baslaticiHazirla(w, o.sistem, programYolu);
            });
}

}  // namespace korvel
