// The control settings a host asks for, applied once right after the control is ready.
#pragma once

#include "platform/browser.h"
#include "platform/result.h"

namespace korvel {

// Context menus and developer tools always; with appMode and not debug also no status bar and no
// zoom control, and on a new enough runtime no accelerator keys and no swipe navigation. A failure
// to get the settings or to set the first two is the error; the others are ignored.
Result<void> applyControlSettings(Browser& browser, BrowserRuntime& runtime, bool debug,
                                  bool contextMenus, bool appMode);

}  // namespace korvel
