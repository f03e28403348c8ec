// The real OS services of this build on real files in a temporary folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>

#include <cstdlib>
#endif

#include "platform/platform.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;

std::string utf8Of(const fs::path& p) {
    std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

fs::path pathOf(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

class SystemOnThisMachine : public testing::Test {
protected:
    void SetUp() override {
        char program[] = "korvel_unit";
        char* argv[] = {program, nullptr};
        sys = makeSystem(1, argv);
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        root = utf8Of(fs::temp_directory_path() / ("korvel-system-" + test));
        fs::remove_all(pathOf(root));
    }
    void TearDown() override { fs::remove_all(pathOf(root)); }

    std::string at(std::initializer_list<std::string_view> parts) {
        std::string p = root;
        for (std::string_view part : parts) p = joinPath(sys->pathStyle(), {p, part});
        return p;
    }

    std::unique_ptr<System> sys;
    std::string root;
};

TEST_F(SystemOnThisMachine, FoldersFilesAndRenames) {
    const std::string folder = at({"Veri", "İç içe"});
    ASSERT_TRUE(sys->createFolders(folder).ok());
    ASSERT_TRUE(sys->createFolders(folder).ok());  // again: not an error
    EXPECT_EQ(sys->pathKind(folder), PathKind::folder);

    const std::string file = at({"Veri", "İç içe", "ürünler.json"});
    EXPECT_EQ(sys->pathKind(file), PathKind::missing);
    EXPECT_FALSE(sys->readFile(file).ok());
    ASSERT_TRUE(sys->writeFile(file, std::string("{\"a\":1}\0x", 9)).ok());
    EXPECT_EQ(sys->pathKind(file), PathKind::file);
    EXPECT_EQ(sys->readFile(file).value(), std::string("{\"a\":1}\0x", 9));

    const std::string tmp = file + ".tmp";
    ASSERT_TRUE(sys->writeFile(tmp, "yeni").ok());
    ASSERT_TRUE(sys->rename(tmp, file).ok());  // replaces the old document
    EXPECT_EQ(sys->readFile(file).value(), "yeni");
    EXPECT_EQ(sys->pathKind(tmp), PathKind::missing);

    ASSERT_TRUE(sys->copyFile(file, file + ".bak").ok());
    ASSERT_TRUE(sys->copyFile(file, file + ".bak").ok());  // over an existing copy
    auto names = sys->listFolder(folder);
    ASSERT_TRUE(names.ok());
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"ürünler.json", "ürünler.json.bak"}));

    ASSERT_TRUE(sys->removeFile(file + ".bak").ok());
    EXPECT_FALSE(sys->removeFile(file + ".bak").ok());
}

TEST_F(SystemOnThisMachine, FailuresAreReportedAndLoseNothing) {
    ASSERT_TRUE(sys->createFolders(root).ok());
    const std::string file = at({"belge.json"});
    ASSERT_TRUE(sys->writeFile(file, "eski").ok());

    // a file where a folder is wanted, a write into a missing folder, a rename of nothing
    EXPECT_FALSE(sys->createFolders(at({"belge.json", "alt"})).ok());
    Result<void> write = sys->writeFile(at({"yok", "x.json"}), "x");
    ASSERT_FALSE(write.ok());
    EXPECT_NE(write.error().message.find("x.json"), std::string::npos);
    EXPECT_FALSE(sys->rename(at({"yok.tmp"}), file).ok());
    EXPECT_FALSE(sys->writeFile(root, "x").ok());  // a folder cannot be written as a file
    EXPECT_EQ(sys->readFile(file).value(), "eski");
    EXPECT_EQ(sys->pathKind(""), PathKind::missing);
}

