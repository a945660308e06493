#pragma once

#include <cstddef>
#include <cstdint>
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
    std::string_view view(Id id) const { return strings_[id]; }
    std::size_t size() const { return strings_.size(); }

private:
    // Open addressing: each used slot holds an id and the top bits of its string's hash, so that
    // a probe compares bytes only when the hashes agree.
    struct Slot {
        std::uint32_t idPlusOne = 0;  // 0: free
        std::uint32_t hashTag = 0;
    };

    void grow();
    std::size_t slotOf(std::size_t hash) const { return hash & (slots_.size() - 1); }

    ByteArena bytes_;
    std::vector<std::string_view> strings_;
    std::vector<Slot> slots_;
};

}  // namespace cw
