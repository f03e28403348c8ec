/*
 * Turns a suggested download name into one Windows and Linux accept, and then into a name not yet
 * used, working on strings alone. cleanDownloadName walks the last path part one UTF-8 sequence at
 * a time, drops or replaces characters, trims, shortens and guards against device names.
 * freeDownloadName then tries numbered variants against the caller's taken test. The remaining
 * functions give the partial name, the Linux folder, whether a name runs as a program, and the
 * failure notice.
 */
#include "platform/download_names.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvel {

namespace {

// Limits are in bytes: a name is cut to kLongestName bytes, and an extension longer than
// kLongestExtension is not kept apart from the stem when cutting.
constexpr std::size_t kLongestName = 200;
constexpr std::size_t kLongestExtension = 20;
constexpr std::string_view kFallbackName = "indirme";
constexpr int kMostNumbers = 10000;

// The length of the UTF-8 sequence starting at `at`, or 0 when it is not a valid one.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    // The lead byte's pattern gives the length: 110xxxxx gives 2, 1110xxxx gives 3, and 11110xxx
    // gives 4.
    std::size_t length = first < 0x80         ? 1
                         : (first >> 5) == 6  ? 2
                         : (first >> 4) == 14 ? 3
                         : (first >> 3) == 30 ? 4
                                              : 0;
    // 0xC0 and 0xC1 only begin overlong two-byte forms, and a sequence running past the end is
    // refused.
    if (length == 0 || (length == 2 && first < 0xC2) || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        // Each continuation byte must be 10xxxxxx.
        if ((byte(at + i) >> 6) != 2) return 0;
    }
    return length;
}

std::uint32_t codePoint(std::string_view sequence) {
    const auto byte = [&](std::size_t i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(sequence[i]));
    };
    switch (sequence.size()) {
        case 1:
            return byte(0);
        case 2:
            // For example, "é" is C3 A9, so (0x03 << 6) | 0x29 = 0xE9.
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        case 3:
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        default:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) |
                   (byte(3) & 0x3F);
    }
}

// Control characters, and the marks that turn the direction of text round, with which a name
// like "rapor<RLO>fdp.exe" shows as "rapor" followed by "exe.pdf".
bool dropped(std::uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool refusedByWindows(std::uint32_t c) {
    // Slashes are not listed because lastPart has already cut at them.
    return c == '<' || c == '>' || c == ':' || c == '"' || c == '|' || c == '?' || c == '*';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only ASCII letters are folded; every other byte must match exactly.
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// CON, PRN, AUX, NUL, COM1-9 and LPT1-9 name a device on Windows whatever follows the first dot.
bool reservedDevice(std::string_view name) {
    // Only the text before the first dot counts, so "lpt1.txt" and "con.tar.gz" are devices, while
    // "com10" is not, since its stem has five letters.
    const std::string_view stem = name.substr(0, name.find('.'));
    for (std::string_view device : {"con", "prn", "aux", "nul"}) {
        if (sameLetters(stem, device)) return true;
    }
    return stem.size() == 4 &&
           (sameLetters(stem.substr(0, 3), "com") || sameLetters(stem.substr(0, 3), "lpt")) &&
           stem[3] >= '1' && stem[3] <= '9';
}

// The last path part, whichever separator the sender used.
std::string_view lastPart(std::string_view name) {
    const std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

std::string trimmed(std::string_view name) {
    const std::size_t first = name.find_first_not_of(". ");
    if (first == std::string_view::npos) return "";
    const std::size_t last = name.find_last_not_of(". ");
    return std::string(name.substr(first, last - first + 1));
}

// Where the extension begins ("." included), or the end: a leading dot begins none.
std::size_t extensionStart(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // For example, "rapor.pdf" gives 5, while ".bashrc" gives its full length and keeps its whole
    // name as the stem.
    return dot == std::string_view::npos || dot == 0 ? name.size() : dot;
}

// At most `bytes` bytes of whole characters.
std::string_view wholeCharacters(std::string_view text, std::size_t bytes) {
    if (text.size() <= bytes) return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) >> 6) == 2) --bytes;
    return text.substr(0, bytes);
}

