// The current user's registry keys, written and deleted directly.
#pragma once

#include <string_view>
#include <vector>

#include "platform/result.h"
#include "platform/system.h"

namespace korvel::win32 {

// Creates the key under HKEY_CURRENT_USER (with its parents) and sets the values in order:
// strings as REG_SZ, numbers as REG_DWORD. A failure names the key and value and gives the
// system's message.
Result<void> writeUserKey(std::string_view key, const std::vector<RegistryValue>& values);

// Deletes the key under HKEY_CURRENT_USER with everything in it; a key that is not there is no
// error.
Result<void> deleteUserKey(std::string_view key);

}  // namespace korvel::win32
