#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace cw::fuzz {

// A file of this process's own, removed when the run ends.
struct OwnFile {
    std::string path = "/tmp/crumbwarden-fuzz-XXXXXX";
    OwnFile() {
        const int descriptor = mkstemp(path.data());
        if (descriptor < 0) std::abort();
        close(descriptor);
    }
    ~OwnFile() { unlink(path.c_str()); }
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;
};

// The process's own file, rewritten with each input, for the readers that take a path.
inline const std::string& inputFile(const std::uint8_t* data, std::size_t size) {
    static const OwnFile own;
    FILE* file = std::fopen(own.path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    return own.path;
}

}  // namespace cw::fuzz
