// Files compiled into the executable: the pages (pages/...) and the icons (simge/...).
#pragma once

#include <string_view>
#include <vector>

namespace korvel {

// The bytes of an embedded file by its path in the source tree, e.g. varlik("simge/lms.ico").
// An unknown path gives an empty view.
std::string_view varlik(std::string_view ad);

bool varlikVar(std::string_view ad);

// Paths of every embedded file, in sorted order.
std::vector<std::string_view> varlikAdlari();

}  // namespace korvel
