#pragma once

#include <cstddef>
#include <string_view>

#include "inventory/ChromeSourceColumns.h"

namespace cw {

// A row's source columns in a few bytes, for a table that keeps a million rows: a byte saying which
// columns there are, then each of them as a variable-length number (a port takes two bytes). A row
// without any, as every Firefox row, packs to no bytes.
class PackedSourceColumns {
public:
    explicit PackedSourceColumns(const ChromeSourceColumns& columns);

    std::string_view bytes() const { return {bytes_, size_}; }
    // The columns bytes() held.
    static ChromeSourceColumns unpack(std::string_view bytes);

private:
    // The byte of which columns, and ten bytes at most for each 64-bit number.
    char bytes_[1 + 10 * kChromeSourceColumns.size()];
    std::size_t size_ = 0;
};

}  // namespace cw
