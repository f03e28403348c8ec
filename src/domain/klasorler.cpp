/*
 * Works out the per-user install, data, Start menu, desktop and documents folders from the
 * System's folder and environment queries. It chooses the Windows or the XDG layout by the
 * System's path style and falls back to the home folder when a query returns empty. Paths are
 * joined with the platform's rules through yolBirlestir. kuruluMu compares the running
 * executable's folder with the install folder.
 */
#include "domain/klasorler.h"

#include "domain/harf.h"

namespace korvel {
namespace {

bool windowsMu(const System& s) {
    return s.pathStyle() == PathStyle::windows;
}

// An empty answer from the system falls back to home joined with `yedek`, for instance
// home/Desktop.
std::string kullaniciKlasoru(const System& s, UserFolder hangisi, std::string_view yedek) {
    std::string klasor = s.userFolder(hangisi);
    if (!klasor.empty()) return klasor;
    return yolBirlestir(s, {s.userFolder(UserFolder::home), yedek});
}

}  // namespace

std::string yolBirlestir(const System& s, std::initializer_list<std::string_view> parcalar) {
    return joinPath(s.pathStyle(), parcalar);
}

std::string yerel(const System& s) {
    if (!windowsMu(s)) {
        std::string veri = s.userFolder(UserFolder::dataHome);
        if (!veri.empty()) return veri;
        return yolBirlestir(s, {s.userFolder(UserFolder::home), ".local", "share"});
    }
    // An empty or unset LOCALAPPDATA falls back to home\AppData\Local.
    std::string deger = s.environment("LOCALAPPDATA");
    if (!deger.empty()) return deger;
    return yolBirlestir(s, {s.userFolder(UserFolder::home), "AppData", "Local"});
}

std::string kurulumKlasoru(const System& s) {
    return yolBirlestir(s, {yerel(s), "Programs", "KORVEL"});
}

std::string veriKlasoru(const System& s) {
    return yolBirlestir(s, {yerel(s), "KORVEL", "Veri"});
}

std::string baslatKlasoru(const System& s) {
    if (!windowsMu(s)) return yolBirlestir(s, {yerel(s), "applications", "KORVEL"});
    const std::string programlar = s.userFolder(UserFolder::startMenuPrograms);
    if (!programlar.empty()) return yolBirlestir(s, {programlar, "KORVEL"});
    return yolBirlestir(
        s, {s.environment("APPDATA"), "Microsoft", "Windows", "Start Menu", "Programs", "KORVEL"});
}

std::string masaustu(const System& s) {
    if (!windowsMu(s)) return kullaniciKlasoru(s, UserFolder::desktop, "Desktop");
    // where the system keeps it (moved, synchronised, redirected); the profile's folder only
    // when it cannot say
    if (std::string klasor = s.userFolder(UserFolder::desktop); !klasor.empty()) return klasor;
    const std::string ev = s.userFolder(UserFolder::home);
    std::string klasor = yolBirlestir(s, {ev, "Desktop"});
    // home\OneDrive\Desktop is returned without checking that it exists.
    if (dirVar(s, klasor)) return klasor;
    return yolBirlestir(s, {ev, "OneDrive", "Desktop"});
}

std::string belgelerKlasoru(const System& s) {
    if (!windowsMu(s)) return kullaniciKlasoru(s, UserFolder::documents, "Documents");
    return yolBirlestir(s, {s.userFolder(UserFolder::home), "Documents"});
}

std::string tekilKlasor(const System& s, const uygulama& u) {
    return yolBirlestir(s, {yerel(s), "Programs", "KORVEL-" + u.anahtar});
}

// Drops every '-' and upper-cases only ASCII a–z, so "lms" gives "LMS.exe" and any other character
// stays as it is.
std::string tekilDosya(const uygulama& u) {
    std::string ad;
    for (char c : u.anahtar) {
        if (c == '-') continue;
        ad += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return ad + ".exe";
}

bool dirVar(const System& s, std::string_view yol) {
    return s.pathKind(yol) == PathKind::folder;
}

bool fileVar(const System& s, std::string_view yol) {
    return s.pathKind(yol) == PathKind::file;
}

bool calisanKlasorMu(const System& s, std::string_view klasor) {
    Result<std::string> program = s.executablePath();
    // A failed or empty executable path counts as no match, so kuruluMu is false when the path is
    // unknown.
    if (!program.ok() || program->empty()) return false;
    const PathStyle stil = s.pathStyle();
    // The executable's parent folder is compared with the cleaned `klasor` under simple case
    // folding, so the two match even when their letter case differs.
    return esitHarfDuyarsiz(parentFolder(stil, *program), cleanPath(stil, klasor));
}

bool kuruluMu(const System& s) {
    return calisanKlasorMu(s, kurulumKlasoru(s));
}

}  // namespace korvel
