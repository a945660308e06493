#include "inventory/ByteArena.h"

#include <cstring>

namespace cw {

char* ByteArena::allocate(std::size_t size) {
    if (size > left_) {
        // A string longer than a block gets a block of its own; the current block stays in use.
        if (size > kBlockSize / 4) {
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            return blocks_.back().get();
        }
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        next_ = blocks_.back().get();
        left_ = kBlockSize;
    }
    char* room = next_;
    next_ += size;
    left_ -= size;
    return room;
}

std::string_view ByteArena::store(std::string_view bytes) {
    if (bytes.empty()) return {};
    char* room = allocate(bytes.size());
    std::memcpy(room, bytes.data(), bytes.size());
    return {room, bytes.size()};
}

}  // namespace cw
