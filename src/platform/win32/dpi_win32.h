// The display scale on Windows. The functions that report a monitor's or a window's own scale
// came with later versions of Windows, so they are looked up at run time; without them the
// system-wide scale stands for every monitor.
#pragma once

#include <windows.h>

namespace korvel::win32 {

unsigned windowDpi(HWND window);
unsigned monitorDpi(HMONITOR monitor);
// AdjustWindowRect for a frame drawn at the given scale.
bool adjustWindowRectForDpi(RECT& rect, DWORD style, bool menu, unsigned dpi);

}  // namespace korvel::win32
