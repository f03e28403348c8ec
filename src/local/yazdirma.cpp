/*
 * Turns the page's kvYazdir argument into a PrintRequest, passes it to the WebView's Print, and
 * when the print ends logs any failure and settles the page's call with a JSON answer. Both the
 * answer and the log line fall back on the requested printer name when the outcome names none.
 */
#include "local/yazdirma.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/host_log.h"

namespace korvel {

Result<PrintRequest> yazdirmaIstegi(const nlohmann::json& istek) {
    if (!istek.is_object()) return fail(ErrorKind::invalid, "the print request is not an object");
    PrintRequest r;
    // A key of the wrong type is ignored: a non-string "yazici" leaves the printer empty, which
    // forces the dialog below.
    if (auto yazici = istek.find("yazici"); yazici != istek.end() && yazici->is_string()) {
        r.printer = yazici->get<std::string>();
    }
    if (auto ayarlar = istek.find("ayarlar"); ayarlar != istek.end() && ayarlar->is_object()) {
        for (const auto& [anahtar, deger] : ayarlar->items()) {
            if (deger.is_string()) r.settings[anahtar] = deger.get<std::string>();
        }
    }
    // Gives 0.0 for a missing or non-numeric key, so {"en": 62, "boy": "29"} makes boy 0 and the
    // paper stays unset.
    const auto olcu = [&istek](const char* ad) {
        auto deger = istek.find(ad);
        return deger != istek.end() && deger->is_number() ? deger->get<double>() : 0.0;
    };
    if (olcu("en") > 0 && olcu("boy") > 0) r.paper = PageSizeMm{olcu("en"), olcu("boy")};
    const auto sec = istek.find("sec");
    // Only a JSON true counts; "sec": 1 is not a boolean and opens no dialog unless the printer is
    // empty.
    r.dialog = r.printer.empty() || (sec != istek.end() && sec->is_boolean() && sec->get<bool>());
    return r;
}

namespace {

const char* durumAdi(PrintStatus durum) {
    switch (durum) {
        case PrintStatus::printed:
            return "basildi";
        case PrintStatus::cancelled:
            return "iptal";
        case PrintStatus::printerMissing:
            return "yaziciYok";
        case PrintStatus::invalidSettings:
            return "ayarGecersiz";
        case PrintStatus::busy:
            return "mesgul";
        case PrintStatus::failed:
            // failed, like any value outside the listed cases, falls through to "hata".
            break;
    }
    return "hata";
}

// What the user reads of each end of a print; the print system's own words go to the log only.
std::string kullaniciMesaji(PrintStatus durum, const std::string& yazici) {
    switch (durum) {
        case PrintStatus::printed:
            return "";
        case PrintStatus::cancelled:
            return "Yazdırma iptal edildi.";
        case PrintStatus::printerMissing:
            return "Yazıcı bulunamadı ya da hazır değil" + (yazici.empty() ? "" : ": " + yazici) +
                   ". Bu şablonun yazıcısını yeniden seçin.";
        case PrintStatus::invalidSettings:
            return "Yazdırılamadı: yazıcı bu şablonun yazdırma ayarlarını kabul etmedi. "
                   "“Yazıcı seç…” ile yazıcıyı ve ayarlarını yeniden seçin.";
        case PrintStatus::busy:
            return "Yazdırılamadı: bu pencerede başka bir yazdırma sürüyor. O bitince yeniden "
                   "deneyin.";
        case PrintStatus::failed:
            break;
    }
    return "Yazdırılamadı: yazdırma sistemi işi tamamlayamadı. Yazıcının açık ve hazır olduğunu "
           "denetleyip yeniden deneyin.";
}

// Returns a reference into one of the two arguments, valid only while both live; the outcome's
// printer wins over the requested one.
const std::string& yaziciAdi(const PrintOutcome& sonuc, const PrintRequest& istek) {
    return sonuc.printer.empty() ? istek.printer : sonuc.printer;
}

}  // namespace

nlohmann::json yazdirmaCevabi(const PrintOutcome& sonuc, const PrintRequest& istek) {
    return {{"ok", sonuc.status == PrintStatus::printed},
            {"durum", durumAdi(sonuc.status)},
            {"yazici", sonuc.printer},
            {"ayarlar", sonuc.settings},
            {"mesaj", kullaniciMesaji(sonuc.status, yaziciAdi(sonuc, istek))}};
}

std::string yazdirmaGunlugu(const PrintOutcome& sonuc, const PrintRequest& istek) {
    // A print that succeeded, or a failure without the print system's own words, gives no log
    // line.
    if (sonuc.status == PrintStatus::printed || sonuc.message.empty()) return "";
    const std::string& yazici = yaziciAdi(sonuc, istek);
    return std::string("kvYazdir: ") + durumAdi(sonuc.status) +
           (yazici.empty() ? "" : " (" + yazici + ")") + ": " + sonuc.message;
}

void yazdirmaIsleviniBagla(WebView& w) {
    (void)w.BindDeferred(
        "kvYazdir", [&w](const std::vector<nlohmann::json>& params, Settle settle) {
            // Exactly one argument; any other count settles with a null result and the error text.
            if (params.size() != 1) return settle({nullptr, "function arguments mismatch"});
            Result<PrintRequest> istek = yazdirmaIstegi(params[0]);
            if (!istek) return settle({nullptr, istek.error().message});
            // The request is copied out of the local Result because this lambda returns before the
            // print ends; w is held by reference, so the WebView must outlive every pending print.
            w.Print(*istek, [settle, istek = *istek](const PrintOutcome& sonuc) {
                if (std::string satir = yazdirmaGunlugu(sonuc, istek); !satir.empty()) {
                    logLine(satir);
                }
                settle({yazdirmaCevabi(sonuc, istek), std::nullopt});
            });
        });
}

}  // namespace korvel
