#include "windows/kabuk_betigi.h"

#include "domain/ayarlar.h"
#include "platform/varlik.h"

namespace korvel {

std::string kabukBetigi() {
    constexpr std::string_view yerTutucu = "{{ALAN_ADI}}";
    std::string betik(varlik("pages/kabuk.js"));
    for (auto yer = betik.find(yerTutucu); yer != std::string::npos;
         yer = betik.find(yerTutucu, yer + alanAdi.size())) {
        betik.replace(yer, yerTutucu.size(), alanAdi);
    }
    return betik;
}

}  // namespace korvel
