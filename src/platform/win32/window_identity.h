// The taskbar identity of this process's windows: the application id, and how a pin made from a
// running window opens the same application again (this process's own command line, the name
// the window was made with, the program's icon), kept in each window's property store.
#pragma once

#include <windows.h>
// after windows.h
#include <propsys.h>

#include <string>
#include <string_view>

namespace korvel::win32 {

// What a window's property store gets, as the shell takes it.
struct WindowIdentity {
    std::wstring id;
    std::wstring relaunchCommand;
    std::wstring displayName;
    std::wstring icon;  // "file,index"
};

// Sets the four values in the store: the relaunch command, name and icon first, then the id,
// with which the shell reads them. A value the store refuses is skipped.
void setWindowIdentity(IPropertyStore& store, const WindowIdentity& identity);

// Sets the process's application id and keeps it for the windows made after it.
void setProcessTaskbarIdentity(std::string_view id);

// Gives a top-level window the process's identity, named `name`. Nothing is done before an id is
// set or when the system offers no property store for the window.
void giveWindowTaskbarIdentity(HWND window, std::string_view name);

}  // namespace korvel::win32
