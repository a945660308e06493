#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace cw {

// An array that grows by whole chunks: appending never moves or copies what is there, and needs
// no count beforehand. The cookie table keeps its records in one, so that loading a large store
// neither copies the records made so far nor asks the store how many rows it has.
template <typename T, std::size_t ChunkBits = 14>
class ChunkedArray {
public:
    std::size_t size() const { return size_; }

    T& operator[](std::size_t index) { return chunks_[index >> ChunkBits][index & kMask]; }
    const T& operator[](std::size_t index) const { return chunks_[index >> ChunkBits][index & kMask]; }

    void append(const T& value) {
        if ((size_ & kMask) == 0) chunks_.push_back(std::make_unique_for_overwrite<T[]>(kChunk));
        chunks_.back()[size_ & kMask] = value;
        ++size_;
    }

private:
    static constexpr std::size_t kChunk = std::size_t{1} << ChunkBits;
    static constexpr std::size_t kMask = kChunk - 1;

    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

}  // namespace cw
