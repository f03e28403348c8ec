// The installed browser runtime's version, and whether it is new enough for the settings that
// only newer runtimes have.
#pragma once

#include <string>
#include <string_view>

#include "platform/browser.h"
#include "platform/result.h"

namespace korvel {

// The runtime's version text; an empty text and no error when no runtime is installed.
Result<std::string> GetInstalledVersion(BrowserRuntime& runtime);

// True when the installed runtime's major version is above 99.
bool calismaZamaniYeniMi(BrowserRuntime& runtime);

// The decimal digits at the start of a version text as a number above 99?
bool majorVersionAbove99(std::string_view version);

}  // namespace korvel
