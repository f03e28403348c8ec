// The real platform of this build, except that message boxes are recorded instead of shown, so
// that a routine that ends with a box can run in a test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvel::test {

// Stands in for System in tests by holding a System built by makeSystem and passing every call on
// to it, except message and question, which append to kutular and show nothing. A routine under
// test therefore reads and writes the real machine, but any box it would raise ends up as a string
// the test can check.
class KutusuzSistem final : public System {
public:
    // argv is built from char arrays, not literals, because it takes char* and a literal only
    // converts to const char*. Static storage keeps both arrays alive after the constructor
    // returns, and the array ends in nullptr as a C argv does.
    KutusuzSistem() {
        static char ad[] = "korvel_win32_test";
        static char* argv[] = {ad, nullptr};
        // The count of 1 covers only the program name, so the real system sees no further
        // arguments.
        real_ = makeSystem(1, argv);
    }

    // "caption|text" of every box, in order.
    std::vector<std::string> kutular;

    // From here to writeShellLink and the registry calls, each method hands its arguments to real_
    // unchanged and returns its answer unchanged. So files, processes, links and user registry
    // keys are those of the real system.
    PathStyle pathStyle() const override { return real_->pathStyle(); }
    std::string environment(std::string_view n) const override { return real_->environment(n); }
    std::vector<std::string> arguments() const override { return real_->arguments(); }
    Result<std::string> executablePath() const override { return real_->executablePath(); }
    std::string userFolder(UserFolder w) const override { return real_->userFolder(w); }
    PathKind pathKind(std::string_view p) const override { return real_->pathKind(p); }
    Result<std::string> readFile(std::string_view p) const override { return real_->readFile(p); }
    Result<FileStamp> fileStamp(std::string_view p) const override { return real_->fileStamp(p); }
    Result<void> writeFileWithMode(std::string_view p, std::string_view b, unsigned m) override {
        return real_->writeFileWithMode(p, b, m);
    }
    Result<void> createNewFile(std::string_view p, std::string_view b) override {
        return real_->createNewFile(p, b);
    }
    Result<void> createFolders(std::string_view p) override { return real_->createFolders(p); }
    Result<void> rename(std::string_view f, std::string_view t) override {
        return real_->rename(f, t);
    }
    Result<void> removeFile(std::string_view p) override { return real_->removeFile(p); }
    Result<void> removeFolderTree(std::string_view p) override {
        return real_->removeFolderTree(p);
    }
    Result<void> copyFile(std::string_view f, std::string_view t) override {
        return real_->copyFile(f, t);
    }
    Result<std::vector<std::string>> listFolder(std::string_view p) const override {
        return real_->listFolder(p);
    }
    Result<void> makeExecutable(std::string_view p) override { return real_->makeExecutable(p); }
    Result<void> startProcess(std::string_view p, const std::vector<std::string>& a) override {
        return real_->startProcess(p, a);
    }
    Result<unsigned long> runHidden(std::string_view p,
                                    const std::vector<std::string>& a) override {
        return real_->runHidden(p, a);
    }
    Result<void> removeFolderLater(std::string_view p) override {
        return real_->removeFolderLater(p);
    }
    std::string systemFolder() const override { return real_->systemFolder(); }
    std::string machineName() const override { return real_->machineName(); }
    unsigned long processId() const override { return real_->processId(); }
    bool processRunning(unsigned long id) const override { return real_->processRunning(id); }
    void trustLauncher(std::string_view p) override { real_->trustLauncher(p); }
    Result<void> openAddress(std::string_view a) override { return real_->openAddress(a); }
    Result<void> showFile(std::string_view p) override { return real_->showFile(p); }
    void setTaskbarIdentity(const TaskbarIdentity& i) override { real_->setTaskbarIdentity(i); }
    Result<void> writeShellLink(std::string_view p, const ShellLink& l) override {
        return real_->writeShellLink(p, l);
    }
    Result<void> writeUserRegistryKey(std::string_view k,
                                      const std::vector<RegistryValue>& v) override {
        return real_->writeUserRegistryKey(k, v);
    }
    Result<void> deleteUserRegistryKey(std::string_view k) override {
        return real_->deleteUserRegistryKey(k);
    }
    // Joins caption and text with a bar; for example, caption "Korvel" and text "Saved" are stored
    // as "Korvel|Saved".
    void message(std::string_view caption, std::string_view text) override {
        kutular.push_back(std::string(caption) + "|" + std::string(text));
    }
    // Records the question the same way as message and then answers false, so the code under test
    // always takes the path of a declined question.
    bool question(std::string_view caption, std::string_view text) override {
        kutular.push_back(std::string(caption) + "|" + std::string(text));
        return false;
    }

private:
    // The only owner of the forwarded-to system; kutular is the only other state.
    std::unique_ptr<System> real_;
};

}  // namespace korvel::test
