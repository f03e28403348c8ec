/*
 * Implements the simulated system for tests: files and folders live in maps keyed by cleaned path
 * text, so "a/./b" and "a/b" name the same entry, and process, shell, registry and dialog calls
 * are recorded for callsOf to filter. Each fallible operation asks fails whether the test wants it
 * to fail, then checks the simulated tree; queued exitStatuses and answers supply runHidden's and
 * question's results in order.
 */
#include "platform/sim/system_sim.h"

namespace korvel {
namespace {

// Errors read as the operation, " failed: ", then the path, and default to io.
Error simFailure(std::string_view operation, std::string_view path,
                 ErrorKind kind = ErrorKind::io) {
    return fail(kind, std::string(operation) + " failed: " + std::string(path));
}

}  // namespace

std::string SimSystem::key(std::string_view path) const {
    return cleanPath(style_, path);
}

void SimSystem::record(std::string operation, std::vector<std::string> callArgs) {
    calls.push_back({std::move(operation), std::move(callArgs)});
}

std::vector<SimSystem::Call> SimSystem::callsOf(std::string_view operation) const {
    std::vector<Call> found;
    for (const Call& c : calls) {
        if (c.operation == operation) found.push_back(c);
    }
    return found;
}

void SimSystem::addFile(std::string_view path, std::string_view bytes) {
    // Adding a file creates its missing parent folders and replaces any file already at the path,
    // with mode 0644.
    addFolder(parentFolder(style_, path));
    files_[key(path)] = newFile(bytes, 0644);
}

void SimSystem::addFolder(std::string_view path) {
    std::string p = key(path);
    // Inserts the folder and then each ancestor, stopping at the first already present or at the
    // top, where parentFolder gives the same path, an empty text or "."; "/a/b" adds "/a/b", "/a"
    // and "/".
    while (folders_.insert(p).second) {
        std::string parent = parentFolder(style_, p);
        if (parent == p || parent.empty() || parent == ".") break;
        p = parent;
    }
}

bool SimSystem::hasFile(std::string_view path) const {
    return files_.count(key(path)) > 0;
}

std::string SimSystem::fileBytes(std::string_view path) const {
    auto it = files_.find(key(path));
    // A missing file reads as empty bytes, and has mode 0 in fileMode.
    return it == files_.end() ? std::string() : it->second.bytes;
}

unsigned SimSystem::fileMode(std::string_view path) const {
    auto it = files_.find(key(path));
    return it == files_.end() ? 0 : it->second.mode;
}

std::string SimSystem::environment(std::string_view name) const {
    auto it = env.find(std::string(name));
    return it == env.end() ? std::string() : it->second;
}

std::string SimSystem::userFolder(UserFolder which) const {
    auto it = folders.find(which);
    return it == folders.end() ? std::string() : it->second;
}

PathKind SimSystem::pathKind(std::string_view path) const {
    // cleanPath turns an empty path into ".", which addFile of a bare name makes a folder, so an
    // empty path is checked first and is always missing.
    if (path.empty()) return PathKind::missing;
    std::string k = key(path);
    if (files_.count(k)) return PathKind::file;
    if (folders_.count(k)) return PathKind::folder;
    return PathKind::missing;
}

Result<std::string> SimSystem::readFile(std::string_view path) const {
    auto it = files_.find(key(path));
    // A failure the test asked for wins over the real outcome; a folder at the path reads as io,
    // nothing at all as notFound.
    if (fails("readFile")) return simFailure("readFile", path);
    if (it == files_.end()) {
        return simFailure("readFile", path,
                          pathKind(path) == PathKind::folder ? ErrorKind::io : ErrorKind::notFound);
    }
    return it->second.bytes;
}

Result<FileStamp> SimSystem::fileStamp(std::string_view path) const {
    auto it = files_.find(key(path));
    if (fails("fileStamp")) return simFailure("fileStamp", path);
    if (it == files_.end()) return simFailure("fileStamp", path, ErrorKind::notFound);
    const File& file = it->second;
    // The stamp is the byte count and the entry's generation, given twice, once as a signed 64-bit
    // value.
    return FileStamp{file.bytes.size(), static_cast<std::int64_t>(file.generation),
                     file.generation};
}

Result<void> SimSystem::writeFileWithMode(std::string_view path, std::string_view bytes,
                                          unsigned mode) {
    // Writing needs an existing parent folder and no folder at the path; an existing file is
    // replaced and takes the new mode.
    if (fails("writeFile") || pathKind(parentFolder(style_, path)) != PathKind::folder ||
        pathKind(path) == PathKind::folder) {
        return simFailure("writeFile", path);
    }
    files_[key(path)] = newFile(bytes, mode);
    return {};
}

Result<void> SimSystem::createNewFile(std::string_view path, std::string_view bytes) {
    // Anything already at the path, file or folder, is an exists error, checked before any
    // asked-for failure; the write itself can still fail as writeFile.
    if (pathKind(path) != PathKind::missing) {
        return fail(ErrorKind::exists, "createNewFile " + std::string(path) + ": exists");
    }
    if (fails("createNewFile")) return simFailure("createNewFile", path);
    return writeFileWithMode(path, bytes, 0644);
}

Result<void> SimSystem::createFolders(std::string_view path) {
    // An existing folder is accepted; only a file at the path fails.
    if (fails("createFolders") || pathKind(path) == PathKind::file) {
        return simFailure("createFolders", path);
    }
    addFolder(path);
    return {};
}

Result<void> SimSystem::rename(std::string_view from, std::string_view to) {
    auto it = files_.find(key(from));
    // Only files move; a file already at the target is replaced, and the error names the source
    // path.
    if (fails("rename") || it == files_.end() || pathKind(to) == PathKind::folder ||
        pathKind(parentFolder(style_, to)) != PathKind::folder) {
        return simFailure("rename", from);
    }
    File file = std::move(it->second);
    files_.erase(it);
    files_[key(to)] = std::move(file);
    return {};
}

Result<void> SimSystem::removeFile(std::string_view path) {
    // Erasing nothing means the file was missing.
    if (fails("removeFile") || files_.erase(key(path)) == 0) return simFailure("removeFile", path);
    return {};
}

Result<void> SimSystem::removeFolderTree(std::string_view path) {
    if (fails("removeFolderTree") || pathKind(path) != PathKind::folder) {
        return simFailure("removeFolderTree", path);
    }
    const std::string k = key(path);
    // An entry is inside when it equals the folder or continues it after a separator; a key that
    // already ends in one, like "/" or "C:\", contains every longer key, while "/a" does not
    // contain "/ab".
    auto inside = [&](const std::string& p) {
        return p == k || (p.size() > k.size() && p.compare(0, k.size(), k) == 0 &&
                          (p[k.size()] == separator(style_) || k.back() == separator(style_)));
    };
    std::erase_if(files_, [&](const auto& entry) { return inside(entry.first); });
    std::erase_if(folders_, inside);
    return {};
}

Result<void> SimSystem::copyFile(std::string_view from, std::string_view to) {
    auto it = files_.find(key(from));
    if (fails("copyFile") || it == files_.end() ||
        pathKind(parentFolder(style_, to)) != PathKind::folder) {
        return simFailure("copyFile", from);
    }
    // The copy keeps the source's mode and replaces any file at the target.
    files_[key(to)] = newFile(it->second.bytes, it->second.mode);
    return {};
}

Result<std::vector<std::string>> SimSystem::listFolder(std::string_view path) const {
    if (fails("listFolder") || pathKind(path) != PathKind::folder) {
        return simFailure("listFolder", path);
    }
    std::string k = key(path);
    std::vector<std::string> names;
    auto collect = [&](const std::string& entry) {
        // Direct children only, files before folders; the entry != k test keeps a root such as
        // "/", whose parent is itself, out of its own listing.
        if (entry != k && parentFolder(style_, entry) == k)
            names.push_back(fileName(style_, entry));
    };
    for (const auto& [p, file] : files_) collect(p);
    for (const std::string& p : folders_) collect(p);
    return names;
}

Result<void> SimSystem::makeExecutable(std::string_view path) {
    // Only the file's presence is checked; its mode is left as it is.
    if (fails("makeExecutable") || !hasFile(path)) return simFailure("makeExecutable", path);
    return {};
}

Result<void> SimSystem::startProcess(std::string_view program,
                                     const std::vector<std::string>& programArgs) {
    std::vector<std::string> recorded{std::string(program)};
    recorded.insert(recorded.end(), programArgs.begin(), programArgs.end());
    // Recorded as program then arguments, before the failure check, so failed starts show in calls
    // too.
    record("startProcess", recorded);
    if (fails("startProcess")) return simFailure("startProcess", program);
    return {};
}

Result<unsigned long> SimSystem::runHidden(std::string_view program,
                                           const std::vector<std::string>& programArgs) {
    std::vector<std::string> recorded{std::string(program)};
    recorded.insert(recorded.end(), programArgs.begin(), programArgs.end());
    record("runHidden", recorded);
    if (fails("runHidden")) return simFailure("runHidden", program);
    // Statuses come from the front of exitStatuses; with none queued the program exits 0.
    if (exitStatuses.empty()) return 0ul;
    unsigned long status = exitStatuses.front();
    exitStatuses.pop_front();
    return status;
}

Result<void> SimSystem::removeFolderLater(std::string_view path) {
    record("removeFolderLater", {std::string(path)});
    if (fails("removeFolderLater")) return simFailure("removeFolderLater", path);
    return {};
}

Result<void> SimSystem::writeShellLink(std::string_view path, const ShellLink& link) {
    record("writeShellLink", {std::string(path)});
    if (fails("writeShellLink") || pathKind(parentFolder(style_, path)) != PathKind::folder) {
        return simFailure("writeShellLink", path);
    }
    // The link is kept both as a file entry, so pathKind and listFolder see it, and in links with
    // its details, under the same cleaned key.
    files_[key(path)] = File{"lnk", 0644};
    links[key(path)] = link;
    return {};
}

Result<void> SimSystem::writeUserRegistryKey(std::string_view key,
                                             const std::vector<RegistryValue>& values) {
    // The registry key is used as given, not cleaned like file paths.
    record("writeUserRegistryKey", {std::string(key)});
    if (fails("writeUserRegistryKey")) return simFailure("writeUserRegistryKey", key);
    std::vector<RegistryValue>& stored = registry[std::string(key)];
    for (const RegistryValue& v : values) {
        // A value replaces any stored value of the same name and moves to the end; other values
        // stay.
        std::erase_if(stored, [&](const RegistryValue& old) { return old.name == v.name; });
        stored.push_back(v);
    }
    return {};
}

Result<void> SimSystem::deleteUserRegistryKey(std::string_view key) {
    record("deleteUserRegistryKey", {std::string(key)});
    if (fails("deleteUserRegistryKey")) return simFailure("deleteUserRegistryKey", key);
    // Deleting a key that is not there still succeeds.
    registry.erase(std::string(key));
    return {};
}

void SimSystem::trustLauncher(std::string_view path) {
    record("trustLauncher", {std::string(path)});
}

Result<void> SimSystem::openAddress(std::string_view address) {
    record("openAddress", {std::string(address)});
    if (fails("openAddress")) return simFailure("openAddress", address);
    return {};
}

Result<void> SimSystem::showFile(std::string_view path) {
    record("showFile", {std::string(path)});
    if (fails("showFile")) return simFailure("showFile", path);
    return {};
}

void SimSystem::setTaskbarIdentity(const TaskbarIdentity& identity) {
    // Only the identity's id goes into calls; the whole identity is kept in taskbarIdentities.
    record("setTaskbarIdentity", {identity.id});
    taskbarIdentities.push_back(identity);
}

void SimSystem::message(std::string_view caption, std::string_view text) {
    record("message", {std::string(caption), std::string(text)});
}

bool SimSystem::question(std::string_view caption, std::string_view text) {
    record("question", {std::string(caption), std::string(text)});
    // Answers come from the front of answers; with none queued the answer is false.
    if (answers.empty()) return false;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace korvel
