// Operating-system services on Windows: kernel32 files and processes, user32 message boxes,
// shell32 taskbar identity, known folders, shortcuts and command line, the user's registry.
#include <windows.h>
// after windows.h
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <filesystem>

#include "platform/platform.h"
#include "platform/win32/folder_remover.h"
#include "platform/win32/folder_tree.h"
#include "platform/win32/process_start.h"
#include "platform/win32/registry.h"
#include "platform/win32/shell_link.h"
#include "platform/win32/system_message.h"
#include "platform/win32/utf16.h"
#include "platform/win32/window_identity.h"

namespace korvel {
namespace {

using win32::utf16OrEmpty;
using win32::utf8;
using win32::WideArg;

// A path that is not there is notFound, every other failure of the system io.
Error winError(std::string_view what, std::string_view path, DWORD code = GetLastError()) {
    // The default argument reads GetLastError at the call. A caller must therefore call this
    // straight after the failing call, before anything else can change the code. Both a missing
    // file and a missing parent folder count as not found.
    const ErrorKind kind = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                               ? ErrorKind::notFound
                               : ErrorKind::io;
    return fail(kind,
                std::string(what) + " " + std::string(path) + ": " + win32::systemMessage(code));
}

// The std::filesystem counterpart: only no_such_file_or_directory becomes notFound, and the text
// comes from the code's own message.
Error winError(std::string_view what, std::string_view path, const std::error_code& code) {
    const ErrorKind kind =
        code == std::errc::no_such_file_or_directory ? ErrorKind::notFound : ErrorKind::io;
    return fail(kind, std::string(what) + " " + std::string(path) + ": " + code.message());
}

// The Windows folder shared by every user (the system's, not a per-session one); empty when
// it cannot be found.
std::string windowsFolder() {
    wchar_t folder[MAX_PATH];
    // Gives the length without its NUL on success, or the size needed when the buffer is too
    // small, so n >= MAX_PATH means the path did not fit.
    UINT n = GetSystemWindowsDirectoryW(folder, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    return utf8(std::wstring_view(folder, n));
}

// Where the system keeps a folder of the user, wherever the user or a policy has moved it
// (a desktop kept in a synchronised folder, a redirected Start menu); empty when it cannot say.
// The shell's ids of the two folders (knownfolders.h).
constexpr KNOWNFOLDERID desktopFolder = {
    0xb4bfcc3a, 0xdb2c, 0x424c, {0xb0, 0x29, 0x7f, 0xe9, 0x9a, 0x87, 0xc6, 0x41}};
constexpr KNOWNFOLDERID programsFolder = {
    0xa77f5d77, 0x2e2b, 0x44c3, {0xa6, 0xa2, 0xab, 0xa6, 0x01, 0x05, 0x4a, 0x51}};

std::string knownFolder(const KNOWNFOLDERID& which) {
    PWSTR path = nullptr;
    std::string found;
    // KF_FLAG_DONT_VERIFY returns the path even when the folder does not exist, without creating
    // it.
    if (SUCCEEDED(SHGetKnownFolderPath(which, KF_FLAG_DONT_VERIFY, nullptr, &path))) {
        found = utf8(path);
    }
    // Freed whether or not the call succeeded; path stays null when nothing was allocated.
    CoTaskMemFree(path);
    return found;
}

constexpr win32::StartOptions hiddenAndWaited{true, true};

class HandleCloser {
public:
    // Holds one handle and closes it when the scope ends, on every return path.
    explicit HandleCloser(HANDLE h) : h_(h) {}
    ~HandleCloser() {
        // CreateFileW reports failure with INVALID_HANDLE_VALUE and OpenProcess with null, so
        // neither value is ever closed.
        if (h_ != INVALID_HANDLE_VALUE && h_ != nullptr) CloseHandle(h_);
    }
    HandleCloser(const HandleCloser&) = delete;
    HandleCloser& operator=(const HandleCloser&) = delete;

private:
    HANDLE h_;
};

// The System interface on Windows; makeSystem returns one after setting up library search and COM.
class Win32System : public System {
public:
    PathStyle pathStyle() const override { return PathStyle::windows; }

    std::string environment(std::string_view name) const override {
        const std::wstring wname = utf16OrEmpty(name);
        // With no buffer, the call returns the size needed including the NUL, or 0 when the
        // variable is not set.
        DWORD size = GetEnvironmentVariableW(wname.c_str(), nullptr, 0);
        if (size == 0) return {};
        std::wstring value(size, L'\0');
        DWORD got = GetEnvironmentVariableW(wname.c_str(), value.data(), size);
        // A value that grew between the two calls reports a size at least as big as the buffer. It
        // is then given up as empty rather than read cut short.
        if (got == 0 || got >= size) return {};
        value.resize(got);
        return utf8(value);
    }

    std::vector<std::string> arguments() const override {
        std::vector<std::string> args;
        int count = 0;
        LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
        if (argv == nullptr) return args;
        // Starts at 1 to drop the program's own name; CommandLineToArgvW applies the system's
        // quoting rules to the rest.
        for (int i = 1; i < count; ++i) args.push_back(utf8(argv[i]));
        LocalFree(argv);
        return args;
    }

    Result<std::string> executablePath() const override {
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (n == 0) return winError("executable path", "");
            // A full buffer means the path was cut. With MAX_PATH 260 and a 300-character path, n
            // is 260, the buffer grows to 520, and the next call returns 300.
            if (n < path.size()) {
                path.resize(n);
                return utf8(path);
            }
            path.resize(path.size() * 2);
        }
    }

    std::string userFolder(UserFolder which) const override {
        switch (which) {
            case UserFolder::home:
                return environment("USERPROFILE");
            case UserFolder::dataHome:
                return environment("LOCALAPPDATA");
            case UserFolder::desktop:
                return knownFolder(desktopFolder);
            case UserFolder::startMenuPrograms:
                return knownFolder(programsFolder);
            case UserFolder::documents:
                return {};  // derived from the home folder
        }
        return {};
    }

    PathKind pathKind(std::string_view path) const override {
        WideArg p(path);
        // An empty path, or one that cannot be converted, counts as missing without asking the
        // system.
        if (!p.converted() || path.empty()) return PathKind::missing;
        DWORD attributes = GetFileAttributesW(p.get());
        if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::missing;
        // Only the directory bit decides: anything else that exists counts as a file.
        return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? PathKind::folder : PathKind::file;
    }

    Result<std::string> readFile(std::string_view path) const override {
        // Full sharing: a read in progress never makes a writer's rename over the file fail.
        HANDLE h = CreateFileW(utf16OrEmpty(path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        // No HandleCloser yet, since a failed open has nothing to close.
        if (h == INVALID_HANDLE_VALUE) return winError("read", path);
        HandleCloser closer(h);
        std::string bytes;
        // Reads in 64 KiB pieces until ReadFile reports zero bytes, the end of the file.
        char buffer[65536];
        for (;;) {
            DWORD n = 0;
            // winError runs before closer's destructor, so GetLastError still holds ReadFile's
            // code.
            if (!ReadFile(h, buffer, sizeof buffer, &n, nullptr)) return winError("read", path);
            if (n == 0) break;
            bytes.append(buffer, n);
        }
        return bytes;
    }

    Result<FileStamp> fileStamp(std::string_view path) const override {
        // Opened for its attributes only, sharing everything: a writer is never held up.
        HANDLE h = CreateFileW(utf16OrEmpty(path).c_str(), FILE_READ_ATTRIBUTES,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return winError("stat", path);
        HandleCloser closer(h);
        BY_HANDLE_FILE_INFORMATION info{};
        // Size, time and index all come from the one open handle, not from separate lookups by
        // path.
        if (!GetFileInformationByHandle(h, &info)) return winError("stat", path);
        // FILETIME counts 100 ns steps since 1601-01-01.
        constexpr std::int64_t kFrom1601To1970 = 116444736000000000LL;
        const std::int64_t steps =
            static_cast<std::int64_t>((std::uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) |
                                      info.ftLastWriteTime.dwLowDateTime);
        // The stamp holds the size, the last write time and the file's index. The time becomes
        // nanoseconds since 1970: a write one second after 1970 is kFrom1601To1970 + 10,000,000
        // steps, which gives 1,000,000,000.
        return FileStamp{(std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow,
                         (steps - kFrom1601To1970) * 100,
                         (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    }

    // Windows keeps no permission bits: any file can be read and run.
    Result<void> writeFileWithMode(std::string_view path, std::string_view bytes,
                                   unsigned) override {
        // CREATE_ALWAYS truncates or replaces a file that is there, and share mode 0 keeps others
        // out while it is written.
        HANDLE h = CreateFileW(utf16OrEmpty(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return winError("write", path);
        HandleCloser closer(h);
        std::size_t done = 0;
        while (done < bytes.size()) {
            // WriteFile takes a DWORD length, so writes go in pieces of at most 1 GiB: 3.5 GiB of
            // bytes take four calls.
            DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
            DWORD n = 0;
            if (!WriteFile(h, bytes.data() + done, chunk, &n, nullptr)) {
                return winError("write", path);
            }
            // Advances by what was actually written, so a short write is continued on the next
            // pass.
            done += n;
        }
        // Success is reported only once the bytes are flushed to the disk.
        if (!FlushFileBuffers(h)) return winError("write", path);
        return {};
    }

    Result<void> createNewFile(std::string_view path, std::string_view bytes) override {
        const std::wstring target = utf16OrEmpty(path);
        HANDLE h = CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            // Read at once, before any other call can replace the error code.
            const DWORD why = GetLastError();
            // Both codes are treated as an existing file, so the caller gets exists instead of io.
            if (why == ERROR_FILE_EXISTS || why == ERROR_ALREADY_EXISTS) {
                return fail(ErrorKind::exists, "create " + std::string(path) + ": exists");
            }
            return winError("create", path, why);
        }
        bool written = true;
        {
            // The block closes the handle before a failed file is deleted, since it was opened
            // without delete sharing.
            HandleCloser closer(h);
            std::size_t done = 0;
            while (written && done < bytes.size()) {
                DWORD chunk =
                    static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
                DWORD n = 0;
                written = WriteFile(h, bytes.data() + done, chunk, &n, nullptr) != 0;
                done += n;
            }
        }
        if (!written) {
            Error e = winError("write", path);
            // Removes the partial file, so a failed create leaves no file behind.
            DeleteFileW(target.c_str());
            return e;
        }
        return {};
    }

    Result<void> createFolders(std::string_view path) override {
        std::error_code ec;
        // Makes every missing parent too; a folder that is already there is no error.
        std::filesystem::create_directories(std::filesystem::path(utf16OrEmpty(path)), ec);
        if (ec) return winError("create", path, ec);
        return {};
    }

    Result<void> rename(std::string_view from, std::string_view to) override {
        // A program that holds the target open without delete sharing (a virus scanner, another
        // reader) blocks the replace for a moment: wait for it a bounded time, about a second.
        const std::wstring source = utf16OrEmpty(from), target = utf16OrEmpty(to);
        // Forty attempts with 25 ms between them make 39 waits, about 975 ms, before a blocked
        // replace gives up.
        for (int attempt = 1;; ++attempt) {
            if (MoveFileExW(source.c_str(), target.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
                return {};
            }
            const DWORD why = GetLastError();
            // Only these two errors count as another holder; any other failure is reported at
            // once.
            const bool blocked = why == ERROR_ACCESS_DENIED || why == ERROR_SHARING_VIOLATION;
            if (!blocked || attempt == 40) return winError("rename", from, why);
            Sleep(25);
        }
    }

    Result<void> removeFile(std::string_view path) override {
        // A missing file reports notFound through winError.
        if (!DeleteFileW(utf16OrEmpty(path).c_str())) return winError("remove", path);
        return {};
    }

    Result<void> removeFolderTree(std::string_view path) override {
        return win32::removeTree(path);
    }

    Result<void> copyFile(std::string_view from, std::string_view to) override {
        // FALSE lets the copy overwrite a target that is there.
        if (!CopyFileW(utf16OrEmpty(from).c_str(), utf16OrEmpty(to).c_str(), FALSE)) {
            return winError("copy", from);
        }
        return {};
    }

    Result<std::vector<std::string>> listFolder(std::string_view path) const override {
        // The pattern lists every entry of the folder itself; the "." and ".." entries are dropped
        // below.
        std::wstring pattern = utf16OrEmpty(path) + L"\\*";
        WIN32_FIND_DATAW data;
        HANDLE h = FindFirstFileW(pattern.c_str(), &data);
        if (h == INVALID_HANDLE_VALUE) return winError("list", path);
        std::vector<std::string> names;
        do {
            std::wstring_view name(data.cFileName);
            if (name != L"." && name != L"..") names.push_back(utf8(name));
        } while (FindNextFileW(h, &data));
        FindClose(h);
        return names;
    }

    Result<void> makeExecutable(std::string_view path) override {
        // Only checks that a file is there: a folder or a missing path gives notFound.
        if (pathKind(path) != PathKind::file) {
            return fail(ErrorKind::notFound, "no file " + std::string(path));
        }
        return {};  // any file can be run on Windows
    }

    Result<void> startProcess(std::string_view program,
                              const std::vector<std::string>& programArgs) override {
        Result<unsigned long> started =
            win32::startProcess(program, programArgs, {.inFront = true});
        // Keeps the kind of the error and puts "start " before its message.
        if (!started) return fail(started.error().kind, "start " + started.error().message);
        return {};
    }

    Result<unsigned long> runHidden(std::string_view program,
                                    const std::vector<std::string>& programArgs) override {
        return win32::startProcess(program, programArgs, hiddenAndWaited);
    }

    Result<void> removeFolderLater(std::string_view path) override {
        return win32::removeFolderAfterExit(path);
    }

    std::string machineName() const override {
        wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
        DWORD n = MAX_COMPUTERNAME_LENGTH + 1;
        // n goes in as the buffer size and comes back as the name's length without its NUL.
        if (!GetComputerNameW(name, &n)) return {};
        return utf8(std::wstring_view(name, n));
    }

    unsigned long processId() const override { return GetCurrentProcessId(); }

    bool processRunning(unsigned long id) const override {
        // PROCESS_QUERY_LIMITED_INFORMATION is enough for GetExitCodeProcess, and less likely to
        // be refused than full access.
        HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
        // Refused access: there is such a process, of another user.
        if (h == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
        HandleCloser closer(h);
        DWORD code = 0;
        // OpenProcess can succeed for a process that has already ended; only STILL_ACTIVE counts
        // as running.
        return GetExitCodeProcess(h, &code) && code == STILL_ACTIVE;
    }

    std::string systemFolder() const override {
        wchar_t folder[MAX_PATH];
        UINT n = GetSystemDirectoryW(folder, MAX_PATH);
        // Same length rule as the Windows folder: n >= MAX_PATH means the path did not fit.
        if (n == 0 || n >= MAX_PATH) return {};
        return utf8(std::wstring_view(folder, n));
    }

    void trustLauncher(std::string_view) override {}  // Windows asks nothing of shortcuts

    // Both helpers by full path: a program named alone would be looked for first beside this
    // executable and in the current folder.
    Result<void> openAddress(std::string_view address) override {
        // With no system folder there is no full path to start from, so nothing is started.
        const std::string system = systemFolder();
        if (system.empty()) {
            return fail(ErrorKind::unavailable, "open: the system folder is unknown");
        }
        // rundll32 calls url.dll's FileProtocolHandler, which hands the address to the program the
        // system has registered for it.
        return startProcess(joinPath(PathStyle::windows, {system, "rundll32.exe"}),
                            {"url.dll,FileProtocolHandler", std::string(address)});
    }

    Result<void> showFile(std::string_view path) override {
        const std::string windows = windowsFolder();
        if (windows.empty()) {
            return fail(ErrorKind::unavailable, "show: the Windows folder is unknown");
        }
        // "/select," followed by the path makes the explorer open the containing folder with the
        // file selected.
        return startProcess(joinPath(PathStyle::windows, {windows, "explorer.exe"}),
                            {"/select,", std::string(path)});
    }

    void setTaskbarIdentity(const TaskbarIdentity& identity) override {
        win32::setProcessTaskbarIdentity(identity);
    }

    Result<void> writeShellLink(std::string_view path, const ShellLink& link) override {
        return win32::writeShellLink(path, link);
    }

    Result<void> writeUserRegistryKey(std::string_view key,
                                      const std::vector<RegistryValue>& values) override {
        return win32::writeUserKey(key, values);
    }

    Result<void> deleteUserRegistryKey(std::string_view key) override {
        return win32::deleteUserKey(key);
    }

    void message(std::string_view caption, std::string_view text) override {
        MessageBoxW(nullptr, WideArg(text).get(), WideArg(caption).get(), 64);
    }

    bool question(std::string_view caption, std::string_view text) override {
        // Only a Yes answer gives true; any other outcome of the box gives false.
        return MessageBoxW(nullptr, WideArg(text).get(), WideArg(caption).get(), 36) == IDYES;
    }
};

}  // namespace

std::unique_ptr<System> makeSystem(int, char**) {
    // Libraries load from the system folder only, before anything loads one: the ordinary search
    // looks first beside the executable (a Downloads folder, say) and in the current folder.
    // A library named by its full path, as the runtime's loader names the runtime, still loads.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // The initial thread is the UI thread: a single-threaded COM apartment before anything else.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return std::make_unique<Win32System>();
}

}  // namespace korvel
