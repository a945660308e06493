/*
 * Packs the optional Chrome source columns into a presence-mask byte followed by one zigzag varint
 * per present column, in kChromeSourceColumns order; unpack walks the same order, so both depend
 * on that table alone.
 */
#include "inventory/PackedSourceColumns.h"

#include <cstdint>

namespace cw {
namespace {

// Small numbers of either sign stay small: 0, -1, 1, -2, 2 become 0, 1, 2, 3, 4.
std::uint64_t zigzag(std::int64_t value) {
    return (static_cast<std::uint64_t>(value) << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0);
}

// ~(value & 1) + 1 is zero for an even value and all ones for an odd one: 3 gives 1 ^ ~0, that is
// -2.
std::int64_t unzigzag(std::uint64_t value) { return static_cast<std::int64_t>((value >> 1) ^ (~(value & 1) + 1)); }

}  // namespace

PackedSourceColumns::PackedSourceColumns(const ChromeSourceColumns& columns) {
    unsigned present = 0;
    // Byte zero is reserved for the mask, which is written once all columns are known.
    size_ = 1;
    for (std::size_t i = 0; i < kChromeSourceColumns.size(); ++i) {
        const auto& value = columns.*kChromeSourceColumns[i].value;
        if (!value) continue;
        present |= 1u << i;
        // Seven bits a byte, the high bit set on all but the last.
        std::uint64_t rest = zigzag(*value);
        // 600, the zigzag of 300, gives 0xD8 then 0x04.
        for (; rest >= 0x80; rest >>= 7) bytes_[size_++] = static_cast<char>(rest | 0x80);
        bytes_[size_++] = static_cast<char>(rest);
    }
    bytes_[0] = static_cast<char>(present);
    // With no column present, bytes() is empty rather than a lone zero mask.
    if (present == 0) size_ = 0;
}

ChromeSourceColumns PackedSourceColumns::unpack(std::string_view bytes) {
    ChromeSourceColumns columns;
    if (bytes.empty()) return columns;
    const auto present = static_cast<unsigned char>(bytes[0]);
    std::size_t at = 1;
    for (std::size_t i = 0; i < kChromeSourceColumns.size(); ++i) {
        if (!(present & (1u << i))) continue;
        std::uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const auto byte = static_cast<unsigned char>(bytes[at++]);
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            if (byte < 0x80) break;
        }
        columns.*kChromeSourceColumns[i].value = unzigzag(value);
    }
    return columns;
}

}  // namespace cw
