/*
 * Writes a shortcut file with the shell's COM link object. Every text is converted to UTF-16
 * before any COM work, so a text that fails conversion creates nothing. Then the link object is
 * created inside a COM apartment and filled field by field. It gets the application id through its
 * property store when one is set, and is saved through IPersistFile. Each interface is held in an
 * Owned, which releases it on every return path. Each failure reports the step that failed, with
 * the system's message for its HRESULT.
 */
#include "platform/win32/shell_link.h"

#include <windows.h>
// after windows.h
#include <objbase.h>
#include <objidl.h>
#include <propsys.h>
#include <shobjidl.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/win32/com_apartment.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"

namespace korvel::win32 {
namespace {

// An interface pointer released when it goes.
template <class Interface>
class Owned {
public:
    Owned() = default;
    ~Owned() {
        if (p_ != nullptr) p_->Release();
    }
    // A copy would call Release twice on one pointer.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Interface* operator->() const { return p_; }
    // Hands out the pointer's address for CoCreateInstance or QueryInterface to fill; it is only
    // used on an empty Owned, as a filled one would lose its earlier pointer without a Release.
    void** out() { return reinterpret_cast<void**>(&p_); }

private:
    Interface* p_ = nullptr;
};

// The shell's link object (CLSID_ShellLink) and System.AppUserModel.ID (propkey.h).
constexpr CLSID shellLinkClass = {0x00021401, 0, 0, {0xc0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr PROPERTYKEY appUserModelId = {
    {0x9f4c2855, 0x9f79, 0x4b39, {0xa8, 0xd0, 0xe1, 0xd4, 0x2d, 0xe1, 0xd5, 0xf3}}, 5};

// A string property value, its text owned by COM's allocator as PropVariantClear expects.
HRESULT stringValue(const std::wstring& text, PROPVARIANT& value) {
    // Initialised first, so the value is empty and PropVariantClear harmless even when the
    // allocation fails.
    PropVariantInit(&value);
    // Counts the terminating NUL too: "abc" with 2-byte wchar_t takes 8 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    auto* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    if (copy == nullptr) return E_OUTOFMEMORY;
    std::memcpy(copy, text.c_str(), bytes);
    value.vt = VT_LPWSTR;
    value.pwszVal = copy;
    return S_OK;
}

}  // namespace

Result<void> writeShellLink(std::string_view path, const ShellLink& link) {
    const std::string shown(path);
    // Builds messages such as "shortcut <path>: icon: <system text>", all of kind io.
    auto failed = [&](std::string_view step, HRESULT hr) {
        return fail(ErrorKind::io, "shortcut " + shown + ": " + std::string(step) + ": " +
                                       systemMessage(static_cast<unsigned long>(hr)));
    };
    const std::optional<std::wstring> file = utf16(path), target = utf16(link.target),
                                      arguments = utf16(link.arguments),
                                      folder = utf16(link.workingFolder),
                                      icon = utf16(link.iconFile),
                                      description = utf16(link.description),
                                      appId = utf16(link.appId);
    // A text that cannot be converted (one holding a NUL, as the message says) stops here, before
    // COM is touched.
    if (!file || !target || !arguments || !folder || !icon || !description || !appId) {
        return fail(ErrorKind::invalid, "shortcut " + shown + ": a text holds a NUL character");
    }
    // Declared before the Owned interfaces, so it is destroyed after them and every Release
    // happens inside the apartment.
    ComApartment apartment;
    Owned<IShellLinkW> shell;
    HRESULT hr = CoCreateInstance(shellLinkClass, nullptr, CLSCTX_INPROC_SERVER,
                                  __uuidof(IShellLinkW), shell.out());
    if (FAILED(hr)) return failed("the shell's link object", hr);
    if (FAILED(hr = shell->SetPath(target->c_str()))) return failed("target", hr);
    if (FAILED(hr = shell->SetArguments(arguments->c_str()))) return failed("arguments", hr);
    if (FAILED(hr = shell->SetWorkingDirectory(folder->c_str()))) {
        return failed("working folder", hr);
    }
    if (FAILED(hr = shell->SetIconLocation(icon->c_str(), link.iconIndex))) {
        return failed("icon", hr);
    }
    if (FAILED(hr = shell->SetDescription(description->c_str()))) return failed("description", hr);
    // An empty id leaves the property store untouched, and the link carries no application id.
    if (!appId->empty()) {
        Owned<IPropertyStore> properties;
        if (FAILED(hr = shell->QueryInterface(__uuidof(IPropertyStore), properties.out()))) {
            return failed("property store", hr);
        }
        PROPVARIANT value;
        if (FAILED(hr = stringValue(*appId, value))) {
            return failed("application id", hr);
        }
        hr = properties->SetValue(appUserModelId, value);
        // Cleared before hr is checked, so the copied string is freed whether SetValue succeeded
        // or not.
        PropVariantClear(&value);
        if (FAILED(hr)) return failed("application id", hr);
        // Commit writes the set value into the link object before Save stores the file.
        if (FAILED(hr = properties->Commit())) return failed("application id", hr);
    }
    Owned<IPersistFile> persist;
    if (FAILED(hr = shell->QueryInterface(__uuidof(IPersistFile), persist.out()))) {
        return failed("file", hr);
    }
    // The file at the converted path is written only by this call; any failure before it leaves no
    // new file.
    if (FAILED(hr = persist->Save(file->c_str(), TRUE))) return failed("save", hr);
    return {};
}

}  // namespace korvel::win32
