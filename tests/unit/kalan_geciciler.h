// Temporary files that writes of the data store left in the data folder: none, after every write.
#pragma once

#include <string>
#include <vector>

#include "domain/klasorler.h"
#include "platform/system.h"

namespace korvel {

inline std::vector<std::string> kalanGeciciler(const System& s) {
    std::vector<std::string> kalanlar;
    for (const std::string& ad : s.listFolder(veriKlasoru(s)).value_or({})) {
        if (ad.ends_with(".tmp")) kalanlar.push_back(ad);
    }
    return kalanlar;
}

}  // namespace korvel
