#include "install/kisayollar.h"

#include "install/masaustu_girdisi.h"
#include "install/powershell.h"

namespace korvel {
namespace {

std::string argumanMetni(const std::vector<std::string>& argumanlar) {
    std::string metin;
    for (const std::string& a : argumanlar) metin += (metin.empty() ? "" : " ") + a;
    return metin;
}

Result<void> powershellIle(System& s, const std::vector<Kisayol>& kisayollar) {
    std::string komut = "$w=New-Object -ComObject WScript.Shell;";
    for (const Kisayol& k : kisayollar) {
        komut += kisayol(k.dosya, k.hedef, argumanMetni(k.argumanlar), k.simge, k.aciklama);
    }
    return ps(s, komut);
}

Result<void> girdilerle(System& s, const std::vector<Kisayol>& kisayollar) {
    for (const Kisayol& k : kisayollar) {
        Result<void> yazildi =
            s.writeFileWithMode(k.dosya, masaustuGirdisi(k), k.masaustunde ? 0755 : 0644);
        if (!yazildi) return yazildi;
        if (k.masaustunde) s.trustLauncher(k.dosya);
    }
    return {};
}

}  // namespace

std::string kisayolUzantisi(const System& s) {
    return s.pathStyle() == PathStyle::windows ? ".lnk" : ".desktop";
}

Result<void> kisayollariYap(System& s, const std::vector<Kisayol>& kisayollar) {
    if (s.pathStyle() == PathStyle::windows) return powershellIle(s, kisayollar);
    return girdilerle(s, kisayollar);
}

}  // namespace korvel
