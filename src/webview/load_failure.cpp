/*
 * Maps load errors to the window's own failure pages and spaces out the retries of a failing load.
 */
#include "webview/load_failure.h"

#include <algorithm>

namespace korvel {

std::optional<LoadFailure> loadFailure(LoadError error) {
    switch (error) {
        case LoadError::offline:
        case LoadError::nameNotResolved:
            return LoadFailure::noConnection;
        case LoadError::cannotConnect:
        case LoadError::connectionReset:
        case LoadError::timedOut:
            return LoadFailure::serverUnreachable;
        case LoadError::secureConnection:
        case LoadError::certificate:
            return LoadFailure::secureConnection;
        case LoadError::cancelled:
        case LoadError::other:
            return std::nullopt;
    }
    // Reached only for a value outside the named enumerators, which keeps the control's own
    // handling.
    return std::nullopt;
}

std::chrono::milliseconds retryDelay(int failures) {
    constexpr std::chrono::milliseconds first{2000};
    constexpr std::chrono::milliseconds longest{60000};
    std::chrono::milliseconds delay = first;
    // Doubles once for each failure after the first: 3 failures give 8 s and 6 would give 64 s,
    // which is capped to 60 s; 0 or fewer give 2 s.
    for (int n = 1; n < failures && delay < longest; ++n) delay *= 2;
    return std::min(delay, longest);
}

}  // namespace korvel
