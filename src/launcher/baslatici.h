// The launcher window: the catalogue's page with the launcher's host functions.
#pragma once

#include <string>

#include "windows/pencere.h"

namespace korvel {

// The opening hook of the launcher: binds its host functions and loads its page.
// `programYolu` is the launcher's own executable (see uygulamaAc).
void baslaticiHazirla(WebView& w, System& s, const std::string& programYolu);

// Shows the launcher (1080 x 720, not maximized unless a placement is restored) and returns when
// its window has closed.
void baslatici(PencereOrtami o);

}  // namespace korvel
