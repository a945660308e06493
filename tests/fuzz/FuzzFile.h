#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace cw::fuzz {

// One file of this process's own, rewritten with each input, for the readers that take a path.
inline const std::string& inputFile(const std::uint8_t* data, std::size_t size) {
    static const std::string path = [] {
        std::string name = "/tmp/crumbwarden-fuzz-XXXXXX";
        const int descriptor = mkstemp(name.data());
        if (descriptor < 0) std::abort();
        close(descriptor);
        return name;
    }();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
    return path;
}

}  // namespace cw::fuzz
