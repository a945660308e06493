#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace cw {

// Append-only storage for many small byte strings. Bytes are copied into large blocks that never
// move, so a view of stored bytes stays valid for the arena's life; a million cookies' texts take
// a few dozen allocations instead of one per text.
class ByteArena {
public:
    ByteArena() = default;
    ByteArena(const ByteArena&) = delete;
    ByteArena& operator=(const ByteArena&) = delete;

    // Room for size bytes, valid until the arena goes; the caller fills it.
    char* allocate(std::size_t size);
    std::string_view store(std::string_view bytes);

private:
    static constexpr std::size_t kBlockSize = 256 * 1024;

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace cw
