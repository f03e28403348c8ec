// The taskbar identity of this process's windows: the application id, and how a pin made from a
// running window opens the same application again (its command line, name and icon), kept in
// each window's property store from its creation until it is destroyed.
#pragma once

#include <windows.h>
// after windows.h
#include <propsys.h>

#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/system.h"

namespace korvel::win32 {

// What a window's property store gets, as the shell takes it.
struct WindowIdentity {
    std::wstring id;
    std::wstring relaunchCommand;  // empty: no relaunch values, the id alone
    std::wstring displayName;
    std::wstring icon;  // "file,index"
    bool operator==(const WindowIdentity&) const = default;
};

// The store's values for an identity: the program (always quoted) with its arguments, the name,
// the first icon of the application's icon file, or of the program when it names none. Without
// a program only the id. None when a text holds a NUL character.
std::optional<WindowIdentity> windowIdentity(const TaskbarIdentity& identity);

// Sets the values in the store: the relaunch command, name and icon first, then the id, with
// which the shell reads them. A value the store refuses is skipped.
void setWindowIdentity(IPropertyStore& store, const WindowIdentity& identity);
// Takes the four values out again (each set empty), the id first.
void clearWindowIdentity(IPropertyStore& store);

// Sets the process's application id and keeps the identity for the windows made after it.
void setProcessTaskbarIdentity(const TaskbarIdentity& identity);

// How a window's property store is asked for: SHGetPropertyStoreForWindow's shape.
using WindowStoreSource = HRESULT(WINAPI*)(HWND, REFIID, void**);
// The shell's own, looked up by name; null where the system has none.
WindowStoreSource shellWindowStore();

// The windows that carry the process's identity. As the system asks of a window's
// store, each gives the values up again when it is destroyed.
class IdentifiedWindows {
public:
    explicit IdentifiedWindows(WindowStoreSource source = shellWindowStore()) : source_(source) {}

    // Nothing is done before the process has an identity or when no store is offered.
    void give(HWND window);
    // As the window is destroyed; nothing for a window given none.
    void take(HWND window);

private:
    WindowStoreSource source_;
    std::mutex mutex_;
    std::set<HWND> given_;  // guarded by mutex_
};

}  // namespace korvel::win32
