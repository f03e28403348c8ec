/*
 * Fills the embedded pages/durdu.html with the application name, a sentence chosen by whether the
 * window keeps retrying by itself, the key's icon address and the name of the call its button
 * posts.
 */
#include "windows/durdu_sayfasi.h"

#include "webview/page_recovery.h"
#include "windows/sayfa_verisi.h"

namespace korvel {

std::string durduSayfasi(const std::string& anahtar, const std::string& ad, bool kendiDener) {
    const char* cumle = kendiDener ? "Sayfa kısa sürede birkaç kez kapandı. Bir dakika sonra "
                                     "kendiliğinden yeniden denenecek."
                                   : "Sayfa kısa sürede birkaç kez kapandı ve yeniden açılmayı "
                                     "bıraktı. Kaydedilmiş bilgileriniz yerinde duruyor.";
    // "cagri" carries kShowPageAgainCall, so the page's button posts the same call name the
    // window's recovery uses.
    return veriliSayfa("pages/durdu.html", {
                                               {"ad", ad},
                                               {"cumle", cumle},
                                               {"simge", simgeAdresi(anahtar)},
                                               {"cagri", std::string(kShowPageAgainCall)},
                                           });
}

}  // namespace korvel
