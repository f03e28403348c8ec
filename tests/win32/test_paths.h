// Where the tests find their helpers and scratch space.
#pragma once

#include <filesystem>
#include <string>

namespace korvel::test {

// The folder of the running test executable (the build folder of tests/win32).
std::filesystem::path executableFolder();

// A fresh empty folder under the temporary folder, removed when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace korvel::test
