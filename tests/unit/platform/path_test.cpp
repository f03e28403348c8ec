/*
 * Checks the path helpers joinPath, parentFolder, fileName, cleanPath and isAbsolute for both
 * Windows and POSIX styles. Joining skips empty parts, collapses repeated and trailing separators,
 * and resolves . and .. segments. In Windows style, joining turns forward slashes into backslashes
 * and keeps drive roots and the double-backslash server prefix. POSIX style treats a backslash as
 * an ordinary character.
 */
#include "platform/path.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

// One join expectation: the style, the parts handed to joinPath in order, and the normalised
// result.
struct JoinCase {
    PathStyle style;
    std::initializer_list<std::string_view> parts;
    std::string expected;
};

TEST(Path, JoinNormalises) {
    const PathStyle w = PathStyle::windows, p = PathStyle::posix;
    // Traced cases: .. above a drive root stays at the root ("C:\\", "..", "x" gives C:\x), while
    // a leading .. in a relative path is kept. A bare drive "C:" joined with x gains a separator.
    // Empty parts only give an empty result.
    const JoinCase cases[] = {
        {w, {"C:\\Users\\u", "AppData", "Local"}, "C:\\Users\\u\\AppData\\Local"},
        {w, {"C:\\Users\\u\\", "\\AppData\\\\", "Local\\"}, "C:\\Users\\u\\AppData\\Local"},
        {w, {"C:/Users/u", "AppData"}, "C:\\Users\\u\\AppData"},
        {w, {"", "AppData", "Local"}, "AppData\\Local"},
        {w, {"", ""}, ""},
        {w, {"C:\\a\\.\\b", "..", "c"}, "C:\\a\\c"},
        {w, {"C:\\", "..", "x"}, "C:\\x"},
        {w, {"..\\a", "b"}, "..\\a\\b"},
        {w, {"\\\\srv\\share\\", "x"}, "\\\\srv\\share\\x"},
        {w, {"C:", "x"}, "C:\\x"},
        {p, {"/home/u", ".local", "share"}, "/home/u/.local/share"},
        {p, {"/home/u//", "./a/../b"}, "/home/u/b"},
        {p, {"a\\b", "c"}, "a\\b/c"},
        {p, {"", "x"}, "x"},
    };
    for (const JoinCase& c : cases) {
        // The expected path is streamed on failure so the failing case can be told apart.
        EXPECT_EQ(joinPath(c.style, c.parts), c.expected) << c.expected;
    }
}

TEST(Path, ParentAndName) {
    EXPECT_EQ(parentFolder(PathStyle::windows, "C:\\a\\b.exe"), "C:\\a");
    EXPECT_EQ(parentFolder(PathStyle::windows, "C:\\b.exe"), "C:\\");
    // The parent is computed on the cleaned path: forward slashes, doubled separators and .. are
    // resolved before the last segment is dropped.
    EXPECT_EQ(parentFolder(PathStyle::windows, "C:/a//x/../b/prog.exe"), "C:\\a\\b");
    // A bare file name has the current folder "." as its parent, the same value cleanPath gives
    // for an empty path.
    EXPECT_EQ(parentFolder(PathStyle::windows, "b.exe"), ".");
    EXPECT_EQ(parentFolder(PathStyle::posix, "/usr/bin/korvel"), "/usr/bin");
    EXPECT_EQ(fileName(PathStyle::windows, "C:\\a\\b.exe"), "b.exe");
    EXPECT_EQ(fileName(PathStyle::posix, "/a/b"), "b");
    EXPECT_EQ(cleanPath(PathStyle::posix, ""), ".");
}

TEST(Path, Absolute) {
    const PathStyle w = PathStyle::windows, p = PathStyle::posix;
    const std::pair<PathStyle, std::string_view> absolute[] = {
        {w, "C:\\"}, {w, "c:/x"}, {w, "\\\\srv\\share\\x"}, {p, "/"}, {p, "/home/u"}};
    // In Windows style, a drive alone, a drive-relative C:x, a rooted \x without a drive, and /x
    // all count as relative. Only a drive followed by a separator, or the server prefix, is
    // absolute.
    const std::pair<PathStyle, std::string_view> relative[] = {
        {w, ""}, {w, "C:"},  {w, "C:x"}, {w, "\\x"}, {w, "AppData\\Local"},
        {p, ""}, {p, "x/y"}, {p, "./x"}, {w, "/x"}};
    for (auto [style, path] : absolute) EXPECT_TRUE(isAbsolute(style, path)) << path;
    for (auto [style, path] : relative) EXPECT_FALSE(isAbsolute(style, path)) << path;
}

}  // namespace
}  // namespace korvel
