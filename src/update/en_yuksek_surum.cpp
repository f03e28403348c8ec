/*
 * Reads and writes a per-program record of the highest installed version, kept as a small JSON
 * file in the data folder. Reading treats a missing file as no record and anything else unreadable
 * as an error. Saving reads first, so it only ever raises the recorded version and leaves an
 * unreadable record untouched.
 */
#include "update/en_yuksek_surum.h"

#include <nlohmann/json.hpp>

#include "domain/klasorler.h"
#include "update/surum.h"

namespace korvel {

std::string enYuksekSurumYolu(const System& s, std::string_view anahtar) {
    return yolBirlestir(s, {veriKlasoru(s), "guncelleme-" + std::string(anahtar) + ".json"});
}

Result<std::string> enYuksekSurumOku(const System& s, std::string_view anahtar) {
    const std::string yol = enYuksekSurumYolu(s, anahtar);
    Result<std::string> metin = s.readFile(yol);
    if (!metin) {
        // A missing file is the normal case before anything has been recorded, and gives an empty
        // string.
        if (metin.error().kind == ErrorKind::notFound) return std::string();
        return metin.error();
    }
    const nlohmann::json kayit = nlohmann::json::parse(*metin, nullptr, false);
    // A parse failure gives a discarded value that is not an object, so it ends in the same error
    // as a missing key.
    const auto surum = kayit.is_object() ? kayit.find("enYuksekSurum") : kayit.end();
    if (surum == kayit.end() || !surum->is_string() || !surumOku(surum->get<std::string>())) {
        return fail(ErrorKind::invalid, "kurulmuş en yüksek sürümün kaydı okunamadı: " + yol);
    }
    return surum->get<std::string>();
}

Result<void> enYuksekSurumKaydet(System& s, std::string_view anahtar, std::string_view surum) {
    const auto yeni = surumOku(surum);
    if (!yeni) return fail(ErrorKind::invalid, "sürüm okunamadı: " + std::string(surum));
    Result<std::string> kayitli = enYuksekSurumOku(s, anahtar);
    if (!kayitli) return kayitli.error();
    // Dereferencing is sound because the read has already checked that the record parses. An equal
    // or higher record is left as it is.
    if (!kayitli->empty() && *surumOku(*kayitli) >= *yeni) return {};

    if (Result<void> klasor = s.createFolders(veriKlasoru(s)); !klasor) return klasor;
    const std::string yol = enYuksekSurumYolu(s, anahtar);
    const nlohmann::json kayit = {{"enYuksekSurum", std::string(surum)}};
    // Writing to .tmp and then renaming means an interrupted write never leaves a partial record
    // under the real name.
    if (Result<void> yazildi = s.writeFile(yol + ".tmp", kayit.dump()); !yazildi) return yazildi;
    return s.rename(yol + ".tmp", yol);
}

}  // namespace korvel
