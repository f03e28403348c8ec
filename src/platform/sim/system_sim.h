// A deterministic in-memory operating system for unit tests: configurable environment, folders and
// executable path, an in-memory file tree, recorded calls, scripted answers and injectable
// failures.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/system.h"

namespace korvel {

class SimSystem : public System {
public:
    // One recorded call: the operation's name and what it was passed.
    struct Call {
        std::string operation;
        std::vector<std::string> args;
        bool operator==(const Call&) const = default;
    };

    explicit SimSystem(PathStyle style = PathStyle::windows)
        : systemFolderPath(style == PathStyle::windows ? "C:\\Windows\\System32" : "/usr/bin"),
          style_(style) {}

    // ---- configuration
    std::map<std::string, std::string> env;
    std::vector<std::string> args;
    Result<std::string> exePath = fail(ErrorKind::io, "executable path unknown");
    std::map<UserFolder, std::string> folders;
    // Answers to questions, taken in order; No when none is left.
    std::deque<bool> answers;
    // Names of operations that fail ("writeFile", "rename", "startProcess", …).
    std::set<std::string> failing;
    // Exit statuses of the programs runHidden starts, taken in order; 0 when none is left.
    std::deque<unsigned long> exitStatuses;
    // What systemFolder() gives.
    std::string systemFolderPath;
    // This machine's name, this process's number and the numbers of the processes that run.
    std::string machine = "SIM-PC";
    unsigned long pid = 100;
    std::set<unsigned long> running{100};

    // ---- the in-memory file tree (paths normalised with the path style)
    void addFile(std::string_view path, std::string_view bytes = {});
    void addFolder(std::string_view path);
    bool hasFile(std::string_view path) const;
    std::string fileBytes(std::string_view path) const;
    // The permission bits the file was written with (0644 for added files); 0 when absent.
    unsigned fileMode(std::string_view path) const;

    // ---- shortcuts written, by path, and the current user's registry keys with their values
    std::map<std::string, ShellLink> links;
    std::vector<TaskbarIdentity> taskbarIdentities;
    std::map<std::string, std::vector<RegistryValue>> registry;

    // ---- what was called, in order (files operations are not recorded)
    std::vector<Call> calls;
    std::vector<Call> callsOf(std::string_view operation) const;

    // ---- System
    PathStyle pathStyle() const override { return style_; }
    std::string environment(std::string_view name) const override;
    std::vector<std::string> arguments() const override { return args; }
    Result<std::string> executablePath() const override { return exePath; }
    std::string userFolder(UserFolder which) const override;
    PathKind pathKind(std::string_view path) const override;
    Result<std::string> readFile(std::string_view path) const override;
    Result<FileStamp> fileStamp(std::string_view path) const override;
    Result<void> writeFileWithMode(std::string_view path, std::string_view bytes,
                                   unsigned mode) override;
    Result<void> createNewFile(std::string_view path, std::string_view bytes) override;
    Result<void> createFolders(std::string_view path) override;
    Result<void> rename(std::string_view from, std::string_view to) override;
    Result<void> removeFile(std::string_view path) override;
    Result<void> removeFolderTree(std::string_view path) override;
    Result<void> copyFile(std::string_view from, std::string_view to) override;
    Result<std::vector<std::string>> listFolder(std::string_view path) const override;
    Result<void> makeExecutable(std::string_view path) override;
    Result<void> startProcess(std::string_view program,
                              const std::vector<std::string>& args) override;
    Result<unsigned long> runHidden(std::string_view program,
                                    const std::vector<std::string>& args) override;
    // Recorded; nothing is removed.
    Result<void> removeFolderLater(std::string_view path) override;
    std::string systemFolder() const override { return systemFolderPath; }
    std::string machineName() const override { return machine; }
    unsigned long processId() const override { return pid; }
    bool processRunning(unsigned long id) const override { return running.count(id) != 0; }
    void trustLauncher(std::string_view path) override;
    Result<void> openAddress(std::string_view address) override;
    Result<void> showFile(std::string_view path) override;
    // Recorded as a call with the id; the whole identity is kept in `taskbarIdentities`.
    void setTaskbarIdentity(const TaskbarIdentity& identity) override;
    // The shortcut file is added to the file tree (holding "lnk") and kept in `links`.
    Result<void> writeShellLink(std::string_view path, const ShellLink& link) override;
    Result<void> writeUserRegistryKey(std::string_view key,
                                      const std::vector<RegistryValue>& values) override;
    Result<void> deleteUserRegistryKey(std::string_view key) override;
    void message(std::string_view caption, std::string_view text) override;
    bool question(std::string_view caption, std::string_view text) override;

private:
    std::string key(std::string_view path) const;
    bool fails(std::string_view operation) const { return failing.count(std::string(operation)); }
    void record(std::string operation, std::vector<std::string> args);

    struct File {
        std::string bytes;
        unsigned mode = 0644;
        // Its stamp's modification time and identity: a number that each write draws anew.
        std::uint64_t generation = 0;
    };
    File newFile(std::string_view bytes, unsigned mode) {
        return {std::string(bytes), mode, ++lastGeneration_};
    }

    PathStyle style_;
    std::map<std::string, File> files_;
    std::set<std::string> folders_;
    std::uint64_t lastGeneration_ = 0;
};

}  // namespace korvel