TEST_F(SystemOnThisMachine, ProcessEnvironmentAndExecutable) {
#ifdef _WIN32
    SetEnvironmentVariableW(L"KORVEL_TEST_DEGER", L"çalışır");
#else
    setenv("KORVEL_TEST_DEGER", "çalışır", 1);
#endif
    EXPECT_EQ(sys->environment("KORVEL_TEST_DEGER"), "çalışır");
    EXPECT_EQ(sys->environment("KORVEL_TEST_OLMAYAN"), "");

    Result<std::string> exe = sys->executablePath();
    ASSERT_TRUE(exe.ok());
    EXPECT_EQ(sys->pathKind(*exe), PathKind::file);
    EXPECT_NE(fileName(sys->pathStyle(), *exe).find("korvel_unit"), std::string::npos);
}

// The link walk on this machine's own file system. Under Wine no link the walk could meet is
// made reliably (CreateSymbolicLinkW makes nothing; a Unix link made beside it is not always shown
// as a reparse point), so the Windows build leaves this test out.
#ifndef _WIN32
// A symbolic link at `link` to `target`.
void makeLink(const fs::path& target, const fs::path& link, bool folder) {
    if (folder) {
        fs::create_directory_symlink(target, link);
    } else {
        fs::create_symlink(target, link);
    }
}

bool isLink(const fs::path& p) {
    return fs::is_symlink(p);
}

TEST_F(SystemOnThisMachine, TreeRemovalRemovesLinksAndNeverWhatTheyPointTo) {
    struct Case {
        const char* name;
        std::vector<std::string> linkAt;  // below the tree; empty: the tree itself is the link
        bool toFolder;
    };
    const Case cases[] = {
        {"a link to a folder inside the tree", {"alt", "baglanti"}, true},
        {"a link to a file inside the tree", {"alt", "dosya baglantisi"}, false},
        {"the tree itself a link to a folder", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path base = pathOf(root) / c.name;
        const fs::path outside = base / "disarida";
        const fs::path tree = base / "agac";
        fs::create_directories(outside);
        std::ofstream(outside / "kalmali.txt") << "kalır";
        fs::path link = tree;
        if (!c.linkAt.empty()) {
            fs::create_directories(tree / "alt" / "ic");
            std::ofstream(tree / "alt" / "ic" / "gider.txt") << "gider";
            for (const std::string& part : c.linkAt) link /= pathOf(part);
        }
        makeLink(c.toFolder ? outside : outside / "kalmali.txt", link, c.toFolder);
        ASSERT_TRUE(isLink(link));

        Result<void> removed = sys->removeFolderTree(utf8Of(tree));
        EXPECT_TRUE(fs::exists(outside / "kalmali.txt"));
        EXPECT_EQ(removed.ok(), !fs::exists(fs::symlink_status(tree)))
            << (removed ? "" : removed.error().message);
        EXPECT_TRUE(removed.ok()) << removed.error().message;
    }
}
#endif

#ifndef _WIN32
TEST_F(SystemOnThisMachine, NewFoldersAreOpenToReadWhateverTheUmask) {
    const mode_t before = ::umask(077);
    const Result<void> made = sys->createFolders(at({"a", "b", "c"}));
    ::umask(before);
    ASSERT_TRUE(made.ok()) << made.error().message;
    for (const std::string& folder : {at({"a"}), at({"a", "b"}), at({"a", "b", "c"})}) {
        EXPECT_EQ(fs::status(pathOf(folder)).permissions(), fs::perms(0755)) << folder;
    }
}

// The Windows process start has its own tests in the Win32 backend's suite.
TEST_F(SystemOnThisMachine, StartedProgramsGetTheirArgumentsAsTheyStand) {
    ASSERT_TRUE(sys->createFolders(root).ok());
    // no shell: quotes, $() and ; reach the program unchanged
    const std::string odd = at({"a b;$(echo x)'\".txt"});
    ASSERT_TRUE(sys->startProcess("/usr/bin/touch", {odd}).ok());
    for (int i = 0; i < 600 && sys->pathKind(odd) != PathKind::file; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(sys->pathKind(odd), PathKind::file);
    EXPECT_FALSE(sys->startProcess(at({"yok-boyle-program"}), {}).ok());
}
#endif

}  // namespace
}  // namespace korvel
