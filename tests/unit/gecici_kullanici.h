// A user whose folders lie in a fresh temporary folder: the real file system and processes of
// this platform, with the home, data, desktop, documents and Start-menu folders (and
// LOCALAPPDATA/APPDATA on Windows) pointed into the temporary folder; shortcuts are plain files
// and registry keys kept in memory. Removed again with the fixture.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>

#include "platform/platform.h"
#include "platform/system.h"

namespace korvel {

class GeciciKullanici final : public System {
public:
    // A user in a fresh temporary folder, removed again with the fixture.
    GeciciKullanici() : GeciciKullanici(yeniKok()) { sahip_ = true; }
    // A user whose folders lie in the given folder, which is left as it is at the end (another
    // process of the same test reads and writes it too).
    explicit GeciciKullanici(std::filesystem::path kok) : kok_(std::move(kok)) {
        static char ad[] = "korvel_unit";
        static char* argv[] = {ad, nullptr};
        gercek_ = makeSystem(1, argv);
        std::filesystem::create_directories(kok_);
        const std::string ev = yol({"ev"});
        klasorler_[UserFolder::home] = ev;
        klasorler_[UserFolder::dataHome] = yol({"ev", ".local", "share"});
        klasorler_[UserFolder::desktop] = yol({"ev", "Masaüstü"});
        klasorler_[UserFolder::documents] = yol({"ev", "Belgeler"});
        klasorler_[UserFolder::startMenuPrograms] = yol({"ev", "Başlat", "Programlar"});
        ortam_["LOCALAPPDATA"] = yol({"ev", "AppData", "Local"});
        ortam_["APPDATA"] = yol({"ev", "AppData", "Roaming"});
    }
    ~GeciciKullanici() override {
        if (!sahip_) return;
        std::error_code yoksay;
        std::filesystem::remove_all(kok_, yoksay);
    }

    // The temporary folder all the user's folders lie in.
    const std::filesystem::path& kok() const { return kok_; }

    // A path under the temporary folder, in this platform's form.
    std::string yol(std::initializer_list<std::string_view> parcalar) const {
        std::filesystem::path p = kok_;
        for (std::string_view parca : parcalar) p /= std::u8string(parca.begin(), parca.end());
        const std::u8string metin = p.u8string();
        return std::string(metin.begin(), metin.end());
    }

    PathStyle pathStyle() const override { return gercek_->pathStyle(); }
    std::string environment(std::string_view name) const override {
        auto bulunan = ortam_.find(std::string(name));
        return bulunan != ortam_.end() ? bulunan->second : gercek_->environment(name);
    }
    // A variable this system answers in place of the process's own.
    void ortamAyarla(std::string_view name, std::string_view value) {
        ortam_[std::string(name)] = std::string(value);
    }
    std::vector<std::string> arguments() const override { return {}; }
    Result<std::string> executablePath() const override { return gercek_->executablePath(); }
    std::string userFolder(UserFolder which) const override { return klasorler_.at(which); }
    PathKind pathKind(std::string_view path) const override { return gercek_->pathKind(path); }
    Result<std::string> readFile(std::string_view path) const override {
        return gercek_->readFile(path);
    }
    Result<FileStamp> fileStamp(std::string_view path) const override {
        return gercek_->fileStamp(path);
    }
    Result<void> writeFileWithMode(std::string_view path, std::string_view bytes,
                                   unsigned mode) override {
        return gercek_->writeFileWithMode(path, bytes, mode);
    }
    Result<void> createNewFile(std::string_view path, std::string_view bytes) override {
        return gercek_->createNewFile(path, bytes);
    }
    Result<void> createFolders(std::string_view path) override {
        return gercek_->createFolders(path);
    }
    Result<void> rename(std::string_view from, std::string_view to) override {
        return gercek_->rename(from, to);
    }
    Result<void> removeFile(std::string_view path) override { return gercek_->removeFile(path); }
    Result<void> removeFolderTree(std::string_view path) override {
        return gercek_->removeFolderTree(path);
    }
    Result<void> copyFile(std::string_view from, std::string_view to) override {
        return gercek_->copyFile(from, to);
    }
    Result<std::vector<std::string>> listFolder(std::string_view path) const override {
        return gercek_->listFolder(path);
    }
    Result<void> makeExecutable(std::string_view path) override {
        return gercek_->makeExecutable(path);
    }

    // Processes, boxes and the taskbar are recorded, never real.
    std::vector<std::string> baslatilanlar;
    Result<void> startProcess(std::string_view program,
                              const std::vector<std::string>& args) override {
        std::string satir(program);
        for (const std::string& a : args) satir += "|" + a;
        baslatilanlar.push_back(satir);
        return {};
    }
    Result<unsigned long> runHidden(std::string_view program,
                                    const std::vector<std::string>& args) override {
        (void)startProcess(program, args);
        return 0ul;
    }
    Result<void> removeFolderLater(std::string_view path) override {
        baslatilanlar.push_back("removeFolderLater|" + std::string(path));
        return {};
    }
    std::string systemFolder() const override { return gercek_->systemFolder(); }
    std::string machineName() const override { return gercek_->machineName(); }
    unsigned long processId() const override { return gercek_->processId(); }
    bool processRunning(unsigned long id) const override { return gercek_->processRunning(id); }
    void trustLauncher(std::string_view) override {}
    Result<void> openAddress(std::string_view address) override {
        baslatilanlar.push_back("open|" + std::string(address));
        return {};
    }
    Result<void> showFile(std::string_view path) override {
        baslatilanlar.push_back("showFile|" + std::string(path));
        return {};
    }
    void setTaskbarIdentity(const TaskbarIdentity&) override {}
    // Shortcuts are plain files holding their target; registry keys are kept here.
    Result<void> writeShellLink(std::string_view path, const ShellLink& link) override {
        return gercek_->writeFile(path, link.target);
    }
    std::map<std::string, std::vector<RegistryValue>> kayitlar;
    Result<void> writeUserRegistryKey(std::string_view key,
                                      const std::vector<RegistryValue>& values) override {
        kayitlar[std::string(key)] = values;
        return {};
    }
    Result<void> deleteUserRegistryKey(std::string_view key) override {
        kayitlar.erase(std::string(key));
        return {};
    }
    void message(std::string_view, std::string_view) override {}
    bool question(std::string_view, std::string_view) override { return false; }

private:
    static std::filesystem::path yeniKok() {
        std::random_device rastgele;
        return std::filesystem::temp_directory_path() /
               ("korvel-unit-" + std::to_string(rastgele()) + std::to_string(rastgele()));
    }

    std::unique_ptr<System> gercek_;
    std::filesystem::path kok_;
    bool sahip_ = false;
    std::map<UserFolder, std::string> klasorler_;
    std::map<std::string, std::string> ortam_;
};

}  // namespace korvel
