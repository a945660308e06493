#pragma once

#include <filesystem>
#include <string>

namespace cw::test {

// A folder of its own for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Writes text to a file, creating its folders.
void writeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace cw::test
