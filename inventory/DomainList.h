#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace cw {

// The distinct cookie domains in order of first addition. Two texts that differ only in letter
// case (in the user's locale) count as one; the form added first is kept. Entries are never removed.
class DomainList {
public:
    // Adds domain unless an equal entry (ignoring case) exists; returns whether it was added.
    bool add(const std::string& domain);
    std::size_t count() const { return entries_.size(); }
    const std::string& operator[](std::size_t index) const { return entries_[index]; }
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
    // Looks keys up by string_view, so that a domain that is its own key needs no copy.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_set<std::string, KeyHash, std::equal_to<>> keys_;  // case-folded entries, beside the order
};

}  // namespace cw
