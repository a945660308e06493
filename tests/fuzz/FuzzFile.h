#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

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

// A folder of this process's own, removed with what is in it when the run ends.
struct OwnFolder {
    std::string path = "/tmp/crumbwarden-fuzz-XXXXXX";
    OwnFolder() {
        if (mkdtemp(path.data()) == nullptr) std::abort();
    }
    ~OwnFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    OwnFolder(const OwnFolder&) = delete;
    OwnFolder& operator=(const OwnFolder&) = delete;
};

// Writes the bytes to the file, replacing what it held.
inline void writeInput(const std::string& path, const std::uint8_t* data, std::size_t size) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
}

// The process's own file, rewritten with each input, for the readers that take a path.
inline const std::string& inputFile(const std::uint8_t* data, std::size_t size) {
    static const OwnFile own;
    writeInput(own.path, data, size);
    return own.path;
}

}  // namespace cw::fuzz
