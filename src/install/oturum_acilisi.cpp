/*
 * Sets, unsets and checks an edition's start at log-on. On Windows each call runs one PowerShell
 * command against the Run key, with the value name and the command line passed through psDize. On
 * Linux the entry is a desktop entry in the autostart folder, written with masaustuGirdisi. In
 * both cases the command is the given program followed by "--surekli".
 */
#include "install/oturum_acilisi.h"

#include "domain/klasorler.h"
#include "install/gorev_kimligi.h"
#include "install/masaustu_girdisi.h"
#include "install/powershell.h"
#include "platform/path.h"

namespace korvel {
namespace {

constexpr const char* kSecenek = "--surekli";

bool windowsMu(const System& s) {
    return s.pathStyle() == PathStyle::windows;
}

// Example: C:\K\A.exe gives "C:\K\A.exe" --surekli, with the program path in double quotes.
std::string komutSatiri(const std::string& program) {
    return "\"" + program + "\" " + kSecenek;
}

}  // namespace

std::string acilisAnahtari() {
    return "HKCU:\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
}

std::string acilisDegeriAdi(const uygulama& u) {
    return "KORVEL-" + u.anahtar;
}

std::string acilisGirdisi(const System& s, const uygulama& u) {
    // An unset or relative XDG_CONFIG_HOME falls back to the home folder's ".config", giving
    // ~/.config/autostart/<edition name>.desktop.
    std::string ayarlar = s.environment("XDG_CONFIG_HOME");
    if (ayarlar.empty() || !isAbsolute(s.pathStyle(), ayarlar)) {
        ayarlar = yolBirlestir(s, {s.userFolder(UserFolder::home), ".config"});
    }
    return yolBirlestir(s, {ayarlar, "autostart", tekilAd(u) + ".desktop"});
}

Result<void> acilistaBaslat(System& s, const uygulama& u, const std::string& program) {
    if (windowsMu(s)) {
        // -Force lets New-ItemProperty replace a value that is already there, so setting it twice
        // is no error.
        return ps(s, "New-ItemProperty -Path '" + acilisAnahtari() + "' -Name " +
                         psDize(acilisDegeriAdi(u)) + " -Value " + psDize(komutSatiri(program)) +
                         " -PropertyType String -Force|Out-Null");
    }
    const std::string girdi = acilisGirdisi(s, u);
    if (Result<void> klasor = s.createFolders(parentFolder(s.pathStyle(), girdi)); !klasor) {
        return klasor;
    }
    // The icon path follows the edition folder's layout from installation. The entry has no
    // removal action and is no desktop launcher, so it is written with writeFile and not through
    // kisayollariYap.
    Kisayol k{girdi,      program,
              {kSecenek}, yolBirlestir(s, {tekilKlasor(s, u), u.anahtar + ".ico"}),
              u.aciklama, tekilKimligi(u),
              false,      false};
    return s.writeFile(girdi, masaustuGirdisi(k));
}

Result<void> acilistaBaslatma(System& s, const uygulama& u) {
    if (windowsMu(s)) {
        return ps(s, "Remove-ItemProperty -Path '" + acilisAnahtari() + "' -Name " +
                         psDize(acilisDegeriAdi(u)) + " -ErrorAction SilentlyContinue");
    }
    const std::string girdi = acilisGirdisi(s, u);
    // A missing entry gives success without calling removeFile.
    if (s.pathKind(girdi) == PathKind::missing) return {};
    return s.removeFile(girdi);
}

bool acilistaBasliyor(System& s, const uygulama& u) {
    if (windowsMu(s)) {
        // The script exits with 1 when the value is absent, so ps succeeds only when the value is
        // set; a failure to run PowerShell also reads as not set.
        return ps(s, "if ((Get-ItemProperty -Path '" + acilisAnahtari() + "' -Name " +
                         psDize(acilisDegeriAdi(u)) +
                         " -ErrorAction SilentlyContinue) -eq $null) { exit 1 }")
            .ok();
    }
    // Only a file counts; a folder with that name reads as not set.
    return s.pathKind(acilisGirdisi(s, u)) == PathKind::file;
}

}  // namespace korvel
