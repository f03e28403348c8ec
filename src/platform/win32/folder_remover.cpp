#include "platform/win32/folder_remover.h"

#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdint>
#include <cwchar>
#include <string>

#include "platform/path.h"
#include "platform/win32/folder_tree.h"
#include "platform/win32/process_start.h"
#include "platform/win32/running_program.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"

namespace korvel::win32 {
namespace {

// The remover's command line: its program, this switch, the handle of the process to wait for
// and the folder.
constexpr std::wstring_view removerSwitch = L"--korvel-klasoru-kaldir";
constexpr std::wstring_view removerFile = L"korvel-kaldirici.exe";
// How long a folder still held by another program is tried again once the wait is over.
constexpr DWORD retryMilliseconds = 60'000;
constexpr DWORD retryPause = 200;

bool removable(std::string_view folder) {
    return isAbsolute(PathStyle::windows, folder) &&
           !fileName(PathStyle::windows, cleanPath(PathStyle::windows, folder)).empty();
}

std::wstring systemFolderW() {
    wchar_t folder[MAX_PATH];
    const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    return std::wstring(folder, n);
}

// A new folder of the remover's own in the user's temporary folder; its name holds only
// letters, digits and hyphens.
Result<std::wstring> makeRemoverFolder() {
    wchar_t temp[MAX_PATH + 1];
    const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH) {
        return fail(ErrorKind::unavailable, "remove later: the temporary folder is unknown");
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::wstring name = L"KORVEL-kaldirici-" + std::to_wstring(GetCurrentProcessId()) +
                                  L"-" + std::to_wstring(GetTickCount64() + attempt);
        const std::wstring folder = std::wstring(temp, n) + name;
        if (CreateDirectoryW(folder.c_str(), nullptr)) return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS) break;
    }
    return fail(ErrorKind::io, "remove later: no folder in the temporary folder: " +
                                   systemMessage(GetLastError()));
}

// The remover's temporary folder goes by the command interpreter a moment after the remover
// has ended. The interpreter works in the temporary folder and gets the folder's own name only,
// letters, digits and hyphens, and the delay program by its full path.
void removeOwnFolderLater() {
    const std::wstring self = runningProgram();
    const std::wstring folder = self.substr(0, self.find_last_of(L'\\'));
    const std::wstring name = folder.substr(folder.find_last_of(L'\\') + 1);
    const std::wstring temp = folder.substr(0, folder.size() - name.size());
    const std::wstring system = systemFolderW();
    if (system.empty() || system.find_first_of(L"%\"^&|<>()") != std::wstring::npos ||
        !name.starts_with(L"KORVEL-kaldirici-")) {
        return;
    }
    (void)startCommand(
        utf8(system + L"\\cmd.exe"),
        utf8(L"\"" + system + L"\\PING.EXE\" 127.0.0.1 -n 3 > nul & rmdir /S /Q " + name),
        {true, false, false}, utf8(temp));
}

void removeWhenEnded(HANDLE process, const std::wstring& folder) {
    if (WaitForSingleObject(process, INFINITE) != WAIT_OBJECT_0) return;
    CloseHandle(process);
    const std::string path = utf8(folder);
    if (!removable(path)) return;
    const ULONGLONG until = GetTickCount64() + retryMilliseconds;
    while (!removeTree(path) && GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES &&
           GetTickCount64() < until) {
        Sleep(retryPause);
    }
}

// When this process was started as a remover: does the removal and ends the process.
void serveAsRemoverIfAsked() {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) return;
    const bool asked = count == 4 && argv[1] == removerSwitch;
    const std::wstring handle = asked ? argv[2] : L"";
    const std::wstring folder = asked ? argv[3] : L"";
    LocalFree(argv);
    if (!asked) return;
    // libraries from the system folder only, as in every process of the product
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    wchar_t* end = nullptr;
    const unsigned long long value = wcstoull(handle.c_str(), &end, 10);
    if (end != nullptr && *end == L'\0' && value != 0) {
        removeWhenEnded(reinterpret_cast<HANDLE>(static_cast<std::uintptr_t>(value)), folder);
    }
    removeOwnFolderLater();
    ExitProcess(0);
}

[[maybe_unused]] const bool removerServed = (serveAsRemoverIfAsked(), true);

}  // namespace

Result<void> removeFolderAfterExit(std::string_view folder) {
    if (!removable(folder)) {
        return fail(ErrorKind::invalid, "remove later: refused " + std::string(folder));
    }
    const std::wstring program = runningProgram();
    if (program.empty()) {
        return fail(ErrorKind::io, "remove later: " + systemMessage(GetLastError()));
    }
    Result<std::wstring> removerFolder = makeRemoverFolder();
    if (!removerFolder) return removerFolder.error();
    const std::wstring remover = *removerFolder + L"\\" + std::wstring(removerFile);
    if (!CopyFileW(program.c_str(), remover.c_str(), TRUE)) {
        const DWORD why = GetLastError();
        RemoveDirectoryW(removerFolder->c_str());
        return fail(ErrorKind::io,
                    "remove later: copy " + utf8(remover) + ": " + systemMessage(why));
    }
    // The one handle the remover inherits on purpose: this process, to wait for.
    HANDLE self = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &self,
                         SYNCHRONIZE, TRUE, 0)) {
        const DWORD why = GetLastError();
        DeleteFileW(remover.c_str());
        RemoveDirectoryW(removerFolder->c_str());
        return fail(ErrorKind::io, "remove later: " + systemMessage(why));
    }
    Result<unsigned long> started =
        startProcess(utf8(remover),
                     {utf8(removerSwitch), std::to_string(reinterpret_cast<std::uintptr_t>(self)),
                      std::string(folder)},
                     {true, false, true}, utf8(*removerFolder));
    CloseHandle(self);
    if (!started) {
        DeleteFileW(remover.c_str());
        RemoveDirectoryW(removerFolder->c_str());
        return fail(started.error().kind, "remove later: " + started.error().message);
    }
    return {};
}

}  // namespace korvel::win32
