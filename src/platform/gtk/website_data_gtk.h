// The website data of a window's control on WebKitGTK: where it lives and who may read it.
#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace korvel::gtk {

// A web context whose website data (local storage, caches, cookies) lives in `folder`. The folder
// is readable by this user only; cookies are kept in an SQLite file there, so that logins survive
// a restart as they do in a browser, while session cookies end with the process.
WebKitWebContext* newWebsiteContext(const std::string& folder);

}  // namespace korvel::gtk
