// Everything the operating system gives the start-up and the local programs, behind one interface:
// environment, user folders, the running executable, files, processes, message boxes, the default
// handler for addresses and the taskbar identity. Implementations: gtk/ (Linux), win32/ (Windows),
// sim/ (in-memory, for unit tests).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/path.h"
#include "platform/result.h"

namespace korvel {

enum class PathKind { missing, file, folder };

// What tells one state of a file from another without reading it.
struct FileStamp {
    std::uint64_t size = 0;
    // The last change of its content, in nanoseconds since 1970-01-01 UTC.
    std::int64_t modified = 0;
    // Its identity on its volume: a file put in place by a rename carries the renamed file's.
    std::uint64_t id = 0;
    bool operator==(const FileStamp&) const = default;
};

// Per-user folders that only the platform knows where to find.
enum class UserFolder {
    home,               // the user's profile folder
    desktop,            // Linux: XDG desktop folder; Windows: the Desktop known folder
    documents,          // Linux: XDG documents folder; Windows: not used (derived from home)
    dataHome,           // Linux: XDG data home; Windows: not used (LOCALAPPDATA)
    startMenuPrograms,  // Windows: the Start menu's Programs known folder; Linux: not used
};

// A Windows shortcut file as the shell reads it.
struct ShellLink {
    std::string target;
    std::string arguments;  // the command-line text after the target
    std::string workingFolder;
    std::string iconFile;
    int iconIndex = 0;
    std::string description;
    std::string appId;  // the taskbar identity of what it opens; empty for none
    bool operator==(const ShellLink&) const = default;
};

// How the taskbar knows this process's windows: the application id they group under, and how a
// pin made from a running window opens the same application again.
struct TaskbarIdentity {
    std::string id;
    std::string program;  // full path of the program that opens the application
    std::vector<std::string> arguments;
    std::string name;  // the application's name, as the pin shows it
    std::string icon;  // the application's own icon file; empty: the program's icon
    bool operator==(const TaskbarIdentity&) const = default;
};

// A value of a registry key: a string, or a 32-bit number written in decimal.
struct RegistryValue {
    std::string name;
    std::string text;
    bool number = false;
    bool operator==(const RegistryValue&) const = default;
};

class System {
public:
    virtual ~System() = default;

    // The joining rules of this platform's paths.
    virtual PathStyle pathStyle() const = 0;

    // ---- process environment
    // The value of an environment variable; empty when unset.
    virtual std::string environment(std::string_view name) const = 0;
    // Command-line arguments that follow the program name, as UTF-8.
    virtual std::vector<std::string> arguments() const = 0;
    // Full path of the running executable.
    virtual Result<std::string> executablePath() const = 0;
    // A per-user folder; empty when it cannot be found.
    virtual std::string userFolder(UserFolder which) const = 0;

    // ---- files (paths are UTF-8)
    // Any failure to query counts as missing.
    virtual PathKind pathKind(std::string_view path) const = 0;
    virtual Result<std::string> readFile(std::string_view path) const = 0;
    // The stamp of a file; notFound when there is none.
    virtual Result<FileStamp> fileStamp(std::string_view path) const = 0;
    // Writes the whole file, creating or truncating it, with the given permission bits where
    // modes exist (0644 for documents and pictures, 0755 for programs).
    virtual Result<void> writeFileWithMode(std::string_view path, std::string_view bytes,
                                           unsigned mode) = 0;
    // Writes the whole file with mode 644.
    Result<void> writeFile(std::string_view path, std::string_view bytes) {
        return writeFileWithMode(path, bytes, 0644);
    }
    // Writes a new file only when nothing of that name is there, as one step for every process
    // and machine that uses the folder (local disks and network shares alike). Error exists when
    // the name is taken.
    virtual Result<void> createNewFile(std::string_view path, std::string_view bytes) = 0;
    // Creates the folder and its parents (mode 755); an existing folder is not an error.
    virtual Result<void> createFolders(std::string_view path) = 0;
    // Renames, replacing an existing target.
    virtual Result<void> rename(std::string_view from, std::string_view to) = 0;
    virtual Result<void> removeFile(std::string_view path) = 0;
    // Removes a folder with everything in it; links, inside or the path itself, are removed as
    // links, never followed. Goes on past what cannot be removed and reports the first failure;
    // a path that is not there is notFound.
    virtual Result<void> removeFolderTree(std::string_view path) = 0;
    virtual Result<void> copyFile(std::string_view from, std::string_view to) = 0;
    // Names of the entries of a folder (not "." or ".."), in no particular order.
    virtual Result<std::vector<std::string>> listFolder(std::string_view path) const = 0;
    virtual Result<void> makeExecutable(std::string_view path) = 0;

    // ---- processes
    // This machine's name and the running process's number, which tell a process apart from
    // every other one that uses a shared folder.
    virtual std::string machineName() const = 0;
    virtual unsigned long processId() const = 0;
    // Whether a process of that number runs on this machine now.
    virtual bool processRunning(unsigned long id) const = 0;
    // Starts a program with its arguments and does not wait. No shell is involved: each argument
    // reaches the program as it stands.
    virtual Result<void> startProcess(std::string_view program,
                                      const std::vector<std::string>& args) = 0;
    // Starts a program with its window hidden and its output discarded, waits for it to end and
    // gives its exit status.
    virtual Result<unsigned long> runHidden(std::string_view program,
                                            const std::vector<std::string>& args) = 0;
    // Starts a detached process that waits for this process to end and then removes the folder
    // with everything in it (links removed, never followed), so that it can be the folder of the
    // running executable; a folder still held by another program is tried again for a minute.
    // Refuses a path that is not absolute or names a root.
    virtual Result<void> removeFolderLater(std::string_view path) = 0;
    // The folder of the operating system's own programs (Windows: the system folder); helper
    // programs are started from it by full path. Empty when it cannot be found.
    virtual std::string systemFolder() const = 0;
    // Marks a launcher file on the user's desktop as trusted, where the desktop asks for that
    // before it runs one; nothing elsewhere. Best effort.
    virtual void trustLauncher(std::string_view path) = 0;
    // Opens an address with the user's default handler (browser, mail, file manager).
    virtual Result<void> openAddress(std::string_view address) = 0;
    // Shows a file in the file manager: on Windows an Explorer window on its folder with the file
    // selected; elsewhere its folder opens with the default handler. Best effort.
    virtual Result<void> showFile(std::string_view path) = 0;
    // The process's taskbar identity, so that its windows group under it. Windows: each window
    // made after it carries the id and the relaunch values, and gives them up when destroyed;
    // Linux: the window class.
    virtual void setTaskbarIdentity(const TaskbarIdentity& identity) = 0;

    // ---- the Windows shell and registry (unavailable elsewhere)
    // Writes a shortcut file, replacing one that is there; its application id goes into the
    // link's property store, so that its windows and the shortcut share one taskbar button.
    virtual Result<void> writeShellLink(std::string_view path, const ShellLink& link) = 0;
    // Creates a key under the current user's hive with its parents and sets the values in order.
    virtual Result<void> writeUserRegistryKey(std::string_view key,
                                              const std::vector<RegistryValue>& values) = 0;
    // Deletes a key of the current user's hive with everything in it; an absent key is no error.
    virtual Result<void> deleteUserRegistryKey(std::string_view key) = 0;

    // ---- message boxes (modal, no owner window)
    // Information box with an OK button; returns when it is closed.
    virtual void message(std::string_view caption, std::string_view text) = 0;
    // Question with Yes and No; true only for Yes.
    virtual bool question(std::string_view caption, std::string_view text) = 0;
};

}  // namespace korvel
