#include "ReputationDocument.h"

#include <openssl/evp.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace cw::service {
namespace {

constexpr std::string_view kDeclaration = R"(<?xml version="1.0" encoding="utf-8"?>)";
constexpr std::size_t kMaxDomains = 100;

std::vector<std::string> splitLines(const std::string& body) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = body.find('\n', start);
        std::string line = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The text between `open` and `close` when the line is exactly open + text + close.
bool between(const std::string& line, std::string_view open, std::string_view close, std::string& text) {
    if (line.size() < open.size() + close.size() || !line.starts_with(open) || !line.ends_with(close)) return false;
    text = line.substr(open.size(), line.size() - open.size() - close.size());
    return true;
}

[[noreturn]] void bad(std::size_t lineIndex, const std::string& what) {
    throw std::invalid_argument("line " + std::to_string(lineIndex + 1) + ": " + what);
}

std::string xmlAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\t':
                out += "&#9;";
                break;
            case '\r':
                out += "&#13;";
                break;
            case '\n':
                out += "&#10;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// An attribute value as an XML parser reads it: the five named entities and character
// references stand for their characters; anything else after "&" is malformed.
std::string xmlAttributeValue(std::size_t lineIndex, const std::string& text) {
    static const std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' || text[i] == '"') bad(lineIndex, "an unescaped < or \" in a domain");
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const auto end = text.find(';', i);
        if (end == std::string::npos) bad(lineIndex, "an unterminated reference in a domain");
        const std::string_view name = std::string_view(text).substr(i + 1, end - i - 1);
        i = end;
        const auto named =
            std::find_if(std::begin(kNamed), std::end(kNamed), [&](const auto& n) { return n.first == name; });
        if (named != std::end(kNamed)) {
            out += named->second;
            continue;
        }
        const bool hex = name.starts_with("#x");
        if (!name.starts_with("#") || name.size() < (hex ? 3u : 2u)) bad(lineIndex, "an unknown reference in a domain");
        unsigned long code = 0;
        const auto digits = name.substr(hex ? 2 : 1);
        const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        if (error != std::errc() || stop != digits.data() + digits.size() || code == 0 || code > 0x10FFFF)
            bad(lineIndex, "a malformed character reference in a domain");
        // UTF-8 of the character.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

}  // namespace

RequestDocument readRequestDocument(const std::string& body) {
    std::vector<std::string> lines = splitLines(body);
    std::size_t i = 0;
    if (!lines[i].starts_with(kDeclaration)) bad(i, "expected the XML declaration");
    std::string rest = lines[i].substr(kDeclaration.size());
    if (rest.empty()) {
        ++i;
        rest = i < lines.size() ? lines[i] : "";
    }
    if (rest != "<document>") bad(i, "expected <document>");
    ++i;

    RequestDocument document;
    std::string text;
    for (; i < lines.size() && between(lines[i], R"(<d u=")", R"(" />)", text); ++i) {
        document.domains.push_back(xmlAttributeValue(i, text));
        if (document.domains.size() > kMaxDomains) bad(i, "more than 100 domains in one document");
    }
    if (i >= lines.size() || !between(lines[i], R"(<h h=")", R"(" />)", document.signature)) {
        bad(i, "expected a domain line or the signature line");
    }
    ++i;
    if (i >= lines.size() || lines[i] != "</document>") bad(i, "expected </document>");
    if (i + 1 != lines.size()) bad(i + 1, "text after </document>");
    return document;
}

std::string expectedSignature(const std::string& prefix, const std::vector<std::string>& domains,
                              const std::string& suffix) {
    std::string input = prefix;
    for (const std::string& d : domains) input += "_" + d;
    input += "_" + suffix;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(input.data(), input.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (unsigned int b = 0; b < length; ++b) {
        hex += kHex[digest[b] >> 4];
        hex += kHex[digest[b] & 0x0F];
    }
    return hex;
}

std::string verdictAnswer(const std::vector<std::string>& domains, const VerdictList& verdicts) {
    std::string answer = std::string(kDeclaration) + "<result>";
    for (const std::string& d : domains) {
        answer += "<c u=\"" + xmlAttribute(d) + "\" s=\"" + std::to_string(verdicts.verdictOf(d)) + "\"/>";
    }
    return answer + "</result>";
}

}  // namespace cw::service
