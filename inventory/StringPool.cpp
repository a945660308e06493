#include "inventory/StringPool.h"

#include <functional>
#include <limits>

namespace cw {
namespace {

// The hash's top bits; its low bits choose the slot.
std::uint32_t tagOf(std::size_t hash) {
    return static_cast<std::uint32_t>(hash >> (std::numeric_limits<std::size_t>::digits - 32));
}

}  // namespace

StringPool::Interned StringPool::intern(std::string_view bytes) {
    // Kept at most half full, so that probes stay short.
    if ((strings_.size() + 1) * 2 > slots_.size()) grow();
    const std::size_t hash = std::hash<std::string_view>{}(bytes);
    const std::uint32_t tag = tagOf(hash);
    for (std::size_t at = slotOf(hash);; at = slotOf(at + 1)) {
        Slot& slot = slots_[at];
        if (slot.idPlusOne == 0) {
            const auto id = static_cast<Id>(strings_.size());
            strings_.push_back(bytes_.store(bytes));
            slot = {id + 1, tag};
            return {id, true};
        }
        if (slot.hashTag == tag && strings_[slot.idPlusOne - 1] == bytes) return {slot.idPlusOne - 1, false};
    }
}

void StringPool::grow() {
    std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& slot : old) {
        if (slot.idPlusOne == 0) continue;
        const std::size_t hash = std::hash<std::string_view>{}(strings_[slot.idPlusOne - 1]);
        std::size_t at = slotOf(hash);
        while (slots_[at].idPlusOne != 0) at = slotOf(at + 1);
        slots_[at] = slot;
    }
}

}  // namespace cw
