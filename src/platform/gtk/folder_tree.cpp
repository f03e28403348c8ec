#include "platform/gtk/folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

namespace korvel::posix {
namespace {

Error treeError(const std::string& path, int code) {
    const ErrorKind kind = code == ENOENT || code == ENOTDIR ? ErrorKind::notFound : ErrorKind::io;
    return fail(kind, "remove " + path + ": " + std::strerror(code));
}

// The walk goes on after a failure and reports the first one.
void keepFirst(std::optional<Error>& failure, Error e) {
    if (!failure) failure = std::move(e);
}

// Removes the entry `name` of the open folder `parent`; `shown` is its whole path for errors.
// Every step works relative to an open folder and refuses links, so an entry swapped for a link
// while the walk runs is not followed either.
void removeEntry(int parent, const std::string& name, const std::string& shown,
                 std::optional<Error>& failure) {
    struct stat st {};
    if (::fstatat(parent, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        keepFirst(failure, treeError(shown, errno));
        return;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (::unlinkat(parent, name.c_str(), 0) != 0) keepFirst(failure, treeError(shown, errno));
        return;
    }
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        keepFirst(failure, treeError(shown, errno));
        return;
    }
    DIR* folder = ::fdopendir(fd);
    if (folder == nullptr) {
        keepFirst(failure, treeError(shown, errno));
        ::close(fd);
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const std::string child = entry->d_name;
        if (child == "." || child == "..") continue;
        removeEntry(fd, child, shown + "/" + child, failure);
    }
    ::closedir(folder);
    if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0)
        keepFirst(failure, treeError(shown, errno));
}

}  // namespace

Result<void> removeTree(std::string_view path) {
    if (path.empty()) return fail(ErrorKind::invalid, "remove: no folder given");
    std::optional<Error> failure;
    const std::string p(path);
    removeEntry(AT_FDCWD, p, p, failure);
    if (failure) return *failure;
    return {};
}

}  // namespace korvel::posix
