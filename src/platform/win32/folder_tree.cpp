/*
 * Removes a path and everything below it, depth first. removeTree checks and trims the path, reads
 * its attributes and hands it to removeEntry. removeEntry enters only real folders through
 * removeContents and deletes each entry after its contents. removeEntry and removeContents call
 * each other and share one optional error slot that keeps the first failure while the walk goes
 * on, so one file that cannot be removed does not stop the rest from going.
 */
#include "platform/win32/folder_tree.h"

#include <windows.h>

#include <optional>
#include <string>

#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"

namespace korvel::win32 {
namespace {

Error treeError(const std::wstring& path, DWORD code) {
    // A missing file or folder maps to notFound, so callers can tell an absent path from a removal
    // that failed; every other code is io.
    const ErrorKind kind = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                               ? ErrorKind::notFound
                               : ErrorKind::io;
    return fail(kind, "remove " + utf8(path) + ": " + systemMessage(code));
}

// The walk goes on after a failure and reports the first one.
void keepFirst(std::optional<Error>& failure, Error e) {
    if (!failure) failure = std::move(e);
}

void removeEntry(const std::wstring& path, DWORD attributes, std::optional<Error>& failure);

void removeContents(const std::wstring& folder, std::optional<Error>& failure) {
    WIN32_FIND_DATAW entry;
    // FindExInfoBasic leaves out the short 8.3 name, which the walk does not need.
    HANDLE find = FindFirstFileExW((folder + L"\\*").c_str(), FindExInfoBasic, &entry,
                                   FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        const DWORD why = GetLastError();
        // A listing that finds nothing is left to the RemoveDirectoryW that follows; only other
        // codes are kept as failures.
        if (why != ERROR_FILE_NOT_FOUND) keepFirst(failure, treeError(folder, why));
        return;
    }
    do {
        const std::wstring_view name(entry.cFileName);
        // The entries for the folder itself and its parent must be skipped, or the walk would
        // climb out of the tree.
        if (name == L"." || name == L"..") continue;
        removeEntry(folder + L"\\" + entry.cFileName, entry.dwFileAttributes, failure);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
}

// A folder that is a reparse point is removed as the link it is: RemoveDirectoryW takes the
// link away and leaves its target alone. Only a real folder is entered.
void removeEntry(const std::wstring& path, DWORD attributes, std::optional<Error>& failure) {
    const bool folder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // The contents go first because RemoveDirectoryW only removes a folder that is already empty.
    if (folder && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) removeContents(path, failure);
    // DeleteFileW refuses a read-only file, so that one flag is cleared first and the other
    // attributes are kept.
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        SetFileAttributesW(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    }
    if (!(folder ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str()))) {
        keepFirst(failure, treeError(path, GetLastError()));
    }
}

}  // namespace

Result<void> removeTree(std::string_view path) {
    if (path.empty()) return fail(ErrorKind::invalid, "remove: no folder given");
    std::optional<std::wstring> wide = utf16(path);
    if (!wide) return fail(ErrorKind::invalid, "remove: the path holds a NUL character");
    while (wide->size() > 3 && (wide->back() == L'\\' || wide->back() == L'/')) wide->pop_back();
    // The attributes of the path itself decide whether it is entered as a folder or removed as a
    // link or file.
    const DWORD attributes = GetFileAttributesW(wide->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return treeError(*wide, GetLastError());
    std::optional<Error> failure;
    removeEntry(*wide, attributes, failure);
    if (failure) return *failure;
    return {};
}

}  // namespace korvel::win32
