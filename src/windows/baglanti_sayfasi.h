// The page an application window shows when its page cannot be loaded for a network reason: the
// application's icon and name, what happened in plain words, the address it tried and a button
// that tries again.
#pragma once

#include <string>

#include "webview/load_failure.h"

namespace korvel {

// The page for the window of catalogue key `anahtar` and application name `ad`, which could not
// load `adres`. Every text goes into the page as data and is shown as text.
std::string baglantiSayfasi(const std::string& anahtar, const std::string& ad,
                            const std::string& adres, LoadFailure neden);

}  // namespace korvel
