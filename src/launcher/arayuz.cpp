/*
 * Fills the launcher's HTML page template with three values: the catalogue as JSON, a map from
 * each key to its PNG icon as a data URL, and the version.
 */
#include "launcher/arayuz.h"

#include "domain/ayarlar.h"
#include "domain/base64.h"
#include "launcher/sablon.h"
#include "platform/varlik.h"

namespace korvel {

std::string simgeHaritasi(const std::vector<uygulama>& liste) {
    // Keys and Base64 text hold nothing that needs escaping in a JSON string.
    std::string out = "{";
    for (const uygulama& u : liste) {
        // A comma goes before every entry except the first, found by out holding more than "{".
        // Keys "a" and "b" give {"a":"data:image/png;base64,…","b":"data:image/png;base64,…"}, and
        // an empty list gives "{}".
        if (out.size() > 1) out += ',';
        out += '"' + u.anahtar + "\":\"data:image/png;base64," +
               base64(varlik("simge/" + u.anahtar + ".png")) + '"';
    }
    out += '}';
    return out;
}

std::string baslaticiSayfasi(const std::vector<uygulama>& liste) {
    const std::string katalog = jsonBicimi(liste);
    const std::string simgeler = simgeHaritasi(liste);
    return sablonDoldur(
        varlik("pages/arayuz.html"),
        {{"{{UYGULAMALAR}}", katalog}, {"{{SIMGELER}}", simgeler}, {"{{SURUM}}", surum}});
}

}  // namespace korvel
