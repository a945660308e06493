#pragma once

#include <charconv>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// The text without the blanks around it: spaces, tabs and line ends.
inline std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Cuts UTF-8 text to at most maxBytes bytes for a fixed-size field, without splitting a
// character. Bytes that are no valid UTF-8 become '?', so a field always holds clean text.
std::string cutToField(std::string_view utf8, std::size_t maxBytes);

// A key under which texts that differ only in letter case (in the user's locale) are equal.
std::string caseFoldKey(std::string_view utf8);

// Whether caseFoldKey leaves the text as it is: lower-case ASCII, as most domains are.
bool isOwnCaseFoldKey(std::string_view text);

// Whether an XML 1.0 document can carry the text: valid UTF-8 of characters XML allows (tab, CR
// and LF are the only control characters among them).
bool isXmlText(std::string_view utf8);

// The whole text as a decimal integer, nothing before or after it and within the type's range;
// nothing otherwise.
template <typename Integer>
std::optional<Integer> parseInteger(std::string_view text) {
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace cw
