/*
 * Reads a whole file in binary mode, so no newline conversion happens, and returns its bytes as a
 * string.
 */
#include "FileBytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace cw::test {

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace cw::test
