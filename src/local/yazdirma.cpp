#include "local/yazdirma.h"

#include <string>
#include <utility>
#include <vector>

namespace korvel {

Result<PrintRequest> yazdirmaIstegi(const nlohmann::json& istek) {
    if (!istek.is_object()) return fail(ErrorKind::invalid, "the print request is not an object");
    PrintRequest r;
    if (auto yazici = istek.find("yazici"); yazici != istek.end() && yazici->is_string()) {
        r.printer = yazici->get<std::string>();
    }
    if (auto ayarlar = istek.find("ayarlar"); ayarlar != istek.end() && ayarlar->is_object()) {
        for (const auto& [anahtar, deger] : ayarlar->items()) {
            if (deger.is_string()) r.settings[anahtar] = deger.get<std::string>();
        }
    }
    const auto olcu = [&istek](const char* ad) {
        auto deger = istek.find(ad);
        return deger != istek.end() && deger->is_number() ? deger->get<double>() : 0.0;
    };
    if (olcu("en") > 0 && olcu("boy") > 0) r.paper = PageSizeMm{olcu("en"), olcu("boy")};
    const auto sec = istek.find("sec");
    r.dialog = r.printer.empty() || (sec != istek.end() && sec->is_boolean() && sec->get<bool>());
    return r;
}

nlohmann::json yazdirmaCevabi(const PrintOutcome& sonuc, const PrintRequest& istek) {
    nlohmann::json cevap = {{"ok", sonuc.status == PrintStatus::printed},
                            {"yazici", sonuc.printer},
                            {"ayarlar", sonuc.settings},
                            {"mesaj", ""}};
    switch (sonuc.status) {
        case PrintStatus::printed:
            cevap["durum"] = "basildi";
            break;
        case PrintStatus::cancelled:
            cevap["durum"] = "iptal";
            break;
        case PrintStatus::printerMissing:
            cevap["durum"] = "yaziciYok";
            cevap["mesaj"] =
                "Yazıcı bulunamadı: " + istek.printer + ". Bu şablonun yazıcısını yeniden seçin.";
            break;
        case PrintStatus::failed:
            cevap["durum"] = "hata";
            cevap["mesaj"] = "Yazdırılamadı: " + sonuc.message;
            break;
    }
    return cevap;
}

void yazdirmaIsleviniBagla(WebView& w) {
    (void)w.BindDeferred("kvYazdir",
                         [&w](const std::vector<nlohmann::json>& params, Settle settle) {
                             if (params.size() != 1)
                                 return settle({nullptr, "function arguments mismatch"});
                             Result<PrintRequest> istek = yazdirmaIstegi(params[0]);
                             if (!istek) return settle({nullptr, istek.error().message});
                             w.Print(*istek, [settle, istek = *istek](const PrintOutcome& sonuc) {
                                 settle({yazdirmaCevabi(sonuc, istek), std::nullopt});
                             });
                         });
}

}  // namespace korvel
