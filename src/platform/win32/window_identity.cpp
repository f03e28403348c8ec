/*
 * Builds taskbar identity values from a TaskbarIdentity, writes them into a window's shell
 * property store or clears them from it, and keeps one process-wide identity for windows made
 * later. setProcessTaskbarIdentity must run before a window is created for that window to get
 * anything. IdentifiedWindows::give copies the kept identity under identityLock, sets it on the
 * new window's store and records the window; take clears the store only for recorded windows. The
 * shell32 functions are resolved by name at run time.
 */
#include "platform/win32/window_identity.h"

#include "platform/win32/command_line.h"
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

std::mutex identityLock;
std::optional<WindowIdentity> processIdentity;  // guarded by identityLock

// The store copies what it is given.
void setText(IPropertyStore& store, const PROPERTYKEY& key, const std::wstring& text) {
    PROPVARIANT value;
    PropVariantInit(&value);
    value.vt = VT_LPWSTR;
    // The const_cast only fits PROPVARIANT's field; the text must outlive the SetValue call, which
    // the caller's reference ensures.
    value.pwszVal = const_cast<wchar_t*>(text.c_str());
    (void)store.SetValue(key, value);
}

void setEmpty(IPropertyStore& store, const PROPERTYKEY& key) {
    PROPVARIANT value;
    PropVariantInit(&value);  // VT_EMPTY
    (void)store.SetValue(key, value);
}

// A shell32 function looked up by name, as every taskbar function of this program.
template <class Function>
Function shellFunction(const char* name) {
    HMODULE shell = GetModuleHandleW(L"shell32.dll");
    // GetModuleHandleW takes no reference; shell32 is loaded only when it is not yet in the
    // process, and is not freed afterwards.
    if (shell == nullptr) shell = LoadLibraryW(L"shell32.dll");
    if (shell == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(shell, name)));
}

// The window's store, to be released by the caller; null when none is offered.
IPropertyStore* windowStore(WindowStoreSource source, HWND window) {
    IPropertyStore* store = nullptr;
    // A null source means the system offers no such function, and the caller then gets no store.
    if (source == nullptr ||
        FAILED(source(window, __uuidof(IPropertyStore), reinterpret_cast<void**>(&store)))) {
        return nullptr;
    }
    return store;
}

}  // namespace

std::optional<WindowIdentity> windowIdentity(const TaskbarIdentity& identity) {
    const std::optional<std::wstring> id = utf16(identity.id);
    const std::optional<std::wstring> program = utf16(identity.program);
    const std::optional<std::wstring> name = utf16(identity.name);
    const std::optional<std::wstring> icon =
        utf16(identity.icon.empty() ? identity.program : identity.icon);
    if (!id || !program || !name || !icon) return std::nullopt;
    WindowIdentity values{*id, {}, {}, {}};
    // Without a program the relaunch fields stay empty, so setWindowIdentity writes the id alone.
    if (program->empty()) return values;
    // the shell reads the program up to the first space unless it is quoted
    values.relaunchCommand = L"\"" + *program + L"\"";
    for (const std::string& argument : identity.arguments) {
        const std::optional<std::wstring> wide = utf16(argument);
        if (!wide) return std::nullopt;
        // One argument that cannot be converted discards the whole identity; e.g. program app.exe
        // with arguments a and b gives "app.exe", then a space and quoteArgument's form of a, then
        // a space and its form of b.
        values.relaunchCommand += L" " + quoteArgument(*wide);
    }
    values.displayName = *name;
    values.icon = *icon + L",0";
    return values;
}

void setWindowIdentity(IPropertyStore& store, const WindowIdentity& identity) {
    if (!identity.relaunchCommand.empty()) {
        setText(store, relaunchCommandKey, identity.relaunchCommand);
        setText(store, relaunchNameKey, identity.displayName);
        setText(store, relaunchIconKey, identity.icon);
    }
    setText(store, idKey, identity.id);
}

void clearWindowIdentity(IPropertyStore& store) {
    for (const PROPERTYKEY& key : {idKey, relaunchCommandKey, relaunchNameKey, relaunchIconKey}) {
        setEmpty(store, key);
    }
}

void setProcessTaskbarIdentity(const TaskbarIdentity& identity) {
    std::optional<WindowIdentity> values = windowIdentity(identity);
    // An identity that cannot be converted leaves both the process id and the kept identity as
    // they were.
    if (!values) return;
    using SetId = HRESULT(WINAPI*)(PCWSTR);
    if (auto setId = shellFunction<SetId>("SetCurrentProcessExplicitAppUserModelID")) {
        setId(values->id.c_str());
    }
    std::lock_guard lock(identityLock);
    // Windows created before this call have already passed give and keep no identity.
    processIdentity = std::move(values);
}

WindowStoreSource shellWindowStore() {
    return shellFunction<WindowStoreSource>("SHGetPropertyStoreForWindow");
}

void IdentifiedWindows::give(HWND window) {
    std::optional<WindowIdentity> identity;
    {
        std::lock_guard lock(identityLock);
        // The identity is copied out under the lock, so the shell calls below run without holding
        // it.
        identity = processIdentity;
    }
    if (!identity) return;
    IPropertyStore* store = windowStore(source_, window);
    if (store == nullptr) return;
    setWindowIdentity(*store, *identity);
    store->Release();
    std::lock_guard lock(mutex_);
    // The window is recorded only after its store was written, so take clears only windows that
    // were given values.
    given_.insert(window);
}

void IdentifiedWindows::take(HWND window) {
    {
        std::lock_guard lock(mutex_);
        // Erasing first makes a second take for the same window do nothing.
        if (given_.erase(window) == 0) return;
    }
    IPropertyStore* store = windowStore(source_, window);
    if (store == nullptr) return;
    clearWindowIdentity(*store);
    store->Release();
}

}  // namespace korvel::win32
