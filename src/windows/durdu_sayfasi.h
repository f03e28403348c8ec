// The page a window stops on when its page keeps failing to show: the application's icon and
// name, what happened, and a button that shows the page again.
#pragma once

#include <string>

namespace korvel {

// The page for the window of catalogue key `anahtar` and application name `ad`. `kendiDener`:
// the window tries again by itself in a minute, and the page says so.
std::string durduSayfasi(const std::string& anahtar, const std::string& ad, bool kendiDener);

}  // namespace korvel
