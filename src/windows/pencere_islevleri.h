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
// address, rebuilt from its parsed parts with the scheme and host in lower case and every byte
// outside the address characters percent-encoded, so that no space, quote or backslash reaches the
// system's command line (see webview/suite_address.h). None for any other scheme, a relative
// address, a text that is no address or one with an unreadable host or port.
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
