// Operating-system services on Linux: POSIX files and processes, GLib for the user's folders and
// the default handler, GTK message dialogs.
#include <fcntl.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/gtk/folder_tree.h"
#include "platform/host_log.h"
#include "platform/platform.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

// A path that is not there is notFound, every other failure of the system io.
Error osError(std::string_view what, std::string_view path, int code = errno) {
    // ENOTDIR also counts as absent: in a/b/c where a/b is a file, the path names nothing that
    // exists.
    const ErrorKind kind = code == ENOENT || code == ENOTDIR ? ErrorKind::notFound : ErrorKind::io;
    return fail(kind, std::string(what) + " " + std::string(path) + ": " + std::strerror(code));
}

// Uses the errno value held in a filesystem-library error_code, so both kinds of failure are
// classified and worded alike.
Error osError(std::string_view what, std::string_view path, const std::error_code& code) {
    return osError(what, path, code.value());
}

// Takes ownership of the GError: its message is copied out before it is freed, and every spawn
// failure becomes an io error.
Error spawnError(std::string_view program, GError* error) {
    std::string message = error->message;
    g_error_free(error);
    return fail(ErrorKind::io, "start " + std::string(program) + ": " + message);
}

// The program and its arguments as the zero-terminated vector that GLib's spawn functions take.
class Argv {
public:
    // The program becomes argv[0], followed by the arguments. Pointers are taken only after texts_
    // has stopped growing, since a later insertion could move the strings and leave earlier
    // pointers dangling.
    Argv(std::string_view program, const std::vector<std::string>& args) {
        texts_.emplace_back(program);
        texts_.insert(texts_.end(), args.begin(), args.end());
        for (std::string& t : texts_) pointers_.push_back(t.data());
        pointers_.push_back(nullptr);
    }
    // A null-terminated array pointing into texts_; it stays valid only while this Argv lives, so
    // the object must outlive the spawn call that reads it.
    gchar** get() { return pointers_.data(); }

private:
    std::vector<std::string> texts_;
    std::vector<gchar*> pointers_;
};

// Runs in the child between fork and exec as GLib's child-setup hook, making it leader of a new
// session with no controlling terminal, so a hangup of this process's terminal does not reach it.
void newSession(gpointer) {
    setsid();
}

// GTK wants valid UTF-8; a text holding a zero character is shown as no text at all.
std::string dialogText(std::string_view text) {
    // Checked first because the result reaches GTK as a C string, which would stop at the first
    // zero and show only part of the text.
    if (text.find('\0') != std::string_view::npos) return {};
    // Invalid sequences become replacement characters; the explicit length means the view needs no
    // terminating zero.
    gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
    std::string out(valid);
    g_free(valid);
    return out;
}

// System services for this build: most calls go straight to POSIX or GLib, the Windows-only ones
// (shell links, registry) fail as unavailable, and dialogs depend on the display found at
// construction.
class GtkSystem : public System {
public:
    // argv[0] is left out of arguments(); the copy is taken before gtk_init_check, so it still
    // holds any GTK options that call removes from its own argc and argv.
    GtkSystem(int argc, char** argv) {
        for (int i = 1; i < argc; ++i) args_.emplace_back(argv[i]);
        // False when no display can be opened; the process keeps working without one, and dialogs
        // then only log.
        display_ = gtk_init_check(&argc, &argv);
    }

    PathStyle pathStyle() const override { return PathStyle::posix; }

    // An unset variable and an empty one both give an empty string.
    std::string environment(std::string_view name) const override {
        const char* value = std::getenv(std::string(name).c_str());
        return value ? value : "";
    }

    std::vector<std::string> arguments() const override { return args_; }

    // /proc/self/exe is a link the Linux kernel points at the running executable; a failure to
    // read it is an io error.
    Result<std::string> executablePath() const override {
        std::error_code ec;
        fs::path p = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return fail(ErrorKind::io, "executable path: " + ec.message());
        return p.string();
    }

