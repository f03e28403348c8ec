// The window of a local program: its page (the label program or the kiosk) with the shared
// library, and the host functions of its data store.
#pragma once

#include <string>
#include <string_view>

#include "domain/katalog.h"
#include "domain/yerel_programlar.h"
#include "platform/result.h"
#include "windows/pencere.h"

namespace korvel {

// The program's page, as the build assembled it with the shared library.
std::string yerelSayfa(const yerelProgram& p);

// Binds kvVeri, kvVeriYaz, kvVeriSurumlu (the document and its version), kvVeriSurumu (the version
// alone), kvVeriKosullu (a write against a version), kvDisaKaydet, kvOrtakKlasor (the shared data
// folder set), kvOrtakKlasorDene (a folder checked: {listeVar}), kvOrtakKlasorAyarla(yol,
// listeyiKopyala), kvSurum and kvKapat, in this order.
void yerelIslevleriBagla(WebView& w, System& s);

// The kiosk's own: kvAcilistaBaslat(on) sets or unsets its start at log-on (with --surekli) and
// answers whether that worked; kvAcilistaBasliyor answers whether it is set.
void kioskIslevleriniBagla(WebView& w, System& s, const uygulama& u);

// Opens the window of the local program whose entry `u` is and returns when it has closed: its
// page, size and behaviour are its row of the local program table (yerel_programlar.h). A label
// printing program's window has kvYazdir (yazdirma.h). A kiosk switches to fullscreen by itself
// 900 ms after opening. A close asked for by the user or the window manager waits until the page
// has made its pending writes (see kapanis.h). An entry whose key is not in the table opens
// nothing: error invalid "Yerel program bilinmiyor: <key>".
Result<void> yerelPencere(PencereOrtami o, const uygulama& u, const std::string& baslik);

}  // namespace korvel
