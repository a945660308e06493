#include "inventory/StringPool.h"

#include <algorithm>
#include <functional>

namespace cw {

std::uint32_t StringPool::hashOf(std::string_view bytes) {
    return static_cast<std::uint32_t>(std::hash<std::string_view>{}(bytes));
}

void StringPool::makeRoom(std::size_t count) {
    // Kept at most half full, so that probes stay short.
    while ((strings_.size() + count) * 2 > slots_.size()) grow();
}

StringPool::Interned StringPool::intern(std::string_view bytes) {
    makeRoom(1);
    return intern(bytes, hashOf(bytes));
}

void StringPool::internAll(std::span<const std::string_view> strings, std::span<Interned> out) {
    makeRoom(strings.size());
    const std::size_t mask = slots_.size() - 1;
    constexpr std::size_t kGroup = 32;
    std::uint32_t hashes[kGroup];
    for (std::size_t first = 0; first < strings.size(); first += kGroup) {
        const std::size_t count = std::min(kGroup, strings.size() - first);
        // First every slot, then where the slots say the bytes are, then the bytes, then the
        // lookups, which now hit the cache.
        for (std::size_t i = 0; i < count; ++i) {
            hashes[i] = hashOf(strings[first + i]);
            __builtin_prefetch(&slots_[hashes[i] & mask]);
        }
        for (std::size_t i = 0; i < count; ++i)
            if (const Id id = slots_[hashes[i] & mask].idPlusOne) __builtin_prefetch(&strings_[id - 1]);
        for (std::size_t i = 0; i < count; ++i)
            if (const Id id = slots_[hashes[i] & mask].idPlusOne) __builtin_prefetch(strings_[id - 1]);
        for (std::size_t i = 0; i < count; ++i) out[first + i] = intern(strings[first + i], hashes[i]);
    }
}

StringPool::Interned StringPool::intern(std::string_view bytes, std::uint32_t hash) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        Slot& slot = slots_[at];
        if (slot.idPlusOne == 0) {
            const auto id = static_cast<Id>(strings_.size());
            strings_.push_back(arena_.storeSized({bytes}));
            slot = {id + 1, hash};
            return {id, true};
        }
        if (slot.hash == hash && sizedAt(strings_[slot.idPlusOne - 1]) == bytes) return {slot.idPlusOne - 1, false};
    }
}

void StringPool::grow() {
    // Four times larger each time: a large pool is then rebuilt a few times only, and each
    // rebuild moves every string to a new place at random.
    std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 4);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.idPlusOne == 0) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].idPlusOne != 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

}  // namespace cw