    std::string userFolder(UserFolder which) const override {
        const char* folder = nullptr;
        switch (which) {
            case UserFolder::home:
                folder = g_get_home_dir();
                break;
            case UserFolder::desktop:
                folder = g_get_user_special_dir(G_USER_DIRECTORY_DESKTOP);
                break;
            case UserFolder::documents:
                folder = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
                break;
            case UserFolder::dataHome:
                folder = g_get_user_data_dir();
                break;
            // No such folder exists here, so this case gives the empty string.
            case UserFolder::startMenuPrograms:
                break;
        }
        return folder ? folder : "";
    }

    // stat follows links, so a link to a folder counts as a folder and a dangling link as missing;
    // any stat failure, not only absence, gives missing.
    PathKind pathKind(std::string_view path) const override {
        struct stat st {};
        if (path.empty() || ::stat(std::string(path).c_str(), &st) != 0) return PathKind::missing;
        return S_ISDIR(st.st_mode) ? PathKind::folder : PathKind::file;
    }

    Result<FileStamp> fileStamp(std::string_view path) const override {
        struct stat st {};
        if (::stat(std::string(path).c_str(), &st) != 0) return osError("stat", path);
        // Nanoseconds since the epoch: tv_sec 1 with tv_nsec 500000000 gives 1500000000.
        const std::int64_t modified =
            static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        return FileStamp{static_cast<std::uint64_t>(st.st_size), modified,
                         static_cast<std::uint64_t>(st.st_ino)};
    }

