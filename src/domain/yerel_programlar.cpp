#include "domain/yerel_programlar.h"

namespace korvel {
namespace {

std::vector<uygulama> girisler(const std::vector<yerelProgram>& tablo) {
    std::vector<uygulama> liste;
    for (const yerelProgram& p : tablo) liste.push_back(p.giris);
    return liste;
}

}  // namespace

// CMake builds an edition for the key of every row, which it finds as `.giris = {"key"`.
const std::vector<yerelProgram> yerelProgramTablosu = {
    {
        .giris = {"pelta", "PELTA", "Raf etiketi, barkod ve fiyat etiketi hazırlama", "",
                  "Program"},
        .sayfa = "pages/pelta.html",
        .pencere = {.yazdirir = true},
        .ortakBelgeler = {"urunler"},
    },
    {
        .giris = {"olvin", "OLVIN Kiosk", "Mağaza içi fiyat gör ekranı", "", "Program"},
        .sayfa = "pages/olvin.html",
        .pencere = {.kiosk = true},
        .ortakBelgeler = {"urunler"},
    },
};

// Defined here, after the table it is made from (one translation unit keeps that order).
const std::vector<uygulama> yerelProgramlar = girisler(yerelProgramTablosu);

const yerelProgram* yerelProgramBul(std::string_view anahtar) {
    for (const yerelProgram& p : yerelProgramTablosu) {
        if (p.giris.anahtar == anahtar) return &p;
    }
    return nullptr;
}

const uygulama* yerelBul(std::string_view anahtar) {
    const yerelProgram* p = yerelProgramBul(anahtar);
    return p ? &p->giris : nullptr;
}

}  // namespace korvel
