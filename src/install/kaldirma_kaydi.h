// The entry in the user's list of installed programs. Windows: a key under HKCU's Uninstall key,
// written and deleted directly in the registry. Linux: a record file per entry in the data home
// ("<data home>/KORVEL/Kurulumlar/<name>") with the same value names and values.
#pragma once

#include <string>
#include <vector>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

struct KaldirmaKaydi {
    std::string ad;  // "KORVEL-Masaustu", "KORVEL-" + key
    std::vector<RegistryValue> degerler;
};

// "Software\Microsoft\Windows\CurrentVersion\Uninstall\" followed by the name, under HKCU.
std::string kayitAnahtari(const std::string& ad);

// Linux: the record file of the entry.
std::string kayitDosyasi(const System& s, const std::string& ad);

// Writes the entry with its values in order.
Result<void> kaydiYaz(System& s, const KaldirmaKaydi& kayit);

// Deletes the entry; an entry that is not there is no error on Windows.
Result<void> kaydiSil(System& s, const std::string& ad);

}  // namespace korvel
