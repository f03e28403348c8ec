/*
 * Looks the kind up in the table; unlisted kinds answer StateDefault.
 */
#include "platform/browser.h"

namespace korvel {

int permissionAnswer(const PermissionTable& table, int kind) {
    auto found = table.find(kind);
    return found == table.end() ? permission::StateDefault : found->second;
}

}  // namespace korvel
