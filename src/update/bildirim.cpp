/*
 * Parses and validates the update manifest text. The JSON is read without exceptions, then each
 * required field goes through a small typed reader that gives nothing for a missing or malformed
 * value; the first field that fails names the error. The expiry must have a fixed UTC layout and
 * is turned into seconds since 1970 by a day-count routine, so later checks compare plain
 * integers.
 */
#include "update/bildirim.h"

#include <nlohmann/json.hpp>

#include "update/surum.h"

namespace korvel {
namespace {

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t gunSayisi(std::int64_t yil, unsigned ay, unsigned gun) {
    // Counting years from March puts the leap day at the end of the year. Worked: 1970-01-01 gives
    // yil 1969, cag 4, cagYili 369, yilGunu 306 and cagGunu 135080; then 4 × 146097 + 135080 −
    // 719468 = 0.
    yil -= ay <= 2;
    // Floors the division for negative years, so the year within the era stays in 0..399.
    const std::int64_t cag = (yil >= 0 ? yil : yil - 399) / 400;
    const auto cagYili = static_cast<unsigned>(yil - cag * 400);
    const unsigned yilGunu = (153 * (ay > 2 ? ay - 3 : ay + 9) + 2) / 5 + gun - 1;
    const unsigned cagGunu = cagYili * 365 + cagYili / 4 - cagYili / 100 + yilGunu;
    return cag * 146097 + static_cast<std::int64_t>(cagGunu) - 719468;
}

bool artikYil(unsigned yil) {
    // Worked: 1900 is not a leap year, 2000 is.
    return (yil % 4 == 0 && yil % 100 != 0) || yil % 400 == 0;
}

unsigned aydakiGun(unsigned yil, unsigned ay) {
    constexpr unsigned gunler[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Needs ay in 1..12; utcZamanOku checks the month's range before it calls this.
    return ay == 2 && artikYil(yil) ? 29 : gunler[ay - 1];
}

// The number written by the digits at [bas, bas + uzunluk); nothing when any is no digit.
std::optional<unsigned> sayi(std::string_view metin, std::size_t bas, std::size_t uzunluk) {
    unsigned deger = 0;
    // Only ASCII digits count, so a sign or a space gives nothing; at most four digits are read
    // here, far below what unsigned can hold.
    for (const char c : metin.substr(bas, uzunluk)) {
        if (c < '0' || c > '9') return std::nullopt;
        deger = deger * 10 + static_cast<unsigned>(c - '0');
    }
    return deger;
}

Error alanHatasi(std::string_view alan) {
    return fail(ErrorKind::invalid, "güncelleme bildirimi okunamadı: \"" + std::string(alan) +
                                        "\" eksik ya da geçersiz");
}

std::optional<std::string> metinAlani(const nlohmann::json& nesne, const char* alan) {
    const auto it = nesne.find(alan);
    if (it == nesne.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<std::string> surumAlani(const nlohmann::json& nesne, const char* alan) {
    std::optional<std::string> metin = metinAlani(nesne, alan);
    if (!metin || !surumOku(*metin)) return std::nullopt;
    return metin;
}

// 64 hexadecimal digits in lower case.
std::optional<std::string> ozetAlani(const nlohmann::json& nesne) {
    std::optional<std::string> metin = metinAlani(nesne, "sha256");
    if (!metin || metin->size() != 64) return std::nullopt;
    for (char& c : *metin) {
        // Upper-case hex letters are lowered in place, so the stored digest is lower case whatever
        // case the manifest used.
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    }
    return metin;
}

}  // namespace

std::optional<std::int64_t> utcZamanOku(std::string_view metin) {
    // Every separator has a fixed position, so any other length, a missing Z or an offset such as
    // +03:00 is refused.
    if (metin.size() != 20 || metin[4] != '-' || metin[7] != '-' || metin[10] != 'T' ||
        metin[13] != ':' || metin[16] != ':' || metin[19] != 'Z') {
        return std::nullopt;
    }
    const auto yil = sayi(metin, 0, 4), ay = sayi(metin, 5, 2), gun = sayi(metin, 8, 2);
    const auto saat = sayi(metin, 11, 2), dakika = sayi(metin, 14, 2), saniye = sayi(metin, 17, 2);
    if (!yil || !ay || !gun || !saat || !dakika || !saniye) return std::nullopt;
    // Seconds must stay below 60, so a leap second is refused; a date such as 2024-02-30 fails
    // against aydakiGun.
    if (*ay < 1 || *ay > 12 || *gun < 1 || *gun > aydakiGun(*yil, *ay) || *saat > 23 ||
        *dakika > 59 || *saniye > 59) {
        return std::nullopt;
    }
    // Worked: 1970-01-02T00:00:01Z is day 1, so the result is 86400 + 1 = 86401.
    return gunSayisi(*yil, *ay, *gun) * 86400 + *saat * 3600 + *dakika * 60 + *saniye;
}

Result<GuncellemeBildirimi> bildirimOku(std::string_view metin) {
    // With no callback and exceptions turned off, a syntax error gives a discarded value instead
    // of throwing.
    const nlohmann::json nesne = nlohmann::json::parse(metin, nullptr, false);
    if (nesne.is_discarded() || !nesne.is_object()) {
        return fail(ErrorKind::invalid, "güncelleme bildirimi okunamadı: bir JSON nesnesi değil");
    }
    // Fields are checked in this order, so a manifest with several faults names only the first of
    // them.
    GuncellemeBildirimi b;
    const auto surum = surumAlani(nesne, "surum");
    if (!surum) return alanHatasi("surum");
    b.surum = *surum;
    const auto adres = metinAlani(nesne, "adres");
    // Only required to be non-empty here; whether it may be downloaded from is decided later by
    // bildirimiDenetle.
    if (!adres || adres->empty()) return alanHatasi("adres");
    b.adres = *adres;
    const auto ozet = ozetAlani(nesne);
    if (!ozet) return alanHatasi("sha256");
    b.sha256 = *ozet;
    const auto boyut = nesne.find("boyut");
    // Only a non-negative integer passes; a float such as 5.0, a negative number or 0 is refused.
    if (boyut == nesne.end() || !boyut->is_number_unsigned() || boyut->get<std::uint64_t>() == 0) {
        return alanHatasi("boyut");
    }
    b.boyut = boyut->get<std::uint64_t>();
    const auto enDusuk = surumAlani(nesne, "enDusukSurum");
    if (!enDusuk) return alanHatasi("enDusukSurum");
    b.enDusukSurum = *enDusuk;
    const auto gecerlilikMetni = metinAlani(nesne, "sonGecerlilik");
    const auto gecerlilik = gecerlilikMetni ? utcZamanOku(*gecerlilikMetni) : std::nullopt;
    if (!gecerlilik) return alanHatasi("sonGecerlilik");
    // Both forms are kept: the text for messages, the seconds for comparison.
    b.sonGecerlilik = *gecerlilikMetni;
    b.sonGecerlilikSaniye = *gecerlilik;
    const auto notlar = metinAlani(nesne, "notlar");
    // Must be a string, but may be empty.
    if (!notlar) return alanHatasi("notlar");
    b.notlar = *notlar;
    return b;
}

}  // namespace korvel
