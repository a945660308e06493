#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cw {

// Converts UTF-8 text to the platform's "ANSI" code page (UTF-8 here) and cuts it to at most
// maxBytes bytes without splitting a character. Bytes that are no valid UTF-8 become '?'.
std::string ToAnsiField(std::string_view utf8, std::size_t maxBytes);

// A key under which texts that differ only in letter case (in the user's locale) are equal.
std::string CaseFoldKey(std::string_view utf8);

}  // namespace cw