    // Reads to end of file in 64 KiB chunks, retrying reads interrupted by a signal; the
    // descriptor is closed on every path, and O_CLOEXEC keeps it out of programs started
    // meanwhile.
    Result<std::string> readFile(std::string_view path) const override {
        const std::string p(path);
        int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return osError("read", path);
        std::string bytes;
        char buffer[65536];
        for (;;) {
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n == 0) break;
            if (n < 0) {
                // EINTR means no data was read, so the same read is simply tried again.
                if (errno == EINTR) continue;
                Error e = osError("read", path);
                ::close(fd);
                return e;
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
        return bytes;
    }

    // Replaces the file's contents and mode, then fsyncs so the bytes are on disk before success
    // is reported; a failure part-way leaves the file truncated or partly written.
    Result<void> writeFileWithMode(std::string_view path, std::string_view bytes,
                                   unsigned mode) override {
        const std::string p(path);
        // The mode given to open applies only when the file is created, and the umask narrows it
        // even then.
        int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
        if (fd < 0) return osError("write", path);
        // an existing file keeps its old bits through open()
        if (::fchmod(fd, mode) != 0) {
            Error e = osError("chmod", path);
            ::close(fd);
            return e;
        }
        // write may take fewer bytes than asked, so the loop continues from where it stopped until
        // every byte is written.
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                Error e = osError("write", path);
                ::close(fd);
                return e;
            }
            done += static_cast<std::size_t>(n);
        }
        // An empty input still leaves an empty file with the new mode.
        if (::fsync(fd) != 0 || ::close(fd) != 0) return osError("write", path);
        return {};
    }

    // Refuses to overwrite: an existing name gives exists. On a write or close failure the new
    // file is unlinked, so the name is free again; unlike writeFileWithMode there is no fsync.
    Result<void> createNewFile(std::string_view path, std::string_view bytes) override {
        const std::string p(path);
        // O_EXCL makes the existence check and the creation one step, so two callers cannot both
        // create the same file.
        int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) return fail(ErrorKind::exists, "create " + p + ": exists");
            return osError("create", path);
        }
        std::size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                Error e = osError("write", path);
                ::close(fd);
                ::unlink(p.c_str());
                return e;
            }
            done += static_cast<std::size_t>(n);
        }
        if (::close(fd) != 0) {
            Error e = osError("write", path);
            ::unlink(p.c_str());
            return e;
        }
        return {};
    }

    // Each folder made here gets mode 755 whatever the process's umask.
    Result<void> createFolders(std::string_view path) override {
        // Makes each prefix that ends before a slash, in turn: for /a/b/c the tries are /a, /a/b
        // and /a/b/c. EEXIST is passed over, and only folders this call made get the chmod.
        const std::string full(path);
        // The search starts at index 1 so a leading slash does not yield an empty first part.
        for (std::size_t end = full.find('/', 1);; end = full.find('/', end + 1)) {
            const std::string part = full.substr(0, end);
            // Skips parts ending in a slash, from doubled or trailing slashes: for a//b the part
            // a/ is passed over and a//b is made.
            if (!part.empty() && part.back() != '/') {
                if (::mkdir(part.c_str(), 0755) == 0) {
                    // chmod after mkdir because mkdir's mode is narrowed by the umask.
                    if (::chmod(part.c_str(), 0755) != 0) return osError("chmod", part);
                } else if (errno != EEXIST) {
                    return osError("create", part);
                }
            }
            if (end == std::string::npos) break;
        }
        // A last part that exists as a file also gives EEXIST from mkdir, so this check turns that
        // case into an error.
        if (pathKind(path) != PathKind::folder) return osError("create", path, ENOTDIR);
        return {};
    }

    // std::rename replaces an existing target in a single step on POSIX.
    Result<void> rename(std::string_view from, std::string_view to) override {
        const std::string target(to);
        if (std::rename(std::string(from).c_str(), target.c_str()) != 0) {
            return osError("rename", from);
        }
        // The new name is only certain to survive a power cut once its folder is on disk too.
        const std::string folder = fs::path(target).parent_path().string();
        // A target with no folder part lives in the current folder; failing to open or sync the
        // folder is ignored, since the rename itself has already happened.
        int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd >= 0) {
            (void)::fsync(fd);
            ::close(fd);
        }
        return {};
    }

    Result<void> removeFile(std::string_view path) override {
        if (::unlink(std::string(path).c_str()) != 0) return osError("remove", path);
        return {};
    }

    Result<void> removeFolderTree(std::string_view path) override {
        return posix::removeTree(path);
    }

    // An existing target is overwritten.
    Result<void> copyFile(std::string_view from, std::string_view to) override {
        std::error_code ec;
        fs::copy_file(std::string(from), std::string(to), fs::copy_options::overwrite_existing, ec);
        if (ec) return osError("copy", from, ec);
        return {};
    }

    // Gives bare names without the folder; the iterator leaves out . and .., and the order is
    // whatever the file system yields.
    Result<std::vector<std::string>> listFolder(std::string_view path) const override {
        std::error_code ec;
        std::vector<std::string> names;
        // The error code is checked before each step, so a failure at opening or while advancing
        // ends the loop and is reported below.
        for (fs::directory_iterator it(std::string(path), ec), end; !ec && it != end;
             it.increment(ec)) {
            names.push_back(it->path().filename().string());
        }
        if (ec) return osError("list", path, ec);
        return names;
    }

    // Sets rwxr-xr-x outright, replacing whatever permission bits the file had.
    Result<void> makeExecutable(std::string_view path) override {
        if (::chmod(std::string(path).c_str(), 0755) != 0) return osError("chmod", path);
        return {};
    }

    // Returns as soon as the program has started; G_SPAWN_SEARCH_PATH looks a bare name up in
    // PATH, and the child inherits this process's environment and working folder.
    Result<void> startProcess(std::string_view program,
                              const std::vector<std::string>& programArgs) override {
        Argv argv(program, programArgs);
        GError* error = nullptr;
        // Without G_SPAWN_DO_NOT_REAP_CHILD GLib detaches the child: nobody waits for it.
        if (!g_spawn_async(nullptr, argv.get(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                           nullptr, &error)) {
            return spawnError(program, error);
        }
        return {};
    }

    // Waits for the program, with its standard input, output and error on /dev/null, and returns
    // its exit code. There is no PATH search here, unlike startProcess.
    Result<unsigned long> runHidden(std::string_view program,
                                    const std::vector<std::string>& programArgs) override {
        Argv argv(program, programArgs);
        GError* error = nullptr;
        int status = 0;
        const auto flags = static_cast<GSpawnFlags>(
            G_SPAWN_STDIN_FROM_DEV_NULL | G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
        if (!g_spawn_sync(nullptr, argv.get(), nullptr, flags, nullptr, nullptr, nullptr, nullptr,
                          &status, &error)) {
            return spawnError(program, error);
        }
        // A program that calls exit(3) gives 3.
        if (WIFEXITED(status)) return static_cast<unsigned long>(WEXITSTATUS(status));
        // A program ended by a signal is an error carrying the signal number; any other status
        // reports signal 0.
        return fail(ErrorKind::io, std::string(program) + ": ended by signal " +
                                       std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0));
    }

    // Starts a detached shell that waits until this process has ended and then deletes the folder.
    // A relative path, or one whose cleaned form has no last name, is refused.
    Result<void> removeFolderLater(std::string_view path) override {
        const std::string folder(path);
        if (!isAbsolute(PathStyle::posix, folder) ||
            fileName(PathStyle::posix, cleanPath(PathStyle::posix, folder)).empty()) {
            return fail(ErrorKind::invalid, "remove later: refused " + folder);
        }
        // The shell reads its input until this process, the only holder of the other end, has
        // ended. The folder reaches it as an argument, never as part of its text; rm removes
        // links and never follows them.
        Argv argv("/bin/sh",
                  {"-c", "while read -r _; do :; done; exec /bin/rm -rf -- \"$1\"", "sh", folder});
        GError* error = nullptr;
        // Receives the write end of the shell's standard input: while it is open the shell's read
        // loop blocks, and when this process ends the kernel closes it and the loop finishes.
        int input = -1;
        const auto flags =
            static_cast<GSpawnFlags>(G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL);
        // Without G_SPAWN_DO_NOT_REAP_CHILD GLib detaches the child; a session of its own keeps
        // it alive when the terminal that started this process closes.
        if (!g_spawn_async_with_pipes("/", argv.get(), nullptr, flags, newSession, nullptr, nullptr,
                                      &input, nullptr, nullptr, &error)) {
            return spawnError("/bin/sh", error);
        }
        // Kept open, and out of every program this process starts, until the process ends.
        (void)::fcntl(input, F_SETFD, FD_CLOEXEC);
        // Success means only that the shell started, not that the folder is gone.
        return {};
    }

    std::string systemFolder() const override { return "/usr/bin"; }

    std::string machineName() const override {
        char name[256] = {};
        // One byte is held back so the name stays zero-terminated even when gethostname truncates
        // it.
        if (::gethostname(name, sizeof name - 1) != 0) return {};
        return name;
    }

    unsigned long processId() const override { return static_cast<unsigned long>(::getpid()); }

    // EPERM: there is such a process, owned by another user.
    bool processRunning(unsigned long id) const override {
        // The round trip rejects ids that do not fit pid_t; zero and negatives are refused because
        // kill would take them as process groups.
        const pid_t pid = static_cast<pid_t>(id);
        if (pid <= 0 || static_cast<unsigned long>(pid) != id) return false;
        // Signal 0 delivers nothing and only checks that the process exists and may be signalled.
        return ::kill(pid, 0) == 0 || errno == EPERM;
    }

    void trustLauncher(std::string_view path) override {
        // GNOME's desktop runs a launcher only when its metadata says it is trusted.
        GFile* file = g_file_new_for_path(std::string(path).c_str());
        // A failure to set the attribute is ignored and its error freed; the call reports nothing
        // either way.
        GError* error = nullptr;
        if (!g_file_set_attribute_string(file, "metadata::trusted", "true", G_FILE_QUERY_INFO_NONE,
                                         nullptr, &error)) {
            g_error_free(error);
        }
        g_object_unref(file);
    }

    // An absolute path becomes a file URI first; any other text, or a path that cannot be
    // converted, is handed to the default handler unchanged.
    Result<void> openAddress(std::string_view address) override {
        std::string uri(address);
        if (!uri.empty() && uri.front() == '/') {
            gchar* fileUri = g_filename_to_uri(uri.c_str(), nullptr, nullptr);
            if (fileUri) {
                uri = fileUri;
                g_free(fileUri);
            }
        }
        GError* error = nullptr;
        if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
            // The error may stay null on failure, hence the fallback text.
            std::string message = error ? error->message : "no handler";
            if (error) g_error_free(error);
            return fail(ErrorKind::io, "open " + uri + ": " + message);
        }
        return {};
    }

    // Opens the folder holding the path with the default handler; the file itself is not selected.
    Result<void> showFile(std::string_view path) override {
        return openAddress(parentFolder(PathStyle::posix, path));
    }

    void setTaskbarIdentity(const TaskbarIdentity& identity) override {
        // WM_CLASS of every later window: name and class both carry the id, as the
        // StartupWMClass of the desktop entries does; the desktop entry itself tells how to
        // start the application again.
        g_set_prgname(identity.id.c_str());
        gdk_set_program_class(identity.id.c_str());
    }

    // Desktop entries take the place of shortcuts and record files that of the registry.
    Result<void> writeShellLink(std::string_view path, const ShellLink&) override {
        // Each of these three always fails as unavailable, so callers must handle that result
        // here.
        return fail(ErrorKind::unavailable, "shortcut " + std::string(path) + ": no Windows shell");
    }
    Result<void> writeUserRegistryKey(std::string_view key,
                                      const std::vector<RegistryValue>&) override {
        return fail(ErrorKind::unavailable, "registry " + std::string(key) + ": no registry");
    }
    Result<void> deleteUserRegistryKey(std::string_view key) override {
        return fail(ErrorKind::unavailable, "registry " + std::string(key) + ": no registry");
    }

    // Blocks until the box is closed; with no display it only logs.
    void message(std::string_view caption, std::string_view text) override {
        runDialog(GTK_MESSAGE_INFO, caption, text);
    }

    // Closing the box without choosing, or having no display, counts as no.
    bool question(std::string_view caption, std::string_view text) override {
        return runDialog(GTK_MESSAGE_QUESTION, caption, text) == GTK_RESPONSE_YES;
    }

