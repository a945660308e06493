#pragma once

#include <cstdint>

namespace cw {

// The progress bar's position (0 to 100) for the index reached out of a total n > 0, in whole
// numbers: (100 / n) * index up to 100 items, else index / (n / 100), each division truncated.
// Positions beyond the range show as a full or empty bar.
std::int32_t progressPosition(std::int32_t index, std::int32_t total);

}  // namespace cw
