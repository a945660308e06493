/*
 * Turns an index out of a total into a 0 to 100 bar position.
 */
#include "gui/ProgressPosition.h"

#include <algorithm>

namespace cw {

std::int32_t progressPosition(std::int32_t index, std::int32_t total) {
    if (total <= 0) return 0;
    // For 7 items, index 3 gives (100 / 7) * 3 = 14 * 3 = 42.
    const std::int64_t position =
        total <= 100 ? std::int64_t{100 / total} * index : std::int64_t{index} / (total / 100);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(position, 0, 100));
}

}  // namespace cw
