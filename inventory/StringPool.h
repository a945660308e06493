#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "inventory/ByteArena.h"

namespace cw {

// Distinct byte strings, each kept once and named by a small number given in order of first
// addition. Cookie hosts, file paths and verdict texts repeat across many records, which then
// hold the number instead of the bytes.
class StringPool {
public:
    using Id = std::uint32_t;

    struct Interned {
        Id id;
        bool added;  // the bytes were new to the pool
    };

    Interned intern(std::string_view bytes);
    // Interns strings[i] into out[i]. Their slots are fetched from memory together rather than one
    // after another: in a large pool nearly every lookup misses the cache.
    void internAll(std::span<const std::string_view> strings, std::span<Interned> out);
    std::string_view view(Id id) const { return sizedAt(strings_[id]); }
    std::size_t size() const { return strings_.size(); }

private:
    // Open addressing. A used slot holds its string's id and hash: eight bytes, so that the slots
    // of a large pool take little memory, and growing reads no string.
    struct Slot {
        Id idPlusOne = 0;  // 0: free
        std::uint32_t hash = 0;
    };

    static std::string_view sizedAt(const char* stored) { return ByteArena::readSized(stored); }
    Interned intern(std::string_view bytes, std::uint32_t hash);
    static std::uint32_t hashOf(std::string_view bytes);
    // Room for count more strings without a probe growing long.
    void makeRoom(std::size_t count);
    void grow();

    ByteArena arena_;
    std::vector<const char*> strings_;  // by id
    std::vector<Slot> slots_;
};

}  // namespace cw
