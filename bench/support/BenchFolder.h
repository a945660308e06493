#pragma once

#include <filesystem>
#include <string>

namespace cw::bench {

// The folder a benchmark keeps its stores in. A folder the user names is kept, so that stores
// made once serve later runs; otherwise a fresh one is made on a disk-backed file system and
// removed when the object goes. Timings of file writes on tmpfs say nothing of a real disk, so a
// folder there is reported.
class BenchFolder {
public:
    explicit BenchFolder(const std::string& requested);
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool onTmpfs() const;

private:
    std::filesystem::path path_;
    bool owned_ = false;
};

}  // namespace cw::bench