std::string shortened(const std::string& name) {
    if (name.size() <= kLongestName) return name;
    std::size_t dot = extensionStart(name);
    // An extension over 20 bytes is cut together with the stem rather than kept whole.
    if (name.size() - dot > kLongestExtension) dot = name.size();
    const std::string_view extension = std::string_view(name).substr(dot);
    const std::string_view stem = std::string_view(name).substr(0, dot);
    // For example, a 250-byte name ending in ".pdf" keeps 196 bytes of stem plus the extension,
    // 200 in all. trimmed runs again because the cut may end in a space or a dot.
    return trimmed(wholeCharacters(stem, kLongestName - extension.size())) + std::string(extension);
}

}  // namespace

std::string cleanDownloadName(std::string_view suggested) {
    const std::string_view part = lastPart(suggested);
    std::string kept;
    for (std::size_t i = 0; i < part.size();) {
        const std::size_t length = sequenceLength(part, i);
        if (length == 0) {  // not UTF-8: a stand-in keeps the rest readable
            kept += '_';
            // Only one byte is skipped, so a valid sequence right after a bad byte is still read
            // whole.
            ++i;
            continue;
        }
        const std::string_view sequence = part.substr(i, length);
        const std::uint32_t c = codePoint(sequence);
        if (!dropped(c)) kept += refusedByWindows(c) ? std::string("_") : std::string(sequence);
        i += length;
    }
    // Trimmed before shortening, so the length counts only what stays.
    std::string name = shortened(trimmed(kept));
    if (name.empty()) return std::string(kFallbackName);
    // Checked last, on the final name: "CON.txt" becomes "_CON.txt", whose stem no longer matches
    // a device.
    return reservedDevice(name) ? "_" + name : name;
}

std::string numberedDownloadName(std::string_view name, int n) {
    // An n of 1 or less, including 0 and negatives, gives the name unchanged.
    if (n <= 1) return std::string(name);
    const std::size_t dot = extensionStart(name);
    return std::string(name.substr(0, dot)) + " (" + std::to_string(n) + ")" +
           std::string(name.substr(dot));
}

std::string freeDownloadName(std::string_view name,
                             const std::function<bool(const std::string&)>& taken) {
    // Numbers 1 to 9999 are put to taken; when all of them are taken, number 10000 is returned
    // without asking.
    for (int n = 1; n < kMostNumbers; ++n) {
        std::string candidate = numberedDownloadName(name, n);
        if (!taken(candidate)) return candidate;
    }
    return numberedDownloadName(name, kMostNumbers);
}

std::string partialDownloadName(std::string_view name) {
    // The suffix follows the whole name, so the partial file's last extension is "indiriliyor" and
    // no longer the real one.
    return std::string(name) + ".indiriliyor";
}

std::string linuxDownloadFolder(std::string_view xdgDownload, std::string_view home) {
    const auto withoutSlash = [](std::string_view path) {
        while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
        return path;
    };
    // withoutSlash drops trailing slashes but keeps a lone "/", so "/home/a/" and "/home/a" count
    // as the same folder. The XDG path itself is returned exactly as given.
    if (!xdgDownload.empty() && withoutSlash(xdgDownload) != withoutSlash(home)) {
        return std::string(xdgDownload);
    }
    const std::string_view base = withoutSlash(home);
    // A home of "/" gives "/Downloads" rather than "//Downloads".
    return std::string(base == "/" ? "" : base) + "/Downloads";
}

bool downloadRunsAsProgram(std::string_view name) {
    static constexpr std::array<std::string_view, 14> kPrograms = {
        "exe", "bat",     "cmd", "ps1", "vbs", "js",  "msi",
        "lnk", "desktop", "com", "scr", "sh",  "jar", "appimage"};
    const std::size_t dot = name.rfind('.');
    // Unlike extensionStart, a leading dot counts here, so ".sh" runs as a program. Case is
    // ignored, so "setup.EXE" does too.
    if (dot == std::string_view::npos) return false;
    const std::string_view extension = name.substr(dot + 1);
    for (std::string_view program : kPrograms) {
        if (sameLetters(extension, program)) return true;
    }
    return false;
}

std::string downloadFailureText(DownloadFailure failure) {
    std::string_view reason;
    switch (failure) {
        case DownloadFailure::connection:
            reason = "sunucuyla bağlantı kesildi";
            break;
        case DownloadFailure::cancelled:
            reason = "indirme durduruldu";
            break;
        case DownloadFailure::disk:
            reason = "dosya kaydedilemedi";
            break;
        case DownloadFailure::other:
            reason = "beklenmeyen bir hata oluştu";
            break;
    }
    return "İndirme tamamlanamadı: " + std::string(reason);
}

}  // namespace korvel
