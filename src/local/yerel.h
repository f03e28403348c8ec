// The window of a local program: its page (the label program or the kiosk) with the shared
// library, and the host functions of its data store.
#pragma once

#include <string>
#include <string_view>

#include "domain/katalog.h"
#include "windows/pencere.h"

namespace korvel {

// The kiosk page for the key "olvin", the label page for any other key (each assembled with the
// shared library by the build).
std::string yerelSayfa(std::string_view anahtar);

// Binds kvVeri, kvVeriYaz, kvVeriSurumlu (the document and its version), kvVeriSurumu (the version
// alone), kvVeriKosullu (a write against a version), kvDisaKaydet, kvOrtakKlasor (the shared data
// folder set), kvOrtakKlasorDene (a folder checked: {listeVar}), kvOrtakKlasorAyarla(yol,
// listeyiKopyala), kvSurum and kvKapat, in this order.
void yerelIslevleriBagla(WebView& w, System& s);

// The kiosk's own: kvAcilistaBaslat(on) sets or unsets its start at log-on (with --surekli) and
// answers whether that worked; kvAcilistaBasliyor answers whether it is set.
void kioskIslevleriniBagla(WebView& w, System& s, const uygulama& u);

// Opens the local program's window (1366 x 860, maximized unless a placement is restored) and
// returns when it has closed. The label program's window has kvYazdir (yazdirma.h). The kiosk
// switches to fullscreen by itself 900 ms after opening. A close asked for by the user or the
// window manager waits until the page has made its pending writes (see kapanis.h).
void yerelPencere(PencereOrtami o, const uygulama& u, const std::string& baslik);

}  // namespace korvel
