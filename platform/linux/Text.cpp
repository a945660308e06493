/*
 * Works on UTF-8 by decoding one sequence at a time with sequenceLength, which refuses overlong
 * forms, surrogates and values above U+10FFFF. On it rest a cut to a byte budget that never splits
 * a character and turns each undecodable byte into '?', a lower-case key for comparing text, a
 * test that text is already its own key, and a test that text holds only characters XML allows.
 */
#include "platform/Text.h"

#include <algorithm>
#include <cwctype>

namespace cw {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0 when it is not valid.
std::size_t sequenceLength(std::string_view s, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    char32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        // Lead byte 110xxxxx keeps its low five bits; a two-byte sequence must encode at least
        // U+0080.
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        // Each following byte must be 10xxxxxx and adds six bits: C3 A9 gives (0x03 << 6) | 0x29 =
        // 0xE9.
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80, so it is invalid.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// Encodes a code point as one to four bytes, the reverse of sequenceLength; the lead byte's top
// bits give the length.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string cutToField(std::string_view utf8, std::size_t maxBytes) {
    std::string out;
    out.reserve(utf8.size() < maxBytes ? utf8.size() : maxBytes);
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        std::size_t len = sequenceLength(utf8, i, cp);
        if (len == 0) {
            // Each undecodable byte becomes one '?', which still has to fit the budget.
            if (out.size() + 1 > maxBytes) break;
            out += '?';
            ++i;
            continue;
        }
        // A character that no longer fits ends the cut whole: "aé" with maxBytes 2 gives "a", not
        // "a" plus half of "é".
        if (out.size() + len > maxBytes) break;
        out.append(utf8.substr(i, len));
        i += len;
    }
    return out;
}

std::string caseFoldKey(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        std::size_t len = sequenceLength(utf8, i, cp);
        if (len == 0) {
            // Keep undecodable bytes as they are: they compare equal only to themselves.
            out += utf8[i++];
            continue;
        }
        if (cp < 0x80) {
            // ASCII letters are folded here, so they fold the same way whatever the current
            // locale.
            out += static_cast<char>(cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp);
        } else {
            // towlower follows the current locale, so the key for a non-ASCII character can differ
            // between locales.
            appendUtf8(out, static_cast<char32_t>(std::towlower(static_cast<wint_t>(cp))));
        }
        i += len;
    }
    return out;
}

// True when the text holds no ASCII capital and no byte at or above 0x80, so caseFoldKey would
// give it back unchanged; any non-ASCII text gives false, even when it is already lower case.
bool isOwnCaseFoldKey(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80; });
}

bool isXmlText(std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const std::size_t len = sequenceLength(utf8, i, cp);
        if (len == 0) return false;
        // XML allows tab, line feed, carriage return, U+0020 to U+D7FF, U+E000 to U+FFFD and
        // everything above U+FFFF; surrogates never get here, as decoding refuses them.
        const bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                             (cp >= 0xE000 && cp <= 0xFFFD) || cp >= 0x10000;
        if (!allowed) return false;
        i += len;
    }
    return true;
}

}  // namespace cw
