// The host functions bound in every window, and the rules behind them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/system.h"
#include "platform/window_system.h"
#include "webview/webview.h"

namespace korvel {

// The address kvDisAc hands to the default handler: an absolute http, https, mailto or tel
// address (scheme in any case) written back with its scheme in lower case. None for any other
// scheme, a relative address or a text that is no address.
std::optional<std::string> disAdres(std::string_view metin);

// The window title for a page title: the trimmed page title, followed by " — " and the
// application name unless it already holds that name; the application name alone for an empty
// page title.
std::string pencereBasligi(std::string_view sayfaBasligi, std::string_view uygulamaAdi);

// "KORVEL Masaüstü " + the version.
std::string urunSurumu();

// Binds kvDisAc, kvBaslik, kvTamEkran, dorunTamEkran, dorunTamEkranMi, kvKucult, dorunKucult,
// dorunTema and dorunSurum, in this order; a bind that fails is skipped.
void pencereIslevleriniBagla(WebView& w, System& s, WindowSystem& pencereler,
                             const std::string& uygulamaAdi);

}  // namespace korvel
