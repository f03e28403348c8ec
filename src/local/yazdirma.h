// Printing of the label page without fiddling: the host function kvYazdir, which prints the page
// on the printer its template remembers, at scale 100 on paper of the page's size, without a
// dialog, or opens the system's print dialog and says what was chosen there.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/print_job.h"
#include "platform/result.h"
#include "webview/webview.h"

namespace korvel {

// The call's argument: {"yazici": name, "ayarlar": {key: text}, "en": mm, "boy": mm, "sec": bool}.
// "sec", or no printer, opens the dialog. A size that is not two positive numbers prints on the
// printer's own paper; a setting that is not a text is left out.
Result<PrintRequest> yazdirmaIstegi(const nlohmann::json& istek);

// The answer: {"ok", "durum" ("basildi" | "iptal" | "yaziciYok" | "hata"), "yazici", "ayarlar",
// "mesaj"}; a printed job gives the printer and settings to remember, a failure its Turkish text.
nlohmann::json yazdirmaCevabi(const PrintOutcome& sonuc, const PrintRequest& istek);

// Binds kvYazdir(istek): settles when the print has ended (see above).
void yazdirmaIsleviniBagla(WebView& w);

}  // namespace korvel
