// The launcher page: the template of pages/arayuz.html filled in with the catalogue, the
// catalogue's pictures and the version.
#pragma once

#include <string>
#include <vector>

#include "domain/katalog.h"

namespace korvel {

// {"key":"data:image/png;base64,…",…} for every entry of `liste`, in its order. The picture is the
// embedded simge/<key>.png; a key without one gets nothing after the comma.
std::string simgeHaritasi(const std::vector<uygulama>& liste);

// The template with "{{UYGULAMALAR}}" (the list as HTML-safe JSON), "{{SIMGELER}}" (its icon
// map) and "{{SURUM}}" (the version) in place.
std::string baslaticiSayfasi(const std::vector<uygulama>& liste = uygulamalar);

}  // namespace korvel
