#include "inventory/ByteArena.h"

#include <cstring>

namespace cw {
namespace {

// A size takes seven bits a byte, the high bit set on all but the last: one byte below 128.
std::size_t bytesOfSize(std::size_t size) {
    std::size_t bytes = 1;
    for (; size >= 0x80; size >>= 7) ++bytes;
    return bytes;
}

}  // namespace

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

const char* ByteArena::storeSized(std::initializer_list<std::string_view> strings) {
    std::size_t total = 0;
    for (const auto bytes : strings) total += bytesOfSize(bytes.size()) + bytes.size();
    char* const first = allocate(total);
    char* out = first;
    for (const auto bytes : strings) {
        std::size_t size = bytes.size();
        for (; size >= 0x80; size >>= 7) *out++ = static_cast<char>(size | 0x80);
        *out++ = static_cast<char>(size);
        if (!bytes.empty()) std::memcpy(out, bytes.data(), bytes.size());
        out += bytes.size();
    }
    return first;
}

std::string_view ByteArena::readSized(const char*& at) {
    std::size_t size = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*at++);
        size |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) break;
    }
    const std::string_view bytes(at, size);
    at += size;
    return bytes;
}

}  // namespace cw