private:
    // The buttons speak the product's language whatever the process's locale: a question has
    // "Hayır" and "Evet", any other box "Tamam".
    int runDialog(GtkMessageType type, std::string_view caption, std::string_view text) {
        // Without a display gtk_init_check failed and no widget can be made, so the box is logged
        // and answered with GTK_RESPONSE_NONE.
        if (!display_) {
            logLine("no display for the box \"" + std::string(caption) +
                    "\": " + std::string(text));
            return GTK_RESPONSE_NONE;
        }
        // The text passes through a %s format, so a percent sign in it is shown rather than read
        // as a directive.
        GtkWidget* dialog = gtk_message_dialog_new(
            nullptr, GTK_DIALOG_MODAL, type, GTK_BUTTONS_NONE, "%s", dialogText(text).c_str());
        const bool question = type == GTK_MESSAGE_QUESTION;
        if (question) {
            gtk_dialog_add_buttons(GTK_DIALOG(dialog), "_Hayır", GTK_RESPONSE_NO, "_Evet",
                                   GTK_RESPONSE_YES, nullptr);
        } else {
            gtk_dialog_add_button(GTK_DIALOG(dialog), "_Tamam", GTK_RESPONSE_OK);
        }
        // The caption is made valid UTF-8 the same way as the text.
        gtk_window_set_title(GTK_WINDOW(dialog), dialogText(caption).c_str());
        gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
        gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
        // as on Windows, Return chooses the first button: Yes or OK
        gtk_dialog_set_default_response(GTK_DIALOG(dialog),
                                        question ? GTK_RESPONSE_YES : GTK_RESPONSE_OK);
        // gtk_dialog_run runs a nested main loop until a response; closing the window gives
        // GTK_RESPONSE_DELETE_EVENT, which matches neither yes nor OK.
        const int response = gtk_dialog_run(GTK_DIALOG(dialog));
        gtk_widget_destroy(dialog);
        // let the box disappear before whatever comes next
        while (gtk_events_pending()) gtk_main_iteration();
        return response;
    }

    // The command-line arguments after argv[0], in order.
    std::vector<std::string> args_;
    // Whether gtk_init_check opened a display.
    bool display_ = false;
};

}  // namespace

// The GtkSystem constructor initialises GTK, so this belongs before any other GTK call of the
// process.
std::unique_ptr<System> makeSystem(int argc, char** argv) {
    return std::make_unique<GtkSystem>(argc, argv);
}

}  // namespace korvel
