/*
 * Turns installation's Kisayol descriptions into shortcut files for this platform. On Windows each
 * becomes a ShellLink handed to the system's link writer. On Linux each becomes desktop-entry text
 * from masaustuGirdisi, written with a file mode. Both paths stop at the first failed write and
 * return its error. On success the result lists the desktop copies left out, and it is always
 * empty on Windows.
 */
#include "install/kisayollar.h"

#include "install/masaustu_girdisi.h"
#include "platform/host_log.h"

namespace korvel {
namespace {

// Joins the arguments with single spaces and adds no quoting, so {"--uygulama", "x"} becomes
// "--uygulama x"; an empty list gives "".
std::string argumanMetni(const std::vector<std::string>& argumanlar) {
    std::string metin;
    for (const std::string& a : argumanlar) metin += (metin.empty() ? "" : " ") + a;
    return metin;
}

Result<std::vector<std::string>> baglantilarla(System& s, const std::vector<Kisayol>& kisayollar) {
    for (const Kisayol& k : kisayollar) {
        // The working folder is taken from the target using Windows path rules, and the icon index
        // is always 0.
        const ShellLink baglanti{k.hedef,
                                 argumanMetni(k.argumanlar),
                                 parentFolder(PathStyle::windows, k.hedef),
                                 k.simge,
                                 0,
                                 k.aciklama,
                                 k.kimlik};
        if (Result<void> yazildi = s.writeShellLink(k.dosya, baglanti); !yazildi) {
            return yazildi.error();
        }
    }
    return std::vector<std::string>{};
}

// A desktop session may have no desktop folder: its copies are left out, the menu entries are
// written all the same.
Result<std::vector<std::string>> girdilerle(System& s, const std::vector<Kisayol>& kisayollar) {
    std::vector<std::string> atlanan;
    for (const Kisayol& k : kisayollar) {
        // Only desktop copies are checked: the folder the file goes in must exist as a folder,
        // otherwise the copy is logged and listed as left out, and the loop moves on.
        if (k.masaustunde &&
            s.pathKind(parentFolder(PathStyle::posix, k.dosya)) != PathKind::folder) {
            logLine("no desktop folder, no desktop copy: " + k.dosya);
            atlanan.push_back(k.dosya);
            continue;
        }
        // Desktop launchers get mode 0755, so they are executable; menu entries get 0644.
        Result<void> yazildi =
            s.writeFileWithMode(k.dosya, masaustuGirdisi(k), k.masaustunde ? 0755 : 0644);
        if (!yazildi) return yazildi.error();
        // Runs only after a successful write, and its result is not checked.
        if (k.masaustunde) s.trustLauncher(k.dosya);
    }
    return atlanan;
}

}  // namespace

std::string kisayolUzantisi(const System& s) {
    return s.pathStyle() == PathStyle::windows ? ".lnk" : ".desktop";
}

Result<std::vector<std::string>> kisayollariYap(System& s, const std::vector<Kisayol>& kisayollar) {
    if (s.pathStyle() == PathStyle::windows) return baglantilarla(s, kisayollar);
    return girdilerle(s, kisayollar);
}

}  // namespace korvel
