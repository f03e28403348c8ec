// Per-user installation and removal: the whole suite (from the launcher, removed with --kaldir) and
// a single-application edition (installed on its first start, removed with --kaldir).
#pragma once

#include <string>
#include <vector>

#include "domain/katalog.h"
#include "platform/result.h"
#include "platform/system.h"

namespace korvel {

// Installs the suite for the current user; `anahtarlar` are the catalogue keys picked for desktop
// shortcuts. The installed executable's path, or the error to show.
Result<std::string> kur(System& s, const std::vector<std::string>& anahtarlar);

// Removes the suite for the current user and tells the user so. The install folder goes a moment
// after this process has ended.
void kaldir(System& s);

// Installs a single-application edition; the path of its installed program file, or the error to
// show.
Result<std::string> tekilKur(System& s, const uygulama& u);

// Removes a single-application edition and tells the user so.
void tekilKaldir(System& s, const uygulama& u);

}  // namespace korvel
