/*
 * Trusted: the SetHtml page while it is shown, or any address isSuiteAddress accepts for the
 * domain.
 */
#include "webview/sender.h"

#include "webview/suite_address.h"

namespace korvel {

bool isTrustedSender(std::string_view source, std::string_view domain, bool hostPageShown) {
    if (hostPageShown && source == kHostPageAddress) return true;
    return isSuiteAddress(source, domain);
}

}  // namespace korvel
