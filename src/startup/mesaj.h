// The two message boxes through which the system talks to the user outside its windows.
#pragma once

#include <string_view>

#include "platform/system.h"

namespace korvel {

// Modal information box; returns when the user has closed it.
inline void mesaj(System& s, std::string_view baslik, std::string_view metin) {
    s.message(baslik, metin);
}

// Modal Yes/No question; true only when the user chose Yes.
inline bool soru(System& s, std::string_view baslik, std::string_view metin) {
    return s.question(baslik, metin);
}

}  // namespace korvel
