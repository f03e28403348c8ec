// Files through the Windows OS services: a document is replaced by writing a temporary file
// and renaming it over the old one; a rename that cannot happen loses nothing.
#include <gtest/gtest.h>

#include "platform/platform.h"
#include "test_paths.h"

namespace korvel {
namespace {

TEST(Win32Files, RenameReplacesTheDocumentAndAFailedRenameLosesNothing) {
    std::unique_ptr<System> system = makeSystem(0, nullptr);
    test::ScratchFolder folder;
    const std::string base = folder.path().string() + "\\";
    const std::string document = base + "ürünler ş.json";
    const std::string temporary = document + ".tmp";

    ASSERT_TRUE(system->writeFile(document, "eski"));
    ASSERT_TRUE(system->writeFile(temporary, "yeni — ğüşıöç"));
    ASSERT_TRUE(system->rename(temporary, document));
    EXPECT_EQ(system->readFile(document).value_or(""), "yeni — ğüşıöç");
    EXPECT_EQ(system->pathKind(temporary), PathKind::missing);

    ASSERT_TRUE(system->writeFile(temporary, "sonraki"));
    EXPECT_FALSE(system->rename(temporary, base + "yok\\ürünler.json"));
    EXPECT_EQ(system->readFile(temporary).value_or(""), "sonraki");
    EXPECT_EQ(system->readFile(document).value_or(""), "yeni — ğüşıöç");

    EXPECT_FALSE(system->readFile(base + "yok.json"));
    EXPECT_EQ(system->pathKind(base), PathKind::folder);
}

}  // namespace
}  // namespace korvel
