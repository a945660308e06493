/*
 * Chooses and manages the folder a benchmark keeps its stores in. A requested path is made
 * absolute and created if absent; otherwise mkdtemp makes a fresh folder under the first
 * disk-backed temporary folder, and only that folder is marked as owned. The destructor removes
 * only an owned folder. Either way, a warning goes to stderr when the folder sits on tmpfs or
 * ramfs.
 */
#include "BenchFolder.h"

#include <linux/magic.h>
#include <stdlib.h>
#include <sys/vfs.h>

#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace cw::bench {
namespace {

namespace fs = std::filesystem;

bool isTmpfs(const fs::path& path) {
    struct statfs info {};
    // If statfs fails, the path counts as not in memory.
    return statfs(path.c_str(), &info) == 0 && (info.f_type == TMPFS_MAGIC || info.f_type == RAMFS_MAGIC);
}

// The first of $TMPDIR, /var/tmp and /tmp that exists and is not in memory; the current folder
// when all are.
fs::path diskTemporaryFolder() {
    const char* fromEnvironment = std::getenv("TMPDIR");
    for (const fs::path& candidate :
         {fs::path(fromEnvironment ? fromEnvironment : ""), fs::path("/var/tmp"), fs::path("/tmp")}) {
        // The error_code overload keeps is_directory from throwing; a candidate it cannot inspect
        // simply fails the test.
        std::error_code error;
        if (!candidate.empty() && fs::is_directory(candidate, error) && !isTmpfs(candidate)) return candidate;
    }
    return fs::current_path();
}

}  // namespace

BenchFolder::BenchFolder(const std::string& requested) {
    if (!requested.empty()) {
        path_ = fs::absolute(requested);
        fs::create_directories(path_);
    } else {
        std::string pattern = (diskTemporaryFolder() / "crumbwarden-bench-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX inside pattern's own buffer, which is why path_ is
        // read from pattern afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder in " + pattern);
        path_ = pattern;
        owned_ = true;
    }
    if (onTmpfs())
        std::fprintf(stderr, "warning: %s is on tmpfs; file timings there do not reflect a disk\n", path_.c_str());
}

BenchFolder::~BenchFolder() {
    if (!owned_) return;
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ignored);
}

bool BenchFolder::onTmpfs() const { return isTmpfs(path_); }

}  // namespace cw::bench
