/*
 * Turns the address verdict into a new-window decision: suite addresses load in place, with http
 * upgraded to https, and outside ones go to the default handler.
 */
#include "webview/new_window.h"

#include "webview/suite_address.h"

namespace korvel {

NewWindowDecision newWindowTarget(std::string_view address, std::string_view domain) {
    AddressVerdict verdict = judgeAddress(address, domain);
    switch (verdict.kind) {
        case AddressKind::suite:
        case AddressKind::suiteHttp:
            return {NewWindowTarget::sameWindow, std::move(verdict.address)};
        case AddressKind::outside:
            return {NewWindowTarget::outside, std::move(verdict.address)};
        case AddressKind::nowhere:
            break;
    }
    // Reached for a nowhere verdict.
    return {};
}

}  // namespace korvel
