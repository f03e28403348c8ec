/*
 * Writes the text of a freedesktop desktop entry from a Kisayol. Every value is escaped as a
 * string by dizeDegeri. Exec goes further: komutu builds the argument list, with /usr/bin/env in
 * front when the target path holds "%", tirnakla quotes each argument, dizeDegeri escapes the
 * joined line, and "%" is doubled last. The name comes from the shortcut file's name and the icon
 * is the ".png" beside the ".ico".
 */
#include "install/masaustu_girdisi.h"

#include "platform/path.h"

namespace korvel {
namespace {

// Any of these characters forces an argument into double quotes.
constexpr std::string_view ayrilmis = " \t\n\"'\\><~|&;$*?#()`";

// A non-empty argument with none of the reserved characters stays bare. Otherwise it is wrapped in
// double quotes, with '"', '`', '$' and '\' backslash-escaped: a b$ becomes "a b\$", and an empty
// argument becomes "".
std::string tirnakla(std::string_view arguman) {
    if (!arguman.empty() && arguman.find_first_of(ayrilmis) == std::string_view::npos) {
        return std::string(arguman);
    }
    std::string sonuc = "\"";
    for (char c : arguman) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') sonuc += '\\';
        sonuc += c;
    }
    return sonuc + "\"";
}

// A string value: backslash, line breaks and tabs escaped; a leading space kept.
std::string dizeDegeri(std::string_view metin) {
    std::string sonuc;
    for (std::size_t i = 0; i < metin.size(); ++i) {
        switch (metin[i]) {
            case '\\':
                sonuc += "\\\\";
                break;
            case '\n':
                sonuc += "\\n";
                break;
            case '\r':
                sonuc += "\\r";
                break;
            case '\t':
                sonuc += "\\t";
                break;
            case ' ':
                // Only a first space is written as "\s", because leading spaces in a value are
                // otherwise dropped when the entry is read.
                sonuc += i == 0 ? "\\s" : " ";
                break;
            default:
                sonuc += metin[i];
        }
    }
    return sonuc;
}

// "Foo.desktop" gives "Foo"; a file named just ".desktop" keeps its name.
std::string adi(const std::string& dosya) {
    std::string ad = fileName(PathStyle::posix, dosya);
    const std::string_view uzanti = ".desktop";
    if (ad.size() > uzanti.size() && ad.ends_with(uzanti)) ad.resize(ad.size() - uzanti.size());
    return ad;
}

// An icon whose name does not end in ".ico" is used as it is.
std::string resmi(const std::string& simge) {
    const std::string_view uzanti = ".ico";
    if (!simge.ends_with(uzanti)) return simge;
    return simge.substr(0, simge.size() - uzanti.size()) + ".png";
}

// The command of an entry. GLib looks for the program of an entry as it is written, before
// "%%" becomes "%", and refuses an entry whose program it cannot find: a program whose path holds
// "%" is started through env, which GLib finds and which gets the path unescaped.
std::vector<std::string> komutu(const std::string& hedef,
                                const std::vector<std::string>& argumanlar) {
    std::vector<std::string> komut;
    if (hedef.find('%') != std::string::npos) komut.push_back("/usr/bin/env");
    komut.push_back(hedef);
    komut.insert(komut.end(), argumanlar.begin(), argumanlar.end());
    return komut;
}

}  // namespace

// The order matters. Quoting comes first, then string escaping, so a backslash is doubled twice:
// the argument a\b becomes "a\\b" after quoting, and "a\\\\b" in the file. Doubling "%" comes
// last, so a target /x%y gives /usr/bin/env /x%%y.
std::string execDegeri(const std::vector<std::string>& komut) {
    std::string satir;
    for (const std::string& parca : komut) {
        if (!satir.empty()) satir += ' ';
        satir += tirnakla(parca);
    }
    std::string sonuc;
    for (char c : dizeDegeri(satir)) {
        sonuc += c;
        if (c == '%') sonuc += '%';
    }
    return sonuc;
}

std::string masaustuGirdisi(const Kisayol& k) {
    const std::vector<std::string> komut = komutu(k.hedef, k.argumanlar);
    std::string metin = "[Desktop Entry]\nType=Application\n";
    metin += "Name=" + dizeDegeri(adi(k.dosya)) + "\n";
    metin += "Comment=" + dizeDegeri(k.aciklama) + "\n";
    metin += "Exec=" + execDegeri(komut) + "\n";
    // The working folder is the target's folder, taken with POSIX rules.
    metin += "Path=" + dizeDegeri(parentFolder(PathStyle::posix, k.hedef)) + "\n";
    metin += "Icon=" + dizeDegeri(resmi(k.simge)) + "\n";
    metin += "StartupWMClass=" + dizeDegeri(k.kimlik) + "\n";
    // The action runs the same target with only "--kaldir", and env is put in front in the same
    // way.
    if (k.kaldirmaEylemi) {
        metin += "Actions=Kaldir;\n\n[Desktop Action Kaldir]\nName=Kaldır\n";
        metin += "Exec=" + execDegeri(komutu(k.hedef, {"--kaldir"})) + "\n";
    }
    return metin;
}

}  // namespace korvel
