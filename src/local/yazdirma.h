// Printing of the label page without fiddling: the host function kvYazdir, which prints the page
// on the printer its template remembers, at scale 100 on paper of the page's size, without a
// dialog, or opens the system's print dialog and says what was chosen there.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/print_job.h"
#include "platform/result.h"
#include "webview/webview.h"

namespace korvel {

// The call's argument: {"yazici": name, "ayarlar": {key: text}, "en": mm, "boy": mm, "sec": bool}.
// "sec", or no printer, opens the dialog. A size that is not two positive numbers prints on the
// printer's own paper; a setting that is not a text is left out.
Result<PrintRequest> yazdirmaIstegi(const nlohmann::json& istek);

// The answer: {"ok", "durum" ("basildi" | "iptal" | "yaziciYok" | "ayarGecersiz" | "mesgul" |
// "hata"), "yazici", "ayarlar", "mesaj"}; a printed job gives the printer and settings to
// remember, any other end a Turkish text for the user (never the print system's own words).
nlohmann::json yazdirmaCevabi(const PrintOutcome& sonuc, const PrintRequest& istek);

// The host log's line for a print that did not print, with the print system's own words; ""
// when there is nothing to say.
std::string yazdirmaGunlugu(const PrintOutcome& sonuc, const PrintRequest& istek);

// Binds kvYazdir(istek): settles when the print has ended (see above).
void yazdirmaIsleviniBagla(WebView& w);

}  // namespace korvel
