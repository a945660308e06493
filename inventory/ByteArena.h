#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace cw {

// Append-only storage for many small byte strings. Bytes are copied into large blocks that never
// move, so stored bytes stay where they are for the arena's life; a million cookies' texts take
// a few dozen allocations instead of one per text.
class ByteArena {
public:
    ByteArena() = default;
    ByteArena(const ByteArena&) = delete;
    ByteArena& operator=(const ByteArena&) = delete;

    std::string_view store(std::string_view bytes);
    // Stores the strings one after the other, each after its size, and returns where the first
    // begins: one pointer then finds them all (readSized).
    const char* storeSized(std::initializer_list<std::string_view> strings);
    // The string stored at `at` by storeSized; `at` moves on to the next one.
    static std::string_view readSized(const char*& at);

private:
    static constexpr std::size_t kBlockSize = 256 * 1024;

    char* allocate(std::size_t size);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace cw
