#include "platform/win32/window_identity.h"

#include <mutex>
#include <optional>

#include "platform/win32/running_program.h"
#include "platform/win32/utf16.h"

namespace korvel::win32 {
namespace {

// System.AppUserModel: ID, RelaunchCommand, RelaunchIconResource, RelaunchDisplayNameResource.
constexpr GUID appUserModel = {
    0x9f4c2855, 0x9f79, 0x4b39, {0xa8, 0xd0, 0xe1, 0xd4, 0x2d, 0xe1, 0xd5, 0xf3}};
constexpr PROPERTYKEY idKey{appUserModel, 5};
constexpr PROPERTYKEY relaunchCommandKey{appUserModel, 2};
constexpr PROPERTYKEY relaunchIconKey{appUserModel, 3};
constexpr PROPERTYKEY relaunchNameKey{appUserModel, 4};

std::mutex idLock;
std::wstring processId;  // guarded by idLock

// The store copies what it is given.
void setText(IPropertyStore& store, const PROPERTYKEY& key, const std::wstring& text) {
    PROPVARIANT value;
    PropVariantInit(&value);
    value.vt = VT_LPWSTR;
    value.pwszVal = const_cast<wchar_t*>(text.c_str());
    (void)store.SetValue(key, value);
}

// A shell32 function looked up by name, as every taskbar function of this program.
template <class Function>
Function shellFunction(const char* name) {
    HMODULE shell = GetModuleHandleW(L"shell32.dll");
    if (shell == nullptr) shell = LoadLibraryW(L"shell32.dll");
    if (shell == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(shell, name)));
}

}  // namespace

void setWindowIdentity(IPropertyStore& store, const WindowIdentity& identity) {
    setText(store, relaunchCommandKey, identity.relaunchCommand);
    setText(store, relaunchNameKey, identity.displayName);
    setText(store, relaunchIconKey, identity.icon);
    setText(store, idKey, identity.id);
}

void setProcessTaskbarIdentity(std::string_view id) {
    const std::optional<std::wstring> wide = utf16(id);
    if (!wide) return;
    using SetId = HRESULT(WINAPI*)(PCWSTR);
    if (auto setId = shellFunction<SetId>("SetCurrentProcessExplicitAppUserModelID")) {
        setId(wide->c_str());
    }
    std::lock_guard lock(idLock);
    processId = *wide;
}

void giveWindowTaskbarIdentity(HWND window, std::string_view name) {
    WindowIdentity identity;
    {
        std::lock_guard lock(idLock);
        identity.id = processId;
    }
    const std::optional<std::wstring> wideName = utf16(name);
    if (identity.id.empty() || !wideName || (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD)) {
        return;
    }
    using GetStore = HRESULT(WINAPI*)(HWND, REFIID, void**);
    auto getStore = shellFunction<GetStore>("SHGetPropertyStoreForWindow");
    IPropertyStore* store = nullptr;
    if (getStore == nullptr ||
        FAILED(getStore(window, __uuidof(IPropertyStore), reinterpret_cast<void**>(&store)))) {
        return;
    }
    // this process's own command line opens the same application again
    identity.relaunchCommand = GetCommandLineW();
    identity.displayName = *wideName;
    identity.icon = runningProgram() + L",0";
    setWindowIdentity(*store, identity);
    store->Release();
}

}  // namespace korvel::win32
