/*
 * Writes and deletes keys under HKEY_CURRENT_USER from UTF-8 names. writeUserKey opens or creates
 * the key and sets each value in order through setValue, stopping at the first failure; the values
 * set before it stay written. deleteUserKey removes a key with its subkeys and treats a key that
 * is already missing as done.
 */
#include "platform/win32/registry.h"

#include <windows.h>

#include <charconv>
#include <string>

#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"

namespace korvel::win32 {
namespace {

Error registryError(std::string_view what, std::string_view key, LSTATUS code) {
    // A missing key maps to notFound, every other code to io.
    const ErrorKind kind = code == ERROR_FILE_NOT_FOUND ? ErrorKind::notFound : ErrorKind::io;
    return fail(kind, std::string(what) + " HKCU\\" + std::string(key) + ": " +
                          systemMessage(static_cast<unsigned long>(code)));
}

LSTATUS setValue(HKEY key, const std::wstring& name, const RegistryValue& value) {
    if (value.number) {
        DWORD number = 0;
        const char* end = value.text.data() + value.text.size();
        // Only digits are taken, and the parse must reach the end of the text: text such as 42x or
        // -1 stops early and gives ERROR_INVALID_DATA.
        if (std::from_chars(value.text.data(), end, number).ptr != end) {
            return ERROR_INVALID_DATA;
        }
        return RegSetValueExW(key, name.c_str(), 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&number), sizeof number);
    }
    const std::optional<std::wstring> text = utf16(value.text);
    if (!text) return ERROR_INVALID_DATA;
    // The REG_SZ size counts bytes and includes the terminating NUL: for ab that is 3 × 2 = 6.
    return RegSetValueExW(key, name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text->c_str()),
                          static_cast<DWORD>((text->size() + 1) * sizeof(wchar_t)));
}

}  // namespace

Result<void> writeUserKey(std::string_view key, const std::vector<RegistryValue>& values) {
    const std::optional<std::wstring> wideKey = utf16(key);
    // An empty name would open HKEY_CURRENT_USER itself, so it is refused before the call.
    if (!wideKey || wideKey->empty()) return registryError("write", key, ERROR_INVALID_DATA);
    HKEY opened = nullptr;
    LSTATUS status =
        RegCreateKeyExW(HKEY_CURRENT_USER, wideKey->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_SET_VALUE, nullptr, &opened, nullptr);
    if (status != ERROR_SUCCESS) return registryError("write", key, status);
    for (const RegistryValue& value : values) {
        const std::optional<std::wstring> name = utf16(value.name);
        status = name ? setValue(opened, *name, value) : ERROR_INVALID_DATA;
        if (status != ERROR_SUCCESS) {
            RegCloseKey(opened);
            return registryError("write " + value.name + " in", key, status);
        }
    }
    RegCloseKey(opened);
    return {};
}

Result<void> deleteUserKey(std::string_view key) {
    const std::optional<std::wstring> wideKey = utf16(key);
    // An empty name would make RegDeleteTreeW act on HKEY_CURRENT_USER itself, so it is refused
    // before the call.
    if (!wideKey || wideKey->empty()) return registryError("delete", key, ERROR_INVALID_DATA);
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, wideKey->c_str());
    // A key that is already gone counts as deleted.
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
        return registryError("delete", key, status);
    }
    return {};
}

}  // namespace korvel::win32
