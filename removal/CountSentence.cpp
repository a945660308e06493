#include "removal/CountSentence.h"

namespace cw {

std::string countSentence(std::int64_t count, const char* one, const char* many) {
    if (count == 0) return {};
    // Appended step by step: GCC 12 sees a false overlap in " " + std::to_string(...) when optimising.
    std::string sentence = " ";
    sentence += std::to_string(count);
    sentence += count == 1 ? one : many;
    return sentence;
}

}  // namespace cw
