#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "inventory/ByteArena.h"
#include "inventory/StringPool.h"

namespace cw {

// The distinct cookie domains in order of first addition. Two texts that differ only in letter
// case (in the user's locale) count as one; the form added first is kept. Entries are never removed.
class DomainList {
public:
    // Adds each domain in turn unless an equal entry (ignoring case) exists; many at once are much
    // faster than one by one.
    void addAll(std::span<const std::string_view> domains);
    std::size_t count() const { return keys_.size(); }
    std::string_view operator[](std::size_t index) const;
    std::vector<std::string_view> entries() const;

private:
    // The case-folded entries, in the order added: most domains are their own folded form, so
    // only the others keep their form apart.
    StringPool keys_;
    std::unordered_map<StringPool::Id, std::string_view> forms_;
    ByteArena formBytes_;
};

}  // namespace cw
