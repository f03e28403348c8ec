// Data for the window's own pages: JSON that a page's script reads from its {{VERI}} place.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace korvel {

// JSON that can stand inside a script element: no "</script" or "<!--" can form.
std::string betikIcinJson(const nlohmann::json& veri);

// The page `sayfaAdi` (e.g. "pages/baglanti.html") with `veri` in place of its "{{VERI}}".
std::string veriliSayfa(const char* sayfaAdi, const nlohmann::json& veri);

// The picture of a catalogue key as a data address, or "" when there is none.
std::string simgeAdresi(const std::string& anahtar);

}  // namespace korvel
