/*
 * Gives each object a uniquely named folder under the system temporary directory and removes it,
 * with its contents, on destruction. writeFile writes bytes into a path, creating any parent
 * folders first.
 */
#include "TempDir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace cw::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cw-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer in place, which is why pattern is read back
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove_all(path_, ignored);
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open and a failed write both leave the stream bad, so one check after writing
    // covers both.
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace cw::test
