// A print of the page in the browser control: to a remembered printer without a dialog, or
// through the system's print dialog, which tells which printer and settings were chosen.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/page_size.h"

namespace korvel {

// The printer's settings as the platform's print system names them (key -> value); the host
// keeps them as they are and gives them back with the printer at the next print.
using PrinterSettings = std::map<std::string, std::string>;

struct PrintRequest {
    std::string printer;       // the printer's name; "" with `dialog` off: the system's default
    PrinterSettings settings;  // those remembered with the printer
    // The paper: the page's own size without margins, at scale 100 (the page places everything
    // itself). None: the printer's own paper.
    std::optional<PageSizeMm> paper;
    bool dialog = false;  // the system's print dialog, opened on the printer and settings above
};

enum class PrintStatus {
    printed,          // the job is in the printer's queue
    cancelled,        // the user closed the dialog without printing
    printerMissing,   // the printer asked for is not there or not ready (removed, renamed,
                      // unreachable, offline)
    invalidSettings,  // the print system refused the job's settings
    busy,             // another print of the same page is under way
    failed,           // anything else
};

struct PrintOutcome {
    PrintStatus status = PrintStatus::failed;
    std::string printer;       // printed: where to
    PrinterSettings settings;  // printed: the settings it printed with, worth remembering
    std::string message;       // not printed: the print system's own words, for the host's log
};

// Called once per print, on the UI thread, when the print has ended one way or another.
using PrintDone = std::function<void(PrintOutcome)>;

}  // namespace korvel
