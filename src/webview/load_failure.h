// A main document that cannot be loaded for a network reason: the window shows a page of its own
// instead of the control's, and loads the document again by itself, sooner and sooner apart at
// first, then once a minute.
#pragma once

#include <chrono>
#include <optional>

#include "platform/browser.h"

namespace korvel {

// What the window's own page tells the user.
enum class LoadFailure {
    noConnection,       // the machine is offline, or the server's name could not be found
    serverUnreachable,  // the server refused, broke off or did not answer
    secureConnection,   // no secure connection could be made, the certificate included
};

// The page to show for a load error; none where the control's own handling stays (a cancelled
// navigation, anything that is not a network failure).
std::optional<LoadFailure> loadFailure(LoadError error);

// The wait before the next try after the n-th failure in a row (n from 1): 2 s, doubling, at
// most 60 s.
std::chrono::milliseconds retryDelay(int failures);

}  // namespace korvel
