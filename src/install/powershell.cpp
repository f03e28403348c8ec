/*
 * Runs single PowerShell commands and builds literals for them. ps finds powershell.exe under the
 * system folder, runs it hidden and turns a failed start or a non-zero exit into an error. psDize
 * wraps a value in single quotes and doubles every character PowerShell reads as a single quote.
 */
#include "install/powershell.h"

#include <array>

#include "platform/path.h"

namespace korvel {
namespace {

// "'" and U+2018 to U+201B in UTF-8.
constexpr std::array<std::string_view, 5> tirnaklar = {"'", "\u2018", "\u2019", "\u201a", "\u201b"};

// Gives the byte length of the quote that starts at i (1 for "'", 3 for a UTF-8 typographic
// quote), or 0 when there is none.
std::size_t tirnakUzunlugu(std::string_view metin, std::size_t i) {
    for (std::string_view t : tirnaklar) {
        if (metin.substr(i, t.size()) == t) return t.size();
    }
    return 0;
}

}  // namespace

Result<void> ps(System& s, const std::string& komut) {
    const std::string klasor = s.systemFolder();
    // An empty or relative system folder is refused, so the program path is never resolved against
    // the current folder.
    if (!isAbsolute(s.pathStyle(), klasor)) {
        return fail(ErrorKind::unavailable, "powershell: the system folder is unknown");
    }
    const std::string program =
        joinPath(s.pathStyle(), {klasor, "WindowsPowerShell", "v1.0", "powershell.exe"});
    Result<unsigned long> durum = s.runHidden(
        program,
        {"-NoProfile", "-NonInteractive", "-ExecutionPolicy", "Bypass", "-Command", komut});
    if (!durum) return durum.error();
    if (*durum != 0) return fail(ErrorKind::io, "exit status " + std::to_string(*durum));
    return {};
}

std::string psDize(std::string_view deger) {
    std::string sonuc = "'";
    for (std::size_t i = 0; i < deger.size();) {
        // Example: it's becomes 'it''s'. A U+2019 is doubled as its three bytes together, so no
        // multi-byte character is split.
        if (std::size_t n = tirnakUzunlugu(deger, i)) {
            sonuc.append(deger.substr(i, n)).append(deger.substr(i, n));
            i += n;
        } else {
            sonuc += deger[i++];
        }
    }
    return sonuc + "'";
}

}  // namespace korvel
