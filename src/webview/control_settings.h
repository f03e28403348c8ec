// The control settings a host asks for, applied once right after the control is ready.
#pragma once

#include "platform/browser.h"
#include "platform/result.h"

#include <string_view>

namespace korvel {

// The decimal digits at the start of a version text as a number above 99?
bool majorVersionAbove99(std::string_view version);

// True when the installed runtime's major version is above 99; false when none is installed or
// it cannot be asked.
bool calismaZamaniYeniMi(BrowserRuntime& runtime);

// Context menus and developer tools always; with appMode and not debug also no status bar and no
// zoom control, and on a new enough runtime no accelerator keys and no swipe navigation. A failure
// to get the settings or to set the first two is the error; the others are ignored.
Result<void> applyControlSettings(Browser& browser, BrowserRuntime& runtime, bool debug,
                                  bool contextMenus, bool appMode);

}  // namespace korvel
