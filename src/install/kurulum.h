// Per-user installation and removal: the whole suite (from the launcher, removed with --kaldir) and
// a single-application edition (installed on its first start, removed with --kaldir).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/katalog.h"
#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// What an installation leaves behind for its caller to report.
struct KurulumSonucu {
    // The installed program file; empty when the work stopped before it was in place. A failure
    // after the copy (the shortcuts) gives it together with the error.
    std::string program;
    std::optional<Error> hata;  // the error to show; none when everything was done
    // Linux without a desktop folder: the menu entries and the record were written, the desktop
    // copies left out.
    bool masaustuAtlandi = false;

    bool ok() const { return !hata; }
    explicit operator bool() const { return ok(); }
};

// How the user is told that the desktop copies were left out, to follow what was installed.
inline constexpr std::string_view masaustuAtlandiMetni =
    "masaüstü klasörü bulunamadığı için masaüstüne kısayol eklenmedi";

// A step of the suite's installation as it begins: its number (from 1), how many there are, and
// what it does in a few Turkish words ("Program kopyalanıyor").
struct KurulumAdimi {
    int sira = 0;
    int toplam = 0;
    std::string_view ad;

    bool operator==(const KurulumAdimi&) const = default;
};

// Told of each step on the thread that installs.
using KurulumIlerlemesi = std::function<void(const KurulumAdimi&)>;

// The suite's installation steps, in order; a failure ends the work inside its step.
inline constexpr std::string_view kurulumAdimlari[] = {
    "Kurulum klasörü hazırlanıyor", "Program kopyalanıyor",           "Simgeler yazılıyor",
    "Kısayollar oluşturuluyor",     "Programlar listesine ekleniyor",
};

// Installs the suite for the current user; `anahtarlar` are the catalogue keys picked for desktop
// shortcuts. `ilerleme`, when given, hears of every step as it begins.
KurulumSonucu kur(System& s, const std::vector<std::string>& anahtarlar,
                  const KurulumIlerlemesi& ilerleme = {});

// Removes the suite for the current user and tells the user so. The install folder goes a moment
// after this process has ended.
void kaldir(System& s);

// Installs a single-application edition. A shortcut that cannot be written gives its error as it
// is, with the program file's path.
KurulumSonucu tekilKur(System& s, const uygulama& u);

// Removes a single-application edition and tells the user so.
void tekilKaldir(System& s, const uygulama& u);

}  // namespace korvel
