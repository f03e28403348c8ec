/*
 * Looks up embedded files by path in the build-generated table, scanning from its start to the
 * entry whose name is null, so each lookup walks the table once.
 */
#include "platform/varlik.h"

#include "platform/varlik_tablosu.h"

namespace korvel {
namespace {

const VarlikKaydi* ara(std::string_view ad) {
    for (const VarlikKaydi* k = varlikTablosu; k->ad != nullptr; ++k) {
        if (ad == k->ad) return k;
    }
    return nullptr;
}

}  // namespace

std::string_view varlik(std::string_view ad) {
    const VarlikKaydi* k = ara(ad);
    if (k == nullptr) return {};
    // The length is the distance from the first byte to the one past the last.
    return std::string_view(k->bas, static_cast<std::size_t>(k->son - k->bas));
}

bool varlikVar(std::string_view ad) {
    return ara(ad) != nullptr;
}

std::vector<std::string_view> varlikAdlari() {
    std::vector<std::string_view> adlar;
    for (const VarlikKaydi* k = varlikTablosu; k->ad != nullptr; ++k) adlar.emplace_back(k->ad);
    return adlar;
}

}  // namespace korvel
