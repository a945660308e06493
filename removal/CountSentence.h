#pragma once

#include <cstdint>
#include <string>

namespace cw {

// " 1<one>" or " N<many>" (one and many begin with a space), nothing for none.
std::string countSentence(std::int64_t count, const char* one, const char* many);

}  // namespace cw
