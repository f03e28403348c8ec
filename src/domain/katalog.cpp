/*
 * Defines the compiled-in web application catalogue and the map of edition display names, with
 * lookups and a JSON writer. Addresses are built from alanAdi when the tables are initialised. bul
 * and tekilAd scan their tables in order. Both jsonBicimi overloads write each entry through
 * jsonNesne, which quotes every field with jsonMetni.
 */
#include "domain/katalog.h"

#include "domain/ayarlar.h"

namespace korvel {
namespace {

std::string altAlan(std::string_view alt) {
    return "https://" + std::string(alt) + "." + std::string(alanAdi) + "/";
}

void jsonMetni(std::string& out, std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == '<' || c == '>' || c == '&') {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void jsonNesne(std::string& out, const uygulama& u) {
    out += "{\"anahtar\":";
    jsonMetni(out, u.anahtar);
    out += ",\"ad\":";
    jsonMetni(out, u.ad);
    out += ",\"aciklama\":";
    jsonMetni(out, u.aciklama);
    out += ",\"adres\":";
    jsonMetni(out, u.adres);
    out += ",\"grup\":";
    jsonMetni(out, u.grup);
    out += '}';
}

}  // namespace

// Each web entry's address is its key's subdomain, except the management panel, which is the
// /admin path of the main domain.
const std::vector<uygulama> uygulamalar = {
    {"dorun", "DORUN", "Ön muhasebe, stok, e-fatura ve kasa", altAlan("dorun"), "İşletme"},
    {"kesat", "KESAT", "Mağaza ve restoranlar için satış noktası", altAlan("kesat"), "İşletme"},
    {"mivel", "MIVEL", "Müşteri, teklif ve satış takibi", altAlan("mivel"), "İşletme"},
    {"belvar", "BELVAR", "Mali müşavirlik bürosu yönetimi", altAlan("belvar"), "İşletme"},
    {"zomra", "ZOMRA", "Personel, izin ve bordro", altAlan("zomra"), "İşletme"},
    {"ravek", "RAVEK", "Araç, yakıt, bakım ve sürücü takibi", altAlan("ravek"), "İşletme"},
    {"sondu", "SONDU-B2B", "Bayi portalı, depo ve sipariş yönetimi", altAlan("sondu"), "İşletme"},
    {"tuvak", "TUVAK", "Pazaryeri ve e-ticaret entegrasyonu", altAlan("tuvak"), "İşletme"},
    {"yelsu", "YELSU", "NFC kartlı oto yıkama kredi sistemi", altAlan("yelsu"), "Hizmet"},
    {"lms", "ARVELO", "Çevrim içi eğitim, sınav ve sertifika", altAlan("lms"), "Hizmet"},
    {"korvel", "KORVEL Yönetim", "Tüm KORVEL uygulamalarının yönetim paneli",
     "https://" + std::string(alanAdi) + "/admin", "Yönetim"},
};

const std::vector<std::pair<std::string, std::string>> gorunenAdlar = {
    {"kesat", "KESAT Kasa"},     {"sondu", "SONDU B2B"},    {"belvar", "BELVAR Büro"},
    {"zomra", "ZOMRA Personel"}, {"ravek", "RAVEK Filo"},   {"mivel", "MIVEL Satış"},
    {"lms", "ARVELO"},           {"yelsu", "YELSU Yıkama"}, {"tuvak", "TUVAK Pazaryeri"},
};

// Searches only uygulamalar, not the local programs. The returned pointer points into the const
// vector.
const uygulama* bul(std::string_view anahtar) {
    for (const uygulama& u : uygulamalar) {
        if (u.anahtar == anahtar) return &u;
    }
    return nullptr;
}

// Keys absent from gorunenAdlar, such as "dorun" or "korvel", keep their catalogue name.
std::string tekilAd(const uygulama& u) {
    for (const auto& [anahtar, ad] : gorunenAdlar) {
        if (anahtar == u.anahtar) return ad;
    }
    return u.ad;
}

std::string jsonBicimi(const uygulama& u) {
    std::string out;
    jsonNesne(out, u);
    return out;
}

// Entries are separated by commas inside brackets; an empty list gives "[]".
std::string jsonBicimi(const std::vector<uygulama>& liste) {
    std::string out = "[";
    for (std::size_t i = 0; i < liste.size(); ++i) {
        if (i > 0) out += ',';
        jsonNesne(out, liste[i]);
    }
    out += ']';
    return out;
}

}  // namespace korvel
