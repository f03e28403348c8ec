// The two message boxes through which the system talks to the user outside its windows.
#pragma once

#include <string_view>

#include "platform/system.h"

namespace korvel {

// Public download page of the browser runtime named and opened when the runtime is missing.
inline constexpr std::string_view calismaZamaniAdresi =
    "https://go.microsoft.com/fwlink/p/?LinkId=2124703";

// Modal information box; returns when the user has closed it.
inline void mesaj(System& s, std::string_view baslik, std::string_view metin) {
    s.message(baslik, metin);
}

// Modal Yes/No question; true only when the user chose Yes.
inline bool soru(System& s, std::string_view baslik, std::string_view metin) {
    return s.question(baslik, metin);
}

}  // namespace korvel
